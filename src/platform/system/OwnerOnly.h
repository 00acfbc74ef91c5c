// Files the program writes for the user (the submission file, the RTF and PDF documents) hold
// taxpayer data: each is made readable and writable by the user alone, like the data file, and
// never gets a permission that an older file it replaces did not have.
#pragma once

#include <QString>
#include <sys/types.h>

class QFileDevice;

namespace qzsys {

// The mode for a new file that takes the place of `target`: 0600, less what an older file of
// that name denies its owner.
mode_t ownerOnlyModeFor(const QString& target);

// Gives an open file (a work copy that will replace `target`) that mode before anything is
// written to it. False when the system refused.
bool restrictToOwner(QFileDevice& file, const QString& target);

}  // namespace qzsys
