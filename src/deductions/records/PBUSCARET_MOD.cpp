/*
 * Flags a retention certificate the taxpayer already declared. The walk over the taxpayer's
 * retention rows matches agent code, branch, certificate number and year, and the shared rule
 * decides which periods count.
 */
#include "deductions/records/PBUSCARET_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DuplicateSearch.h"
#include "reference/AgentCode.h"

namespace PBUSCARET_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJRETAgente,
             Integer& DJRETSuc, Integer& DJRETACons, Currency& DJRETNCons, Integer& flag) {
    using namespace deduction_records;
    RetentionFields row;
    DeductionRows rows(row.kind);
    bindFields(rows, row);
    flag = searchDuplicates(rows, {IbCuit, DJMAno, DJMMes, DJMSec}, [&] {
        return qzagents::sameCode(row.DJRETAgente, DJRETAgente) && row.DJRETSuc == DJRETSuc &&
               row.DJRETNCons == DJRETNCons && row.DJRETACons == DJRETACons;
    });
}

}  // namespace PBUSCARET_MOD
