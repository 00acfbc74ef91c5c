/*
 * Stores a retention certificate as the return's next retention row. The fields go into a
 * RetentionFields value with the amount passed apart, and insertWithNextNumber numbers and writes
 * the row in one transaction.
 */
#include "deductions/records/PGRABARET_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DeductionWrites.h"
#include "platform/db/Recordset.h"

namespace PGRABARET_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJRETACons,
             QString& DJRETAgente, Date& DJRETFec, Currency& DJRETImp, Currency& DJRETNCons,
             Integer& DJRETSuc, Integer& DJRETNro) {
    const deduction_records::RetentionFields row{DJRETAgente, DJRETNCons, DJRETACons, DJRETFec, DJRETSuc};
    const bool stored = deduction_records::insertWithNextNumber(
        row.kind, {IbCuit, DJMAno, DJMMes, DJMSec},
        [&](qzdb::Recordset& rs) { deduction_records::writeFields(rs, row, DJRETImp); }, DJRETNro);
    qzproc::finishProcedure({});
    return stored;
}

}  // namespace PGRABARET_MOD
