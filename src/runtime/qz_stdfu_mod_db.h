// qz_stdfu_mod, database part: the lock-retry edit that procedures use.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Database;
class Recordset;
class Transaction;
}  // namespace qzdb

namespace qz_stdfu_mod {

// Puts the recordset's current row in edit mode, waiting for a lock held by another copy of
// the program: between tries the window stays responsive (events are processed) for about
// two seconds. Returns true when it had to wait at least once (the caller then reloads the
// row, which may have changed), false otherwise.
// After about a minute of waiting it asks the user whether to keep waiting; on "No", and on
// any failure that is not a lock conflict, it shows the error through the error-status
// handler and returns with the recordset NOT in edit mode, so the change is never skipped
// without the user being told.
bool EditWithRetry(qzdb::Recordset& rs);

// The same, telling also why the row is not in edit mode when it is not: the engine's error
// number and text (already shown to the user), or 0 and "" when the edit was made.
struct EditAttempt {
    bool waited = false;
    int errorNumber = 0;
    QString errorText;
};
EditAttempt EditWithRetryDetailed(qzdb::Recordset& rs);

// The same wait around any step that can meet another copy's lock: the step is tried again
// while it raises a lock conflict, with the same pauses and the same question.
EditAttempt RetryOnLock(const std::function<void()>& step);

// Begins a transaction into `tx`, waiting for another copy's write lock as above. When it is
// not begun (tx stays empty), the reason is in the result; the user has been told (by the
// error's message, or by the question answered No, which says the change is not written).
EditAttempt BeginWithRetry(std::optional<qzdb::Transaction>& tx, qzdb::Database& db);

// Test seam: the pause between tries and the wait after which the user is asked.
// Defaults: 2000 ms and 60000 ms.
void setEditRetryTiming(int retryIntervalMs, int askAfterMs);

// The question asked after the long wait (Yes keeps waiting).
extern const char* const EditRetryQuestion;

}  // namespace qz_stdfu_mod
