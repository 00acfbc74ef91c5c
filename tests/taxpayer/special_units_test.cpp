// The special-unit lines of an activity and the monthly minimum condensed from them, on a real
// data file. Lines of the neighbouring activities and CUITs are never added to, summed or
// deleted.
#include <gtest/gtest.h>

#include <optional>

#include "platform/forms/MsgBox.h"
#include "taxpayer/PACTUALIZAMINIMO_MOD.h"
#include "taxpayer/PAGREGAACTESP_MOD.h"
#include "taxpayer/PGRABAMAE_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;
using namespace qzui;
using qzdb::Value;

namespace {

// SetUp puts lines on activity 2 of the CUITs on either side and on activities 1 and 3 of X, so
// activity (X, 2) has neighbours on both sides in key order.
constexpr int64_t X = 30712345671;

// The activity row's totals start as 1 unit and minimums 7 and 8, and its CP01 holds a text. The
// minimum tests check that the totals are replaced and the other fields kept.
void addActivity(int64_t c, int nro, int code) {
    addRow("IBACTIV", {{"IbCuit", cuit(c)},
                       {"IbActivNro", nro},
                       {"ActCod", code},
                       {"IbActivCP01", "GUARDAR"},
                       {"IbActivTotalUni", 1},
                       {"IbActivMinAnual", moneyValue("7")},
                       {"IbActivMinAnual2013", moneyValue("8")}});
}

// Units and amounts default to an empty Value. The minimum test passes an empty Value or
// moneyValue(nullptr) for lines that carry no amounts.
void addLine(int64_t c, int nro, int line, int minNro, Value units = {}, Value annual = {},
             Value annual2013 = {}) {
    addRow("IBUNIDAD", {{"IbCuit", cuit(c)},
                        {"IbActivNro", nro},
                        {"UniNro", line},
                        {"MinNro", minNro},
                        {"UniCant", units},
                        {"UniMinimo", annual},
                        {"UniMinimo2013", annual2013}});
}

// Copies the arguments into locals because the procedure takes references. As the tests use it,
// mode 0 adds lines for the code's categories and mode 1 deletes the activity's lines.
void makeLines(int64_t c, int nro, int code, int mode = 0) {
    Currency v = cuit(c);
    Integer n = Integer(nro);
    Long act = code;
    Integer m = Integer(mode);
    PAGREGAACTESP_MOD::Execute(v, n, act, m);
}

// (UniNro, MinNro) of the activity's lines in key order.
QList<QPair<int, int>> linesOf(int64_t c, int nro) {
    // The ORDER BY UniNro gives a fixed order to compare against expected lists.
    QList<QPair<int, int>> out;
    auto q = Qz_db->Select(
        "SELECT UniNro, MinNro FROM IBUNIDAD WHERE IbCuit = ? AND IbActivNro = ? ORDER BY UniNro",
        {cuit(c), nro});
    for (; !q->isEOF(); q->MoveNext()) out.append({int(q->Field(0).toLong()), int(q->Field(1).toLong())});
    return out;
}

class SpecialUnits : public ::testing::Test {
protected:
    void SetUp() override {
        // MINESP gets code 555's categories in the order 21, 17, 25. The first test expects lines
        // in ascending order (17, 21, 25), so the procedure must sort them, not follow the order
        // of insertion. Code 666 has 30, 31 and 32, and 777 has 40.
        for (auto [minNro, code] :
             {std::pair{21, 555}, {30, 666}, {17, 555}, {31, 666}, {25, 555}, {32, 666}, {40, 777}})
            addRow(
                "MINESP",
                {{"MinNro", minNro}, {"MinAct", code}, {"MinCateg", "CAT"}, {"MinImp", moneyValue("120")}});
        // Neighbours in key order, on both sides of activity (X, 2).
        addLine(X - 1, 2, 1, 40, 5, moneyValue("5000"), moneyValue("5000"));
        addLine(X, 1, 1, 40, 5, moneyValue("5000"), moneyValue("5000"));
        addLine(X, 3, 1, 40, 5, moneyValue("5000"), moneyValue("5000"));
        addLine(X + 1, 2, 1, 40, 5, moneyValue("5000"), moneyValue("5000"));
        addActivity(X, 1, 777);
        addActivity(X, 3, 777);
    }
    qztest::DataFolder folder;
};

}  // namespace

