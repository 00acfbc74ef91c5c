// The two candidate minimums of a taxpayer for a return year, read from a real data file:
// by employees from the register, by units from the activities; a source without a value
// leaves the caller's amount as passed.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC06_MOD.h"
#include "monthly_return/procedures/PPRC07_MOD.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

const Currency Passed = money("-1");

Currency byEmployees(const Currency& cuit, int year) {
    Currency c = cuit, minimum = Passed;
    Integer y = Integer(year);
    PPRC06_MOD::Execute(c, y, minimum);
    return minimum;
}

Currency byUnits(const Currency& cuit, int year) {
    Currency c = cuit, minimum = Passed;
    Integer y = Integer(year);
    PPRC07_MOD::Execute(c, y, minimum);
    return minimum;
}

}  // namespace

TEST(MonthlyMinimum, ByEmployeesFollowsTheTableOfTheYear) {
    ReturnFixture data;
    struct Case {
        qzdb::Value employees;
        const char *upTo2012, *from2013;
    };
    const Case cases[] = {
        {0, "23", "50"},  {1, "30", "65"}, {2, "30", "65"}, {3, "50", "110"}, {qzdb::Value(), "23", "50"},
        {-1, "-1", "-1"},  // a negative number gives no minimum
    };
    int64_t n = 20000000001;
    for (const auto& c : cases) {
        const Currency cuit = cuitOf(n++);
        data.addTaxpayer(cuit, {{"IbEmp", c.employees}});
        data.addActivity(cuit, 1, 620);
        EXPECT_EQ(byEmployees(cuit, 2012), money(c.upTo2012)) << c.employees.debugText().toStdString();
        EXPECT_EQ(byEmployees(cuit, 2013), money(c.from2013)) << c.employees.debugText().toStdString();
    }
}

TEST(MonthlyMinimum, OneActivityByUnitsHasNoMinimumByEmployees) {
    ReturnFixture data;
    const Currency single = cuitOf(20000000001), two = cuitOf(20000000002), absent = cuitOf(20000000003);
    data.addTaxpayer(single, {{"IbEmp", 3}});
    data.addActivity(single, 1, 620, units(2, money("40"), money("80")));
    data.addTaxpayer(two, {{"IbEmp", 3}});
    data.addActivity(two, 1, 620, units(2, money("40"), money("80")));
    data.addActivity(two, 2, 620);
    data.addActivity(absent, 1, 620, units(1, money("40"), money("80")));  // no register row

    EXPECT_EQ(byEmployees(single, 2013), money("0"));
    EXPECT_EQ(byEmployees(two, 2013), money("110"));
    EXPECT_EQ(byEmployees(absent, 2013), money("0"));
    EXPECT_EQ(byEmployees(cuitOf(20000000009), 2013), Passed);
}

TEST(MonthlyMinimum, ByUnitsTheHighestNumberedActivityWithUnitsDecides) {
    ReturnFixture data;
    const Currency c = cuitOf(20000000001), none = cuitOf(20000000002);
    data.addTaxpayer(c);
    data.addActivity(c, 1, 620, units(3, money("40"), money("90")));
    data.addActivity(c, 2, 620);
    data.addActivity(c, 3, 620, units(1, money("25"), money("0")));
    data.addActivity(c, 4, 620, {{"IbActivTotalUni", 0}, {"IbActivMinAnual", money("99")}});
    data.addTaxpayer(none);
    data.addActivity(none, 1, 620, {{"IbActivMinAnual", money("99")}});
    // The neighbouring taxpayer's units are never taken.
    data.addActivity(cuitOf(20000000003), 1, 620, units(1, money("77"), money("77")));

    EXPECT_EQ(byUnits(c, 2012), money("25"));
    EXPECT_EQ(byUnits(c, 2013), money("0"));  // the 2013 amount even when it is 0
    EXPECT_EQ(byUnits(none, 2013), Passed);
    EXPECT_EQ(byUnits(cuitOf(20000000009), 2013), Passed);
}
