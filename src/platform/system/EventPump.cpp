/*
 * Times a process-wide tick and a throttled event pump with QElapsedTimer.
 */
#include "platform/system/EventPump.h"

#include <QCoreApplication>

namespace qzsys {

uint32_t GetTickCount() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<uint32_t>(clock.elapsed());
}

EventPump::EventPump(int intervalMs) : interval_(intervalMs) {
    clock_.start();
}

void EventPump::poll() {
    const int64_t now = clock_.elapsed();
    // last_ starts at 0, so with the default 10 the first pump waits until 11 ms after
    // construction.
    if (now - last_ <= interval_) return;
    last_ = now;
    ++pumps_;
    QCoreApplication::processEvents();
}

}  // namespace qzsys
