/*
 * Gives the next line number for a bank collection of the return. It returns false, with
 * HighestLineNumber in DJBANNro, when none is left.
 */
#include "deductions/records/PCARGABAN_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PCARGABAN_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJBANNro) {
    return deduction_records::nextLineNumber(deduction_records::Kind::BankCollection,
                                             {IbCuit, DJMAno, DJMMes, DJMSec}, DJBANNro);
}

}  // namespace PCARGABAN_MOD
