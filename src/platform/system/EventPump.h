// The system tick count, and the pump that long loops on the one user-interface thread use to
// let pending window events run now and then, so the window keeps repainting while they work.
#pragma once

#include <QElapsedTimer>
#include <cstdint>

namespace qzsys {

// Milliseconds since an arbitrary moment, wrapping as the system's 32-bit tick count does.
uint32_t GetTickCount();

// Runs pending events at most once per interval: poll() is cheap to call on every row.
class EventPump {
public:
    explicit EventPump(int intervalMs = 10);
    // Runs pending events when more than the interval has passed since the last time.
    void poll();
    // How many times poll() let events run.
    int pumps() const { return pumps_; }

private:
    QElapsedTimer clock_;
    int64_t last_ = 0;
    int interval_;
    int pumps_ = 0;
};

}  // namespace qzsys
