#include "frame/StartupHooks.h"

#include "runtime/Globals.h"

namespace qzframe {
bool OpenDataFile(const QString& folder, const QString& password, QString& reason) {
    (void)folder;
    (void)password;
    reason = "El archivo de datos no está disponible.";
    return false;
}

void CloseDataFile() {
    if (!Qz_db) return;
    Qz_db = nullptr;
}

void IdleDataFile() {}

void CloseScratchDatabase() {}

bool OpenObjectByName(const QString& name) {
    (void)name;
    return false;
}

}  // namespace qzframe
