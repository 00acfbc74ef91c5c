// The rules of a return, worked through their own examples: values in, values out.
#include <gtest/gtest.h>

#include <QDate>

#include "monthly_return/calculation/ReturnCalculation.h"

using namespace returncalc;

namespace {

Currency m(const char* text) {
    return Currency::fromText(QString::fromUtf8(text));
}
Date ymd(int y, int mo, int d) {
    return Date::fromYmd(y, mo, d);
}
// Amounts are compared as text, as in "3.501" and "59.5", which shows their decimals without
// padding.
std::string str(const Currency& c) {
    return c.toString().toStdString();
}

// Only the start and end dates are set; every other field keeps its default.
ActivityPeriods dates(Date start, Date end) {
    ActivityPeriods a;
    a.start = start;
    a.end = end;
    return a;
}

// Exemption code 2 with its range; start and end stay empty, which the "no dates at all" case
// shows is current in any month.
ActivityPeriods exempt(int fromYear, int fromMonth, int toYear, int toMonth) {
    ActivityPeriods a;
    a.exemptionCode = 2;
    a.exemptFromYear = Integer(fromYear);
    a.exemptFromMonth = Integer(fromMonth);
    a.exemptToYear = Integer(toYear);
    a.exemptToMonth = Integer(toMonth);
    return a;
}

}  // namespace

TEST(ReturnCalculation, PeriodNumbersOfDatesAndOpenEnds) {
    // The period number is year * 100 + month, 201303 for March 2013, and a date maps to the
    // period of its year and month.
    EXPECT_EQ(periodNumber(2013, 3), 201303);
    EXPECT_EQ(periodOfDate(ymd(2013, 3, 15)), 201303);
    EXPECT_EQ(periodOfDate(Date()), 10000);
    EXPECT_EQ(OpenEndPeriod, 999912);
    // January steps back to December of the previous year.
    EXPECT_EQ(previousMonth(2013, 1), (YearMonth{2012, 12}));
    EXPECT_EQ(previousMonth(2013, 3), (YearMonth{2013, 2}));
}

TEST(ReturnCalculation, StatusOfAnActivityInAPeriod) {
    struct Case {
        const char* what;
        ActivityPeriods activity;
        QString mark;
        int year, month;
        QString status;
    };
    // Months are compared, not days: an activity ended on June 1 still counts in June, and one
    // started on March 15 counts in March.
    const Case cases[] = {
        {"started mid-month", dates(ymd(2013, 3, 15), Date()), "", 2013, 3, "S"},
        {"before its start", dates(ymd(2013, 3, 15), Date()), "", 2013, 2, "N"},
        {"long after its start", dates(ymd(2013, 3, 15), Date()), "", 2020, 1, "S"},
        {"in its last month", dates(ymd(2010, 1, 1), ymd(2012, 6, 30)), "", 2012, 6, "S"},
        {"ended on the 1st", dates(ymd(2010, 1, 1), ymd(2012, 6, 1)), "", 2012, 6, "S"},
        {"after its end", dates(ymd(2010, 1, 1), ymd(2012, 6, 20)), "", 2012, 7, "N"},
        {"no dates at all", dates(Date(), Date()), "", 1990, 1, "S"},
        {"marked A in 2008", dates(Date(), Date()), "A", 2008, 12, "N"},
        {"marked A in 2009", dates(Date(), Date()), "A ", 2009, 1, "S"},
        {"exemption's first month", exempt(2012, 5, 2012, 10), "", 2012, 5, "E"},
        {"exemption's last month", exempt(2012, 5, 2012, 10), "", 2012, 10, "E"},
        {"before the exemption", exempt(2012, 5, 2012, 10), "", 2012, 4, "S"},
        {"after the exemption", exempt(2012, 5, 2012, 10), "", 2012, 11, "S"},
        {"exemption ending 0/0", exempt(2012, 5, 0, 0), "", 2012, 6, "S"},
    };
    for (const auto& c : cases) {
        const QString status = activityStatus(c.activity, c.mark, c.year, c.month);
        EXPECT_EQ(status, c.status) << c.what;
        // The creation of lines takes exactly the activities that are not "N".
        EXPECT_EQ(currentForLines(c.activity, c.mark, c.year, c.month), status != "N") << c.what;
    }
    // Trailing blanks after the status are ignored, leading ones are not.
    EXPECT_TRUE(hasStatus("S  ", "S"));
    EXPECT_FALSE(hasStatus(" S", "S"));
}

