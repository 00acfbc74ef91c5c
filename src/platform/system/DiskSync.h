// Making written data survive a power cut: the system's buffers forced to the disk.
#pragma once

#include <QString>

namespace qzsys {

// Forces a file's (or a folder's, for the names in it) contents to the disk; false when the
// path cannot be opened or the system refuses.
bool FlushToDisk(const QString& path);

}  // namespace qzsys
