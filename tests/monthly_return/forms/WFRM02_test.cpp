// The modify and rectify form through its real widgets on a real data file: both starts, the
// lines with their totals and row style, "Modificar" and its saved bases, a panel with the
// minimum stored after it, the continue step with its minimum, and the minimum typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/forms/WFRM02.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/ReturnFormBoxes.h"

using namespace qztest;
using qzdb::Value;

namespace {

// Object name under which FormDriver finds the modify and rectify form's widgets. LineForm is the
// per-line form that "Modificar" opens over it.
const QString Form = QStringLiteral("WFRM02");
const QString LineForm = QStringLiteral("TIBDJACT");
using qztest::PersonCuit;
const QString Name = QStringLiteral("Perez Juan");
constexpr int Digit = 2;  // PersonCuit's last digit
const QString Caption = QStringLiteral("Modifica DDJJ Mensual - Hecho Imponible");

WFRM02& form() {
    return QzForm::instance<WFRM02>();
}
// Looks the box up by object name on the live form, so each check reads the widget and not the
// stored data.
QLineEdit* box(const char* name) {
    return returnform::box(Form, name);
}
QString text(const char* name) {
    return returnform::text(Form, name);
}
// One string of three figures separated by "|". The exempt-lines test shows what they are: the
// first is the base of lines exempt in the period, the second the base of all the others, and the
// third the summed line tax.
QString totals() {
    return returnform::totals(Form);
}
qzgrid::DataGrid& grid() {
    return *form().grid();
}
// Same dd/MM/yyyy form the date boxes show, so it can be compared with their text and typed into
// them.
QString today() {
    return Date::today().toQDate().toString("dd/MM/yyyy");
}

class ModifyReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        // Every activity these tests add uses nomenclature 620, so the line form and the
        // determination look its rates up here.
        data.addNomenclature(620, {{"ActAlic", money("1")}, {"ActAlic12", money("1")}});
    }
    // Drops every form still open, so a test that fails half way leaves neither WFRM02 nor a line
    // form for the next test.
    void TearDown() override { QzForm::discardAll(); }

    // A taxpayer with `employees`, its activities 1..n, a due date for (year, month) and a
    // return of the period with one line per activity: (base, tax) each.
    ReturnKey addReturn(const Currency& cuit, int employees, int year, int sequence,
                        const QList<QPair<const char*, const char*>>& lines, const Fields& header = {}) {
        // The month is always 3; year and sequence come from the caller.
        const ReturnKey k{cuit, Integer(year), 3, Integer(sequence)};
        // The taxpayer and its activities are created only by the first sequence-0 call for a
        // CUIT. Later sequences reuse them, so adding sequences 0..3 gives one taxpayer with one
        // activity per line.
        if (data.rowsOfReturn("IBDJMAE", {cuit, Integer(year), 3, 0}) == 0 && sequence == 0) {
            data.addTaxpayer(cuit, {{"IbEmp", employees}});
            for (int a = 1; a <= lines.size(); ++a) data.addActivity(cuit, a, 620);
        }
        // The due date row is keyed by category, check digit, year and month. It is added only
        // when that year has none yet, because several returns of one year share it.
        auto known = data.db().Select(
            "SELECT COUNT(*) FROM FECVENCI WHERE FecCat = 3 AND FecDig = ? AND FecPAno = ? AND FecPMes = 3",
            {Digit, year});
        // April 20 of the same year: 2012 gives the "20/04/2012" the first test reads back.
        if (known->Field(0).toInt64() == 0) data.addDueDate(3, Digit, year, 3, ymd(year, 4, 20));
        data.addHeader(k, header);
        // Line a belongs to activity a, and every line carries rate 1. As the "Modificar" test
        // shows, a base of 3000 then yields a tax of 30.
        for (int a = 1; a <= lines.size(); ++a)
            data.addLine(k, a,
                         {{"DJAImp", money(lines[a - 1].first)},
                          {"DJAImpDet", money(lines[a - 1].second)},
                          {"DJAAlic", money("1")}});
        return k;
    }

    // Opens the form as the lists do and runs `steps`; Esc closes it when they left it open.
    // Gives back the year, month and sequence the display handed back.
    ReturnKey open(const ReturnKey& k, const char* nueva, const std::function<void()>& steps) {
        // The hook is registered before QZObjDsp. The display only returns once the form has
        // closed, as the null check after it expects, so the steps run while the form is up.
        driver.whenShown(Form, [&] {
            steps();
            // Escape goes to the grid only when the steps have not already closed the form by
            // saving or cancelling.
            if (FormDriver::form(Form)) FormDriver::key(Form, "ctrS18gs", Qt::Key_Escape);
        });
        Currency cuit = k.cuit;
        // "S" rectifies and "N" modifies. The first test passes "N " with a trailing space, and it
        // still opens in modify mode.
        QString name = Name, mode = QString::fromLatin1(nueva);
        Integer year = k.year, month = k.month, sequence = k.sequence;
        // All six arguments are lvalues, so the display can write into them. Only year, month and
        // sequence are allowed to change; the checks below hold the other three.
        WFRM02::QZObjDsp(cuit, name, year, month, sequence, mode);
        // A fired watchdog means the form or one of its dialogs waited for input that no step
        // supplied.
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        EXPECT_EQ(cuit, k.cuit);
        EXPECT_EQ(name, Name);
        EXPECT_EQ(mode, QString::fromLatin1(nueva));
        // A rectification hands back zeros for the period, so the key returned is then {cuit, 0,
        // 0, 0}.
        return {cuit, year, month, sequence};
    }

    Currency header(const ReturnKey& k, const char* field) const {
        return returnform::headerAmount(data, k, field);
    }

    // "Modificar" on the current line, the line form given `base`.
    void modifyBase(const char* base) {
        // Registered before the click that shows the line form. The base is captured by value and
        // is a string literal, so it outlives the call.
        driver.whenShown(LineForm, [base] {
            FormDriver::focus(LineForm, "edtQZA25");
            // Selecting first makes the typed base replace the line's current one instead of being
            // appended to it.
            FormDriver::control<QLineEdit>(LineForm, "edtQZA25")->selectAll();
            FormDriver::type(LineForm, "edtQZA25", base);
            // Tab leaves the box, so the line form takes the new base before Btn_enter confirms
            // it.
            FormDriver::key(LineForm, "edtQZA25", Qt::Key_Tab);
            FormDriver::click(LineForm, "Btn_enter");
        });
        // Acts on the grid's current row: row 0 unless a test moves it, as grid().setRow(0) does
        // in the end-to-end test.
        FormDriver::click(Form, "Btnmodifica");
    }

    // The data file each test builds. The driver's hooks and watchdog are shared by open() and
    // modifyBase().
    ReturnFixture data;
    FormDriver driver;
};

