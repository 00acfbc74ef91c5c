// The category, the due date and the late test of a return's period, on a real data file.
// Only the row of the exact category, CUIT digit and period counts; a missing due date is told
// to the user once and leaves the caller's date alone.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "monthly_return/procedures/PPRC13_MOD.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using qzui::MsgBoxSeam;

namespace {

using qztest::CompanyCuit;  // digit 7
const Date Due = ymd(2013, 4, 18);

Integer category(const Currency& cuit, Integer passed) {
    Currency c = cuit;
    PPRC09_MOD::Execute(c, passed);
    return passed;
}

Date dueDate(const Currency& cuit, int cat, int year, int month, Date passed) {
    Currency c = cuit;
    Integer k = Integer(cat), y = Integer(year), m = Integer(month);
    PPRC08_MOD::Execute(c, k, y, m, passed);
    return passed;
}

QString late(int cat, int digit, int year, int month, Date payment) {
    Integer k = Integer(cat), d = Integer(digit), y = Integer(year), m = Integer(month);
    QString flag = "?";
    PPRC13_MOD::Execute(k, d, y, m, payment, flag);
    return flag;
}

const QString Missing = QStringLiteral(
    "No existe Fecha de Vencimiento.\r\nActualize desde Nuestra SITE o ingrese en forma Manual");

class DueDates : public ::testing::Test {
protected:
    void SetUp() override {
        data.addTaxpayer(CompanyCuit, {{"IbPram", 2}});
        data.addTaxpayer(cuitOf(20111111119), {{"IbPram", qzdb::Value()}});
        data.addDueDate(2, 7, 2013, 3, Due);
        // Neighbours in the index: another digit, another category, the next period.
        data.addDueDate(2, 8, 2013, 3, ymd(2013, 4, 19));
        data.addDueDate(3, 7, 2013, 3, ymd(2013, 4, 20));
        data.addDueDate(2, 7, 2013, 4, ymd(2013, 5, 20));
        data.addDueDate(2, 7, 2013, 6, qzdb::Value());
        data.addDueDate(1, 5, 2013, 3, ymd(2013, 4, 15));
    }
    ReturnFixture data;
};

}  // namespace

TEST_F(DueDates, CategoryIsTheControlSystemOfAStoredTaxpayer) {
    EXPECT_EQ(category(CompanyCuit, 9), 2);
    EXPECT_EQ(category(cuitOf(20111111119), 9), 0);  // Null reads as 0
    EXPECT_EQ(category(cuitOf(30712345678), 9), 9);  // no such taxpayer
}

TEST_F(DueDates, DueDateOfTheExactCategoryDigitAndPeriod) {
    const Date passed = ymd(2000, 1, 1);
    EXPECT_EQ(dueDate(CompanyCuit, 2, 2013, 3, passed), Due);
    EXPECT_EQ(dueDate(cuitOf(12345), 1, 2013, 3, passed), ymd(2013, 4, 15));  // a short CUIT's last digit
    EXPECT_EQ(dueDate(CompanyCuit, 2, 2013, 6, passed), Date());  // stored Null: the empty date, no message
    EXPECT_TRUE(MsgBoxSeam::takeShown().isEmpty());
}

TEST_F(DueDates, AMissingDueDateIsToldAndLeavesTheDateAsPassed) {
    struct Case {
        int category, year, month;
    };
    const Case cases[] = {{2, 2013, 5}, {1, 2013, 3}, {0, 2013, 3}};
    for (const auto& c : cases) {
        MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(dueDate(CompanyCuit, c.category, c.year, c.month, Date()), Date())
            << c.category << " " << c.month;
        const auto shown = MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, Missing);
        EXPECT_EQ(shown[0].style, int(qzui::vbInformation));
        EXPECT_EQ(shown[0].title, qzui::applicationTitle());
    }
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(dueDate(CompanyCuit, 2, 2013, 5, ymd(2013, 6, 1)), ymd(2013, 6, 1));
    EXPECT_EQ(MsgBoxSeam::takeShown().size(), 1);
}

TEST_F(DueDates, LateOnlyAfterTheDueDate) {
    struct Case {
        int category, digit, month;
        Date payment;
        const char* late;
    };
    const Case cases[] = {
        {2, 7, 3, Due, "N"},
        {2, 7, 3, Due + 1, "S"},
        {2, 7, 3, Due - 1, "N"},
        {2, 7, 3, Due + 0.25, "S"},       // a time of day on the due date is after it
        {2, 7, 5, ymd(2030, 1, 1), "N"},  // no due date for the period
        {2, 6, 3, ymd(2030, 1, 1), "N"},  // nor for another digit
        {2, 7, 6, ymd(2013, 7, 1), "S"},  // a Null due date is the empty date
    };
    for (const auto& c : cases)
        EXPECT_EQ(late(c.category, c.digit, 2013, c.month, c.payment), c.late) << c.digit << " " << c.month;
}
