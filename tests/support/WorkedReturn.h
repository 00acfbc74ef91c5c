// The worked return that the printed form, the submission file and the benchmarks share (see
// ReturnFixture.h), written into any data file: every row it is made of replaces a stored row
// of the same key, so it can be added again, and to a file that already holds reference rows
// of those codes (the benchmarks' accountant-scale file).
#pragma once

#include "platform/db/Database.h"
#include "platform/types/VbTypes.h"

namespace qztest {

struct WorkedReturnKey {
    Currency cuit;
    Integer year, month, sequence;
};
WorkedReturnKey workedReturn();

void addWorkedReturn(qzdb::Database& db);

}  // namespace qztest
