// File claims by flock: independent of the engine's own record locks on the same files, and
// released by the system when the holder dies.
#include "platform/system/FileHold.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qzsys {

FileHold::FileHold(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) release();
}

FileHold::~FileHold() {
    release();
}

FileHold::FileHold(FileHold&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FileHold& FileHold::operator=(FileHold&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileHold::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

QStringList RemoveLeftovers(const QString& folder, const QStringList& patterns) {
    QStringList removed;
    const QDir dir(folder);
    const QDateTime youngest = QDateTime::currentDateTime().addSecs(-LeftoverMinimumAgeSeconds);
    for (const QFileInfo& file : dir.entryInfoList(patterns, QDir::Files | QDir::Hidden)) {
        if (file.isSymLink() || file.lastModified() > youngest) continue;
        const QByteArray path = QFile::encodeName(file.absoluteFilePath());
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Taken only when no running copy holds it; kept until the names are gone, so that no
        // copy can claim it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            for (const char* suffix : {"-wal", "-shm", "-journal"})
                QFile::remove(file.absoluteFilePath() + suffix);
            if (QFile::remove(file.absoluteFilePath())) removed << file.fileName();
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace qzsys