TEST_F(ModifyReturnTest, ModifyModeShowsTheReturnAsStored) {
    const ReturnKey k =
        addReturn(PersonCuit, 0, 2012, 0, {{"1000", "10"}, {"500", "5"}},
                  {{"DJMPOoP", "P"}, {"DJMFecPago", ymd(2012, 4, 25)}, {"DJMBImp", money("1500")}});
    const QStringList before = data.returnRows();
    // The mode string with its trailing space must come back untouched, and the form must still
    // behave as modify.
    const ReturnKey back = open(k, "N ", [] {
        EXPECT_EQ(form().windowTitle(), Caption);
        EXPECT_FALSE(form().rectifying());
        EXPECT_EQ(text("edtQZVIbrazon"), "PEREZ JUAN");
        EXPECT_EQ(text("edtQZVDjmanox") + "/" + text("edtQZVDjmmesx") + "/" + text("edtQZVDjmsecx"),
                  "2012/3/0");
        // In modify mode the period sits in the "x" display boxes, while the editable period boxes
        // stay hidden.
        EXPECT_TRUE(box("edtQZVDjmanox")->isVisible());
        EXPECT_FALSE(box("edtQZVDjmano")->isVisible());
        EXPECT_EQ(text("edtQZVFecven"), "20/04/2012");
        EXPECT_EQ(grid().Rows(), 2);
        // 1500 = 1000 + 500 and 15 = 10 + 5. No line is exempt, so the first figure is zero.
        EXPECT_EQ(totals(), "0.00|1500.00|15.00");
        // The stored "P" ticks the second option, "Presenta y Paga".
        EXPECT_TRUE(FormDriver::control<QRadioButton>(Form, "radQZVDeposita1")->isChecked());
        EXPECT_EQ(text("edtQZVDjmfecpago"), "25/04/2012");
        // Height before "Continuar". After it, the continue test expects the subwindow at 753×560.
        EXPECT_EQ(form().subWindow()->height(), 226);
        // The minimum box stays disabled until "Continuar" has worked its value out.
        EXPECT_FALSE(box("edtQZVMinimo")->isEnabled());
    });
    // 2012·100 + 3·10 + 0 = 201230: in modify mode the period and sequence come back as they went
    // in.
    EXPECT_EQ(back.year * 100 + back.month * 10 + back.sequence, 201230);
    // Opening the form and leaving it with Esc writes nothing.
    EXPECT_EQ(data.returnRows(), before);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

// Opened again in the same run, on a return with no payment option stored after one with
// "Presenta y Paga": neither option is ticked.
TEST_F(ModifyReturnTest, AReturnWithoutAnOptionShowsNoneAfterOneWithAnOption) {
    const ReturnKey paying = addReturn(PersonCuit, 0, 2012, 0, {{"1000", "10"}}, {{"DJMPOoP", "P"}});
    const ReturnKey none = addReturn(PersonCuit, 0, 2012, 1, {{"1000", "10"}});
    const auto options = [] {
        return QString("%1|%2")
            .arg(FormDriver::control<QRadioButton>(Form, "radQZVDeposita0")->isChecked())
            .arg(FormDriver::control<QRadioButton>(Form, "radQZVDeposita1")->isChecked());
    };
    // Three opens in a row. The third checks that the "0|0" of the second did not stick either, so
    // each open has to reflect its own stored option in both directions.
    open(paying, "N", [&] { EXPECT_EQ(options(), "0|1"); });
    open(none, "N", [&] { EXPECT_EQ(options(), "0|0"); });
    open(paying, "N", [&] { EXPECT_EQ(options(), "0|1"); });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

TEST_F(ModifyReturnTest, RectifyCopiesTheHighestSequenceIntoANewOneAndHandsBackZeros) {
    // Sequences 0..2 carry base 100 and tax 11, and only sequence 3 has 3000 and 77. That makes
    // the copy's source recognisable.
    for (int s = 0; s <= 3; ++s)
        addReturn(PersonCuit, 0, 2013, s, {{s == 3 ? "3000" : "100", "1"}},
                  {{"DJMIDet", money(s == 3 ? "77" : "11")}, {"DJMPOoP", "P"}});
    StandInPanels panels;
    // Runs while the sequence dialog is up, which happens before the lines are loaded.
    panels.dialogStep = [&] {
        // The form is up, its lines not yet loaded.
        ASSERT_NE(FormDriver::form(Form), nullptr);
        EXPECT_TRUE(form().isVisible());
        EXPECT_EQ(grid().Rows(), 0);
    };
    // Opened on sequence 1, yet the copy comes from the highest sequence, 3, and becomes 4.
    const ReturnKey back = open({PersonCuit, 2013, 3, 1}, "S", [&] {
        EXPECT_EQ(form().windowTitle(), "Nueva Rectificativa DDJJ Mensual - Hecho Imponible");
        EXPECT_EQ(text("edtQZVDjmano") + "/" + text("edtQZVDjmmes") + "/" + text("edtQZVDjmsec"), "2013/3/4");
        EXPECT_TRUE(box("edtQZVDjmsec")->isVisible());
        EXPECT_TRUE(box("edtQZVDjmsec")->isReadOnly());
        EXPECT_EQ(grid().Rows(), 1);
        EXPECT_EQ(grid().Columns(ReturnForm::cDJAImp).CellText(0).trimmed(), "3000.00");
        EXPECT_TRUE(FormDriver::control<QRadioButton>(Form, "radQZVDeposita0")->isChecked());
        EXPECT_EQ(text("edtQZVDjmfecpago"), today());
    });
    // Exactly one sequence dialog is requested, and it opens before the grid is filled; that is
    // why dialogStep sees zero rows.
    ASSERT_EQ(panels.calls.size(), 1);
    EXPECT_TRUE(panels.calls[0].startsWith("WNUESEC " + PersonCuit.toString() + "|"))
        << panels.calls[0].toStdString();
    EXPECT_TRUE(panels.calls[0].endsWith("|2013|3|3|1")) << panels.calls[0].toStdString();
    const ReturnKey created{PersonCuit, 2013, 3, 4};
    // Header and line come from sequence 3: tax 77 rather than 11, base 3000 rather than 100.
    EXPECT_EQ(header(created, "DJMIDet"), money("77"));
    EXPECT_EQ(data.lineField(created, 1, "DJAImp").toCurrency(), money("3000"));
    // After a rectification the year, month and sequence all come back as 0.
    EXPECT_EQ(back.year + back.month + back.sequence, 0);

    // Without a period nothing is created and every step refuses.
    const QStringList before = data.returnRows();
    // A zero period: the caption falls back to the plain one and the period boxes are editable and
    // focused. "Continuar" refuses with one message, answered by the queued OK, and neither
    // enlarges the form nor loads lines.
    open({PersonCuit, 0, 0, 0}, "S", [] {
        EXPECT_EQ(form().windowTitle(), Caption);
        EXPECT_FALSE(box("edtQZVDjmano")->isReadOnly());
        EXPECT_TRUE(box("edtQZVDjmano")->hasFocus());
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Form, "Btncontinua");
        EXPECT_FALSE(form().enlarged());
        EXPECT_EQ(grid().Rows(), 0);
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Chequee periodo ingresado por favor.!"});
    // The refused rectification leaves every row of the file as it was.
    EXPECT_EQ(data.returnRows(), before);
}

TEST_F(ModifyReturnTest, AllButExemptLinesAreTaxableAndEveryExemptionCodeShowsRed) {
    data.addTaxpayer(PersonCuit);
    data.addActivity(PersonCuit, 1, 620);
    data.addActivity(PersonCuit, 2, 620);
    data.addActivity(PersonCuit, 3, 620, exemption(2012, 1, 2012, 12));
    data.addActivity(PersonCuit, 4, 620, {{"IbActivFecFin", ymd(2011, 12, 31)}});
    data.addActivity(PersonCuit, 5, 620, exemption(2001, 1, 2002, 12));  // code 2, not exempt in 2012
    data.addDueDate(3, Digit, 2012, 3, ymd(2012, 4, 20));
    const ReturnKey k{PersonCuit, 2012, 3, 0};
    data.addHeader(k);
    // Bases per activity 1..5. Only activity 3 is exempt during 2012, so its 300 is the only base
    // counted as exempt.
    const char* bases[] = {"1000", "500", "300", "200", "0"};
    for (int a = 1; a <= 5; ++a)
        data.addLine(k, a, {{"DJAImp", money(bases[a - 1])}, {"DJAImpDet", money("1")}});
    // A line whose activity is gone: code 0, no description, counted on its own status.
    data.addLine(k, 9, {{"DJAImp", money("7")}});
    open(k, "N", [] {
        EXPECT_EQ(totals(), "300.00|1707.00|5.00");
        ASSERT_EQ(grid().Rows(), 6);
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(grid().Columns(0).CellStyleSet(row), row == 2 || row == 4 ? "REDWHT0" : "") << row;
        EXPECT_EQ(grid().Columns(ReturnForm::cActCod).CellText(5).trimmed(), "0");
        EXPECT_EQ(grid().Columns(ReturnForm::cActDes).CellText(5).trimmed(), "");
    });
}

TEST_F(ModifyReturnTest, ModificarSavesTheBasesBeforeEachChange) {
    const ReturnKey k = addReturn(PersonCuit, 0, 2012, 0, {{"1000", "10"}, {"500", "5"}});
    const auto change = [&](const char* base) { modifyBase(base); };
    open(k, "N", [&] {
        change("3000");
        EXPECT_EQ(form().savedBases()[0], money("1000"));
        // The form recomputes the changed line's tax at rate 1: 3000 gives 30, plus 5 from the
        // untouched line.
        EXPECT_EQ(totals(), "0.00|3500.00|35.00");
        change("4000");
        EXPECT_EQ(form().savedBases()[0], money("3000"));
        EXPECT_EQ(form().savedBases()[1], money("500"));
        EXPECT_EQ(totals(), "0.00|4500.00|45.00");
        EXPECT_EQ(header(k, "DJMBImp"), Currency());  // the header waits for the continue step
    });
}

TEST_F(ModifyReturnTest, APanelStoresTheMinimumAsTheTaxAndADueDateMissingIsToldOnce) {
    const ReturnKey k = addReturn(PersonCuit, 0, 2012, 0, {{"1000", "10"}, {"500", "5"}});
    // With no due dates at all, the form reports the missing one while opening. The OK queued just
    // before open() answers that message.
    data.db().Execute("DELETE FROM FECVENCI");
    StandInPanels panels;
    panels.deductionsTotal = money("4");
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    open(k, "N", [&] {
        // Exactly one message so far. The empty list checked after open() shows that neither
        // "Continuar" nor the panel raised another.
        EXPECT_EQ(FormDriver::takeMessages().size(), 1);
        EXPECT_EQ(text("edtQZVFecven"), "");
        FormDriver::click(Form, "Btncontinua");
        // 23 is the 2012 floor, above the lines' tax of 15.
        EXPECT_EQ(text("edtQZVMinimo"), "23.00");
        // Focus is moved to the grid first, so the click lands on a caption box that does not
        // already hold the focus.
        FormDriver::focus(Form, "ctrS18gs");
        FormDriver::click(Form, "edtQZVTxtretencion");
        ASSERT_EQ(panels.calls.size(), 1);
        EXPECT_TRUE(
            panels.calls[0].startsWith("WNUEVARPB 1|" + PersonCuit.toString() + "|" + Name + "|3|2012|0|1|"))
            << panels.calls[0].toStdString();
        // The panel stores the minimum shown as the tax. The total is 19 = 23 − 4, the panel's
        // deductions.
        EXPECT_EQ(header(k, "DJMIDet"), money("23"));
        EXPECT_EQ(header(k, "DJMTotal"), money("19"));
        EXPECT_EQ(text("edtQZA36"), "4.00");
        EXPECT_EQ(text("edtQZA43"), "19.00");
        form().QZMoveMnu(4);
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

// Every caption box, once its panel has closed, hands the focus to the payment-date box, so
// that the user goes on there from the keyboard (the new return form keeps two of them out).
TEST_F(ModifyReturnTest, EveryCaptionBoxGivesTheFocusToThePaymentDateOnceItsPanelCloses) {
    const ReturnKey k = addReturn(PersonCuit, 0, 2012, 0, {{"1000", "10"}});
    StandInPanels panels;
    QStringList keptFocus;
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        for (const char* name :
             {"edtQZVTxtdesgravaciones", "edtQZVTxtpercepcion", "edtQZVTxtretencion", "edtQZVTxtdebancario",
              "edtQZVTxtsdoanterior", "edtQZVTxtpagcta", "edtQZVTxtcredfis"}) {
            // Each caption box is entered from the grid, the same way every time.
            FormDriver::focus(Form, "ctrS18gs");
            FormDriver::click(Form, name);
            // Lets the panel close and the focus settle before it is checked.
            FormDriver::settle();
            if (!box("edtQZVDjmfecpago")->hasFocus()) keptFocus << name;
        }
        FormDriver::click(Form, "Btn_cancel");
    });
    // Seven boxes and seven panel calls: each click opened exactly one panel.
    EXPECT_EQ(panels.calls.size(), 7);
    EXPECT_EQ(keptFocus, QStringList());
}

TEST_F(ModifyReturnTest, ContinueDeterminesOnlyWhatChangedAndAppliesTheFloorAndMinimum) {
    struct Case {
        const char* what;
        int year, employees;
        const char* storedBase;
        const char* base;
        const char* tax;
        bool automatic;  // a header made for a deduction loader, its tax below the minimum
        const char* minimum;
        bool locked;
    };
    // "minimum" is the tax that "Continuar" both stores and shows; "locked" says whether the
    // minimum box is read-only. The 2012 and 2013 floors, 23 and 50, exceed the lines' 10 and 40.
    // With one employee the 2013 minimum is 65, below the lines' 120, so 120 stands and is locked.
    // A tax of exactly 50 is not locked.
    const Case cases[] = {
        {"unchanged bases keep the stored tax", 2013, 0, "1000", "1000", "10", false, "99.00", false},
        {"2012 floor", 2012, 0, "0", "1000", "10", false, "23.00", false},
        {"2013 floor", 2013, 0, "0", "4000", "40", false, "50.00", false},
        {"lines owe more than the minimum", 2013, 1, "0", "12000", "120", false, "120.00", true},
        {"tax equal to the minimum", 2013, 0, "0", "5000", "50", false, "50.00", false},
        {"automatic header keeps the lines' tax", 2013, 0, "0", "35000", "350", true, "350.00", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh CUIT per case: 20111111122, 20111111132 and so on. Each ends in 2, the Digit
        // whose due date addReturn stores.
        const Currency cuit = cuitOf(20111111112 + 10 * ++n);
        // A stored base of 0 differs from the lines' base and forces a new determination. Only the
        // first case stores the same 1000 as its lines, so its 99 is kept.
        Fields stored{{"DJMBImp", money(c.storedBase)}, {"DJMIDet", money("99")}, {"DJMTotal", money("99")}};
        // Replaces the header fields entirely: no base, a tax of 0 and the DJMCP01 mark.
        if (c.automatic) stored = {{"DJMCP01", "X"}, {"DJMIDet", money("0")}};
        const ReturnKey k = addReturn(cuit, c.employees, c.year, 0, {{c.base, c.tax}}, stored);
        open(k, "N", [&] {
            FormDriver::click(Form, "Btncontinua");
            EXPECT_TRUE(form().enlarged());
            // The enlarged size "Continuar" switches to; the form opened at height 226.
            EXPECT_EQ(form().subWindow()->size(), QSize(753, 560));
            EXPECT_FALSE(FormDriver::control<QPushButton>(Form, "Btncontinua")->isEnabled());
            EXPECT_EQ(text("edtQZVMinimo"), c.minimum) << c.what;
            EXPECT_EQ(box("edtQZVMinimo")->isReadOnly(), c.locked) << c.what;
            // The totals row shows the lines' tax again after the reload.
            EXPECT_EQ(text("edtQZVTideter"), QString::fromLatin1(c.tax) + ".00") << c.what;
            EXPECT_EQ(form().cuitDigit(), Digit);
        });
        // With no deductions stored, both the tax and the total become the minimum.
        EXPECT_EQ(header(k, "DJMIDet"), money(c.minimum)) << c.what;
        EXPECT_EQ(header(k, "DJMTotal"), money(c.minimum)) << c.what;
        EXPECT_EQ(header(k, "DJMExenta"), Currency()) << c.what;
        // DJMExenta is written as a zero amount, not left null.
        EXPECT_FALSE(data.headerField(k, "DJMExenta").isNull()) << c.what;
    }
}

TEST_F(ModifyReturnTest, ContinueCountsTheDaysLateOnlyWhenTheReturnBearsInterest) {
    // The interest follows the balance at "Continuar": paid late it bears interest, presented
    // only it bears none.
    data.addTranche(6, ymd(2013, 1, 1), Date(), money("3"));
    // "0" goes with "Solo Presentación" (S), "2.5" with "Presenta y Paga" (P). Each uses its own
    // CUIT ending in 2.
    for (const char* interest : {"0", "2.5"}) {
        const ReturnKey k =
            addReturn(cuitOf(interest[0] == '0' ? 20111111122 : 20111111132), 0, 2013, 0, {{"1000", "60"}},
                      {{"DJMBImp", money("1000")},
                       {"DJMIDet", money("60")},
                       {"DJMTotal", money("60")},
                       {"DJMInteres", money(interest)},
                       {"DJMPOoP", interest[0] == '0' ? "S" : "P"},
                       {"DJMFecPago", ymd(2013, 4, 30)}});
        open(k, "N", [&] {
            FormDriver::click(Form, "Btncontinua");
            // Paid 30/04/2013 against the due date of 20/04/2013: 10 days, counted only for the
            // return that bears interest.
            EXPECT_EQ(text("edtQZVDiasvenidos"), interest[0] == '0' ? "0" : "10") << interest;
        });
    }
}

TEST_F(ModifyReturnTest, ARateChangeWithTheSameTotalDeterminesAgain) {
    const ReturnKey k = addReturn(PersonCuit, 0, 2013, 0, {{"1000", "10"}},
                                  {{"DJMBImp", money("1000")}, {"DJMIDet", money("50")}});
    open(k, "N", [&] {
        // The line's tax changes behind the form while its base stays 1000, the same as the stored
        // DJMBImp. The changed tax alone still triggers a new determination: 80, above the 2013
        // floor of 50.
        data.setLineField(k, 1, "DJAImpDet", money("80"));
        form().QZMoveMnu(4);
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(text("edtQZVMinimo"), "80.00");
    });
    EXPECT_EQ(header(k, "DJMIDet"), money("80"));
}

TEST_F(ModifyReturnTest, ARectificationAlwaysTakesTheMinimumStep) {
    struct Case {
        int employees;
        const char* base;
        const char* minimum;
    };
    int n = 0;
    // No employees and base 1000 with tax 0 gives the 2013 minimum of 50. One employee and base 0
    // gives 65. In both cases the stored 77 is replaced in the new sequence.
    for (const Case& c : {Case{0, "1000", "50.00"}, Case{1, "0", "65.00"}}) {
        const Currency cuit = cuitOf(20111111112 + 10 * ++n);
        addReturn(cuit, c.employees, 2013, 0, {{c.base, "0"}},
                  {{"DJMIDet", money("77")}, {"DJMTotal", money("77")}});
        StandInPanels panels;
        // StandInPanels answers the sequence dialog, and the copy of sequence 0 becomes sequence
        // 1.
        open({cuit, 2013, 3, 0}, "S", [] { FormDriver::click(Form, "Btncontinua"); });
        const ReturnKey created{cuit, 2013, 3, 1};
        EXPECT_EQ(header(created, "DJMIDet"), money(c.minimum)) << c.base;
        EXPECT_EQ(header(created, "DJMTotal"), money(c.minimum)) << c.base;
    }
}

TEST_F(ModifyReturnTest, ATypedMinimumIsStoredWithTheBalanceAndNoMark) {
    const ReturnKey k = addReturn(PersonCuit, 0, 2013, 0, {{"1000", "10"}},
                                  {{"DJMReten", money("5")}, {"DJMPercep", money("3")}});
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        // The lines' tax of 10 is below the 2013 floor, so 50 is shown.
        EXPECT_EQ(text("edtQZVMinimo"), "50.00");
        // Leaving the box as shown writes nothing.
        FormDriver::focus(Form, "edtQZVMinimo");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("50"));
        // Replaces the shown text with 75.00. Tab then leaves the box, which is what writes the
        // typed value.
        returnform::retype(Form, "edtQZVMinimo", "75.00");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("75"));
        // 67 = 75 − 5 retentions − 3 perceptions.
        EXPECT_EQ(header(k, "DJMTotal"), money("67"));
        EXPECT_EQ(text("edtQZA43"), "67.00");
    });
    // DJMModifica stays blank although the tax was typed over.
    EXPECT_EQ(data.headerField(k, "DJMModifica").toText().trimmed(), "");
}

// ---------------------------------------------------------------- option, date and interest

void queueOk(int count) {
    for (int i = 0; i < count; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
}
QString typedDate(const Date& d) {
    return returnform::typedDate(d);
}
void payOn(const QString& typed) {
    returnform::payOn(Form, typed);
}

// Both the band and the box must be visible; either one alone counts as hidden.
bool daysLateShown() {
    return FormDriver::control<QWidget>(Form, "Recdiasatrasados")->isVisible() &&
           box("edtQZVDiasvenidos")->isVisible();
}

// A period of 2030 whose due date is `due` (Null: no due date), with one line of tax `tax`
// and a header consistent with it less `reten`; the return worked on in `mode`.
class ModifyPaymentTest : public ModifyReturnTest {
protected:
    void SetUp() override {
        ModifyReturnTest::SetUp();
        // One rate tranche of 3 spanning 2020 to 2040, so every 2030 payment date falls inside it.
        data.addTranche(1, ymd(2020, 1, 1), ymd(2040, 12, 31), money("3"));
    }
    ReturnKey returnOf(const Value& due, const char* tax, const char* reten, const Fields& extra = {}) {
        // A null due argument still adds the due date row, with no date in it.
        data.addDueDate(3, Digit, 2030, 3, due);
        // DJMTotal is tax less retentions. In the nothing-to-pay test that is 500 − 600 = −100.
        Fields header{{"DJMBImp", money("1000")},
                      {"DJMIDet", money(tax)},
                      {"DJMReten", money(reten)},
                      {"DJMTotal", money(tax) - money(reten)},
                      {"DJMPOoP", "S"}};
        header += extra;
        return addReturn(PersonCuit, 0, 2030, 0, {{"1000", tax}}, header);
    }
    // The key worked on: the return itself, or the rectification the form created.
    static ReturnKey workedOn(const ReturnKey& k, bool rectify) {
        // Sequence 1 because returnOf makes only sequence 0, so the form's rectification is the
        // next sequence.
        return {k.cuit, k.year, k.month, Integer(rectify ? 1 : 0)};
    }
    QString option(const ReturnKey& k) const { return data.headerField(k, "DJMPOoP").toText().trimmed(); }
    // Answers the sequence dialog and every caption panel for each test of this fixture.
    StandInPanels panels;
};

TEST_F(ModifyPaymentTest, TheOptionsStoreAtOnceInBothModes) {
    const Date due = Date::today() - 10;
    const ReturnKey k = returnOf(due, "500", "0");
    // Same steps in both modes. In rectify mode every stored value is read from sequence 1, which
    // the form created.
    for (const char* mode : {"N", "S"}) {
        const ReturnKey w = workedOn(k, mode[0] == 'S');
        open(k, mode, [&] {
            FormDriver::click(Form, "Btncontinua");
            // The due date is typed first. Ticking "Presenta y Paga" then moves the payment date
            // to today, 10 days late, as the next checks show.
            payOn(typedDate(due));
            FormDriver::click(Form, "radQZVDeposita1");
            EXPECT_EQ(option(w), "P") << mode;
            EXPECT_EQ(text("edtQZVDjmfecpago"), today()) << mode;
            EXPECT_EQ(data.headerField(w, "DJMFecPago").toDate(), Date::today()) << mode;
            EXPECT_EQ(header(w, "DJMInteres"), money("5")) << mode;  // 10 days at 3 % per 30 days
            EXPECT_EQ(header(w, "DJMDepTotal"), money("505")) << mode;
            EXPECT_EQ(text("edtQZVDiasvenidos"), "10") << mode;
            EXPECT_TRUE(daysLateShown()) << mode;
            EXPECT_TRUE(box("edtQZVDjmfecpago")->hasFocus()) << mode;
            // A date on the due date is in time.
            payOn(typedDate(due));
            EXPECT_EQ(text("edtQZVDiasvenidos"), "0") << mode;
            EXPECT_EQ(header(w, "DJMInteres"), Currency()) << mode;
            EXPECT_EQ(header(w, "DJMDepTotal"), money("500")) << mode;
            payOn(today());
            // Back to today: 10 days late again, so the interest returns to 5.
            EXPECT_EQ(header(w, "DJMInteres"), money("5")) << mode;
            // "Solo Presentación": no interest, the deposit is the saldo, the band hidden.
            FormDriver::click(Form, "radQZVDeposita0");
            // Switching to "S" stores the option at once, as "P" was.
            EXPECT_EQ(option(w), "S") << mode;
            EXPECT_EQ(header(w, "DJMInteres"), Currency()) << mode;
            EXPECT_EQ(header(w, "DJMDepTotal"), money("500")) << mode;
            EXPECT_EQ(data.headerField(w, "DJMFecPago").toDate(), Date::today()) << mode;
            EXPECT_FALSE(daysLateShown()) << mode;
            // A date that cannot exist: the previous one stays in force.
            returnform::expectDateRefused(Form, "31/02/2030", "Frm02");
            EXPECT_EQ(data.headerField(w, "DJMFecPago").toDate(), Date::today()) << mode;
            returnform::retype(Form, "edtQZVDjmfecpago", today());
        });
    }
}

TEST_F(ModifyPaymentTest, NothingToPayStoresNoOptionAndNoInterest) {
    const Date due = Date::today() - 10;
    // Retentions of 600 exceed the tax of 500, so the balance is −100. A stale interest of 7 and a
    // payment on the due date are stored with it.
    const ReturnKey k = returnOf(due, "500", "600", {{"DJMInteres", money("7")}, {"DJMFecPago", due}});
    for (const char* mode : {"N", "S"}) {
        const bool rectify = mode[0] == 'S';
        const ReturnKey w = workedOn(k, rectify);
        open(k, mode, [&] {
            FormDriver::click(Form, "Btncontinua");
            // The saldo in the taxpayer's favour as the deductions would leave it.
            data.setHeaderField(w, "DJMTotal", money("-100"));
            data.setHeaderField(w, "DJMInteres", money("7"));
            form().QZMoveMnu(4);
            const Date dateBefore = data.headerField(w, "DJMFecPago").toDate();
            const QString optionBefore = option(w);
            // With a balance in the taxpayer's favour, this click stores neither the option nor a
            // new date.
            FormDriver::click(Form, "radQZVDeposita1");
            EXPECT_EQ(option(w), optionBefore) << mode;
            EXPECT_EQ(data.headerField(w, "DJMFecPago").toDate(), dateBefore) << mode;
            EXPECT_FALSE(daysLateShown()) << mode;
            // A late date typed is stored; a rectification stores its option and no interest.
            if (rectify) FormDriver::click(Form, "radQZVDeposita1");
            payOn(today());
            EXPECT_EQ(data.headerField(w, "DJMFecPago").toDate(), Date::today()) << mode;
            EXPECT_EQ(option(w), rectify ? "P" : optionBefore) << mode;
            if (rectify) {
                EXPECT_EQ(header(w, "DJMInteres"), Currency());
                // The deposit equals the negative balance, with no interest added.
                EXPECT_EQ(header(w, "DJMDepTotal"), money("-100"));
            }
        });
    }
}

TEST_F(ModifyPaymentTest, WithoutADueDateNoDaysLateAndNoInterest) {
    // A null due date, with a stale interest of 7 stored.
    const ReturnKey k = returnOf(Value(), "500", "0", {{"DJMInteres", money("7")}});
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        FormDriver::click(Form, "radQZVDeposita1");
        EXPECT_EQ(text("edtQZVDiasvenidos"), "0");
        EXPECT_EQ(header(k, "DJMInteres"), Currency());
        // Even a date years after the period counts no days without a due date.
        payOn("01/01/2039");
        EXPECT_EQ(text("edtQZVDiasvenidos"), "0");
        EXPECT_EQ(header(k, "DJMInteres"), Currency());
        EXPECT_EQ(header(k, "DJMDepTotal"), money("500"));
    });
}

