// Every procedure of the return ends by putting the screen's mouse pointer back, whether or not
// it found or wrote anything.
#include <gtest/gtest.h>

#include <functional>

#include "monthly_return/procedures/PACTTOTAL_MOD.h"
#include "monthly_return/procedures/PBUSCAMESANT_MOD.h"
#include "monthly_return/procedures/PNUEVOPERI_MOD.h"
#include "monthly_return/procedures/PPRC03_MOD.h"
#include "monthly_return/procedures/PPRC05N_MOD.h"
#include "monthly_return/procedures/PPRC05_MOD.h"
#include "monthly_return/procedures/PPRC06_MOD.h"
#include "monthly_return/procedures/PPRC07_MOD.h"
#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "monthly_return/procedures/PPRC10_MOD.h"
#include "monthly_return/procedures/PPRC11_MOD.h"
#include "monthly_return/procedures/PPRC12_MOD.h"
#include "monthly_return/procedures/PPRC13_MOD.h"
#include "monthly_return/procedures/PPRC14_MOD.h"
#include "monthly_return/procedures/PPRC16_MOD.h"
#include "monthly_return/procedures/PPRC17_MOD.h"
#include "monthly_return/procedures/PPRC19_MOD.h"
#include "monthly_return/procedures/PPRC20_MOD.h"
#include "monthly_return/procedures/PPRC22_MOD.h"
#include "monthly_return/procedures/PPRC23N_MOD.h"
#include "monthly_return/procedures/PPRC23_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC25_MOD.h"
#include "monthly_return/procedures/PPRC26_MOD.h"
#include "monthly_return/procedures/PPRC27_MOD.h"
#include "monthly_return/procedures/PPRC30_MOD.h"
#include "monthly_return/procedures/PPRC31_MOD.h"
#include "monthly_return/procedures/PPRC32_MOD.h"
#include "monthly_return/procedures/PPRC33_MOD.h"
#include "monthly_return/procedures/PPRC34_MOD.h"
#include "monthly_return/procedures/PPRC35_MOD.h"
#include "monthly_return/procedures/PPRC36_MOD.h"
#include "monthly_return/procedures/PPRC37_MOD.h"
#include "monthly_return/procedures/PPRC38_MOD.h"
#include "monthly_return/procedures/PPRC39_MOD.h"
#include "monthly_return/procedures/PTRAEFECHAINICIO_MOD.h"
#include "monthly_return/procedures/PTRAEIMPDETER_MOD.h"
#include "platform/forms/MsgBox.h"
#include "runtime/ProcTable.h"
#include "support/ReturnFixture.h"

using namespace qztest;

// Each lookup runs once against a fixture holding only a taxpayer and one activity, with no return
// stored. The restore hook must fire exactly once per call.
TEST(ReturnLookups, EachRestoresTheMousePointerOnce) {
    ReturnFixture data;
    Currency cuit = cuitOf(30712345677), amount = money("100"), out;
    data.addTaxpayer(cuit);
    data.addActivity(cuit, 1, 620);
    // The year, month and category match no stored return header, since none is added. These calls
    // therefore go through the paths where little or nothing is found.
    Integer one = 1, year = 2013, month = 3, cat = 3, digit = 7;
    // `due` starts empty. PPRC08_MOD comes before PPRC14_MOD in the array, so PPRC14_MOD receives
    // whatever PPRC08_MOD left in `due`.
    Date pay = ymd(2013, 5, 1), due;
    QString text;
    // Wrapping each call in a std::function lets one loop drive procedures whose signatures all
    // differ.
    const std::function<void()> calls[] = {
        [&] { PPRC16_MOD::Execute(cuit, one, year, month, text); },
        [&] { PPRC17_MOD::Execute(cuit, year, month, one, text); },
        [&] { PPRC06_MOD::Execute(cuit, year, out); },
        [&] { PPRC07_MOD::Execute(cuit, year, out); },
        [&] { PPRC09_MOD::Execute(cuit, cat); },
        [&] {
            // One queued OK answers the message box this call shows, so the test does not wait on
            // a user.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // no due dates stored
            PPRC08_MOD::Execute(cuit, cat, year, month, due);
        },
        [&] { PPRC13_MOD::Execute(cat, digit, year, month, pay, text); },
        [&] { PPRC14_MOD::Execute(pay, due, amount, out); },
        [&] { PPRC12_MOD::Execute(cuit, year, month, one, text); },
        [&] { PNUEVOPERI_MOD::Execute(cuit, year, month, cat); },
        [&] { PPRC27_MOD::Execute(cuit, year, month, one, cat); },
        [&] { PPRC30_MOD::Execute(cuit, year, month, one, text); },
        [&] {
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // no code 750000 stored
            PPRC36_MOD::Execute(year, text);
        },
    };
    // Counts hook calls. It is reset before each call, so every count belongs to one procedure
    // only.
    int restored = 0;
    // The hook is installed only after the array is built, so building it counts nothing.
    qzproc::setRestoreMousePointerHook([&] { ++restored; });
    // The hook captures `restored` by reference. Clearing it when the test's scope ends keeps
    // later tests from calling into a dead stack variable.
    struct HookOff {
        ~HookOff() { qzproc::setRestoreMousePointerHook({}); }
    } hookOff;
    for (const auto& call : calls) {
        restored = 0;
        call();
        // A count of zero means the pointer was left as it was. A count of two means it was
        // restored twice.
        EXPECT_EQ(restored, 1);
    }
}

