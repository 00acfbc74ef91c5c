// The lookups the deduction entries and the saves ask on a real data file: the proposed previous
// balance, the determined tax, the start of activities and whether fiscal credit is used in a
// month.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PBUSCAMESANT_MOD.h"
#include "monthly_return/procedures/PPRC26_MOD.h"
#include "monthly_return/procedures/PTRAEFECHAINICIO_MOD.h"
#include "monthly_return/procedures/PTRAEIMPDETER_MOD.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;

// Each case has its own CUIT with one header per sequence for the month before the return; the
// expected amount is the size of the negative DJMTotal of the highest such sequence, e.g. -100,
// -40, 25 gives 40, and 0 when none is negative.
TEST(DeductionLookups, PreviousBalanceProposesTheLastNegativeOfTheMonthBefore) {
    ReturnFixture data;
    struct Case {
        int year, month;              // of the return
        QList<qzdb::Value> balances;  // of the month before, by sequence
        Integer originYear, originMonth;
        const char* amount;
        Integer notice;
    };
    // notice is 1 when the month before has any header and 2 when it has none; a January return
    // looks at December of the year before.
    const Case cases[] = {
        {2013, 3, {money("-100"), money("-40"), money("25")}, 2013, 2, "40", 1},
        {2013, 4, {money("-100"), money("30")}, 2013, 3, "100", 1},
        {2013, 5, {money("0"), money("5"), qzdb::Value()}, 2013, 4, "0", 1},
        {2013, 7, {}, 2013, 6, "0", 2},
        {2013, 1, {money("-60.25")}, 2012, 12, "60.25", 1},
    };
    int64_t n = 20000000001;
    for (const auto& c : cases) {
        const Currency cuit = cuitOf(n++);
        for (int s = 0; s < c.balances.size(); ++s)
            data.addHeader({cuit, c.originYear, c.originMonth, Integer(s)}, {{"DJMTotal", c.balances[s]}});
        // The return's own month and a neighbouring taxpayer are never looked at.
        data.addHeader({cuit, Integer(c.year), Integer(c.month), 0}, {{"DJMTotal", money("-888")}});
        // n was already incremented, so n + 100 is a CUIT no case uses; its -999 total must not be
        // picked.
        data.addHeader({cuitOf(n + 100), c.originYear, c.originMonth, 0}, {{"DJMTotal", money("-999")}});

        // Sequence 9 plays no part in the search; originSequence starts at 7 and must come back
        // unchanged.
        ReturnKey k{cuit, Integer(c.year), Integer(c.month), 9};
        Integer originYear = -1, originMonth = -1, originSequence = 7, notice = -1;
        Currency amount = money("-5");
        callWithKey(k, PBUSCAMESANT_MOD::Execute, originYear, originMonth, originSequence, amount, notice);
        EXPECT_EQ(originYear, c.originYear) << c.month;
        EXPECT_EQ(originMonth, c.originMonth) << c.month;
        EXPECT_EQ(originSequence, 7) << c.month;
        EXPECT_EQ(amount, money(c.amount)) << c.month;
        EXPECT_EQ(notice, c.notice) << c.month;
    }
}

TEST(DeductionLookups, DeterminedTaxAndStartOfActivities) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677), blank = cuitOf(20000000001);
    data.addHeader({cuit, 2013, 5, 0}, {{"DJMIDet", money("321.5")}});
    data.addHeader({cuit, 2013, 5, 1}, {});
    data.addTaxpayer(cuit, {{"IbFecInicio", ymd(2010, 3, 1)}});
    data.addTaxpayer(blank, {});

    struct Case {
        ReturnKey key;
        const char* tax;
    };
    // A header with no fields reads as tax 0, while a month with no header leaves the -1 passed
    // in.
    const Case taxes[] = {
        {{cuit, 2013, 5, 0}, "321.5"}, {{cuit, 2013, 5, 1}, "0"}, {{cuit, 2013, 4, 0}, "-1"}};
    for (const auto& c : taxes) {
        Currency tax = money("-1");
        callWithKey(c.key, PTRAEIMPDETER_MOD::Execute, tax);
        EXPECT_EQ(tax, money(c.tax)) << c.key.month << c.key.sequence;
    }

    struct Start {
        Currency cuit;
        Date expected;
    };
    // A taxpayer with a start date gives it, one with no fields gives the empty Date, and a CUIT
    // with no taxpayer row leaves the 1999/9/9 passed in.
    const Start starts[] = {{cuit, ymd(2010, 3, 1)}, {blank, Date()}, {cuitOf(20000000000), ymd(1999, 9, 9)}};
    for (const auto& s : starts) {
        Currency c = s.cuit;
        Date start = ymd(1999, 9, 9);
        PTRAEFECHAINICIO_MOD::Execute(c, start);
        EXPECT_EQ(start, s.expected);
    }
}

// PPRC26 gives S when IBBENEF1 holds a row of the CUIT whose IbBenefMes and IbBenefMesAno equal
// the month and year asked, whatever its IbBenefAno and subtotal, and N otherwise; starting from X
// shows the flag is written in every case.
TEST(DeductionLookups, FiscalCreditUsedInAMonthUnderAnyYearOfOrigin) {
    ReturnFixture data;
    const Currency cuit = cuitOf(30712345677), other = cuitOf(30712345678);
    auto use = [&](const Currency& c, int originYear, int month, int year, const char* amount) {
        addRow(data.db(), "IBBENEF1",
               {{"IbCuit", c},
                {"IbBenefAno", originYear},
                {"IbBenefMes", month},
                {"IbBenefMesAno", year},
                {"IbBenefSubTotal", money(amount)}});
    };
    use(cuit, 2012, 3, 2013, "0");  // a use of 0 counts
    use(cuit, 2013, 5, 2013, "10");
    use(other, 2013, 4, 2013, "10");
    struct Case {
        int year, month;
        const char* flag;
    };
    // 2012/3 is N because 2012 is the first use's origin year, not its year of use; 2013/4 is N
    // because only the other CUIT used credit then.
    const Case cases[] = {{2013, 3, "S"}, {2013, 5, "S"}, {2013, 4, "N"}, {2012, 3, "N"}};
    for (const auto& c : cases) {
        Currency cu = cuit;
        Integer year = Integer(c.year), month = Integer(c.month);
        QString flag = QStringLiteral("X");
        PPRC26_MOD::Execute(cu, year, month, flag);
        EXPECT_EQ(flag, c.flag) << c.year << "/" << c.month;
    }
}
