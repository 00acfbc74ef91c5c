#include "deductions/records/PBUSCAPER_MOD.h"

#include "deductions/records/DuplicateSearch.h"
#include "reference/AgentCode.h"

namespace PBUSCAPER_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJPERAgente,
             Integer& DJPERACons, Currency& DJPERNCons, Integer& DJPERFact1, Long& DJPERFact2,
             Integer& DJPERTipo, Integer& flag) {
    using namespace deduction_records;
    flag = 0;
    if (DJPERTipo <= 0) {
        qzproc::finishProcedure({});
        return;
    }
    DeductionRows rows(Kind::Perception);
    QString agent;
    Currency number;
    Integer year = 0, invoice1 = 0;
    Long invoice2 = 0;
    rows.bind(QStringLiteral("DJPERAgente"), &agent);
    rows.bind(QStringLiteral("DJPERNCons"), &number);
    rows.bind(QStringLiteral("DJPERACons"), &year);
    rows.bind(QStringLiteral("DJPERFact1"), &invoice1);
    rows.bind(QStringLiteral("DJPERFact2"), &invoice2);
    const bool byCertificate = DJPERTipo == 1;
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        if (!qzagents::sameCode(agent, DJPERAgente)) return false;
        return byCertificate ? number == DJPERNCons && year == DJPERACons
                             : invoice1 == DJPERFact1 && invoice2 == DJPERFact2;
    });
}

}  // namespace PBUSCAPER_MOD
