/*
 * Gives the next line number for a retention of the return. It returns false, with
 * HighestLineNumber in DJRETNro, when none is left.
 */
#include "deductions/records/PCARGARET_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PCARGARET_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJRETNro) {
    return deduction_records::nextLineNumber(deduction_records::Kind::Retention,
                                             {IbCuit, DJMAno, DJMMes, DJMSec}, DJRETNro);
}

}  // namespace PCARGARET_MOD
