// The tick rule of the agents import and rebuild: pending window events run at most once per
// 10 ms of the system tick count, the first time at once (the mark starts at 0).
//
// User input is held back meanwhile: the agents are written inside one transaction, and a
// click that started another write could otherwise commit or lose it with ours.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdint>

#include "platform/system/EventPump.h"

namespace qzagents {

class TickRule {
public:
    void apply() {
        const uint32_t now = qzsys::GetTickCount();
        const uint32_t diff = now >= mark_ ? now - mark_ : mark_ - now;
        if (diff <= 10) return;
        mark_ = qzsys::GetTickCount();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    uint32_t mark_ = 0;
};

}  // namespace qzagents
