// Test helper: while it lives, the lock-retry wait tries again every few milliseconds and asks
// whether to keep waiting after `askAfterMs`, so that a test can meet another copy's lock
// quickly; the program's timing comes back when it ends.
#pragma once

#include "runtime/qz_stdfu_mod_db.h"

namespace qztest {

class FastLockRetry {
public:
    explicit FastLockRetry(int askAfterMs = 60000) { qz_stdfu_mod::setEditRetryTiming(5, askAfterMs); }
    ~FastLockRetry() { qz_stdfu_mod::setEditRetryTiming(2000, 60000); }
    FastLockRetry(const FastLockRetry&) = delete;
    FastLockRetry& operator=(const FastLockRetry&) = delete;
};

}  // namespace qztest