TEST(ReturnCalculation, RateOfALineByMarkAndYear) {
    nomenclature::ActivityRates rates;
    rates.ActAlic = m("3.5");
    rates.ActAlic09 = m("3.09");
    rates.ActAlic10 = m("3.1");
    rates.ActAlic11 = m("3.11");
    rates.ActAlic12 = m("4.12");
    struct Case {
        QString mark;
        int year;
        std::optional<Currency> rate;
    };
    // With mark "A" the rate follows the year: none in 2008, ActAlic09 and ActAlic10 in their
    // years, ActAlic in 2011 and 2012, ActAlic12 from 2013; without the mark ActAlic holds at
    // least through 2011, and ActAlic12 in 2014.
    const Case cases[] = {
        {"A", 2008, std::nullopt}, {"A", 2009, m("3.09")}, {"A", 2010, m("3.1")},
        {"A", 2011, m("3.5")},     {"A", 2012, m("3.5")},  {"A", 2013, m("4.12")},
        {"", 2008, m("3.5")},      {"", 2011, m("3.5")},   {"", 2014, m("4.12")},
    };
    for (const auto& c : cases) {
        rates.ActMarca = c.mark;
        EXPECT_EQ(lineRate(rates, c.year), c.rate) << c.mark.toStdString() << " " << c.year;
    }
}

