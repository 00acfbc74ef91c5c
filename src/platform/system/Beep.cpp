/*
 * Counts every beep and sounds the application beep unless test mode is on; the count lasts until
 * reset.
 */
#include "platform/system/Beep.h"

#include <QApplication>

namespace qzsys {
namespace {
bool g_testMode = false;
int g_count = 0;
}  // namespace

void Beep() {
    ++g_count;
    if (!g_testMode) QApplication::beep();
}

void BeepSeam::setTestMode(bool on) {
    g_testMode = on;
}
int BeepSeam::count() {
    return g_count;
}
void BeepSeam::reset() {
    g_count = 0;
}

}  // namespace qzsys
