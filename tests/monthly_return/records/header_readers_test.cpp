// The header readers and the minimum of automatically created returns on a real data file: a
// header marked "X" is raised to the minimum of its taxpayer and year only when its tax is below
// it; the reader hands back the tax as it was before; a missing header leaves every output as
// passed.
#include <gtest/gtest.h>

#include <functional>

#include "monthly_return/procedures/PPRC23N_MOD.h"
#include "monthly_return/procedures/PPRC23_MOD.h"
#include "monthly_return/procedures/PPRC32_MOD.h"
#include "monthly_return/procedures/PTRAEIMPDETER_MOD.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;

TEST(HeaderReaders, AnAutomaticReturnBelowTheMinimumIsRaisedToIt) {
    ReturnFixture data;
    struct Case {
        int year;
        bool minimums65And80;
        qzdb::Value mark;
        const char *storedTax, *reten;
        const char *newTax, *newTotal;  // nullptr: the header is not written
    };
    const Case cases[] = {
        {2012, false, "X", "0", "0", "23", "23"},
        {2013, false, "X", "0", "0", "50", "50"},
        {2013, true, "X", "0", "30", "80", "50"},
        {2013, false, "X", "49.99", "30", "50", "20"},
        {2013, false, "X", "500", "30", nullptr, nullptr},  // lines owing more than the minimum stand
        {2013, false, "X", "50", "30", nullptr, nullptr},   // equal: not written, the stale balance stays
        {2013, false, "x", "0", "0", nullptr, nullptr},
        {2013, false, "", "0", "0", nullptr, nullptr},
        {2013, false, qzdb::Value(), "0", "0", nullptr, nullptr},
    };
    int64_t n = 20000000001;
    for (const auto& c : cases) {
        const Currency cuit = cuitOf(n++);
        if (c.minimums65And80) {
            data.addTaxpayer(cuit, {{"IbEmp", 1}});
            data.addActivity(cuit, 1, 620, units(2, money("40"), money("80")));
            data.addActivity(cuit, 2, 620);
        }
        const ReturnKey k{cuit, Integer(c.year), 4, 0};
        data.addHeader(k, {{"DJMCP01", c.mark},
                           {"DJMIDet", money(c.storedTax)},
                           {"DJMReten", money(c.reten)},
                           {"DJMTotal", money("7")},
                           {"DJMDepTotal", money("9")}});
        const QStringList before = data.returnRows();

        Currency oldTax = money("-1"), newTax = money("-1");
        callWithKey(k, PPRC23_MOD::Execute, oldTax);
        callWithKey(k, PPRC23N_MOD::Execute, newTax);
        EXPECT_EQ(oldTax, money(c.storedTax)) << n;
        if (!c.newTax) {
            EXPECT_EQ(data.returnRows(), before) << n;
            continue;
        }
        EXPECT_EQ(newTax, money(c.newTax)) << n;
        EXPECT_EQ(data.headerField(k, "DJMTotal").toCurrency(), money(c.newTotal)) << n;
        EXPECT_EQ(data.headerField(k, "DJMDepTotal").toCurrency(), money("0")) << n;
    }
}

TEST(HeaderReaders, EachGivesItsStoredAmountAndLeavesAMissingOnesAsPassed) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677);
    const ReturnKey k{cuit, 2013, 4, 0}, nullTax{cuit, 2013, 5, 0}, missing{cuit, 2013, 4, 1};
    data.addHeader(k, {{"DJMIDet", money("123.4567")}, {"DJMBImp", money("9876.5")}, {"DJMCP01", "X"}});
    data.addHeader(nullTax, {});
    data.addHeader({cuit, 2013, 4, 2},
                   {{"DJMIDet", money("1")}, {"DJMBImp", money("1")}});  // higher sequence
    using Reader = std::function<void(ReturnKey, Currency&)>;
    const Reader readers[] = {
        [](ReturnKey key, Currency& out) { callWithKey(key, PPRC23N_MOD::Execute, out); },
        [](ReturnKey key, Currency& out) { callWithKey(key, PTRAEIMPDETER_MOD::Execute, out); },
        [](ReturnKey key, Currency& out) { callWithKey(key, PPRC23_MOD::Execute, out); },
        [](ReturnKey key, Currency& out) { callWithKey(key, PPRC32_MOD::Execute, out); },
    };
    const char* const stored[] = {"123.4567", "123.4567", "123.4567", "9876.5"};
    for (int i = 0; i < 4; ++i) {
        Currency out = money("-1");
        readers[i](missing, out);
        EXPECT_EQ(out, money("-1")) << i;
        readers[i](nullTax, out);
        EXPECT_EQ(out, money("0")) << i;
        readers[i](k, out);
        EXPECT_EQ(out, money(stored[i])) << i;
    }
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}
