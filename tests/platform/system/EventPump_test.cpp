// The event pump of long loops: pending events run, but not more than once per interval.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/system/EventPump.h"

TEST(EventPump, RunsPendingEventsAtMostOncePerInterval) {
    qzsys::EventPump pump(10);
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    pump.poll();  // the interval has not passed yet
    EXPECT_EQ(pump.pumps(), 0);
    EXPECT_EQ(fired, 0);

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 35) pump.poll();
    EXPECT_EQ(fired, 1);
    EXPECT_GE(pump.pumps(), 1);
    EXPECT_LE(pump.pumps(), 3);
}

TEST(EventPump, TickCountAdvancesInMilliseconds) {
    const uint32_t start = qzsys::GetTickCount();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5) {}
    EXPECT_GE(qzsys::GetTickCount() - start, 4u);
}