// ---------------------------------------------------------------- save and cancel

TEST_F(ModifyPaymentTest, TheSaveChecksTheSaldoTheDateAndTheFiscalCreditInBothModes) {
    const QString Difference = returnform::BalanceDifference, Credit = returnform::CreditInFavour;
    const QString WrongDate = QString::fromUtf8("Por favor verifique Fecha de Presentación/Pago");
    // The retentions, previous balance and its mark and the saldo stored over the continue step's.
    struct Case {
        const char *what, *reten, *sAnt;
        int compe;
        const char* total;
        QString date;
        bool creditUse;                         // a use of fiscal credit in the month
        QString modifyMessage, rectifyMessage;  // empty: saved
    };
    const QString yesterday = typedDate(Date::today() - 1);
    // Reten 300 and total 700 match 1000 − 300. 650 does not, so the difference is refused. With
    // the compensation mark, 700 passes despite a previous balance of 50. A blank date saves.
    // Yesterday is refused only in modify mode. 1000 − 1100 = −100 is refused only when a credit
    // use exists.
    const Case cases[] = {
        {"700", "300", "0", 0, "700", today(), false, "", ""},
        {"650", "300", "0", 0, "650", today(), false, Difference, Difference},
        {"compensated", "300", "50", 1, "700", today(), false, "", ""},
        {"blank date", "300", "0", 0, "700", "", false, "", ""},
        {"yesterday", "300", "0", 0, "700", yesterday, false, WrongDate, ""},
        {"-100 with a use", "1100", "0", 0, "-100", today(), true, Credit, Credit},
        {"-100 without", "1100", "0", 0, "-100", today(), false, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const char* mode : {"N", "S"}) {
            // A fresh CUIT for every case and mode, each ending in 2.
            const Currency cuit = cuitOf(20111111112 + 10 * ++n);
            const ReturnKey k{cuit, 2013, 3, 0};
            const ReturnKey w = workedOn(k, mode[0] == 'S');
            addReturn(cuit, 0, 2013, 0, {{"1000", "1000"}},
                      {{"DJMBImp", money("1000")}, {"DJMIDet", money("1000")}, {"DJMTotal", money("1000")}});
            if (c.creditUse) data.addCreditUse(cuit, 2012, 3, money("5"));
            const QString expected = mode[0] == 'S' ? c.rectifyMessage : c.modifyMessage;
            open(k, mode, [&] {
                FormDriver::click(Form, "Btncontinua");
                // The lines' tax of 1000 exceeds the 2013 floor, so it is the tax; the assertion
                // stops the case if that ever changes.
                ASSERT_EQ(text("edtQZVMinimo"), "1000.00") << c.what << mode;
                payOn(c.date);
                // Writes the case's retentions, previous balance, mark and total over what
                // "Continuar" stored, just before "Grabar".
                returnform::storeBalance(data, w, c.reten, c.sAnt, c.compe, c.total);
                // One OK for the refusal message.
                if (!expected.isEmpty()) queueOk(1);
                FormDriver::click(Form, "Btn_refresh1");
                if (expected.isEmpty()) {
                    EXPECT_EQ(FormDriver::form(Form), nullptr) << c.what << mode;
                    // A saved case stores a deposit equal to the case's total.
                    EXPECT_EQ(header(w, "DJMDepTotal"), money(c.total)) << c.what << mode;
                } else {
                    EXPECT_EQ(FormDriver::takeMessages(), QStringList{expected}) << c.what << mode;
                    EXPECT_NE(FormDriver::form(Form), nullptr) << c.what << mode;
                    // A refused save leaves DJMDepTotal empty.
                    EXPECT_EQ(header(w, "DJMDepTotal"), Currency()) << c.what << mode;
                }
            });
        }
    }
}

