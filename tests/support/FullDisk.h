// Test seam: a disk that fills up. While a FullDisk lives, every database file the engine
// opens goes through a layer over the system's own file layer that accepts only `bytes` more
// bytes of writes in total and then reports the disk as full, exactly as a full disk
// does (the engine sees SQLITE_FULL). Files opened before it was made are not affected.
#pragma once

#include <cstdint>

struct sqlite3_vfs;

namespace qztest {

class FullDisk {
public:
    explicit FullDisk(int64_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether a write was refused.
    bool wasFull() const;
};

}  // namespace qztest
