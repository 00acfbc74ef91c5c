#include "deductions/records/PGRABAPER_MOD.h"

#include "deductions/records/DeductionWrites.h"
#include "platform/db/Recordset.h"

namespace PGRABAPER_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJPERACons,
             QString& DJPERAgente, Integer& DJPERFact1, Long& DJPERFact2, Date& DJPERFecha,
             Currency& DJPERImp, Currency& DJPERNCons, Currency& DJPERNServ, Integer& DJPERTipo,
             Integer& DJPERNro) {
    const bool stored = deduction_records::insertWithNextNumber(
        deduction_records::Kind::Perception, {IbCuit, DJMAno, DJMMes, DJMSec},
        [&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("DJPERAgente"), DJPERAgente);
            rs.SetField(QStringLiteral("DJPERTipo"), int(DJPERTipo));
            rs.SetField(QStringLiteral("DJPERFecha"), DJPERFecha);
            rs.SetField(QStringLiteral("DJPERNCons"), DJPERNCons);
            rs.SetField(QStringLiteral("DJPERACons"), int(DJPERACons));
            rs.SetField(QStringLiteral("DJPERFact1"), int(DJPERFact1));
            rs.SetField(QStringLiteral("DJPERFact2"), int(DJPERFact2));
            rs.SetField(QStringLiteral("DJPERImp"), DJPERImp);
            rs.SetField(QStringLiteral("DJPERNServ"), DJPERNServ);
        },
        DJPERNro);
    qzproc::finishProcedure({});
    return stored;
}

}  // namespace PGRABAPER_MOD