// The header procedures, on a return that is there and on one that is not. Raising an automatic
// return to its minimum runs two lookups and a writer, each putting the pointer back in turn.
TEST(ReturnProcedures, EachPutsTheMousePointerBackWhetherOrNotItFoundTheReturn) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677);
    data.addTaxpayer(cuit);
    data.addActivity(cuit, 1, 620);
    // The "X" mark with a zero tax makes PPRC23_MOD raise this header. That raise is where its
    // count of 4 below comes from.
    data.addHeader({cuit, 2013, 3, 0}, {{"DJMCP01", "X"}, {"DJMIDet", money("0")}});
    // An empty sequence 1 gives PPRC34_MOD, which works on the sequence after the one given, a row
    // to find when called with sequence 0.
    data.addHeader({cuit, 2013, 3, 1}, {});
    data.addLine({cuit, 2013, 3, 0}, 1, {{"DJAImp", money("100")}});
    Currency a = money("1"), b = money("2"), c = money("3"), d = money("4");
    Integer year = 2013, month = 3, seq = 7, notice = 0;
    Date day = ymd(2013, 4, 1);
    // PPRC24_MOD is called twice, once with each of `write` and `read`, so both of its options are
    // counted.
    QString write = QStringLiteral("G"), read = QStringLiteral("R"), text = QStringLiteral("P");
    // `restoresWhenFound` defaults to 1. Only the PPRC23_MOD entry sets it, to 4.
    struct Call {
        std::function<void(ReturnKey)> run;
        int restoresWhenFound = 1;
    };
    // Most entries go through callWithKey with the key and their extra arguments. The last three
    // direct calls pass only the parts of the key their procedures take.
    const Call calls[] = {
        {[&](ReturnKey k) { callWithKey(k, PACTTOTAL_MOD::Execute, a, b, c); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC03_MOD::Execute, a, b, c); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC10_MOD::Execute, a, b, c); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC05N_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC05_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC34_MOD::Execute); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC19_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC20_MOD::Execute); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC22_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC35_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC23_MOD::Execute, a); }, 4},
        {[&](ReturnKey k) { callWithKey(k, PPRC23N_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC32_MOD::Execute, a); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC11_MOD::Execute, day); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC24_MOD::Execute, write, text, day); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC24_MOD::Execute, read, text, day); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC25_MOD::Execute); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC31_MOD::Execute, text); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC33_MOD::Execute, day, text); }},
        {[&](ReturnKey k) { callWithKey(k, PBUSCAMESANT_MOD::Execute, year, month, seq, a, notice); }},
        {[&](ReturnKey k) { callWithKey(k, PTRAEIMPDETER_MOD::Execute, a); }},
        {[&](ReturnKey k) { PTRAEFECHAINICIO_MOD::Execute(k.cuit, day); }},
        {[&](ReturnKey k) { PPRC26_MOD::Execute(k.cuit, k.year, k.month, text); }},
        {[&](ReturnKey k) { PPRC37_MOD::Execute(k.cuit, k.year, notice); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC38_MOD::Execute, a, b, c, d); }},
        {[&](ReturnKey k) { callWithKey(k, PPRC39_MOD::Execute, a, b, c, d); }},
    };
    int restored = 0;
    qzproc::setRestoreMousePointerHook([&] { ++restored; });
    struct HookOff {
        ~HookOff() { qzproc::setRestoreMousePointerHook({}); }
    } hookOff;
    // `missing` uses a CUIT never added, a different year and sequence 4. Nothing stored matches
    // it, so every entry takes its not-found path.
    const ReturnKey there{cuit, 2013, 3, 0}, missing{cuitOf(20000000001), 2012, 1, 4};
    // `i` is streamed into each failure message to name the array entry that failed.
    int i = 0;
    for (const auto& call : calls) {
        restored = 0;
        // Entries run in array order against one fixture, so each sees what earlier writers stored
        // in `there`.
        call.run(there);
        EXPECT_EQ(restored, call.restoresWhenFound) << i;
        restored = 0;
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // a writer refuses a missing return
        call.run(missing);
        // Drops the queued answer when the entry showed no box, so it cannot answer a box from the
        // next entry.
        qzui::MsgBoxSeam::clear();
        // A missing return always counts 1, even for PPRC23_MOD, since there is nothing to raise.
        EXPECT_EQ(restored, 1) << i;
        ++i;
    }
}