TEST_F(ModifyPaymentTest, TheSaveComputesTheInterestAgainBeforeTheDeposit) {
    const ReturnKey k = returnOf(Date::today() - 10, "500", "0");
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        FormDriver::click(Form, "radQZVDeposita1");
        // Stale interest and deposit stored behind the form. "Grabar" recomputes them instead of
        // keeping them.
        data.setHeaderField(k, "DJMInteres", money("1"));
        data.setHeaderField(k, "DJMDepTotal", Currency());
        FormDriver::click(Form, "Btn_refresh1");
        EXPECT_EQ(FormDriver::form(Form), nullptr);
    });
    // 10 days late on 500 at 3 per 30 days gives 5, so the deposit is 505.
    EXPECT_EQ(header(k, "DJMInteres"), money("5"));
    EXPECT_EQ(header(k, "DJMDepTotal"), money("505"));
}

// "Grabar" with each of its writes refused in turn: nothing of the save is stored, the refusal
// is shown and the form stays open as the user left it; once no write is refused it saves.
TEST_F(ModifyPaymentTest, ASaveWithAnyWriteRefusedStoresNothingAndStaysOpen) {
    const ReturnKey k = returnOf(Date::today() - 10, "500", "0");
    int refusals = 0;
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        FormDriver::click(Form, "radQZVDeposita1");
        ASSERT_EQ(option(k), "P");
        // Another copy cleared the interest: the save must store it again, or nothing.
        data.setHeaderField(k, "DJMInteres", Currency());
        data.setHeaderField(k, "DJMDepTotal", Currency());
        FormDriver::focus(Form, "ctrS18gs");  // the option's own step has run
        // Each save write is refused in turn, and the callback, given the refusal number, checks
        // that the form stays enabled with "Presenta y Paga" still ticked. The helper returns how
        // many refusals it made.
        refusals = returnform::refuseEachSaveWrite(Form, data, [&](int n) {
            EXPECT_TRUE(form().isEnabled()) << n;
            EXPECT_TRUE(FormDriver::control<QRadioButton>(Form, "radQZVDeposita1")->isChecked()) << n;
        });
    });
    EXPECT_GE(refusals, 3);  // the option, the interest and the amount to deposit
    // After the refusals, a save with no write refused stores interest 5 and deposit 505.
    EXPECT_EQ(header(k, "DJMInteres"), money("5"));
    EXPECT_EQ(header(k, "DJMDepTotal"), money("505"));
}