TEST_F(SpecialUnits, LinesFollowTheCategoriesInAscendingOrderWithNullAmounts) {
    // This snapshot holds only the neighbours' lines, because activity (X, 2) has none yet.
    const QStringList neighbours = dump("IBUNIDAD");
    makeLines(X, 2, 555);
    // Lines are numbered from 1, one per category of code 555, and each MinNro is a category
    // number.
    EXPECT_EQ(linesOf(X, 2), (QList<QPair<int, int>>{{1, 17}, {2, 21}, {3, 25}}));
    auto q = Qz_db->Select(
        "SELECT UniCant, UniMinimo, UniMinimo2013 FROM IBUNIDAD WHERE IbCuit = ? AND IbActivNro = 2",
        {cuit(X)});
    // New lines carry no units or amounts: every one of the three fields must be Null.
    for (; !q->isEOF(); q->MoveNext())
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(q->Field(i).isNull()) << i;
    EXPECT_EQ(PAGREGAACTESP_MOD::status().number, 0);

    // Again: nothing added, nothing said, only the status knows.
    makeLines(X, 2, 555);
    EXPECT_EQ(linesOf(X, 2).size(), 3);
    EXPECT_EQ(PAGREGAACTESP_MOD::status().number, 1);
    EXPECT_EQ(PAGREGAACTESP_MOD::status().text, "Ya existe el registro");

    // Deleting takes this activity's lines only; an activity without lines is no error.
    makeLines(X, 2, 0, 1);
    makeLines(X, 2, 0, 1);
    EXPECT_TRUE(linesOf(X, 2).isEmpty());
    EXPECT_EQ(dump("IBUNIDAD"), neighbours);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(SpecialUnits, ANewCodeAddsOnlyTheNumbersStillFree) {
    addLine(X, 2, 1, 17, 3);
    addLine(X, 2, 2, 21, 4);
    makeLines(X, 2, 666);
    EXPECT_EQ(linesOf(X, 2), (QList<QPair<int, int>>{{1, 17}, {2, 21}, {3, 32}}));

    const QStringList before = dump("IBUNIDAD");
    // Code 999 has no MINESP rows, so nothing is added, both here and for a CUIT with no activity
    // at all.
    makeLines(X, 2, 999);  // a code without categories
    makeLines(X + 3, 1, 999);
    EXPECT_EQ(dump("IBUNIDAD"), before);
}

// The monthly figure is the sum of the annual amounts over the lines divided by 12, kept to four
// decimals. For example, 1200 + 600 = 1800, and 1800 / 12 = 150. In the same case, 100 / 12 =
// 8.3333 because the other line's Null adds nothing.
TEST_F(SpecialUnits, MonthlyMinimumIsTheAnnualSumOverTwelveRoundedHalfToEven) {
    struct Line {
        std::optional<int> units;
        const char* annual;
        const char* annual2013;
    };
    struct Case {
        QList<Line> lines;
        Integer units;
        const char* monthly;
        const char* monthly2013;
    };
    // Half-to-even cases: 0.375 / 12 = 0.03125, which becomes 0.0312 because 2 is even. Likewise
    // 1.125 / 12 = 0.09375 becomes 0.0938. Lines with all fields Null give 0 units and 0 amounts.
    const QList<Case> cases = {
        {{{2, "1000.00", "60.00"}}, 2, "83.3333", "5"},
        {{{1, "1200.00", "100.00"}, {3, "600.00", nullptr}}, 4, "150", "8.3333"},
        {{{{}, nullptr, nullptr}, {{}, nullptr, nullptr}}, 0, "0", "0"},
        {{{1, "0.3750", "1.1250"}}, 1, "0.0312", "0.0938"},  // exact halves go to the even digit
        {{{1, "1.1250", "0.3750"}}, 1, "0.0938", "0.0312"},
    };
    addActivity(X, 2, 555);
    for (const Case& c : cases) {
        // Each case rebuilds the lines of (X, 2) from nothing, all on category 17.
        Qz_db->Execute("DELETE FROM IBUNIDAD WHERE IbCuit = ? AND IbActivNro = 2", {cuit(X)});
        int n = 0;
        for (const Line& l : c.lines)
            addLine(X, 2, ++n, 17, l.units ? Value(*l.units) : Value(), moneyValue(l.annual),
                    moneyValue(l.annual2013));
        Currency v = cuit(X);
        // Units start at -1 so the output must be written even when the total is 0.
        Integer nro = 2, units = -1;
        Currency monthly, monthly2013;
        EXPECT_TRUE(PACTUALIZAMINIMO_MOD::Execute(v, nro, units, monthly, monthly2013).written);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(monthly, Currency::fromText(c.monthly)) << c.monthly;
        EXPECT_EQ(monthly2013, Currency::fromText(c.monthly2013)) << c.monthly2013;
        auto q = Qz_db->Select(
            "SELECT IbActivTotalUni, IbActivMinAnual, IbActivMinAnual2013, ActCod, IbActivCP01 "
            "FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = 2",
            {cuit(X)});
        // The activity row receives the total units and the monthly figures, in the fields named
        // annual. ActCod and IbActivCP01 must survive the write.
        EXPECT_EQ(q->Field(0).toInteger(), c.units);
        EXPECT_EQ(q->Field(1).toCurrency(), monthly);
        EXPECT_EQ(q->Field(2).toCurrency(), monthly2013);
        EXPECT_EQ(q->Field(3).toLong(), 555);
        EXPECT_EQ(q->Field(4).toText(), "GUARDAR");
    }
    // The neighbours' rows kept their own values.
    EXPECT_EQ(valueOf("SELECT SUM(IbActivTotalUni) FROM IBACTIV WHERE IbActivNro <> 2", {}).toLong(), 2);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(SpecialUnits, ATotalBeyondSixteenBitsOrAMissingActivityWritesNothing) {
    addActivity(X, 2, 555);
    // Four lines of 9999 units sum to 39996, more than 32767, so the total cannot be stored and
    // the write fails with NumericOverflow.
    for (int line = 1; line <= 4; ++line) addLine(X, 2, line, 17, 9999, moneyValue("12"), moneyValue("24"));
    const QStringList before = dump("IBACTIV");
    Currency v = cuit(X);
    Integer nro = 2, units = -1;
    Currency monthly, monthly2013;
    MsgBoxSeam::queueAnswer(vbOK);
    qzproc::WriteOutcome out = PACTUALIZAMINIMO_MOD::Execute(v, nro, units, monthly, monthly2013);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.status, qzdb::err::NumericOverflow);
    EXPECT_EQ(MsgBoxSeam::takeShown().size(), 1);
    EXPECT_EQ(dump("IBACTIV"), before);
    // After the overflow the units output is left at -1. The monthly figures are still set: 4 × 12
    // / 12 = 4 and 4 × 24 / 12 = 8.
    EXPECT_EQ(units, -1);
    EXPECT_EQ(monthly, Currency(4));
    EXPECT_EQ(monthly2013, Currency(8));

    // No activity row: the outputs are still worked out, nothing is added or shown.
    nro = 9;
    addLine(X, 9, 1, 17, 2, moneyValue("24"), moneyValue("36"));
    out = PACTUALIZAMINIMO_MOD::Execute(v, nro, units, monthly, monthly2013);
    EXPECT_EQ(out.status, PGRABAMAE_MOD::NotFoundError);
    EXPECT_EQ(units, 2);
    EXPECT_EQ(monthly, Currency(2));
    EXPECT_EQ(monthly2013, Currency(3));
    EXPECT_EQ(dump("IBACTIV"), before);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

// Everything runs inside a transaction the test opens. The rollback must undo both the lines and
// the activity update, which shows that neither procedure commits on its own.
TEST_F(SpecialUnits, LinesAndMinimumsJoinACallersTransaction) {
    addActivity(X, 2, 555);
    const QStringList activities = dump("IBACTIV");
    Qz_db->BeginTrans();
    makeLines(X, 2, 555);
    Qz_db->Execute("UPDATE IBUNIDAD SET UniCant = 2 WHERE IbCuit = ? AND IbActivNro = 2", {cuit(X)});
    Currency v = cuit(X);
    Integer nro = 2, units = 0;
    Currency monthly, monthly2013;
    EXPECT_TRUE(PACTUALIZAMINIMO_MOD::Execute(v, nro, units, monthly, monthly2013).written);
    // Three lines of 2 units each give 6.
    EXPECT_EQ(units, 6);
    Qz_db->Rollback();
    EXPECT_TRUE(linesOf(X, 2).isEmpty());
    EXPECT_EQ(dump("IBACTIV"), activities);
}
