// Whether an activity is within its dates in a period, and its status there, read from a real
// data file: the two procedures give opposite letters, and a missing activity leaves the
// caller's result alone.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC16_MOD.h"
#include "monthly_return/procedures/PPRC17_MOD.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

QString within(int activity, int year, int month, QString result = "?") {
    Currency cuit = CompanyCuit;
    Integer nro = Integer(activity), y = Integer(year), m = Integer(month);
    PPRC16_MOD::Execute(cuit, nro, y, m, result);
    return result;
}

QString status(int activity, int year, int month, QString result = "?") {
    Currency cuit = CompanyCuit;
    Integer nro = Integer(activity), y = Integer(year), m = Integer(month);
    PPRC17_MOD::Execute(cuit, y, m, nro, result);
    return result;
}

class ActivityStatus : public ::testing::Test {
protected:
    void SetUp() override {
        data.addTaxpayer(CompanyCuit);
        data.addNomenclature(620);
        data.addNomenclature(630, {{"ActMarca", "A"}});
        data.addActivity(CompanyCuit, 1, 620, {{"IbActivFecIni", ymd(2013, 3, 15)}});
        data.addActivity(CompanyCuit, 2, 620,
                         {{"IbActivFecIni", ymd(2010, 1, 1)}, {"IbActivFecFin", ymd(2012, 6, 20)}});
        data.addActivity(CompanyCuit, 3, 630);
        data.addActivity(CompanyCuit, 4, 620, exemption(2012, 5, 2012, 10));
        data.addActivity(CompanyCuit, 5, 620, exemption(2012, 5, 0, 0));
        data.addActivity(CompanyCuit, 6, 999);  // a code the nomenclature lacks
        // Null columns all through: read as the empty dates and 0.
        data.addActivity(CompanyCuit, 7, 620,
                         {{"IbActivFecIni", qzdb::Value()}, {"IbActivExen", qzdb::Value()}});
        // The next taxpayer's activity 1 is never taken for a missing one.
        data.addActivity(cuitOf(30712345678), 8, 620);
    }
    ReturnFixture data;
};

}  // namespace

TEST_F(ActivityStatus, WithinDatesAndStatusGiveOppositeLetters) {
    struct Case {
        int activity, year, month;
        const char *within, *status;
    };
    const Case
        cases[] =
            {
                {1, 2013, 3, "N", "S"},
                {1, 2013, 2, "S", "N"},
                {1, 2030, 12, "N", "S"},
                {2, 2012, 6, "N", "S"},
                {2, 2012, 7, "S", "N"},
                {3, 2008, 12, "N", "N"},  // marked "A": within its dates, but no period before 2009
                {3, 2009, 1, "N", "S"},
                {4, 2012, 5, "N", "E"},
                {4, 2012, 10, "N", "E"},
                {4, 2012, 4, "N", "S"},
                {4, 2012, 11, "N", "S"},
                {5, 2012, 6, "N", "S"},  // an exemption ending 0/0 is never in force
                {6, 2013, 1, "N", "S"},  // a code missing from the nomenclature has no mark
                {7, 1990, 1, "N", "S"},
            };
    for (const auto& c : cases) {
        EXPECT_EQ(within(c.activity, c.year, c.month), c.within)
            << c.activity << " " << c.year << "/" << c.month;
        EXPECT_EQ(status(c.activity, c.year, c.month), c.status)
            << c.activity << " " << c.year << "/" << c.month;
    }
}

TEST_F(ActivityStatus, AMissingActivityLeavesTheResultAsPassed) {
    for (int activity : {0, 8, 9}) {
        EXPECT_EQ(within(activity, 2013, 3, "X"), "X") << activity;
        EXPECT_EQ(status(activity, 2013, 3, "X"), "X") << activity;
    }
}
