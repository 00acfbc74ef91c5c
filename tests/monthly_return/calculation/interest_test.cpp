// The interest for late payment over the interest tranches stored in a real data file.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC14_MOD.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

const Date DueDate = ymd(2013, 6, 10);
const Currency Passed = money("-7");

Currency interest(Date payment, const char* amount) {
    Date p = payment, d = DueDate;
    Currency a = money(amount), result = Passed;
    PPRC14_MOD::Execute(p, d, a, result);
    return result;
}

}  // namespace

TEST(LateInterest, SumsTheRoundedPartOfEachTranche) {
    ReturnFixture data;
    data.addTranche(1, ymd(2013, 1, 1), ymd(2013, 6, 20), money("3"));
    data.addTranche(2, ymd(2013, 6, 21), ymd(2013, 6, 30), money("6"));
    data.addTranche(3, ymd(2013, 7, 1), Date(), money("9"));  // an empty end adds nothing
    data.addTranche(6, ymd(2013, 7, 1), Date(), money("1.5"));
    data.addTranche(7, ymd(2013, 1, 1), ymd(2013, 12, 31), money("50"));
    struct Case {
        Date payment;
        const char *amount, *interest;
    };
    const Case cases[] = {
        {ymd(2013, 6, 20), "1000", "10"},   // tranche 1 alone
        {ymd(2013, 6, 30), "1000", "28"},   // 10 days at 3 %, 9 at 6 %: the 21st is lost
        {ymd(2013, 7, 31), "1000", "43"},   // ... and 30 days of the open tranche 6 at 1.5 %
        {DueDate, "1000", "0"},             // paid on the due date
        {ymd(2013, 6, 11), "125", "0.13"},  // 0.125 rounds upward
        {ymd(2013, 6, 11), "-125", "-0.12"},
    };
    for (const auto& c : cases) EXPECT_EQ(interest(c.payment, c.amount), money(c.interest)) << c.amount;
}

TEST(LateInterest, NoTrancheLeavesTheInterestAsPassed) {
    ReturnFixture data;
    EXPECT_EQ(interest(ymd(2013, 7, 10), "1000"), Passed);
    // Only tranches that take no part: still written, as 0.
    data.addTranche(7, ymd(2013, 1, 1), ymd(2013, 12, 31), money("3"));
    data.addTranche(6, Date(), Date(), money("3"));
    EXPECT_EQ(interest(ymd(2013, 7, 10), "1000"), money("0"));
}
