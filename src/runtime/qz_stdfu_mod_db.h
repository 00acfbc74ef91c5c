// qz_stdfu_mod, database part: the lock-retry edit that procedures use.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Recordset;
}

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

// Test seam: the pause between tries and the wait after which the user is asked.
// Defaults: 2000 ms and 60000 ms.
void setEditRetryTiming(int retryIntervalMs, int askAfterMs);

// The question asked after the long wait (Yes keeps waiting).
extern const char* const EditRetryQuestion;

}  // namespace qz_stdfu_mod
