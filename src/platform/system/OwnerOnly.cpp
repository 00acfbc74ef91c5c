/*
 * Sets an open file's mode from the bits an older file grants its owner.
 */
#include "platform/system/OwnerOnly.h"

#include <QFile>
#include <QFileDevice>
#include <sys/stat.h>

namespace qzsys {

mode_t ownerOnlyModeFor(const QString& target) {
    constexpr mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
    struct stat older {};
    if (::stat(QFile::encodeName(target).constData(), &older) != 0) return ownerReadWrite;
    // 0644 gives 0600, 0400 stays 0400, and group and other bits are always dropped.
    return older.st_mode & ownerReadWrite;
}

bool restrictToOwner(QFileDevice& file, const QString& target) {
    const int fd = file.handle();
    return fd >= 0 && ::fchmod(fd, ownerOnlyModeFor(target)) == 0;
}

}  // namespace qzsys
