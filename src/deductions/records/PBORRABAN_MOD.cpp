/*
 * Deletes one bank collection row by return key and line number through deleteRow, returning
 * whether it succeeded.
 */
#include "deductions/records/PBORRABAN_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PBORRABAN_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJBANNro) {
    return deduction_records::deleteRow(deduction_records::Kind::BankCollection,
                                        {IbCuit, DJMAno, DJMMes, DJMSec}, DJBANNro);
}

}  // namespace PBORRABAN_MOD