// Another copy deleted the taxpayer (its returns with it) while the form was open: the save
// says so, stores nothing and leaves the form open.
TEST_F(ModifyPaymentTest, ASaveOfAReturnDeletedByAnotherCopySaysSoAndStaysOpen) {
    const ReturnKey k = returnOf(Date::today() - 10, "500", "0");
    open(k, "N", [&] {
        FormDriver::click(Form, "Btncontinua");
        // A second connection to the same data folder stands for another copy of the program.
        auto other = data.folder().secondConnection();
        for (const char* table : {"IBMAE", "IBDJMAE", "IBDJACT"})
            other->Execute(QStringLiteral("DELETE FROM %1 WHERE IbCuit = ?").arg(table), {k.cuit});
        // The OK for the "No se encontro el registro" message the save raises.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Form, "Btn_refresh1");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
        EXPECT_NE(FormDriver::form(Form), nullptr);
        qzui::MsgBoxSeam::clear();
    });
    // The save wrote no return back: neither the header nor the taxpayer reappears.
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 0);
    EXPECT_EQ(data.rowCount("IBMAE"), 0);
}

// After "Continuar" and after a panel, the saldo, interest and amount to deposit shown are
// those the calculation module gives for the balance and that "Grabar" stores, in both modes.
TEST_F(ModifyPaymentTest, TheFormShowsTheBalanceInterestAndTotalTheSaveStores) {
    const Date due = Date::today() - 30;
    // A balance of 200 paid late, with an interest and deposit left from an earlier balance.
    const ReturnKey k = returnOf(due, "500", "300",
                                 {{"DJMPOoP", "P"},
                                  {"DJMFecPago", Date::today()},
                                  {"DJMInteres", money("1")},
                                  {"DJMDepTotal", money("201")}});
    // The panel's total, which stands in place of the stored retentions.
    panels.deductionsTotal = money("100");
    // Removes thousands separators so the shown text parses as an amount.
    const auto shown = [](const char* name) { return money(qPrintable(text(name).remove(','))); };
    for (const char* mode : {"N", "S"}) {
        const ReturnKey w = workedOn(k, mode[0] == 'S');
        const auto expectShownAsComputed = [&](const char* when) {
            const Currency balance = header(w, "DJMTotal");
            // The expected interest comes from the calculation module, with this fixture's
            // tranche, today as the payment date and the period's due date.
            const Currency interest =
                returncalc::lateInterest({{1, ymd(2020, 1, 1), ymd(2040, 12, 31), money("3")}}, Date::today(),
                                         due, balance)
                    .value_or(Currency());
            EXPECT_GT(interest, Currency()) << when << mode;
            EXPECT_EQ(shown("edtQZA43"), balance) << when << mode;
            EXPECT_EQ(shown("edtQZA44"), interest) << when << mode;
            EXPECT_EQ(shown("edtQZA45"), returncalc::depositWithInterest(balance, interest)) << when << mode;
        };
        open(k, mode, [&] {
            FormDriver::click(Form, "Btncontinua");
            FormDriver::click(Form, "radQZVDeposita1");
            expectShownAsComputed("after Continuar, ");
            FormDriver::click(Form, "edtQZVTxtretencion");
            // 400 = 500 − 100: the panel's 100 replaced the stored retentions of 300 rather than
            // adding to them.
            ASSERT_EQ(header(w, "DJMTotal"), money("400")) << mode;
            expectShownAsComputed("after the panel, ");
            // Read before "Grabar", so the comparison is against what the user saw, not what the
            // save may recompute.
            const QList<Currency> beforeSave{shown("edtQZA43"), shown("edtQZA44"), shown("edtQZA45")};
            FormDriver::click(Form, "Btn_refresh1");
            ASSERT_EQ(FormDriver::form(Form), nullptr) << mode;
            EXPECT_EQ(beforeSave, QList<Currency>({header(w, "DJMTotal"), header(w, "DJMInteres"),
                                                   header(w, "DJMDepTotal")}))
                << mode;
        });
        EXPECT_EQ(FormDriver::takeMessages(), QStringList()) << mode;
    }
}

