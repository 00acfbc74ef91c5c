// The numbering, insert and delete of deduction rows, written once for the procedures of each
// kind (PCARGA..., PGRABA..., PBORRA...).
//
// Invariants:
// - A line number is the return's highest plus 1 (1 for a return without rows); gaps stay. It
//   never passes the 16-bit range: a return whose highest line is HighestLineNumber has no
//   next number, and an insert into it stores nothing and says so.
// - An insert takes its number and stores its row in one write transaction, so no other copy
//   can take the number in between; a refused insert leaves no row (nor the return that the
//   numbering may have created for the period) and is shown through the error-status handler.
//   A taxpayer that is no longer in the register (deleted by another copy) gets nothing: "No
//   se encontro el registro".
// - A delete removes only the row whose five key parts all match; a failure is shown and the
//   row stays.
#pragma once

#include <functional>
#include <optional>

#include "deductions/records/DeductionKinds.h"

namespace qzdb {
class Recordset;
}

namespace deduction_records {

// The highest line number of a return's rows of one kind; nothing when it has none.
std::optional<Integer> highestLineNumber(Kind kind, const ReturnKey& key);

// Makes sure the period has a return (PAGREGAPERYSEC_MOD, by CUIT, year and month, not the
// sequence); false when it could not be made (shown).
[[nodiscard]] bool periodReturnMade(const ReturnKey& key);
// periodReturnMade, then sets `number` to the return's next line number. False when the return has no
// number left; `number` is then HighestLineNumber, which any insert refuses as taken.
bool nextLineNumber(Kind kind, const ReturnKey& key, Integer& number);

// Stores one row under the return's next line number; `assign` sets the fields after the key
// and the line number, in the table's order. True when the row was stored: `number` is then the
// number after the one used (HighestLineNumber once that one is used). False when it was not
// (shown to the user): `number` stays as the caller passed it.
[[nodiscard]] bool insertWithNextNumber(Kind kind, const ReturnKey& key,
                                        const std::function<void(qzdb::Recordset&)>& assign, Integer& number);

// Deletes the row of exactly this key and line, waiting while another copy holds it. True when
// it was deleted or is not there; false when the deletion failed (shown), and the row stays.
[[nodiscard]] bool deleteRow(Kind kind, const ReturnKey& key, Integer line);

}  // namespace deduction_records
