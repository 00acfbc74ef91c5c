// Picture lookup for the frame: a name without a folder is looked for in the picture
// folder (Qz_GraphPath), whatever the letter case of the file; a missing file gives "".
#pragma once

#include <QString>

namespace qzframe {

QString ResolvePicture(const QString& name);

}  // namespace qzframe