TEST_F(ModifyPaymentTest, ADoubleClickBeforeContinueSavesNothing) {
    const ReturnKey k = returnOf(Date::today() - 10, "500", "0");
    const QStringList before = data.returnRows();
    open(k, "N", [&] {
        // The centre of row 0, column 1, in viewport coordinates.
        const QPoint cell = grid().visualRect(grid().model()->index(0, 1)).center();
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        form().QZMoveMnu(7);
        EXPECT_NE(FormDriver::form(Form), nullptr);
    });
    // With no "Continuar", neither the double-click nor the menu call changes the file.
    EXPECT_EQ(data.returnRows(), before);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

TEST_F(ModifyPaymentTest, TheUpperCancelUndoesTheFormsWorkAndTheLowerKeepsIt) {
    const ReturnKey k =
        addReturn(PersonCuit, 0, 2013, 0, {{"1000", "10"}, {"500", "5"}}, {{"DJMBImp", money("1500")}});
    // A retention of sequence 0, which must survive every cancel below.
    data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}, {"DJRETImp", money("1.25")}});
    // Modify mode without "Modificar": nothing written back.
    const QStringList before = data.returnRows();
    // Btn_cancelx is the upper cancel. Without "Modificar" it has nothing to undo.
    open(k, "N", [] { FormDriver::click(Form, "Btn_cancelx"); });
    EXPECT_EQ(data.returnRows(), before);
    // With one: the bases it saved come back.
    open(k, "N", [&] {
        queueOk(1);  // the line form tells the activity's minimum
        modifyBase("3000");
        // Discards the line form's message so the final check sees none.
        FormDriver::takeMessages();
        // The changed base reaches the file as soon as the line form confirms, before any save.
        EXPECT_EQ(data.lineField(k, 1, "DJAImp").toCurrency(), money("3000"));
        FormDriver::click(Form, "Btn_cancelx");
    });
    // The upper cancel writes back the saved base of 1000 together with its original tax of 10.
    EXPECT_EQ(data.lineField(k, 1, "DJAImp").toCurrency(), money("1000"));
    EXPECT_EQ(data.lineField(k, 1, "DJAImpDet").toCurrency(), money("10"));
    // Rectify mode: the new sequence goes with its deductions.
    const ReturnKey created{PersonCuit, 2013, 3, 1};
    open(k, "S", [&] {
        // In rectify mode the new sequence exists as soon as the form is up.
        ASSERT_EQ(data.rowsOfReturn("IBDJMAE", created), 1);
        data.addReturnRow("IBDJRETEN", created, {{"DJRETNro", 1}, {"DJRETImp", money("1.25")}});
        FormDriver::click(Form, "Btn_cancelx");
    });
    for (const char* table : {"IBDJMAE", "IBDJACT", "IBDJRETEN"}) {
        EXPECT_EQ(data.rowsOfReturn(table, created), 0) << table;
        // The rectified return keeps one header, two lines and one retention.
        EXPECT_EQ(data.rowsOfReturn(table, k), 1 + (QString(table) == "IBDJACT")) << table;
    }
    // The lower cancel after "Continuar" keeps the rectification with its stored totals.
    open(k, "S", [&] {
        FormDriver::click(Form, "Btncontinua");
        // Btn_cancel is the lower cancel. It closes the form and keeps what "Continuar" stored.
        FormDriver::click(Form, "Btn_cancel");
        EXPECT_EQ(FormDriver::form(Form), nullptr);
    });
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", created), 1);
    // 50 is the 2013 floor for no employees, above the lines' 15. "Continuar" stored it, and the
    // lower cancel kept it.
    EXPECT_EQ(header(created, "DJMIDet"), money("50"));
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

