// The classification of a taxpayer's activities for a year and the backup of the bases of
// activities 1 to 4 of a return, on a real data file.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC37_MOD.h"
#include "monthly_return/procedures/PPRC38_MOD.h"
#include "monthly_return/procedures/PPRC39_MOD.h"
#include "support/ReturnFixture.h"

using namespace qztest;

// Each case gets a fresh CUIT from n, so the activities added for earlier cases never count toward
// later ones; activities are numbered 1, 2, 3 in list order under code 620.
TEST(BaseBackup, ClassificationOfTheActivitiesOfAYear) {
    ReturnFixture data;
    struct Case {
        QList<Fields> activities;
        int year;
        Integer result;
    };
    // taxed has no exemption, exempt is in force from 2010/1 to 2014/12 and neverExempt ends 0/0;
    // so year 2015 lies past exempt's end and gives the same 2 as neverExempt, while 2010 is still
    // inside and gives 1.
    const Fields taxed{}, exempt = exemption(2010, 1, 2014, 12), neverExempt = exemption(2010, 1, 0, 0);
    const Case cases[] = {
        {{exempt}, 2013, 1},         {{exempt}, 2015, 2},
        {{exempt}, 2010, 1},         {{exempt, exempt, exempt}, 2013, 3},
        {{exempt, exempt}, 2013, 2}, {{exempt, taxed, exempt}, 2013, 2},
        {{neverExempt}, 2013, 2},    {{}, 2013, 0},
    };
    int64_t n = 20000000001;
    for (const auto& c : cases) {
        Currency cuit = cuitOf(n++);
        for (int i = 0; i < c.activities.size(); ++i) data.addActivity(cuit, i + 1, 620, c.activities[i]);
        // result starts at -1 so the case with no activities shows that 0 is written rather than
        // left as passed.
        Integer year = Integer(c.year), result = -1;
        PPRC37_MOD::Execute(cuit, year, result);
        EXPECT_EQ(result, c.result) << n;
    }
}

// Sequence 0 has lines for activities 1, 2 and 5, while activity 3 exists only on sequence 1, so
// it must neither feed b3 nor be touched by the restore.
TEST(BaseBackup, BasesOfActivitiesOneToFourAreSavedAndRestoredWithTheirTax) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677);
    const ReturnKey k{cuit, 2013, 5, 0}, next{cuit, 2013, 5, 1};
    data.addLine(k, 1, {{"DJAImp", money("1000")}, {"DJAAlic", money("3.5")}, {"DJAImpDet", money("35")}});
    data.addLine(k, 2, {{"DJAImp", money("-200")}, {"DJAAlic", money("2")}, {"DJAImpDet", money("0")}});
    data.addLine(k, 5, {{"DJAImp", money("500")}, {"DJAAlic", money("1")}, {"DJAImpDet", money("5")}});
    data.addLine(next, 3, {{"DJAImp", money("77")}, {"DJAAlic", money("1")}});

    Currency b1 = money("-1"), b2 = money("-1"), b3 = money("-1"), b4 = money("-1");
    callWithKey(k, PPRC38_MOD::Execute, b1, b2, b3, b4);
    EXPECT_EQ(b1, money("1000"));
    EXPECT_EQ(b2, money("-200"));
    EXPECT_EQ(b3, money("-1"));  // no line of the return
    EXPECT_EQ(b4, money("-1"));

    // The line form changes every base; line 1's rate is set to 0 meanwhile.
    qzdb::Database& db = data.db();
    // Overwrites every base and tax of sequence 0, so the checks below show which lines the
    // restore puts back.
    db.Execute("UPDATE IBDJACT SET DJAImp = ?, DJAImpDet = ? WHERE IbCuit = ? AND DJMSec = 0",
               {money("9"), money("0.09"), cuit});
    callWithKey(k, PPRC39_MOD::Execute, b1, b2, b3, b4);
    EXPECT_EQ(data.lineField(k, 1, "DJAImp").toCurrency(), money("1000"));
    EXPECT_EQ(data.lineField(k, 1, "DJAImpDet").toCurrency(), money("35"));
    EXPECT_EQ(data.lineField(k, 2, "DJAImp").toCurrency(), money("-200"));
    EXPECT_EQ(data.lineField(k, 2, "DJAImpDet").toCurrency(), money("0"));  // a negative base owes nothing
    EXPECT_EQ(data.lineField(k, 5, "DJAImp").toCurrency(), money("9"));
    EXPECT_EQ(data.lineField(k, 5, "DJAImpDet").toCurrency(), money("0.09"));
    EXPECT_EQ(data.lineField(next, 3, "DJAImp").toCurrency(), money("77"));

    db.Execute("UPDATE IBDJACT SET DJAAlic = ? WHERE IbCuit = ? AND DJMSec = 0 AND IbActivNro = 1",
               {money("0"), cuit});
    callWithKey(k, PPRC39_MOD::Execute, b1, b2, b3, b4);
    // With rate 0 the same base 1000 now yields tax 0, so the tax comes from the rate on the line
    // when PPRC39 runs.
    EXPECT_EQ(data.lineField(k, 1, "DJAImp").toCurrency(), money("1000"));
    EXPECT_EQ(data.lineField(k, 1, "DJAImpDet").toCurrency(), money("0"));
}

// Sequence 0 of 2013/5 has no lines while the next sequence and the next month do; both procedures
// must ignore those neighbours.
TEST(BaseBackup, AReturnWithoutLinesIsNeitherReadNorWritten) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677);
    data.addLine({cuit, 2013, 5, 1}, 1, {{"DJAImp", money("77")}, {"DJAAlic", money("1")}});
    data.addLine({cuit, 2013, 6, 0}, 2, {{"DJAImp", money("88")}, {"DJAAlic", money("1")}});
    // Snapshot of the return's rows, compared after the restore to show nothing was inserted or
    // changed.
    const QStringList before = data.returnRows();
    Currency b1 = money("5"), b2 = money("6"), b3 = money("7"), b4 = money("8");
    callWithKey({cuit, 2013, 5, 0}, PPRC38_MOD::Execute, b1, b2, b3, b4);
    EXPECT_EQ(QList<Currency>({b1, b2, b3, b4}),
              QList<Currency>({money("5"), money("6"), money("7"), money("8")}));
    callWithKey({cuit, 2013, 5, 0}, PPRC39_MOD::Execute, b1, b2, b3, b4);
    EXPECT_EQ(data.returnRows(), before);
}
