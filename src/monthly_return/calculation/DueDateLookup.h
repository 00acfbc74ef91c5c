// The due date of a period as FECVENCI stores it, for the procedures that look it up.
#pragma once

#include <optional>

#include "runtime/ProcTable.h"

namespace monthly_return {

// Opens FECVENCI read-only on `table` and seeks (category, digit, year, month); the stored due
// date (Null as the empty date) when that very row is there, nothing otherwise.
std::optional<Date> storedDueDate(qzproc::ProcTable& table, Integer category, Integer digit, Integer year,
                                  Integer month);

// The due date of a taxpayer's period, by the taxpayer's category (IbPram) and CUIT digit as the
// return forms find it; the empty date when the period has none (nothing is shown).
Date dueDateOf(const Currency& cuit, Integer year, Integer month);

}  // namespace monthly_return
