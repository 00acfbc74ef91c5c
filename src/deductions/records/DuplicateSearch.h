// The duplicate search of the deduction kinds, written once: a walk over the taxpayer's rows of
// one kind (never the whole table), with the rule of which matches count.
//
// A matching row counts when it lies in another period than the one asked for, or in the same
// period under the same sequence; the same period under another sequence does not count, so a
// rectification may carry the certificates of the return it rectifies. Texts are compared with
// their trailing blanks removed and then exactly (case matters, although the index ignores it).
#pragma once

#include <QString>
#include <functional>

#include "deductions/records/DeductionKinds.h"

namespace deduction_records {

// Equal once trailing blanks are removed; upper and lower case differ.
bool sameTrimmedText(const QString& a, const QString& b);

// Whether a row of `row`'s period and sequence counts against a search for `asked`.
bool countsAsDuplicate(const ReturnKey& row, const ReturnKey& asked);

// Walks the taxpayer's rows of `rows` (its identifying fields bound by the caller, table not yet
// open) and gives 1 when `matches` holds for a row that counts, else 0.
Integer searchDuplicates(DeductionRows& rows, const ReturnKey& asked, const std::function<bool()>& matches);

}  // namespace deduction_records
