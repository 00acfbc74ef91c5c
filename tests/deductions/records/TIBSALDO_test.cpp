// The previous-balance form's own rules through its real widgets: the proposal from the month
// before (new rows only), the origin locked by Pri, the calculator refused on the origin after
// the proposal, the row stored with the fields no box shows, and a stored row kept as stored.
#include <QApplication>
#include <QTimer>

#include "deductions/records/DeductionFormFixture.h"
#include "deductions/records/TIBSALDO.h"
#include "frame/MainForm.h"
#include "platform/system/Beep.h"
#include "runtime/Calc.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

const QString BalanceForm = QStringLiteral("TIBSALDO");

// Each test opens one line of the balance form with Avisa at 0 and Pri chosen per test. It then
// checks the boxes while the form is shown, or the stored row afterwards.
class BalanceFormTest : public DeductionFormTest {
protected:
    // What QZObjDsp writes back through number and avisa.
    struct Opened {
        Integer number;
        Integer avisa;
    };
    // Opens line `number` of return `k` in `mode` with Avisa 0; what it hands back.
    Opened open(const QString& mode, Integer number, Integer pri, const std::function<void()>& steps,
                const ReturnKey& k = K) {
        // Avisa goes in as 0. The proposal cases read it back as 1 when a return of the month
        // before exists and as 2 when none does; an opened stored row leaves it at 0.
        Integer avisa = 0;
        run(
            BalanceForm,
            [&] {
                QString m = mode;
                Currency c = k.cuit;
                Integer y = k.year, mo = k.month, s = k.sequence;
                TIBSALDO::QZObjDsp(m, c, y, mo, s, number, avisa, pri);
            },
            steps);
        return {number, avisa};
    }
    // A header of the taxpayer's earlier return with its total; a negative total is a credit the
    // form may propose.
    void previousReturn(int year, int month, int sequence, const char* balance) {
        data.addHeader({C, Integer(year), Integer(month), Integer(sequence)}, {{"DJMTotal", money(balance)}});
    }
    Value balance(const char* field) const {
        return stored("IBSALDO", "IbSaldoNro", 1, QString::fromLatin1(field));
    }
    // Each field of line 1 as expected, compared as the expected value's kind.
    void expectRow(const QList<QPair<const char*, Value>>& expected) const {
        // Compared by the kind of the expected value, so an integer field is read as int64 and a
        // money field as Currency.
        for (const auto& [field, want] : expected) {
            const Value got = balance(field);
            if (want.kind() == Value::Kind::Currency)
                EXPECT_EQ(got.toCurrency(), want.toCurrency()) << field;
            else if (want.kind() == Value::Kind::Text)
                EXPECT_EQ(got.toText(), want.toText()) << field;
            else
                EXPECT_EQ(got.toInt64(), want.toInt64()) << field;
        }
    }
    // Amount, origin month, year and sequence as the boxes show them.
    static QStringList shown() {
        return {text(BalanceForm, "edtQZA159"), text(BalanceForm, "edtQZA161"),
                text(BalanceForm, "edtQZA162"), text(BalanceForm, "edtQZA166")};
    }
};

