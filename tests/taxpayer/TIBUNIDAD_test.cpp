// The special-unit form through its real widgets on a real data file: the minimums derived
// from the current amounts per unit, the quantity's limits, the typed minimums of an empty
// line, the line changed, locked or removed by another copy, a missing category, a failed
// write, and the activity's minimum recomputed after each write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/system/Beep.h"
#include "support/FormDriver.h"
#include "taxpayer/TIBUNIDAD.h"
#include "taxpayer/TaxpayerFixture.h"
#include "BuildPaths.h"

using namespace taxpayer_test;
using qzdb::Value;

namespace {

// The object name FormDriver uses to find the unit form and each of its boxes.
const QString UnitForm = QStringLiteral("TIBUNIDAD");
// The CUIT that every activity, line and lookup in these tests is keyed on. SetUp registers it in
// IBMAE.
const Currency Cuit = cuit(30712345671LL);

Currency moneyOf(const char* text) {
    // Turns decimal text into a Currency, so expected amounts can be written the way they read.
    return Currency::fromText(QString::fromUtf8(text));
}

QLineEdit* unitBox(const char* name) {
    return FormDriver::control<QLineEdit>(UnitForm, QString::fromLatin1(name));
}

// Replaces a box's text as the user does and leaves it for the next box.
void retype(const char* name, const QString& text, const char* next = nullptr) {
    // The box must hold the focus for key clicks to reach it.
    QLineEdit* b = unitBox(name);
    b->setFocus(Qt::OtherFocusReason);
    // Select-all makes the typed text replace the old text. The keys go through the box's own
    // input rules, so letters and extra figures are dropped there.
    b->selectAll();
    QTest::keyClicks(b, text);
    // With no next box the focus stays, and the box is validated only by whatever happens next,
    // such as a click on Btn_enter.
    if (next) FormDriver::focus(UnitForm, QString::fromLatin1(next));
}

// One IBUNIDAD line. The defaults, zero units and blank amounts, are also what lineOf returns when
// the line is missing.
struct Line {
    Integer units = 0;
    Currency annual;
    Currency annual2013;
};

Line lineOf(int activity, int unit) {
    auto q = Qz_db->Select(
        "SELECT UniCant, UniMinimo, UniMinimo2013 FROM IBUNIDAD WHERE IbCuit = ? AND IbActivNro = ? "
        "AND UniNro = ?",
        {Cuit, activity, unit});
    if (q->isEOF()) return {};
    return {q->Field(0).toInteger(), q->Field(1).toCurrency(), q->Field(2).toCurrency()};
}

// The activity's total units and its two minimums. The cases expect each minimum to equal the sum
// of its lines' annual minimums divided by twelve, at four decimals.
struct ActivityValues {
    Integer units = 0;
    Currency monthly;
    Currency monthly2013;
};

ActivityValues activityOf(int activity) {
    auto q = Qz_db->Select(
        "SELECT IbActivTotalUni, IbActivMinAnual, IbActivMinAnual2013 FROM IBACTIV WHERE IbCuit = ? "
        "AND IbActivNro = ?",
        {Cuit, activity});
    // There is no EOF check: it is only called for activity 1, which SetUp creates.
    return {q->Field(0).toInteger(), q->Field(1).toCurrency(), q->Field(2).toCurrency()};
}

class UnitFormTest : public ::testing::Test {
protected:
    UnitFormTest() { FormDriver::keepProgramOpen(); }
    void SetUp() override {
        // Category 901 costs 1000 per unit, or 1200 for the 2013 amount. Activity 1 starts with 1
        // as both minimums, so a test can see whether a write recomputed them.
        addRow("IBMAE", {{"IbCuit", Cuit}});  // unit lines are stored only under a registered CUIT
        addCategory(901, "HAB SIMPLE", "1000", "1200");
        addRow("IBACTIV", {{"IbCuit", Cuit},
                           {"IbActivNro", 1},
                           {"ActCod", 551021},
                           {"IbActivTotalUni", 0},
                           {"IbActivMinAnual", moneyValue("1")},
                           {"IbActivMinAnual2013", moneyValue("1")}});
    }
    // Discards any form still open, so a failed test cannot leave one behind for the next.
    void TearDown() override { QzForm::discardAll(); }

