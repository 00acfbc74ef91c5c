/*
 * Gives the next line number for a perception of the return. It returns false, with
 * HighestLineNumber in DJPERNro, when none is left.
 */
#include "deductions/records/PCARGAPER_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PCARGAPER_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJPERNro) {
    return deduction_records::nextLineNumber(deduction_records::Kind::Perception,
                                             {IbCuit, DJMAno, DJMMes, DJMSec}, DJPERNro);
}

}  // namespace PCARGAPER_MOD