TEST_F(BalanceFormTest, ANewRowIsProposedTheCreditOfTheMonthBefore) {
    struct Case {
        ReturnKey k;
        QList<const char*> before;  // balances of the month before, by sequence
        QStringList shown;
        Integer avisa;
    };
    const ReturnKey january{C, 2013, 1, 0};
    // Totals of -100 and 50 propose 100.00, -100 and -40 propose 40.00, and a positive 30 alone
    // proposes 0.00. In every case the sequence box shows 0.
    const QList<Case> cases = {
        {january, {}, {"0.00", "12", "2012", "0"}, 2},
        {january, {"-25.5"}, {"25.50", "12", "2012", "0"}, 1},
        {K, {"-100", "50"}, {"100.00", "4", "2013", "0"}, 1},
        {K, {"-100", "-40"}, {"40.00", "4", "2013", "0"}, 1},
        {K, {"30"}, {"0.00", "4", "2013", "0"}, 1},
        {K, {}, {"0.00", "4", "2013", "0"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("%1/%2 %3 before").arg(c.k.month).arg(c.k.year).arg(c.before.size()).toStdString());
        // Every header is deleted so an earlier case's previous returns cannot reach this one; the
        // case's own header is then added back.
        data.db().Execute("DELETE FROM IBDJMAE");
        data.addHeader(c.k);
        // January steps back to December of the year before: 1/2013 gives 12/2012.
        const int month = c.k.month == 1 ? 12 : c.k.month - 1,
                  year = c.k.month == 1 ? c.k.year - 1 : c.k.year;
        // The balances are added as sequences 0, 1, and so on of that month.
        for (int s = 0; s < c.before.size(); ++s) previousReturn(year, month, s, c.before[s]);
        QStringList boxes;
        const Opened back = open(
            "INS", 1, 0, [&] { boxes = shown(); }, c.k);
        EXPECT_EQ(boxes, c.shown);
        EXPECT_EQ(back.avisa, c.avisa);
    }
    // The steps only read the boxes and never confirm, so the proposals store nothing.
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(data.rowCount("IBSALDO"), 0);
}

TEST_F(BalanceFormTest, ANewRowIsStoredWithItsHiddenFieldsEmptyAndTheTotalsFollow) {
    previousReturn(2013, 4, 0, "-100");
    QString title;
    const Opened back = open("INS", 1, 0, [&] {
        title = FormDriver::form(BalanceForm)->windowTitle();
        // The amount 60.5 replaces the proposed 100, and the sequence is retyped to 2 while month
        // and year stay as proposed.
        retype(BalanceForm, "edtQZA159", "60.5", "edtQZA166");
        retype(BalanceForm, "edtQZA166", "2", "edtQZA160");
        // Typed in lower case, the remark is stored as "DE ABRIL".
        QTest::keyClicks(FormDriver::control<QLineEdit>(BalanceForm, "edtQZA160"), "de abril");
        FormDriver::click(BalanceForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(title, "Carga de Saldo Anterior");
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.avisa, 1);
    // Compensation, its amount and the two CP fields have no box, so a new row stores them as 0,
    // an empty Currency, "" and 0.
    const QList<QPair<const char*, Value>> expected = {
        {"IbSaldoImp", money("60.5")},   {"IbSaldoDesc", "DE ABRIL"}, {"IbSaldoAntMes", 4},
        {"IbSaldoAntAno", 2013},         {"IbSaldoAntSec", 2},        {"IbSaldoCompensa", 0},
        {"IbSaldoImpCompe", Currency()}, {"IBSaldoCP01", ""},         {"IBSaldoCP02", 0},
    };
    expectRow(expected);
    EXPECT_EQ(header("DJMSAnt"), money("60.5"));
    EXPECT_EQ(data.headerField(K, "DJMSAntCompe").toInt64(), 0);
    // The return's total falls by the balance: 1000 - 60.5 = 939.5.
    EXPECT_EQ(header("DJMTotal"), money("1000") - money("60.5"));
}

// The form checks neither origin nor amount: a month of 13, a period after the return's own and
// a negative amount are stored, the total follows, and no other row changes.
TEST_F(BalanceFormTest, AnOriginOutOfRangeIsStoredAsTyped) {
    data.addReturnRow("IBSALDO", {C, 2013, 6, 0}, {{"IbSaldoNro", 1}, {"IbSaldoImp", money("7")}});
    open("INS", 1, 0, [&] {
        retype(BalanceForm, "edtQZA161", "13", "edtQZA162");
        retype(BalanceForm, "edtQZA162", "2014", "edtQZA160");
        retype(BalanceForm, "edtQZA159", "-20", "edtQZA160");
        FormDriver::click(BalanceForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(balance("IbSaldoAntMes").toInt64(), 13);
    EXPECT_EQ(balance("IbSaldoAntAno").toInt64(), 2014);
    // Two rows: June's and the one just stored.
    EXPECT_EQ(data.rowCount("IBSALDO"), 2);
    EXPECT_EQ(stored("IBSALDO", "IbSaldoNro", 1, "IbSaldoImp", {C, 2013, 6, 0}).toCurrency(), money("7"));
    EXPECT_EQ(balance("IbSaldoImp").toCurrency(), money("-20"));
    EXPECT_EQ(header("DJMSAnt"), money("-20"));
}

// Typing stops at each box's length: a digit too many is never taken. What fits and still
// lies beyond the amount's range is clamped to its largest value, with a beep.
TEST_F(BalanceFormTest, TypingStopsAtEachBoxsLengthAndAnAmountBeyondItsRangeBeeps) {
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;   // the box's text once typed
        const char* shown;  // after the box is left
        int beeps;
    };
    // The amount box keeps its first 10 characters. 12351228.9 lies beyond the range and becomes
    // 9999999.99 with one beep once the box is left, while a third decimal is dropped without a
    // beep. The year box keeps 4 digits and the month box 2.
    const Case cases[] = {
        {"edtQZA159", "12351228.91", "12351228.9", "9999999.99", 1},
        {"edtQZA159", "1235122.915", "1235122.91", "1235122.91", 0},
        {"edtQZA159", "-999999.999", "-999999.99", "-999999.99", 0},
        {"edtQZA162", "20133", "2013", "2013", 0},
        {"edtQZA161", "123", "12", "12", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        QString kept, shown;
        int beeps = -1;
        open("INS", 1, 0, [&] {
            // The beep count is reset inside the opened form, so only beeps from this typing and
            // from leaving the box are counted.
            qzsys::BeepSeam::reset();
            retype(BalanceForm, c.box, QString::fromLatin1(c.typed), nullptr);
            kept = text(BalanceForm, c.box);
            // Leaving for the remarks box is what clamps the amount and sounds the beep.
            FormDriver::focus(BalanceForm, "edtQZA160");
            shown = text(BalanceForm, c.box);
            beeps = qzsys::BeepSeam::count();
            // Cancelled, so no case stores a row.
            FormDriver::click(BalanceForm, "Btn_cancel");
        });
        EXPECT_EQ(kept, QString::fromLatin1(c.kept));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(BalanceFormTest, PriLocksTheOriginAndTheProposalStillFillsIt) {
    previousReturn(2013, 4, 0, "-100");
    QStringList boxes;
    bool locked = false;
    // Pri is 1 here, which locks the origin month.
    open("INS", 1, 1, [&] {
        auto* month = FormDriver::control<QLineEdit>(BalanceForm, "edtQZA161");
        locked = month->isReadOnly() && month->focusPolicy() == Qt::NoFocus;
        // The 9 typed into the locked month is not taken; confirming stores the proposed month 4
        // and the credit of 100.
        QTest::keyClicks(month, "9");
        FormDriver::click(BalanceForm, "Btn_enter");
    });
    EXPECT_TRUE(locked);
    EXPECT_EQ(balance("IbSaldoAntMes").toInt64(), 4);
    EXPECT_EQ(balance("IbSaldoImp").toCurrency(), money("100"));
}

TEST_F(BalanceFormTest, AfterTheProposalARightClickOpensTheCalculatorOnTheAmountOnly) {
    bool onOrigin = false, onAmount = false;
    open("INS", 1, 0, [&] {
        for (const char* box : {"edtQZA161", "edtQZA162", "edtQZA166"}) {
            // The calculator is modal, so the timer is set before the click and closes it from
            // inside its loop; the 200 ms timer fires within the 250 ms wait whether or not a
            // calculator opened.
            QTimer::singleShot(200, [&] {
                if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
                    onOrigin = true;
                    calc->close();
                }
            });
            QTest::mouseClick(FormDriver::control<QLineEdit>(BalanceForm, box), Qt::RightButton);
            // The wait lets the timer run out before the next box, so no timer is left over to
            // close the amount's calculator.
            QTest::qWait(250);
        }
        // A zero timer fires once the calculator's modal loop is running, when it is the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
                onAmount = true;
                calc->close();
            }
        });
        QTest::mouseClick(FormDriver::control<QLineEdit>(BalanceForm, "edtQZA159"), Qt::RightButton);
    });
    EXPECT_FALSE(onOrigin);
    EXPECT_TRUE(onAmount);
    // The calculator is closed and nothing is confirmed, so no row is stored.
    EXPECT_EQ(data.rowCount("IBSALDO"), 0);
}

// A stored row shows and keeps its own amount and origin, though the month before would
// propose another credit; the fields no box shows are written back as read.
TEST_F(BalanceFormTest, AChangeOfTheRemarksKeepsTheStoredBalance) {
    // The month before would propose a credit of 100, which the stored row's 75 must override.
    previousReturn(2013, 4, 0, "-100");
    data.addReturnRow("IBSALDO", K,
                      {{"IbSaldoNro", 1},
                       {"IbSaldoImp", money("75")},
                       {"IbSaldoDesc", "ANTES"},
                       {"IbSaldoAntMes", 3},
                       {"IbSaldoAntAno", 2013},
                       {"IbSaldoAntSec", 1},
                       {"IbSaldoCompensa", 0},
                       {"IbSaldoImpCompe", money("12.5")},
                       {"IBSaldoCP01", "X"},
                       {"IBSaldoCP02", 7}});
    QString title;
    QStringList boxes;
    // In "UPD" the boxes show the stored 75, 3, 2013 and 1, not the proposal, and avisa stays 0.
    const Opened back = open("UPD", 1, 0, [&] {
        title = FormDriver::form(BalanceForm)->windowTitle();
        boxes = shown();
        retype(BalanceForm, "edtQZA160", "DESPUES", nullptr);
        FormDriver::click(BalanceForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(title, QString::fromUtf8("Modificación de Saldo Anterior"));
    EXPECT_EQ(boxes, (QStringList{"75.00", "3", "2013", "1"}));
    EXPECT_EQ(back.avisa, 0);
    const QList<QPair<const char*, Value>> expected = {
        {"IbSaldoImp", money("75")},
        {"IbSaldoDesc", "DESPUES"},
        {"IbSaldoAntMes", 3},
        {"IbSaldoAntAno", 2013},
        {"IbSaldoAntSec", 1},
        {"IbSaldoCompensa", 0},
        {"IbSaldoImpCompe", money("12.5")},
        {"IBSaldoCP01", "X"},
        {"IBSaldoCP02", 7},
    };
    // Compensation 0, 12.5, "X" and 7 come back as read, though no box showed them.
    expectRow(expected);
    // The header's balance becomes the stored 75.
    EXPECT_EQ(header("DJMSAnt"), money("75"));
}

TEST_F(BalanceFormTest, DisplayLocksEveryBoxAndWritesNothing) {
    data.addReturnRow("IBSALDO", K, {{"IbSaldoNro", 1}, {"IbSaldoImp", money("75")}});
    bool allLocked = true;
    QString amount;
    // In "DSP" every box, remarks included, is read-only.
    open("DSP", 1, 0, [&] {
        for (const char* box : {"edtQZA159", "edtQZA161", "edtQZA162", "edtQZA166", "edtQZA160"})
            allLocked = allLocked && FormDriver::control<QLineEdit>(BalanceForm, box)->isReadOnly();
        amount = text(BalanceForm, "edtQZA159");
        FormDriver::click(BalanceForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_TRUE(allLocked);
    EXPECT_EQ(amount, "75.00");
    // The confirm in "DSP" leaves the header's balance null, so no total was written.
    EXPECT_TRUE(data.headerField(K, "DJMSAnt").isNull());
}

}  // namespace