    static void addCategory(int minNro, const char* name, const char* perUnit, const char* perUnit2013) {
        // A MINESP row under activity code 551021, the code of SetUp's activity. The per-unit
        // amounts are given as text.
        addRow("MINESP", {{"MinNro", minNro},
                          {"MinAct", 551021},
                          {"MinCateg", name},
                          {"MinImp", moneyValue(perUnit)},
                          {"MinImp2013", moneyValue(perUnit2013)}});
    }
    // A line as the activity form creates it (Null amounts), or with the fields given.
    static void addLine(int activity, int unit, int minNro, const Fields& more = {}) {
        Fields f = {{"IbCuit", Cuit}, {"IbActivNro", activity}, {"UniNro", unit}, {"MinNro", minNro}};
        // The given fields are added to the key fields; a line without amounts is left Null.
        addRow("IBUNIDAD", f + more);
    }

    // Opens the form in "UPD" on the line, runs the steps once it is shown and returns when it
    // has closed; the parameters must come back as they were given.
    void run(int activity, int unit, const std::function<void()>& steps) {
        // The mode and keys are passed as variables, so the form's hand-back of each one can be
        // checked after it returns.
        QString mode = "UPD";
        Currency c = Cuit;
        Integer a = Integer(activity), u = Integer(unit);
        if (steps) d.whenShown(UnitForm, steps);
        TIBUNIDAD::QZObjDsp(mode, c, a, u);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(UnitForm), nullptr) << "the form is still open";
        EXPECT_EQ(mode, "UPD");
        EXPECT_EQ(c, Cuit);
        EXPECT_EQ(a, activity);
        EXPECT_EQ(u, unit);
    }

    qztest::DataFolder folder;
    FormDriver d;
};

}  // namespace

