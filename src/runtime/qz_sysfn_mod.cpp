/*
 * Forwards registry reads and writes to one QZRegAcc, created on first use and kept for the run,
 * and offers a bounded blocking sleep.
 */
#include "runtime/qz_sysfn_mod.h"

#include <QThread>
#include <memory>

#include "runtime/QZRegAcc.h"

namespace qz_sysfn_mod {
namespace {

QZRegAcc& registry() {
    static std::unique_ptr<QZRegAcc> reg;
    if (!reg) reg = std::make_unique<QZRegAcc>();
    return *reg;
}

}  // namespace

QString ReadRegistry(const QString& sKey) {
    return registry().ReadRegKey(sKey);
}

Long WriteRegistry(const QString& sKey, const QVariant& vValue) {
    return registry().WriteRegKey(sKey, vValue);
}

Long SleepSeconds(Long seconds) {
    // 0 and 32768 are both accepted.
    if (seconds < 0 || seconds > 32768) return 1;
    QThread::sleep(static_cast<unsigned long>(seconds));
    return 0;
}

}  // namespace qz_sysfn_mod
