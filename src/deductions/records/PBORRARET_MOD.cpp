/*
 * Deletes one retention row by return key and line number through deleteRow, returning whether it
 * succeeded.
 */
#include "deductions/records/PBORRARET_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PBORRARET_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJRETNro) {
    return deduction_records::deleteRow(deduction_records::Kind::Retention, {IbCuit, DJMAno, DJMMes, DJMSec},
                                        DJRETNro);
}

}  // namespace PBORRARET_MOD
