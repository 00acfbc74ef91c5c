/*
 * Decides whether a deduction row repeats one already declared. searchDuplicates walks every row
 * of the taxpayer and flags a row when the caller's predicate matches and countsAsDuplicate
 * accepts its period and sequence.
 */
#include "deductions/records/DuplicateSearch.h"

#include "runtime/qz_strf_mod.h"

namespace deduction_records {

bool sameTrimmedText(const QString& a, const QString& b) {
    return qz_strf_mod::RTrim(a) == qz_strf_mod::RTrim(b);
}

bool countsAsDuplicate(const ReturnKey& row, const ReturnKey& asked) {
    const bool samePeriod = row.year == asked.year && row.month == asked.month;
    // Asked month 5 sequence 1: a row of month 5 sequence 0 does not count, one of month 4 does.
    return !samePeriod || row.sequence == asked.sequence;
}

Integer searchDuplicates(DeductionRows& rows, const ReturnKey& asked, const std::function<bool()>& matches) {
    rows.open(qzproc::ReadOnly);
    Integer flag = 0;
    for (rows.seekTaxpayer(asked.cuit); rows.ofTaxpayer(asked.cuit); rows.moveNext()) {
        if (matches() && countsAsDuplicate(rows.rowKey(), asked)) flag = 1;
    }
    qzproc::finishProcedure({&rows.table()});
    return flag;
}

}  // namespace deduction_records
