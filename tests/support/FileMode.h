// Test helpers for file permissions: the permission bits of a file as the system stores them,
// and the process's default for new files set for a scope (so that a test of owner-only files
// means something whatever default the test run started with).
#pragma once

#include <QString>
#include <sys/types.h>

namespace qztest {

// The file's permission bits (0600, 0644...); -1 when it cannot be read.
int permissionBits(const QString& path);

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

}  // namespace qztest
