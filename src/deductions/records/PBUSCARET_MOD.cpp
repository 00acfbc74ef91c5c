#include "deductions/records/PBUSCARET_MOD.h"

#include "deductions/records/DuplicateSearch.h"
#include "reference/AgentCode.h"

namespace PBUSCARET_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJRETAgente,
             Integer& DJRETSuc, Integer& DJRETACons, Currency& DJRETNCons, Integer& flag) {
    using namespace deduction_records;
    DeductionRows rows(Kind::Retention);
    QString agent;
    Integer branch = 0, year = 0;
    Currency number;
    rows.bind(QStringLiteral("DJRETAgente"), &agent);
    rows.bind(QStringLiteral("DJRETSuc"), &branch);
    rows.bind(QStringLiteral("DJRETNCons"), &number);
    rows.bind(QStringLiteral("DJRETACons"), &year);
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        return qzagents::sameCode(agent, DJRETAgente) && branch == DJRETSuc && number == DJRETNCons &&
               year == DJRETACons;
    });
}

}  // namespace PBUSCARET_MOD