TEST_F(UnitFormTest, TheMinimumsAreTheUnitsTimesTheCurrentAmountsExactToFourDecimals) {
    struct Case {
        const char* perUnit;
        const char* perUnit2013;
        const char* typed;
        Integer units;
        const char* perUnitShown;
        const char* shown;   // "Mínimo" as the box shows it
        const char* annual;  // as stored
        const char* annual2013;
        const char* monthly;  // the activity's, from this line alone
        const char* monthly2013;
    };
    // Traces: 33.3333 × 3 = 99.9999 is stored exactly, while the box shows 100.00 and 33.33 per
    // unit; 99.9999 / 12 = 8.333325 becomes 8.3333. 0.0001 × 3 = 0.0003, and / 12 it rounds to 0.
    // 0.5 × 9999 = 4999.5, and / 12 = 416.625.
    const Case cases[] = {
        {"1000", "1200", "3", 3, "1000.00", "3000.00", "3000", "3600", "250", "300"},
        {"33.3333", "0.0001", "3", 3, "33.33", "100.00", "99.9999", "0.0003", "8.3333", "0"},
        {"100", "0", "1", 1, "100.00", "100.00", "100", "0", "8.3333", "0"},
        {"0.5", "2.25", "9999", 9999, "0.50", "4999.50", "4999.5", "22497.75", "416.625", "1874.8125"},
    };
    int unit = 0;
    for (const Case& c : cases) {
        ++unit;
        // Each case gets its own category number, so its amounts cannot clash with an earlier
        // case's.
        const int minNro = 910 + unit;
        addCategory(minNro, "CAT", c.perUnit, c.perUnit2013);
        addLine(1, unit, minNro);
        QString shown, code, category, perUnit;
        run(1, unit, [&] {
            // Leaving the quantity for the minimum box validates it, and that recomputes the
            // minimum shown.
            retype("edtQZA101", c.typed, "edtQZA156");
            shown = unitBox("edtQZA156")->text();
            code = unitBox("edtQZA5")->text();
            category = unitBox("edtQZA99")->text();
            perUnit = unitBox("edtQZA100")->text();
            FormDriver::click(UnitForm, "Btn_enter");
        });
        EXPECT_EQ(shown, c.shown) << c.perUnit;
        EXPECT_EQ(code, "551021");
        EXPECT_EQ(category, "CAT");
        EXPECT_EQ(perUnit, c.perUnitShown);
        const Line l = lineOf(1, unit);
        EXPECT_EQ(l.units, c.units) << c.perUnit;
        EXPECT_EQ(l.annual, moneyOf(c.annual)) << c.perUnit;
        EXPECT_EQ(l.annual2013, moneyOf(c.annual2013)) << c.perUnit;
        const ActivityValues a = activityOf(1);
        EXPECT_EQ(a.units, c.units) << c.perUnit;
        EXPECT_EQ(a.monthly, moneyOf(c.monthly)) << c.perUnit;
        EXPECT_EQ(a.monthly2013, moneyOf(c.monthly2013)) << c.perUnit;
        // One line per case counts: the previous one is emptied.
        Qz_db->Execute("UPDATE IBUNIDAD SET UniCant = 0, UniMinimo = 0, UniMinimo2013 = 0 WHERE UniNro = ?",
                       {unit});
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(UnitFormTest, ConfirmingUnchangedRewritesTheLineFromTheCurrentAmounts) {
    // The stored minimums 1 and 2 are stale. The form derives 2 × 1000 = 2000 and 2 × 1200 = 2400,
    // and the activity's minimum becomes 2000 / 12 = 166.6667.
    addLine(1, 1, 901, {{"UniCant", 2}, {"UniMinimo", moneyValue("1")}, {"UniMinimo2013", moneyValue("2")}});
    QString shown;
    bool locked = false;
    run(1, 1, [&] {
        shown = unitBox("edtQZA156")->text();
        // A line with a quantity shows its minimums read-only.
        locked = unitBox("edtQZA156")->isReadOnly() && unitBox("edtQZA322")->isReadOnly();
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(shown, "2000.00");  // never the stored 1.00
    EXPECT_TRUE(locked);
    const Line l = lineOf(1, 1);
    EXPECT_EQ(l.annual, moneyOf("2000"));
    EXPECT_EQ(l.annual2013, moneyOf("2400"));
    const ActivityValues a = activityOf(1);
    EXPECT_EQ(a.units, 2);
    EXPECT_EQ(a.monthly, moneyOf("166.6667"));
    EXPECT_EQ(a.monthly2013, moneyOf("200"));
}

TEST_F(UnitFormTest, AnEmptyLineTakesTypedMinimumsUntilTheQuantityIsValidatedAgain) {
    // A line with no quantity and Null amounts opens with both minimum boxes editable. The typed
    // 123.45 is stored as is, 67.891 is cut to 67.89, and 123.45 / 12 = 10.2875.
    addLine(1, 1, 901);
    bool openAtStart = false;
    run(1, 1, [&] {
        openAtStart = !unitBox("edtQZA156")->isReadOnly() && !unitBox("edtQZA322")->isReadOnly();
        retype("edtQZA156", "123.45", "edtQZA322");
        retype("edtQZA322", "67.891");
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_TRUE(openAtStart);
    Line l = lineOf(1, 1);
    EXPECT_EQ(l.units, 0);
    EXPECT_EQ(l.annual, moneyOf("123.45"));
    EXPECT_EQ(l.annual2013, moneyOf("67.89"));  // two decimals, cut
    EXPECT_EQ(activityOf(1).monthly, moneyOf("10.2875"));

    // Opened again the line shows minimums derived from its quantity; a typed amount given
    // up by validating the quantity again is not written.
    QString shownAgain;
    run(1, 1, [&] {
        shownAgain = unitBox("edtQZA156")->text();
        // The typed 500 is dropped once the quantity is validated again: 0 × 1000 is written
        // instead.
        retype("edtQZA156", "500", "edtQZA101");
        retype("edtQZA101", "0", "edtQZA156");
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(shownAgain, "0.00");
    l = lineOf(1, 1);
    EXPECT_EQ(l.annual, Currency());
    EXPECT_EQ(l.annual2013, Currency());
}

TEST_F(UnitFormTest, AQuantityChangedToZeroWritesZeroMinimumsAndTheBoxesStayLocked) {
    addLine(1, 1, 901,
            {{"UniCant", 4}, {"UniMinimo", moneyValue("4000")}, {"UniMinimo2013", moneyValue("4800")}});
    bool stillLocked = false;
    QString typedInLocked;
    run(1, 1, [&] {
        // Changing 4 to 0 yields 0 × 1000. The boxes stay read-only, so the "77" typed into one
        // has no effect.
        retype("edtQZA101", "0", "edtQZA156");
        stillLocked = unitBox("edtQZA156")->isReadOnly() && unitBox("edtQZA322")->isReadOnly();
        QTest::keyClicks(unitBox("edtQZA156"), "77");
        typedInLocked = unitBox("edtQZA156")->text();
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_TRUE(stillLocked);
    EXPECT_EQ(typedInLocked, "0.00");
    const Line l = lineOf(1, 1);
    EXPECT_EQ(l.units, 0);
    EXPECT_EQ(l.annual, Currency());
    EXPECT_EQ(l.annual2013, Currency());
    EXPECT_EQ(activityOf(1).monthly, Currency());
}

TEST_F(UnitFormTest, ANegativeQuantityShowsItsMinimumsThenIsRefusedUntilCorrected) {
    addLine(1, 1, 901);
    QString shownWithMessage;
    QStringList atTab, atConfirm;
    run(1, 1, [&] {
        // The handler runs while the refusal box is up, so it captures the minimum shown at that
        // moment: -1 × 1000 gives "-1000.00".
        qzui::MsgBoxSeam::setUnexpectedHandler(
            [&](const QString&) { shownWithMessage = unitBox("edtQZA156")->text(); });
        retype("edtQZA101", "-1", "edtQZA156");
        atTab = FormDriver::takeMessages();
        // After the refusal the focus returns to the quantity, and Btn_enter is refused again
        // without writing.
        EXPECT_EQ(QApplication::focusWidget(), FormDriver::control(UnitForm, "edtQZA101"));
        FormDriver::click(UnitForm, "Btn_enter");
        atConfirm = FormDriver::takeMessages();
        EXPECT_EQ(lineOf(1, 1).units, 0);
        // From here on any box fails the test, so the corrected quantity 2 must pass with none.
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString& prompt) {
            ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        });
        retype("edtQZA101", "2");
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(shownWithMessage, "-1000.00");
    EXPECT_EQ(atTab, QStringList{"Valor Incorrecto"});
    EXPECT_EQ(atConfirm, QStringList{"Valor Incorrecto"});
    EXPECT_EQ(lineOf(1, 1).units, 2);
}

// The quantity box takes four characters at most: a fifth figure is not taken, never clamped
// away unseen.
TEST_F(UnitFormTest, AQuantityTakesNoMoreThanFourCharactersAndLettersAreDropped) {
    // At 0.01 per unit the minimum is 1234 × 0.01 = 12.34. "1a2" keeps "12", and the fifth figure
    // of "12345" is not taken, with no beep.
    addCategory(902, "PLAZA", "0.01", "0.02");
    addLine(1, 1, 902);
    QString kept, lettersDropped;
    int beeps = 0;
    run(1, 1, [&] {
        retype("edtQZA101", "1a2");
        lettersDropped = unitBox("edtQZA101")->text();
        retype("edtQZA101", "12345", "edtQZA156");
        kept = unitBox("edtQZA101")->text();
        beeps = qzsys::BeepSeam::count();
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(lettersDropped, "12");
    EXPECT_EQ(kept, "1234");
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(lineOf(1, 1).units, 1234);
    EXPECT_EQ(lineOf(1, 1).annual, moneyOf("12.34"));
}

// The activity's total is four digits on the return: a line may not push it past 9999.
TEST_F(UnitFormTest, AQuantityThatWouldPassTheActivitysTotalOf9999IsRefused) {
    addCategory(902, "PLAZA", "1", "1");
    addLine(1, 1, 901, {{"UniCant", 9000}});
    addLine(1, 2, 902, {{"UniCant", 500}});
    addLine(2, 1, 901, {{"UniCant", 9000}});  // another activity's line does not count
    QStringList refused;
    run(1, 2, [&] {
        FormDriver::answer(qzui::vbOK);
        retype("edtQZA101", "1000", "edtQZA156");
        refused = FormDriver::takeMessages();
        EXPECT_EQ(QApplication::focusWidget(), FormDriver::control(UnitForm, "edtQZA101"));
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(UnitForm, "Btn_enter");  // still refused
        refused += FormDriver::takeMessages();
        EXPECT_EQ(lineOf(1, 2).units, 500);
        retype("edtQZA101", "999", "edtQZA156");
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(refused, QStringList({"Valor Incorrecto", "Valor Incorrecto"}));
    EXPECT_EQ(lineOf(1, 2).units, 999);
    EXPECT_EQ(activityOf(1).units, 9999);
}

TEST_F(UnitFormTest, ALineChangedByAnotherCopyIsReadAgainAndNotOverwritten) {
    addLine(1, 1, 901,
            {{"UniCant", 1}, {"UniMinimo", moneyValue("1000")}, {"UniMinimo2013", moneyValue("1200")}});
    QStringList first;
    QString quantityAfter, minimumAfter;
    run(1, 1, [&] {
        retype("edtQZA101", "5", "edtQZA156");
        // Another copy sets the quantity to 7 after the user typed 5. Confirming is refused with
        // "IBUNIDAD fue modificada." and the line is read again, showing 7 and 7 × 1000 = 7000.00.
        folder.secondConnection()->Execute("UPDATE IBUNIDAD SET UniCant = 7 WHERE IbCuit = ?", {Cuit});
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(UnitForm, "Btn_enter");
        first = FormDriver::takeMessages();
        EXPECT_EQ(lineOf(1, 1).units, 7);
        quantityAfter = unitBox("edtQZA101")->text();
        minimumAfter = unitBox("edtQZA156")->text();
        // The second confirm writes the values read again, so 7 and 7000 are stored and the
        // activity totals 7 units.
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(first, QStringList{"IBUNIDAD fue modificada."});
    EXPECT_EQ(quantityAfter, "7");
    EXPECT_EQ(minimumAfter, "7000.00");
    EXPECT_EQ(lineOf(1, 1).units, 7);
    EXPECT_EQ(lineOf(1, 1).annual, moneyOf("7000"));
    EXPECT_EQ(activityOf(1).units, 7);
}

TEST_F(UnitFormTest, ALineLockedByAnotherCopyIsNotWrittenUntilReleased) {
    addLine(1, 1, 901);
    QStringList whileLocked;
    run(1, 1, [&] {
        retype("edtQZA101", "3", "edtQZA156");
        auto other = folder.secondConnection();
        auto rs = other->OpenRecordset("IBUNIDAD");
        rs->SetIndex("IIBUNIDAD");
        rs->Seek("=", {Cuit, 1, 1});
        rs->Edit();
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(UnitForm, "Btn_enter");
        whileLocked = FormDriver::takeMessages();
        EXPECT_NE(FormDriver::form(UnitForm), nullptr);
        EXPECT_EQ(lineOf(1, 1).units, 0);
        EXPECT_EQ(activityOf(1).monthly, moneyOf("1"));
        // Once the line is released, the write stores 3 units, and the activity's minimum becomes
        // 3 × 1000 / 12 = 250.
        rs->CancelUpdate();
        FormDriver::click(UnitForm, "Btn_enter");
    });
    EXPECT_EQ(whileLocked, QStringList{"Registro reservado por otro"});
    EXPECT_EQ(lineOf(1, 1).units, 3);
    EXPECT_EQ(activityOf(1).monthly, moneyOf("250"));
}

TEST_F(UnitFormTest, ALineThatIsGoneIsReportedAndTheFormClosesWithoutWriting) {
    const QStringList before = dump("IBACTIV");
    FormDriver::answer(qzui::vbOK);
    run(1, 5, nullptr);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
    EXPECT_EQ(countOf("IBUNIDAD", Cuit), 0);
    EXPECT_EQ(dump("IBACTIV"), before);
}

TEST_F(UnitFormTest, ACategoryMissingFromMinespShowsNoAmountsAndNothingCanBeConfirmed) {
    // Category 999 is not in MINESP, and activity 2 is not in IBACTIV. The box on opening is
    // answered by the OK queued before run.
    addLine(2, 1, 999, {{"UniCant", 3}, {"UniMinimo", moneyValue("5")}});  // no activity 2 either
    QStringList atStart, atConfirm;
    QString code, category, perUnit, minimum;
    FormDriver::answer(qzui::vbOK);
    run(2, 1, [&] {
        atStart = FormDriver::takeMessages();
        code = unitBox("edtQZA5")->text();
        category = unitBox("edtQZA99")->text();
        perUnit = unitBox("edtQZA100")->text();
        minimum = unitBox("edtQZA156")->text();
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(UnitForm, "Btn_enter");
        atConfirm = FormDriver::takeMessages();
        FormDriver::click(UnitForm, "Btn_cancel");
    });
    EXPECT_EQ(atStart, QStringList{"No existe Minimo Especial"});
    EXPECT_EQ(atConfirm, QStringList{"No existe Minimo Especial"});
    // With no category the lookups show zero, blank and 0.00, and confirming raises the same
    // message, so the stored 5 is never overwritten.
    EXPECT_EQ(code, "0");
    EXPECT_EQ(category, "");
    EXPECT_EQ(perUnit, "0.00");
    EXPECT_EQ(minimum, "0.00");
    EXPECT_EQ(lineOf(2, 1).annual, moneyOf("5"));
}

// The data file refuses the write: the error is shown, the form stays open and the activity's
// minimum is left as it was.
TEST_F(UnitFormTest, AFailedWriteKeepsTheFormOpenAndDoesNotRecomputeTheActivity) {
    addLine(1, 1, 901);
    // The trigger makes every update of IBUNIDAD fail, so the line write is refused.
    ASSERT_EQ(sqlite3_exec(
                  Qz_db->handle(),
                  "CREATE TRIGGER refuse BEFORE UPDATE ON IBUNIDAD BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    QStringList messages;
    bool open = false;
    run(1, 1, [&] {
        retype("edtQZA101", "3", "edtQZA156");
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(UnitForm, "Btn_enter");
        messages = FormDriver::takeMessages();
        open = FormDriver::form(UnitForm) != nullptr;
        FormDriver::click(UnitForm, "Btn_cancel");
    });
    ASSERT_EQ(sqlite3_exec(Qz_db->handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error No.")) << messages[0].toStdString();
    EXPECT_TRUE(open);
    EXPECT_EQ(lineOf(1, 1).units, 0);
    EXPECT_EQ(activityOf(1).monthly, moneyOf("1"));
    // A transaction level of zero shows the failed write was rolled back, not left open.
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
}

// The form as the user sees it: pictures found, every caption and value whole. The picture is
// saved when QZ_SCREENSHOT_DIR names a folder.
TEST_F(UnitFormTest, TheFormShowsItsPicturesAndEveryCaptionWhole) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    // 9999 units gives the widest values the boxes must show whole.
    addLine(1, 1, 901, {{"UniCant", 9999}});
    run(1, 1, [] {
        FormDriver::settle();
        QzForm* form = FormDriver::form(UnitForm);
        EXPECT_FALSE(FormDriver::control<QPushButton>(UnitForm, "Btn_enter")->icon().isNull());
        // An empty list from clippedTexts means no caption or value on the form is cut off.
        EXPECT_EQ(qzui::clippedTexts(form, true), QStringList());
        const QPixmap shot = form->subWindow()->grab();
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) shot.save(QDir(dir).filePath("unit-form.png"));
        FormDriver::click(UnitForm, "Btn_cancel");
    });
}
