/*
 * Reads a file's mode bits with stat, masked to permissions plus the setuid, setgid and sticky
 * bits, and sets the umask for a scope, restoring the previous one.
 */
#include "support/FileMode.h"

#include <QFile>
#include <sys/stat.h>

namespace qztest {

int permissionBits(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

ScopedUmask::ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}

ScopedUmask::~ScopedUmask() {
    ::umask(saved_);
}

}  // namespace qztest