TEST(ReturnCalculation, LineTaxGoesThroughTheDoubleAndRoundsHalvesToEven) {
    struct Case {
        const char *base, *rate, *tax;
    };
    // The rate is a percentage: 1000 * 3.5 / 100 = 35.
    const Case cases[] = {
        {"1000", "3.5", "35"},
        {"100.03", "3.5", "3.501"},   // 3.50105: the half goes to the even neighbour
        {"100.05", "3.5", "3.5018"},  // 3.50175: ... which is upward here
        {"0", "3.5", "0"},
        {"-1000", "3.5", "-35"},  // the plain product keeps its sign
        {"12345678.99", "4.75", "586419.752"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(lineTax(m(c.base), m(c.rate))), c.tax) << c.base << " x " << c.rate;
    // Unlike lineTax, taxOfBase gives 0 for a negative base.
    EXPECT_EQ(str(taxOfBase(m("-1000"), m("3.5"))), "0");
    EXPECT_EQ(str(taxOfBase(m("1000"), m("3.5"))), "35");
}

TEST(ReturnCalculation, LineRuleComputesSubjectLinesAndZeroesTheRateOfExemptOnes) {
    struct Case {
        const char* what;
        const char* base;
        QString status;
        Integer exemptionCode;
        const char *tax, *rate;
    };
    // The stale tax 99 shows which statuses leave the line alone: "N" and an empty status keep tax
    // and rate, "E" zeroes only the rate, and "S" computes 1000 * 3.5 / 100 = 35 even with
    // exemption code 2.
    const Case cases[] = {
        {"subject", "1000", "S", 0, "35", "3.5"},
        {"subject, trailing blank", "1000", "S ", 0, "35", "3.5"},
        {"base 0", "0", "S", 0, "0", "3.5"},
        {"negative base: no stale tax", "-10", "S", 0, "0", "3.5"},
        {"exempt code outside its exemption", "1000", "S", 2, "35", "3.5"},
        {"exempt in the period", "1000", "E", 2, "99", "0"},
        {"not in the period", "1000", "N", 0, "99", "3.5"},
        {"status not looked up", "1000", "", 0, "99", "3.5"},
    };
    for (const auto& c : cases) {
        LineAmounts line{m(c.base), m("3.5"), m("99")};
        applyLineRule(line, c.status, c.exemptionCode);
        EXPECT_EQ(str(line.tax), c.tax) << c.what;
        EXPECT_EQ(str(line.rate), c.rate) << c.what;
    }
}

TEST(ReturnCalculation, TheLineFormWarnsBelowTheFloorOfTheYear) {
    // The boundaries are 23 in 2012 and 50 in 2013; amounts at them are not below.
    EXPECT_TRUE(belowMonthlyFloor(m("35"), 2013));
    EXPECT_FALSE(belowMonthlyFloor(m("35"), 2012));
    EXPECT_FALSE(belowMonthlyFloor(m("23"), 2012));
    EXPECT_TRUE(belowMonthlyFloor(m("22.99"), 2012));
    EXPECT_FALSE(belowMonthlyFloor(m("50"), 2013));
}

TEST(ReturnCalculation, LineTotalsOfTheNewAndTheModifyForm) {
    struct Line {
        QString status;
        Integer exemptionCode;
        const char *base, *tax;
    };
    // The new form leaves the "N" line's base out of the taxable total (1000 + 500 = 1500), while
    // the modify form counts it (1700); both add the "N" line's tax: 35 + 17.5 + 0 + 7 = 59.5.
    const QList<Line> lines = {
        {"S", 0, "1000", "35"},
        {"S", 2, "500", "17.5"},
        {"E", 2, "300", "0"},
        {"N", 0, "200", "7"},
    };
    LineTotals fresh, modified;
    for (const auto& l : lines) {
        addLineOfNewReturn(fresh, l.status, l.exemptionCode, m(l.base), m(l.tax));
        addLineOfModifiedReturn(modified, l.status, m(l.base), m(l.tax));
    }
    EXPECT_EQ(str(fresh.taxable), "1500");
    EXPECT_EQ(str(fresh.exempt), "300");
    EXPECT_EQ(str(fresh.tax), "59.5");
    EXPECT_EQ(str(modified.taxable), "1700");
    EXPECT_EQ(str(modified.exempt), "300");
    EXPECT_EQ(str(modified.tax), "59.5");
}

TEST(ReturnCalculation, MinimumByEmployees) {
    const int employees[] = {0, 1, 2, 3, 40};
    const char* upTo2012[] = {"23", "30", "30", "50", "50"};
    const char* from2013[] = {"50", "65", "65", "110", "110"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(minimumByEmployees(employees[i], 2012), m(upTo2012[i])) << employees[i];
        EXPECT_EQ(minimumByEmployees(employees[i], 2013), m(from2013[i])) << employees[i];
    }
    EXPECT_EQ(minimumByEmployees(-1, 2013), std::nullopt);
    // A second amount of 0 gives 0 in 2013 but leaves 40 in 2012.
    EXPECT_EQ(unitsMinimumOfYear(m("40"), m("0"), 2013), m("0"));
    EXPECT_EQ(unitsMinimumOfYear(m("40"), m("0"), 2012), m("40"));
    // True only for a single activity with the flag set.
    EXPECT_TRUE(onlyActivityTakenByUnits(1, true));
    EXPECT_FALSE(onlyActivityTakenByUnits(2, true));
    EXPECT_FALSE(onlyActivityTakenByUnits(1, false));
}

TEST(ReturnCalculation, MinimumStepOfTheNewForm) {
    struct Case {
        int year;
        const char *byEmployees, *byUnits, *linesTax, *minimum;
        bool locked;
    };
    // The box is locked once the lines' tax reaches the minimum: 45 against 30 in 2012 shows 45
    // locked, 10 against 23 shows 23 open; with no employees and no units, 2014 falls to 50.
    const Case cases[] = {
        {2012, "23", "0", "10", "23", false},    {2012, "30", "0", "45", "45", true},
        {2013, "65", "0", "60", "65", false},    {2013, "0", "30", "12", "30", false},
        {2013, "50", "120", "200", "200", true}, {2014, "0", "0", "0", "50", false},
        {2013, "0", "30", "30", "30", true},  // the lines' tax reaching the minimum locks the box
    };
    for (const auto& c : cases) {
        const auto r = newReturnMinimum(m(c.byEmployees), m(c.byUnits), m(c.linesTax), c.year);
        EXPECT_EQ(str(r.minimum), c.minimum) << c.year << " " << c.linesTax;
        EXPECT_EQ(r.lockBox, c.locked) << c.year << " " << c.linesTax;
    }
}

TEST(ReturnCalculation, MinimumStepOfTheModifyForm) {
    struct Case {
        int year;
        const char *byEmployees, *byUnits, *linesTax;
        const char *minimum, *computed, *shownTax;
        bool lockedByStep, taxExceeds;
    };
    // Unlike the new form, the modify form keeps the floor of 50 in 2013 even when units give 30;
    // with a tax of 120 over a computed 65, the minimum becomes 120 and both flags are set.
    const Case cases[] = {
        {2012, "0", "0", "10", "23", "23", "23", false, false},
        {2013, "0", "0", "40", "50", "50", "50", false, false},
        {2013, "65", "0", "120", "120", "65", "120", true, true},
        {2013, "0", "30", "12", "50", "50", "50", false, false},  // the floor holds under units too
        {2013, "65", "0", "65", "65", "65", "65", true, false},   // equal: the continue step unlocks
    };
    for (const auto& c : cases) {
        const auto r = modifiedReturnMinimum(m(c.byEmployees), m(c.byUnits), m(c.linesTax), c.year);
        EXPECT_EQ(str(r.minimum), c.minimum) << c.year << " " << c.linesTax;
        EXPECT_EQ(str(r.computedMinimum), c.computed) << c.year << " " << c.linesTax;
        EXPECT_EQ(str(r.linesTax), c.shownTax) << c.year << " " << c.linesTax;
        EXPECT_EQ(r.lockedByStep, c.lockedByStep) << c.year << " " << c.linesTax;
        EXPECT_EQ(r.linesTaxExceeds, c.taxExceeds) << c.year << " " << c.linesTax;
    }
}

TEST(ReturnCalculation, MinimumImposedOnAutomaticReturns) {
    struct Case {
        int year;
        const char *byEmployees, *byUnits, *stored;
        std::optional<Currency> imposed;
    };
    // A value is returned only when the stored tax is below the minimum; 80 by units beats 65 by
    // employees.
    const Case cases[] = {
        {2012, "0", "0", "0", m("23")},        {2013, "0", "0", "0", m("50")},
        {2013, "65", "80", "0", m("80")},      {2013, "65", "0", "500", std::nullopt},  // a higher tax stands
        {2013, "65", "0", "65", std::nullopt},  // equal: nothing written
    };
    for (const auto& c : cases)
        EXPECT_EQ(minimumForAutomaticReturn(m(c.byEmployees), m(c.byUnits), c.year, m(c.stored)), c.imposed)
            << c.year << " " << c.stored;
}

TEST(ReturnCalculation, BalanceAndAmountToDeposit) {
    struct Case {
        const char *determined, *reten, *sAnt;
        Integer compensated;
        const char *balance, *deposit;
    };
    // With compensation 1 the previous balance is left out of the balance (1000 - 300 = 700), but
    // the deposit still counts it: 1000 - 1200 - 200 = -400 while the balance is -200;
    // compensation 2 behaves like 0.
    const Case cases[] = {
        {"1000", "300", "200", 0, "500", "0"},      {"1000", "1200", "200", 0, "-400", "-400"},
        {"1000", "300", "200", 1, "700", "0"},      {"1000", "900", "200", 1, "100", "0"},
        {"1000", "1200", "200", 1, "-200", "-400"}, {"1000", "800", "200", 0, "0", "0"},
        {"1000", "1000", "200", 1, "0", "-200"},    {"1000", "300", "200", 2, "500", "0"},
    };
    for (const auto& c : cases) {
        Deductions d;
        d.reten = m(c.reten);
        d.sAnt = m(c.sAnt);
        const Currency balance = balanceHonouringCompensation(m(c.determined), d, c.compensated);
        EXPECT_EQ(str(balance), c.balance) << c.reten << " " << c.compensated;
        EXPECT_EQ(str(depositAfterBalance(m(c.determined), d, balance)), c.deposit)
            << c.reten << " " << c.compensated;
    }

    // The seven deductions add up to 28, and leaving out the previous balance leaves 22, so that
    // balance is the 6; 50 - 28 = 22, and with compensation 50 - 22 = 28.
    Deductions all{m("1"), m("2"), m("3"), m("4"), m("5"), m("6"), m("7")};
    EXPECT_EQ(str(allDeductions(all)), "28");
    EXPECT_EQ(str(deductionsButPreviousBalance(all)), "22");
    EXPECT_EQ(str(balanceAfterAllDeductions(m("50"), all)), "22");
    EXPECT_EQ(str(balanceHonouringCompensation(m("50"), all, 1)), "28");
    // Interest of 2.5 is added to a deposit of -30, giving -27.5.
    EXPECT_EQ(str(depositWithInterest(m("-30"), m("2.5"))), "-27.5");
    EXPECT_EQ(str(saveCheckValue(m("50"), all)), "22");
    EXPECT_TRUE(balanceMatchesCheck(m("22"), m("50"), all));
    // A compensated previous balance leaves the stored balance off the saves' check.
    EXPECT_FALSE(balanceMatchesCheck(balanceHonouringCompensation(m("50"), all, 1), m("50"), all));
}

TEST(ReturnCalculation, CuitDigitDueDateAndLateness) {
    // The digit is the cuit's last one, even with fewer than 11 digits.
    EXPECT_EQ(cuitDigit(Currency(30712345677LL)), 7);
    EXPECT_EQ(cuitDigit(Currency(20000000009LL)), 9);
    EXPECT_EQ(cuitDigit(Currency(12345)), 5);  // fewer than 11 digits

    const Date due = ymd(2013, 6, 10);
    EXPECT_FALSE(isLate(due, due));
    EXPECT_TRUE(isLate(due, due + 1));
    EXPECT_TRUE(isLate(due, due + 0.5));  // a time of day on the due date is after it
    EXPECT_FALSE(isLate(due, due - 1));
    EXPECT_EQ(daysLate(due, ymd(2013, 6, 20)), 10);
    // Paying early gives negative days, and an empty due date gives 0.
    EXPECT_EQ(daysLate(due, ymd(2013, 6, 5)), -5);
    EXPECT_TRUE(hasNoDueDate(Date()));
    EXPECT_EQ(daysLate(Date(), ymd(2013, 6, 20)), 0);
}

TEST(ReturnCalculation, InterestOverTheTranches) {
    const Date due = ymd(2013, 6, 10);
    const Date paid = ymd(2013, 7, 10);  // 30 days late
    struct Case {
        const char* what;
        QList<InterestTranche> tranches;
        const char* amount;
        Date payment;
        std::optional<Currency> interest;
    };
    // The interest is amount * rate / 100 * days / 30: 1000 at 3 over 30 days gives 30; one day on
    // 125 gives 0.125, which becomes 0.13, and -0.125 becomes -0.12.
    const Case cases[] = {
        {"3 % for 30 days", {{1, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "1000", paid, m("30")},
        {"a part of 0.125", {{1, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "125", due + 1, m("0.13")},
        {"a part of -0.125", {{1, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "-125", due + 1, m("-0.12")},
        {"paid on the due date", {{1, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "1000", due, m("0")},
        {"paid before it", {{1, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "1000", due - 5, m("0")},
        {"due before tranche 1 starts",
         {{1, ymd(2013, 7, 1), ymd(2013, 12, 31), m("3")}},
         "1000",
         paid,
         m("30")},
        {"tranche 7", {{7, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "1000", paid, m("0")},
        {"tranche 0", {{0, ymd(2013, 1, 1), ymd(2013, 12, 31), m("3")}}, "1000", paid, m("0")},
        {"tranche 6 open-ended", {{6, ymd(2013, 6, 20), Date(), m("3")}}, "1000", paid, m("20")},
        {"tranche 6 without a start", {{6, Date(), Date(), m("3")}}, "1000", paid, m("0")},
        {"tranche 3 with an empty end", {{3, ymd(2013, 1, 1), Date(), m("3")}}, "1000", paid, m("0")},
        {"tranche 1 with an empty end", {{1, ymd(2013, 1, 1), Date(), m("3")}}, "1000", paid, m("0")},
        {"a crossing loses a day",
         {{1, ymd(2013, 1, 1), ymd(2013, 6, 20), m("3")}, {2, ymd(2013, 6, 21), ymd(2013, 12, 31), m("3")}},
         "1000",
         paid,
         m("29")},
        {"each tranche at its own rate",
         {{1, ymd(2013, 1, 1), ymd(2013, 6, 20), m("3")}, {2, ymd(2013, 6, 21), ymd(2013, 12, 31), m("6")}},
         "1000",
         paid,
         m("48")},
        {"no tranche", {}, "1000", paid, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lateInterest(c.tranches, c.payment, due, m(c.amount)), c.interest) << c.what;
}

TEST(ReturnCalculation, ClassificationOfTheActivities) {
    // Exempt only with code 2 and the year inside a range whose end year is not 0.
    EXPECT_TRUE(exemptInYear(2, 2010, 2014, 2013));
    EXPECT_FALSE(exemptInYear(2, 2010, 2014, 2015));
    EXPECT_FALSE(exemptInYear(2, 2010, 0, 2012));
    EXPECT_FALSE(exemptInYear(0, 2010, 2014, 2012));
    struct Case {
        int activities, exempt;
        Integer result;
    };
    // No activities gives 0; one activity, exempt, gives 1; one taxable gives 2; two of two exempt
    // give 2; three of three give 3; three with two exempt give 2.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 2}, {2, 2, 2}, {3, 3, 3}, {3, 2, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(classification(c.activities, c.exempt), c.result) << c.activities << c.exempt;
}

TEST(ReturnCalculation, TodayIsTheCurrentDateWithoutItsTime) {
    const Date t = today();
    // The time of day is cut, so today compares equal to a plain date.
    EXPECT_EQ(t.timeOfDay(), 0.0);
    EXPECT_EQ(t.toQDate(), QDate::currentDate());
}
