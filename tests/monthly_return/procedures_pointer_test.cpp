// Every lookup of the return ends by putting the screen's mouse pointer back, whether or not
// it found what it looked for.
#include <gtest/gtest.h>

#include <functional>

#include "monthly_return/PPRC06_MOD.h"
#include "monthly_return/PPRC07_MOD.h"
#include "monthly_return/PPRC08_MOD.h"
#include "monthly_return/PPRC09_MOD.h"
#include "monthly_return/PPRC13_MOD.h"
#include "monthly_return/PPRC14_MOD.h"
#include "monthly_return/PPRC16_MOD.h"
#include "monthly_return/PPRC17_MOD.h"
#include "platform/forms/MsgBox.h"
#include "runtime/ProcTable.h"
#include "support/ReturnFixture.h"

using namespace qztest;

// Each of these eight lookups, run once on a fixture with only a taxpayer and one activity, must
// fire the restore hook exactly once.
TEST(ReturnLookups, EachRestoresTheMousePointerOnce) {
    ReturnFixture data;
    Currency cuit = cuitOf(30712345677), amount = money("100"), out;
    data.addTaxpayer(cuit);
    data.addActivity(cuit, 1, 620);
    Integer one = 1, year = 2013, month = 3, cat = 3, digit = 7;
    Date pay = ymd(2013, 5, 1), due;
    QString text;
    const std::function<void()> calls[] = {
        [&] { PPRC16_MOD::Execute(cuit, one, year, month, text); },
        [&] { PPRC17_MOD::Execute(cuit, year, month, one, text); },
        [&] { PPRC06_MOD::Execute(cuit, year, out); },
        [&] { PPRC07_MOD::Execute(cuit, year, out); },
        [&] { PPRC09_MOD::Execute(cuit, cat); },
        [&] {
            // The queued OK answers the box shown when nothing is found, so the call returns
            // without a user.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);   // no due dates stored
            PPRC08_MOD::Execute(cuit, cat, year, month, due);
        },
        [&] { PPRC13_MOD::Execute(cat, digit, year, month, pay, text); },
        [&] { PPRC14_MOD::Execute(pay, due, amount, out); },
    };
    int restored = 0;
    qzproc::setRestoreMousePointerHook([&] { ++restored; });
    // Clearing the hook at scope end stops it from incrementing the dead local `restored` after
    // the test.
    struct HookOff {
        ~HookOff() { qzproc::setRestoreMousePointerHook({}); }
    } hookOff;
    for (const auto& call : calls) {
        // Reset before each call, so every count belongs to one lookup.
        restored = 0;
        call();
        EXPECT_EQ(restored, 1);
    }
}
