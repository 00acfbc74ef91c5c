#include "deductions/records/PGRABARET_MOD.h"

#include "deductions/records/DeductionWrites.h"
#include "platform/db/Recordset.h"

namespace PGRABARET_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJRETACons,
             QString& DJRETAgente, Date& DJRETFec, Currency& DJRETImp, Currency& DJRETNCons,
             Integer& DJRETSuc, Integer& DJRETNro) {
    const bool stored = deduction_records::insertWithNextNumber(
        deduction_records::Kind::Retention, {IbCuit, DJMAno, DJMMes, DJMSec},
        [&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("DJRETAgente"), DJRETAgente);
            rs.SetField(QStringLiteral("DJRETNCons"), DJRETNCons);
            rs.SetField(QStringLiteral("DJRETACons"), int(DJRETACons));
            rs.SetField(QStringLiteral("DJRETFec"), DJRETFec);
            rs.SetField(QStringLiteral("DJRETImp"), DJRETImp);
            rs.SetField(QStringLiteral("DJRETSuc"), int(DJRETSuc));
        },
        DJRETNro);
    qzproc::finishProcedure({});
    return stored;
}

}  // namespace PGRABARET_MOD
