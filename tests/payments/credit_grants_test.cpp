// The fiscal-credit form's writes on a real data file: the grant's used amount is the sum of
// its stored uses after every write, a use or grant changed since it was read is not written,
// and a grant goes with exactly its own uses.
#include <gtest/gtest.h>

#include "payments/CreditGrants.h"
#include "payments/FiscalCredit.h"
#include "platform/db/Database.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using payments::GrantKey;
using payments::GrantValues;
using payments::UseValues;
using payments::WriteResult;

namespace {

using qztest::CompanyCuit;
const Currency SecondTaxpayer = cuitOf(20123456786);
const GrantKey G2012{CompanyCuit, 2012};

// A grant whose credit is fiscalCredit(10, tax): 1000.00 gives 100 and 5000.00 gives 500.00 in
// these cases.
GrantValues grantOf(const char* tax) {
    return {payments::fiscalCredit(10, money(tax)), money(tax), Currency(), 2};
}

// The stored IbBenefUsado must always be the stored sum of the grant's uses.
void expectUsed(const GrantKey& key, const char* used) {
    // Checks both the stored field and creditUsed's sum of the uses, so a write that updated only
    // one of them fails.
    const auto grant = payments::readGrant(key);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->used, money(used));
    EXPECT_EQ(payments::creditUsed(key), money(used));
}

}  // namespace

TEST(CreditGrants, UsedAmountFollowsEveryWriteOfAUse) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    ASSERT_EQ(payments::saveGrant(G2012, grantOf("10000.00"), std::nullopt), WriteResult::Written);
    expectUsed(G2012, "0");
    data.addCreditUse(CompanyCuit, 2011, 3, money("70.00"));  // another grant's use counts elsewhere

    struct Step {
        int month;
        const char* amount;
        bool insert;
        WriteResult result;
        const char* used;
    };
    // Running used: 100, then 150, then 150 - 20 = 130, then month 4 raised from 50 to 80 gives
    // 160; a second month 3 fails and leaves 160.
    const Step steps[] = {
        {3, "100.00", true, WriteResult::Written, "100.00"},
        {4, "50.00", true, WriteResult::Written, "150.00"},
        {5, "-20.00", true, WriteResult::Written, "130.00"},  // a negative use is kept as typed
        {4, "80.00", false, WriteResult::Written, "160.00"},
        {3, "1.00", true, WriteResult::Failed, "160.00"},  // the month is taken
    };
    for (const Step& s : steps) {
        // Each step reads its row first; an insert passes nullopt as what it expects and an update
        // the row as read, so the write checks the row is unchanged.
        const auto before = payments::readUse(G2012, Integer(s.month));
        const auto expected = s.insert ? std::nullopt : before;
        EXPECT_EQ(payments::saveUse(G2012, Integer(s.month), {2013, money(s.amount)}, expected), s.result)
            << s.month;
        expectUsed(G2012, s.used);
    }
    EXPECT_EQ(payments::readUse(G2012, 5), (UseValues{2013, money("-20.00")}));

    // Deleting: as read, as it stands, and a missing month passed over.
    EXPECT_EQ(payments::deleteUse(G2012, 4, UseValues{2013, money("80.00")}), WriteResult::Written);
    expectUsed(G2012, "80.00");
    EXPECT_EQ(payments::deleteUse(G2012, 5, std::nullopt), WriteResult::Written);
    expectUsed(G2012, "100.00");
    EXPECT_EQ(payments::deleteUse(G2012, 9, std::nullopt), WriteResult::Written);
    expectUsed(G2012, "100.00");
    // The 2011 grant's use of 70.00 is untouched by all of this.
    EXPECT_EQ(payments::readUse({CompanyCuit, 2011}, 3), (UseValues{2012, money("70.00")}));
}

TEST(CreditGrants, RowsChangedSinceTheyWereReadAreNotWritten) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    ASSERT_EQ(payments::saveGrant(G2012, grantOf("10000.00"), std::nullopt), WriteResult::Written);
    ASSERT_EQ(payments::saveUse(G2012, 3, {2013, money("100.00")}, std::nullopt), WriteResult::Written);
    const UseValues read = *payments::readUse(G2012, 3);
    const GrantValues grant = *payments::readGrant(G2012);

    // Another copy changes both rows meanwhile.
    data.db().Execute("UPDATE IBBENEF1 SET IbBenefSubTotal = ? WHERE IbBenefMes = 3", {money("40.00")});
    data.db().Execute("UPDATE IBBENEF SET IbBenefImpu = ?", {money("9000")});
    EXPECT_EQ(payments::saveUse(G2012, 3, {2013, money("60.00")}, read), WriteResult::Changed);
    EXPECT_EQ(payments::deleteUse(G2012, 3, read), WriteResult::Changed);
    EXPECT_EQ(payments::readUse(G2012, 3), (UseValues{2013, money("40.00")}));
    EXPECT_EQ(payments::saveGrant(G2012, grantOf("5000.00"), grant), WriteResult::Changed);
    EXPECT_EQ(payments::deleteGrant(G2012, grant), WriteResult::Changed);
    // The grant keeps 9000, the use keeps 40.00, and the use's row is still there.
    EXPECT_EQ(payments::readGrant(G2012)->annualTax, money("9000"));
    EXPECT_EQ(data.rowCount("IBBENEF1"), 1);

    // Read again, the writes go through.
    const GrantValues fresh = *payments::readGrant(G2012);
    EXPECT_EQ(payments::saveGrant(G2012, grantOf("5000.00"), fresh), WriteResult::Written);
    EXPECT_EQ(payments::readGrant(G2012)->credit, money("500.00"));
    // Passing nullopt claims the grant is new, which fails once it exists.
    EXPECT_EQ(payments::saveGrant(G2012, grantOf("5000.00"), std::nullopt),
              WriteResult::Failed);  // it exists
}

