/*
 * Stores a perception document as the return's next perception row. The fields go into a
 * PerceptionFields value, and insertWithNextNumber takes the number and writes key, line and
 * fields in one transaction; DJPERNro then holds the number after the one used.
 */
#include "deductions/records/PGRABAPER_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DeductionWrites.h"
#include "platform/db/Recordset.h"

namespace PGRABAPER_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& DJPERACons,
             QString& DJPERAgente, Integer& DJPERFact1, Long& DJPERFact2, Date& DJPERFecha,
             Currency& DJPERImp, Currency& DJPERNCons, Currency& DJPERNServ, Integer& DJPERTipo,
             Integer& DJPERNro) {
    const deduction_records::PerceptionFields row{DJPERAgente, DJPERTipo,  DJPERFecha, DJPERNCons,
                                                  DJPERACons,  DJPERFact1, DJPERFact2, DJPERNServ};
    const bool stored = deduction_records::insertWithNextNumber(
        row.kind, {IbCuit, DJMAno, DJMMes, DJMSec},
        [&](qzdb::Recordset& rs) { deduction_records::writeFields(rs, row, DJPERImp); }, DJPERNro);
    qzproc::finishProcedure({});
    return stored;
}

}  // namespace PGRABAPER_MOD
