// A running copy's claim on a file it works with (the scratch database, the work copies of a
// backup or restore): an advisory lock on the file, held while the claim lives and dropped by
// the system when the process ends, however it ends.
//
// Invariant: RemoveLeftovers removes only files that match the program's own work names, are
// not brand new, and whose lock it can take, i.e. that no running copy holds. What a killed
// copy left behind goes at the next start; another copy's files in use stay.
#pragma once

#include <QString>
#include <QStringList>

namespace qzsys {

class FileHold {
public:
    FileHold() = default;
    // Claims the file; a file that cannot be opened is not held (held() is false).
    explicit FileHold(const QString& path);
    ~FileHold();
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// A file this young is never taken for a leftover: its maker may not have claimed it yet.
constexpr int LeftoverMinimumAgeSeconds = 60;

// Removes, from folder, each file whose name matches one of the wildcard patterns ("*", "?")
// and that is a leftover (see above), with the engine's companions of it (-wal, -shm,
// -journal). Returns the names removed.
QStringList RemoveLeftovers(const QString& folder, const QStringList& patterns);

}  // namespace qzsys