// ---------------------------------------------------------------- end to end

// A paid return rectified as a user does it: the real "Nueva Secuencia" dialog takes over the
// retentions, one base is raised, "Continuar", "Presenta y Paga", "Grabar". The new sequence
// holds what the calculation module gives for it; the return it rectifies is left as it was.
TEST_F(ModifyReturnTest, ARectificationWorkedAndSavedHoldsWhatTheModuleComputes) {
    using namespace returncalc;
    const Date due = ymd(2013, 4, 20);  // addReturn's due date of March
    const Currency rate = money("1.5");
    // An open-ended tranche from 2013 at 1.5, so the late payment below bears interest.
    data.addTranche(6, ymd(2013, 1, 1), Date(), rate);
    const ReturnKey k = addReturn(PersonCuit, 0, 2013, 0, {{"10000", "100"}, {"500", "5"}},
                                  {{"DJMBImp", money("10500")},
                                   {"DJMIDet", money("105")},
                                   {"DJMReten", money("20")},
                                   {"DJMTotal", money("85")},
                                   {"DJMPOoP", "P"},
                                   {"DJMFecPago", due},
                                   {"DJMInteres", Currency()},
                                   {"DJMDepTotal", money("85")}});
    data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}, {"DJRETImp", money("20")}});
    // All rows of the given sequence in the header, line and retention tables, each flattened to
    // text. The ORDER BY keeps the comparison independent of storage order.
    const auto rowsOf = [this](int sequence) {
        QStringList rows;
        for (const char* table : {"IBDJMAE", "IBDJACT", "IBDJRETEN"}) {
            const QString sql = QStringLiteral("SELECT * FROM %1 WHERE DJMSec = ? ORDER BY 1, 2, 3, 4, 5, 6");
            for (auto q = data.db().Select(sql.arg(table), {sequence}); !q->isEOF(); q->MoveNext()) {
                QStringList fields;
                for (int i = 0; i < q->fieldCount(); ++i) fields << q->Field(i).debugText();
                rows << fields.join('|');
            }
        }
        return rows;
    };
    const QStringList previous = rowsOf(0);
    // Sequence 0: one header, two lines and one retention.
    ASSERT_EQ(previous.size(), 4);

    driver.whenShown("WNUESEC", [] {
        FormDriver::click("WNUESEC", "chkQZVXopc1");  // take over from the rectified sequence...
        FormDriver::click("WNUESEC", "chkQZVXopc2");  // ...its retentions
        FormDriver::click("WNUESEC", "Btn_grabar");
    });
    const ReturnKey r{PersonCuit, 2013, 3, 1};
    open(k, "S", [&] {
        ASSERT_EQ(text("edtQZVDjmsec"), "1");
        // Row 0 is activity 1; its base is raised from 10000 to 12000.
        grid().setRow(0);
        modifyBase("12000");
        // 12500 = 12000 + 500 and 125 = 120 + 5 at rate 1.
        EXPECT_EQ(totals(), "0.00|12500.00|125.00");
        FormDriver::click(Form, "Btncontinua");
        FormDriver::click(Form, "radQZVDeposita1");
        EXPECT_TRUE(daysLateShown());
        FormDriver::click(Form, "Btn_refresh1");
        EXPECT_EQ(FormDriver::form(Form), nullptr);
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());

    // The expected values are rebuilt with the calculation module rather than written out, so the
    // form and the module must agree.
    const Currency linesTax = lineTax(money("12000"), money("1")) + lineTax(money("500"), money("1"));
    const ModifiedReturnMinimum minimum =
        modifiedReturnMinimum(minimumByEmployees(0, 2013).value_or(Currency()), Currency(), linesTax, 2013);
    // The tax stored is the lines' tax only when it exceeds the minimum; otherwise it is the
    // minimum.
    const Currency determined = minimum.linesTaxExceeds ? linesTax : minimum.minimum;
    Deductions deductions{};
    deductions.reten = money("20");
    // Only the 20 of retentions is deducted, with compensation mark 0.
    const Currency balance = balanceHonouringCompensation(determined, deductions, 0);
    const Currency interest =
        returncalc::lateInterest({{6, ymd(2013, 1, 1), Date(), rate}}, Date::today(), due, balance)
            .value_or(Currency());
    // Paid today against 20/04/2013, the interest must be positive, or the interest checks below
    // would prove nothing.
    ASSERT_GT(interest, Currency());

    EXPECT_EQ(data.lineField(r, 1, "DJAImp").toCurrency(), money("12000"));
    EXPECT_EQ(data.lineField(r, 1, "DJAImpDet").toCurrency(), lineTax(money("12000"), money("1")));
    EXPECT_EQ(data.lineField(r, 2, "DJAImp").toCurrency(), money("500"));
    // The dialog's second option took the retention over into the new sequence.
    EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", r), 1);
    EXPECT_EQ(header(r, "DJMBImp"), money("12500"));
    EXPECT_EQ(header(r, "DJMIDet"), determined);
    EXPECT_EQ(header(r, "DJMReten"), money("20"));
    EXPECT_EQ(header(r, "DJMTotal"), balance);
    EXPECT_EQ(data.headerField(r, "DJMPOoP").toText().trimmed(), "P");
    EXPECT_EQ(data.headerField(r, "DJMFecPago").toDate(), Date::today());
    EXPECT_EQ(header(r, "DJMInteres"), interest);
    EXPECT_EQ(header(r, "DJMDepTotal"), depositWithInterest(balance, interest));

    // Every row of sequence 0 is unchanged, field for field.
    EXPECT_EQ(rowsOf(0), previous);
    // Exactly two headers remain in the file, so no other sequence was created.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 2);
}

}  // namespace