TEST(CreditGrants, DeletingAGrantTakesExactlyItsUses) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addTaxpayer(SecondTaxpayer);
    const GrantKey g2011{CompanyCuit, 2011}, other{SecondTaxpayer, 2012};
    // Three grants of two taxpayers with three uses each, nine use rows in all.
    for (const GrantKey& key : {g2011, G2012, other}) {
        ASSERT_EQ(payments::saveGrant(key, grantOf("10000.00"), std::nullopt), WriteResult::Written);
        for (int month : {1, 2, 12}) {
            ASSERT_EQ(
                payments::saveUse(key, Integer(month), {Integer(key.year + 1), money("10.00")}, std::nullopt),
                WriteResult::Written);
        }
    }
    // Deleting the 2012 grant leaves 2 grants and 6 uses, and each remaining grant still sums to 3
    // × 10.00 = 30.00.
    EXPECT_EQ(payments::deleteGrant(G2012, *payments::readGrant(G2012)), WriteResult::Written);
    EXPECT_FALSE(payments::readGrant(G2012));
    EXPECT_EQ(payments::creditUsed(G2012), Currency());
    EXPECT_EQ(data.rowCount("IBBENEF"), 2);
    EXPECT_EQ(data.rowCount("IBBENEF1"), 6);
    expectUsed(g2011, "30.00");
    expectUsed(other, "30.00");
}

TEST(CreditGrants, LeavingIsRefusedWhileTheUsesExceedTheCreditAndThenRecomputesOnlyTheCallingReturn) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    ASSERT_EQ(payments::saveGrant(G2012, grantOf("1000.00"), std::nullopt),
              WriteResult::Written);  // credit 100
    const ReturnKey calling{CompanyCuit, 2013, 3, 1}, sameMonth{CompanyCuit, 2013, 3, 0},
        otherMonth{CompanyCuit, 2013, 4, 0};
    for (const ReturnKey& k : {calling, sameMonth, otherMonth}) {
        data.addHeader(
            k, {{"DJMIDet", money("1000")}, {"DJMCredFiscal", money("0")}, {"DJMTotal", money("1000")}});
    }
    // The key leaveUses is told to recompute, built from the calling return.
    const monthly_return::HeaderKey back{calling.cuit, calling.year, calling.month, calling.sequence};
    ASSERT_EQ(payments::saveUse(G2012, 3, {2013, money("60.00")}, std::nullopt), WriteResult::Written);
    ASSERT_EQ(payments::saveUse(G2012, 4, {2013, money("40.01")}, std::nullopt), WriteResult::Written);
    // 60.00 + 40.01 = 100.01 exceeds the credit of 100, so leaving is refused and the calling
    // return's credit stays 0.
    EXPECT_EQ(payments::leaveUses(G2012, back), payments::LeaveResult::OverCredit);
    EXPECT_EQ(data.headerField(calling, "DJMCredFiscal").toCurrency(), money("0"));

    ASSERT_EQ(payments::saveUse(G2012, 4, {2013, money("40.00")}, payments::readUse(G2012, 4)),
              WriteResult::Written);
    // At 60.00 + 40.00 = 100.00 leaving is allowed.
    EXPECT_EQ(payments::leaveUses(G2012, back), payments::LeaveResult::Left);
    expectUsed(G2012, "100.00");
    // Only the calling return is recomputed: it takes 60.00, the use stored for its month 3, and
    // its total drops to 1000 - 60 = 940; the other return of month 3 and the April one keep their
    // values.
    EXPECT_EQ(data.headerField(calling, "DJMCredFiscal").toCurrency(), money("60.00"));
    EXPECT_EQ(data.headerField(calling, "DJMTotal").toCurrency(), money("940.00"));
    for (const ReturnKey& k : {sameMonth, otherMonth}) {
        EXPECT_EQ(data.headerField(k, "DJMCredFiscal").toCurrency(), money("0")) << k.month;
        EXPECT_EQ(data.headerField(k, "DJMTotal").toCurrency(), money("1000")) << k.month;
    }
}
