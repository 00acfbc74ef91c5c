/*
 * Flags a perception document the taxpayer already declared, choosing the compared fields by
 * document kind and walking the taxpayer's perception rows under the shared rule.
 */
#include "deductions/records/PBUSCAPER_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DuplicateSearch.h"
#include "reference/AgentCode.h"

namespace PBUSCAPER_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJPERAgente,
             Integer& DJPERACons, Currency& DJPERNCons, Integer& DJPERFact1, Long& DJPERFact2,
             Integer& DJPERTipo, Integer& flag) {
    using namespace deduction_records;
    flag = 0;
    // A kind of 0 or below ends the procedure at once with flag 0 and opens no table.
    if (DJPERTipo <= 0) {
        qzproc::finishProcedure({});
        return;
    }
    PerceptionFields row;
    DeductionRows rows(row.kind);
    bindFields(rows, row);
    // Kind 1 matches by certificate number and year; any other positive kind matches by both
    // invoice parts.
    const bool byCertificate = DJPERTipo == 1;
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        if (!qzagents::sameCode(row.DJPERAgente, DJPERAgente)) return false;
        return byCertificate ? row.DJPERNCons == DJPERNCons && row.DJPERACons == DJPERACons
                             : row.DJPERFact1 == DJPERFact1 && row.DJPERFact2 == DJPERFact2;
    });
}

}  // namespace PBUSCAPER_MOD
