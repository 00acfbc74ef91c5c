/*
 * Opens the path read-only, flushes it with fsync and closes it; the result is fsync's alone.
 */
#include "platform/system/DiskSync.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace qzsys {

bool FlushToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace qzsys
