// The rate of an activity for a period's year, marked or not, and its lookup by code.
#include <gtest/gtest.h>

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reference/ActivityRates.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"

namespace {

using nomenclature::ActivityRates;

// Raw value is hundredths times 100, so pct(300) has raw 30000. The tests compare raw values only.
Currency pct(int hundredths) {
    return Currency::fromRaw(int64_t(hundredths) * 100);
}

TEST(ActivityRates, RateForYearFollowsTheMarkAndTheYear) {
    // Unmarked rates: the base 300 up to 2012, then 450. The three middle rates only count under
    // mark "A".
    const ActivityRates r{pct(300), pct(109), pct(110), pct(111), pct(450), QString()};
    ActivityRates marked = r;
    marked.ActMarca = QStringLiteral("A");
    ActivityRates markedBlank = r;
    markedBlank.ActMarca = QStringLiteral("A ");
    ActivityRates otherMark = r;
    otherMark.ActMarca = QStringLiteral("B");
    struct Case {
        const ActivityRates* rates;
        int year;
        std::optional<Currency> rate;
    };
    // With mark "A": 2008 has no rate; 2009 and 2010 take their own rates; 2011 and 2012 fall back
    // to 300; 2013 takes 450. "A " behaves as "A", so a trailing blank does not matter. "B"
    // behaves as no mark.
    const Case cases[] = {
        {&r, 2008, pct(300)},
        {&r, 2009, pct(300)},
        {&r, 2012, pct(300)},
        {&r, 2013, pct(450)},
        {&r, 2024, pct(450)},
        {&marked, 2008, std::nullopt},
        {&marked, 2009, pct(109)},
        {&marked, 2010, pct(110)},
        {&marked, 2011, pct(300)},
        {&marked, 2012, pct(300)},
        {&marked, 2013, pct(450)},
        {&markedBlank, 2009, pct(109)},
        {&markedBlank, 1999, std::nullopt},
        {&otherMark, 2009, pct(300)},
        {&otherMark, 2008, pct(300)},
    };
    for (const Case& c : cases) {
        // The year appears in any failure message, telling the cases apart.
        SCOPED_TRACE(c.year);
        const auto got = nomenclature::RateForYear(*c.rates, c.year);
        // Presence is checked first, so the value is only read when one is expected.
        ASSERT_EQ(got.has_value(), c.rate.has_value());
        if (got) {
            EXPECT_EQ(got->raw(), c.rate->raw());
        }
    }
}

TEST(ActivityRates, LoadReadsTheRowOfTheCode) {
    qztest::DataFolder data;
    // The table is emptied, so code 4711 is the only row, and 4712 is surely missing.
    Qz_db->DeleteAllRows("ACTIVIDADES");
    auto rs = Qz_db->OpenRecordset("ACTIVIDADES");
    rs->AddNew();
    rs->SetField("ActCod", 4711);
    rs->SetField("ActAlic", pct(350));
    rs->SetField("ActAlic09", pct(100));
    rs->SetField("ActAlic12", pct(500));
    rs->SetField("ActMarca", "A");
    rs->Update();
    rs->Close();
    const auto got = nomenclature::LoadActivityRates(*Qz_db, 4711);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ActAlic.raw(), pct(350).raw());
    // Mark "A" with year 2009 takes ActAlic09; 2014 takes ActAlic12.
    EXPECT_EQ(nomenclature::RateForYear(*got, 2009)->raw(), pct(100).raw());
    EXPECT_EQ(nomenclature::RateForYear(*got, 2014)->raw(), pct(500).raw());
    // A code with no row gives no rates at all.
    EXPECT_FALSE(nomenclature::LoadActivityRates(*Qz_db, 4712).has_value());
}

}  // namespace
