/*
 * Deletes one perception row by return key and line number through deleteRow, returning whether it
 * succeeded.
 */
#include "deductions/records/PBORRAPER_MOD.h"

#include "deductions/records/DeductionWrites.h"

namespace PBORRAPER_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJPERNro) {
    return deduction_records::deleteRow(deduction_records::Kind::Perception, {IbCuit, DJMAno, DJMMes, DJMSec},
                                        DJPERNro);
}

}  // namespace PBORRAPER_MOD
