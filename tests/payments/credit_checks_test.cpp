// The refusals of a grant's fields and of a use's, case by case.
#include <gtest/gtest.h>

#include "payments/CreditChecks.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

// No problem becomes an empty string, so a passing value compares to "" and a refusal to its
// message.
QString text(const std::optional<QString>& problem) {
    return problem.value_or(QString());
}

}  // namespace

TEST(CreditChecks, GrantFields) {
    EXPECT_EQ(text(payments::grantYearProblem(0)), "Año Incorrecto");
    // Years below 2000 are refused and 2000 passes; a tax of zero or below is refused.
    EXPECT_EQ(text(payments::grantYearProblem(1999)), "Año Incorrecto");
    EXPECT_EQ(text(payments::grantYearProblem(2000)), "");
    EXPECT_EQ(text(payments::annualTaxProblem(money("0"))), "Importe en cero");
    EXPECT_EQ(text(payments::annualTaxProblem(money("-0.01"))), "Importe en cero");
    EXPECT_EQ(text(payments::annualTaxProblem(money("0.01"))), "");

    const QString outside = QStringLiteral("Año no válido para la Resolución General");
    struct Case {
        int year, from, to;
        bool refused;
    };
    // The regime's years are inclusive, so 2008 and 2012 both pass; a to of 0 leaves the range
    // open above, so 2040 passes from 2013 while 2012 does not.
    const Case cases[] = {{2007, 2008, 2012, true}, {2008, 2008, 2012, false}, {2012, 2008, 2012, false},
                          {2013, 2008, 2012, true}, {2012, 2013, 0, true},     {2040, 2013, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(text(payments::regimeYearProblem(Integer(c.year), Integer(c.from), Integer(c.to))),
                  c.refused ? outside : QString())
            << c.year;
    }
}

TEST(CreditChecks, UseMonthAndAmount) {
    // Months outside 1 to 12 are refused.
    for (int month : {0, 13, -1})
        EXPECT_EQ(text(payments::useMonthProblem(Integer(month))), "Mes Incorrecto") << month;
    for (int month : {1, 12}) EXPECT_EQ(text(payments::useMonthProblem(Integer(month))), "") << month;

    const Currency limit = money("100.00");
    struct Case {
        int regime;
        const char* amount;
        int month;
        const char* problem;
        bool limitShown;
    };
    // With the limit at 100.00, regime 3 refuses 100.01 and takes 100.00; the limit is shown only
    // for regime 3 with an amount above zero. Month 0 is refused with an amount of 5.00 but passes
    // with 0.
    const Case cases[] = {
        {3, "100.01", 1, "Excede el Limite Mensual de Crédito", true},
        {3, "100.00", 1, "", true},
        {3, "0", 1, "", false},
        {3, "-500.00", 1, "", false},  // a negative use passes, kept as typed
        {2, "100.01", 1, "", false},   // no limit outside regime 3
        {2, "5.00", 0, "Mes incorrecto", false},
        {3, "5.00", 0, "Mes incorrecto", true},
        {2, "0", 0, "", false},
    };
    for (const Case& c : cases) {
        const Currency amount = money(c.amount);
        EXPECT_EQ(text(payments::useAmountProblem(Integer(c.regime), limit, amount, Integer(c.month))),
                  QString::fromUtf8(c.problem))
            << c.regime << " " << c.amount;
        EXPECT_EQ(payments::showsMonthlyLimit(Integer(c.regime), amount), c.limitShown) << c.amount;
    }
}
