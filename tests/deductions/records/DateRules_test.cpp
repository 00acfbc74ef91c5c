// The date rules of deductions: the return's period, the twelve-month window, the period's
// validity against the due date, the agent's validity and the taxpayer's start.
#include <gtest/gtest.h>

#include "deductions/records/DateRules.h"

using namespace deduction_dates;

namespace {

// Arguments are taken in day, month, year order and reordered for fromYmd.
Date d(int day, int month, int year) {
    return Date::fromYmd(year, month, day);
}
// Cases built on Empty check how each rule treats an unset date or bound.
const Date Empty = Date::empty();

}  // namespace

TEST(DeductionDateRules, TwelveMonthWindowEndsBeforeTheDueDateAndReachesTwelveMonthsBack) {
    struct Case {
        Date date, due;
        bool fails;
    };
    // A date fails on or after the due date, and passes back to exactly 12 calendar months before
    // it. For example, 19/04/2012 against 20/04/2013 is one day too early. Adding 12 months to
    // 29/02/2012 lands on 28/02/2013, so a due date of 01/03/2013 fails. 31/03/2012 plus 12 months
    // is 31/03/2013, which covers a due date of 30/03/2013.
    const Case cases[] = {
        {d(20, 4, 2013), d(20, 4, 2013), true},  // on the due date
        {d(21, 4, 2013), d(20, 4, 2013), true},
        {d(19, 4, 2013), d(20, 4, 2013), false},
        {d(20, 4, 2012), d(20, 4, 2013), false},  // exactly 12 calendar months before
        {d(19, 4, 2012), d(20, 4, 2013), true},
        {d(29, 2, 2012), d(28, 2, 2013), false},  // 29/02/2012 + 12 months = 28/02/2013
        {d(29, 2, 2012), d(1, 3, 2013), true},
        {d(31, 3, 2012), d(30, 3, 2013), false},
        {Empty, d(20, 4, 2013), true},
        {d(10, 3, 2013), Empty, true},  // no due date: nothing passes
    };
    // The two dates are streamed so that a failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(outsideTwelveMonths(c.date, c.due), c.fails)
            << c.date.toQDate().toString(Qt::ISODate).toStdString() << " / "
            << c.due.toQDate().toString(Qt::ISODate).toStdString();
}

TEST(DeductionDateRules, AfterThePeriodAndNotValidForThePeriod) {
    struct Case {
        Date date;
        int year, month;
        Date due;
        bool afterPeriod, invalidForPeriod;
    };
    // afterPeriod is true when the date falls after the period's month, as with 10/04/2013 for
    // March 2013 or 01/01/2014 for December 2013. An empty date or an empty due date makes both
    // results false.
    const Case cases[] = {
        {d(10, 4, 2013), 2013, 3, d(18, 4, 2013), true, true},
        {d(10, 1, 2014), 2013, 12, d(20, 1, 2014), true, false},  // the due date's year differs
        {d(10, 3, 2013), 2013, 3, d(18, 3, 2013), false, true},
        {d(28, 2, 2013), 2013, 3, d(18, 3, 2013), false, false},
        {d(31, 12, 2012), 2013, 1, d(18, 1, 2013), false, false},
        {d(1, 1, 2014), 2013, 12, d(20, 2, 2014), true, false},
        {d(1, 2, 2014), 2013, 12, d(20, 2, 2014), true, true},
        {Empty, 2013, 3, d(18, 4, 2013), false, false},
        {d(10, 3, 2013), 2013, 3, Empty, false, false},
    };
    for (const Case& c : cases) {
        const std::string at = c.date.toQDate().toString(Qt::ISODate).toStdString();
        // The period's year and month are wrapped in Integer, the type the rule takes.
        EXPECT_EQ(afterReturnPeriod(c.date, Integer(c.year), Integer(c.month)), c.afterPeriod) << at;
        EXPECT_EQ(invalidForPeriod(c.date, c.due), c.invalidForPeriod) << at;
    }
}

// Both agent bounds are inclusive, and an empty bound sets no limit. An empty date counts as
// before any start that is set, while an empty date against an empty taxpayer start is not early.
TEST(DeductionDateRules, AgentValidityAndTaxpayerStartOnlyWhenSet) {
    const Date start = d(1, 3, 2013), end = d(31, 3, 2013);
    EXPECT_TRUE(beforeAgentStart(d(28, 2, 2013), start));
    EXPECT_FALSE(beforeAgentStart(start, start));
    EXPECT_FALSE(beforeAgentStart(d(1, 1, 2001), Empty));
    EXPECT_TRUE(beforeAgentStart(Empty, start));  // the empty date is before every date
    EXPECT_TRUE(afterAgentEnd(d(1, 4, 2013), end));
    EXPECT_FALSE(afterAgentEnd(end, end));
    EXPECT_FALSE(afterAgentEnd(d(1, 1, 2030), Empty));
    EXPECT_TRUE(beforeTaxpayerStart(d(28, 2, 2013), start));
    EXPECT_FALSE(beforeTaxpayerStart(start, start));
    EXPECT_FALSE(beforeTaxpayerStart(Empty, Empty));
}

// Each pair of texts differs only in the paper it names: Constancia for a certificate and
// Comprobante for a document.
TEST(DeductionDateRules, TextsNameTheCertificateOrTheDocument) {
    EXPECT_EQ(outsideTwelveMonthsText(Paper::Certificate),
              QStringLiteral("Fecha de Constancia excede los 12 meses de validez"));
    EXPECT_EQ(outsideTwelveMonthsText(Paper::Document),
              QStringLiteral("Fecha de Comprobante excede los 12 meses de validez"));
    EXPECT_EQ(invalidForPeriodText(Paper::Certificate),
              QStringLiteral("Fecha de Constancia no válida para este Período"));
    EXPECT_EQ(invalidForPeriodText(Paper::Document),
              QStringLiteral("Fecha de Comprobante no válida para este Período"));
    EXPECT_STREQ(ResolutionNumber, "");
}
