// A file layer that forwards everything to the system's default one and refuses writes once
// its byte budget is spent; see FullDisk.h.
#include "support/FullDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace qztest {

namespace {

// The system's default layer, saved when the FullDisk is made; it is non-null exactly while one
// lives, which is what the constructor's check reads.
sqlite3_vfs* g_real = nullptr;
// A copy of the default layer with only its name, file size, open call and list link changed;
// delete, access and its other calls still reach the system layer.
sqlite3_vfs g_vfs;
// Bytes of writes still accepted, shared by every file opened through this layer.
int64_t g_budget = 0;
bool g_full = false;

// The engine allocates one block per file. base comes first so the engine's sqlite3_file pointer
// is also a File pointer, and the system layer's file fills the bytes after it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system layer's file, allocated right after this struct
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), p, n, off);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    // A write is refused whole, never shortened. With 100 bytes left, a 60-byte write passes and
    // leaves 40. A 50-byte write then fails with SQLITE_FULL and leaves 40, so a later 40-byte
    // write still goes through.
    if (n > g_budget) {
        g_full = true;
        return SQLITE_FULL;
    }
    // Spent before forwarding, so a write the system layer then fails has still used up budget.
    g_budget -= n;
    return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// A version 3 table, so the engine may also call the shared-memory and memory-map entries; each
// one forwards to the same call on the system layer's file.
const sqlite3_io_methods g_methods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Points just past the File struct, into the extra szOsFile bytes reserved below.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The system layer leaves pMethods null when its open fails; so do we, so that the
    // engine does not close what was never opened.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}

}  // namespace

FullDisk::FullDisk(int64_t bytes) {
    if (g_real) throw std::logic_error("one FullDisk at a time");
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "qz_full_disk";
    // Room for the File struct plus the system layer's own file, which xOpen places right behind
    // it.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.pNext = nullptr;
    g_budget = bytes;
    g_full = false;
    // Made the default (second argument 1), so connections that name no layer use it; files
    // already open keep the layer they were opened with.
    sqlite3_vfs_register(&g_vfs, 1);
}

FullDisk::~FullDisk() {
    // The saved layer is made the default again, and clearing g_real lets a new FullDisk be made.
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
}

bool FullDisk::wasFull() const {
    return g_full;
}

}  // namespace qztest
