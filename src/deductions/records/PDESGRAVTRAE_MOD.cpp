/*
 * Gives the next line number for a deduction-by-law row of the return. It returns false, with
 * HighestLineNumber in IbDesgraNro, when none is left.
 */
#include "deductions/records/PDESGRAVTRAE_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PDESGRAVTRAE_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbDesgraNro) {
    return deduction_records::nextLineNumber(deduction_records::Kind::DeductionByLaw,
                                             {IbCuit, DJMAno, DJMMes, DJMSec}, IbDesgraNro);
}

}  // namespace PDESGRAVTRAE_MOD
