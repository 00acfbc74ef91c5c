// qz_sysfn_mod: the registry read and write on one shared QZRegAcc, and a plain wait.
#pragma once

#include <QString>
#include <QVariant>

#include "platform/types/VbTypes.h"

namespace qz_sysfn_mod {

// QZRegAcc::ReadRegKey on the module's own instance (made on first use).
QString ReadRegistry(const QString& sKey);
// QZRegAcc::WriteRegKey on that instance; its result.
Long WriteRegistry(const QString& sKey, const QVariant& vValue);
// Waits that many seconds without letting window messages run, and returns 0; a number
// below 0 or above 32768 returns 1 at once.
Long SleepSeconds(Long seconds);

}  // namespace qz_sysfn_mod
