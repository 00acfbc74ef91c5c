// The new return form through its real widgets on a real data file: the opening state, the
// period entry and its refusals, the lines with their totals and row style, "Modificar", the
// deduction boxes with a stand-in panel, the continue step with its question and minimum, and
// the minimum typed by the user; the option, payment date and interest; the save with its
// checks and the two cancels.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "monthly_return/procedures/PPRC14_MOD.h"
#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/forms/WFRM022.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/ReturnFormBoxes.h"

using namespace qztest;
using qzdb::Value;

namespace {

// FormDriver and the returnform helpers find the form and its widgets under this name, and open()
// waits for a form of this name to be shown, so it must name the form QZObjDsp opens.
const QString NewReturnForm = QStringLiteral("WFRM022");
// The line form that "Modificar" opens. Its steps are registered with driver.whenShown before the
// click, so they are in place when the form appears.
const QString LineForm = QStringLiteral("TIBDJACT");
using qztest::PersonCuit;
const QString Name = QStringLiteral("Perez Juan");
// Must agree with PersonCuit. create() looks up and adds FECVENCI rows under this digit, and
// cuitDigit() is compared with it after a typed minimum.
constexpr int Digit = 2;  // PersonCuit's last digit
// Shown for "Modificar" or "Continuar" while no period has been accepted, and compared whole
// against the captured messages.
const QString CheckPeriod = QStringLiteral("Chequee periodo ingresado por favor.!");
// The question "Continuar" asks when the lines hold no base. A Yes answer goes on to the minimum
// step; a No answer drops the return.
const QString NoBase = QString::fromUtf8("No ha realizado ninguna declaración de Base Imponible. Confirma ?");

// The live form instance, used for what its widgets do not expose: grid(), QZMoveMnu, QZDspMnu,
// enlarged(), subWindow() and cuitDigit().
WFRM022& form() {
    return QzForm::instance<WFRM022>();
}
QLineEdit* box(const char* name) {
    return returnform::box(NewReturnForm, name);
}
QString boxText(const char* name) {
    return returnform::text(NewReturnForm, name);
}
QPushButton* button(const char* name) {
    return FormDriver::control<QPushButton>(NewReturnForm, QString::fromLatin1(name));
}
// Dereferenced without a check, so it is only valid while the form is open, that is, inside
// open()'s steps.
qzgrid::DataGrid& newReturnGrid() {
    return *form().grid();
}

// Replaces the box's whole text as a user would. The box's own leave check runs only on a later
// Tab.
void retypeBox(const char* name, const QString& typed) {
    returnform::retype(NewReturnForm, name, typed);
}

// The period typed as the user does: the year, then the month, left with Tab.
void enterPeriod(int year, int month) {
    // The year is typed first so that the month's leave check sees the final year. Only the Tab on
    // the month box runs the period check; in the upper-cancel test the boxes are retyped without
    // leaving and nothing is checked.
    retypeBox("edtQZVDjmano", QString::number(year));
    retypeBox("edtQZVDjmmes", QString::number(month));
    FormDriver::key(NewReturnForm, "edtQZVDjmmes", Qt::Key_Tab);
}

// Each message box takes one queued answer. Tests queue exactly as many OKs as the notices they
// expect, and the notices are read back afterwards with takeMessages.
void queueOk(int count) {
    for (int i = 0; i < count; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
}

class NewReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        data.addTaxpayer(PersonCuit, {{"IbEmp", 1}});  // minimum 30 up to 2012, 65 from 2013
        // A rate of 1 in both rate fields makes a line's tax a hundredth of its base. For example,
        // base 3000 gives tax 30 in the Modificar test, and bases 3000 and 4500 give 75 in the
        // last worked test.
        data.addNomenclature(620, {{"ActAlic", money("1")}, {"ActAlic12", money("1")}});
        // Code 750000 must exist for a return after 2012 to be created. The refusal test deletes
        // it, and the 2013 period is then refused.
        data.addNomenclature(750000);
    }
    // Discards every form a failing test left open, so the next test starts with none.
    void TearDown() override { QzForm::discardAll(); }

    // Opens the form for PersonCuit as the lists do, runs `steps` and closes it with Esc when they
    // left it open. The parameters come back as they went.
    void open(const std::function<void()>& steps, const Currency& taxpayer = PersonCuit) {
        // The steps run from the shown-form hook while QZObjDsp is still inside its call. Once it
        // returns, the form must be gone, as checked below.
        driver.whenShown(NewReturnForm, [&] {
            steps();
            // Many steps close the form themselves: a save, a cancel, a refused period or a "No"
            // answer. Esc is pressed only when the form is still there, and it keeps what was
            // stored.
            if (FormDriver::form(NewReturnForm)) FormDriver::key(NewReturnForm, "ctrS16gs", Qt::Key_Escape);
        });
        // QZObjDsp takes these by reference. Copies are passed and compared afterwards to show the
        // form hands its parameters back unchanged, with the period and sequence going in as 0 and
        // coming back as 0.
        Currency cuit = taxpayer;
        QString name = Name, nueva = "S";
        Integer year = 0, month = 0, sequence = 0;
        WFRM022::QZObjDsp(cuit, name, year, month, sequence, nueva);
        // A fired watchdog fails the test even when every step passed.
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr);
        EXPECT_EQ(cuit, taxpayer);
        EXPECT_EQ(name, Name);
        EXPECT_EQ(year + month + sequence, 0);
        EXPECT_EQ(nueva, "S");
    }

    // The return of a period created through the form (its due date known).
    ReturnKey create(int year, int month) {
        // Counts due-date rows of category 3 for this digit and period, so a date a test added
        // itself (such as 10/06/2013) is kept. Only a missing period gets the 20th of its own
        // month; create(2012, 3) stores 20/03/2012, the date the period test reads back.
        auto known = data.db().Select(
            "SELECT COUNT(*) FROM FECVENCI WHERE FecCat = 3 AND FecDig = ? AND "
            "FecPAno = ? AND FecPMes = ?",
            {Digit, year, month});
        if (known->Field(0).toInt64() == 0) data.addDueDate(3, Digit, year, month, ymd(year, month, 20));
        enterPeriod(year, month);
        // Sequence 0 is the one a new return gets: the sequence box shows 0 and is read-only from
        // the start.
        return {PersonCuit, Integer(year), Integer(month), 0};
    }

    // A line's base and tax as the line form would have stored them, then F5.
    void setLine(const ReturnKey& k, int activity, const char* base, const char* tax) {
        // Writes straight to the line's row, without the line form and its checks. The form sees
        // the new amounts only after the reload below.
        data.setLineField(k, activity, "DJAImp", money(base));
        data.setLineField(k, activity, "DJAImpDet", money(tax));
        // Menu action 4 reloads the grid and totals from the data file; without it, totals() would
        // still show the earlier amounts.
        form().QZMoveMnu(4);
    }

    // Reads the stored header rather than the boxes, so tests can tell a stored amount from a
    // shown one.
    Currency header(const ReturnKey& k, const char* field) const {
        return returnform::headerAmount(data, k, field);
    }
    // Compared as one "|"-joined string such as "300.00|1500.00|18.00".
    QString totals() const { return returnform::totals(NewReturnForm); }

    // A return of `year`/`month` with one line of tax `tax` (base 100 times it), continued.
    ReturnKey continued(int year, int month, const char* tax) {
        // The line gets base "1" and the given tax, then "Continuar" runs the minimum step. With
        // tax 1000 in 2013 the tax is above the minimum, so DJMTotal becomes 1000, which the
        // interest test asserts first.
        const ReturnKey k = create(year, month);
        setLine(k, 1, "1", tax);
        FormDriver::click(NewReturnForm, "Btncontinua");
        return k;
    }

    // The payment date typed and left.
    void payOn(const QString& typed) {
        // Clearing afterwards makes sure an empty string leaves the box blank. The Tab then fires
        // the date check and the interest step.
        retypeBox("edtQZVDjmfecpago", typed);
        if (typed.isEmpty()) box("edtQZVDjmfecpago")->clear();
        FormDriver::key(NewReturnForm, "edtQZVDjmfecpago", Qt::Key_Tab);
    }

    // Trimmed so a padded field compares equal to "P" or "S"; a null field gives an empty string.
    QString option(const ReturnKey& k) const { return data.headerField(k, "DJMPOoP").toText().trimmed(); }

    ReturnFixture data;
    FormDriver driver;
};

// Opening and pressing Esc without a period leaves the form collapsed to 220 pixels and writes no
// header row.
TEST_F(NewReturnTest, OpensOnTheCurrentYearWithOnlyItsUpperPart) {
    data.addActivity(PersonCuit, 1, 620);
    open([] {
        EXPECT_EQ(form().windowTitle(), "Nueva DDJJ Mensual - Hecho Imponible");
        EXPECT_EQ(boxText("edtQZVIbrazon"), "PEREZ JUAN");
        EXPECT_EQ(boxText("edtQZVDjmano"), QString::number(Date::today().year()));
        EXPECT_EQ(boxText("edtQZVDjmmes"), "0");
        EXPECT_EQ(boxText("edtQZVDjmsec"), "0");
        EXPECT_TRUE(box("edtQZVDjmsec")->isReadOnly());
        EXPECT_FALSE(box("edtQZVDjmano")->isReadOnly());
        EXPECT_TRUE(FormDriver::control<QRadioButton>(NewReturnForm, "radQZVDeposita0")->isChecked());
        EXPECT_EQ(boxText("edtQZVDjmfecpago"), Date::today().toQDate().toString("dd/MM/yyyy"));
        EXPECT_EQ(form().subWindow()->height(), 220);
        // The lower part is out of reach until the continue step.
        EXPECT_FALSE(box("edtQZVMinimo")->isEnabled());
        EXPECT_FALSE(button("edtQZVTxtretencion")->isEnabled());
        EXPECT_EQ(newReturnGrid().Rows(), 0);
    });
    EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
}

// Three refused periods: month 13, year 1900 and month 0. Each gives one notice and leaves the
// month box editable so it can be typed again.
TEST_F(NewReturnTest, AWrongPeriodIsRefusedThenAValidOneCreatesTheReturnOnce) {
    data.addActivity(PersonCuit, 1, 620);
    data.addActivity(PersonCuit, 2, 620);
    open([&] {
        struct Bad {
            int year, month;
        };
        for (const Bad& b : {Bad{2012, 13}, Bad{1900, 3}, Bad{2012, 0}}) {
            queueOk(1);
            enterPeriod(b.year, b.month);
            EXPECT_EQ(FormDriver::takeMessages(), QStringList{QString::fromUtf8("Período Erróneo")})
                << b.year;
            EXPECT_FALSE(box("edtQZVDjmmes")->isReadOnly());
        }
        EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
        // Refused actions before a period is accepted.
        queueOk(2);
        FormDriver::click(NewReturnForm, "Btnmodifica");
        FormDriver::click(NewReturnForm, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), (QStringList{CheckPeriod, CheckPeriod}));

        // The first accepted period writes one header and one line row per activity (two here),
        // fills the grid and due date, and locks the three period boxes.
        const ReturnKey k = create(2012, 3);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList());
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 1);
        EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 2);
        EXPECT_EQ(newReturnGrid().Rows(), 2);
        EXPECT_EQ(boxText("edtQZVFecven"), "20/03/2012");
        for (const char* b : {"edtQZVDjmano", "edtQZVDjmmes", "edtQZVDjmsec"})
            EXPECT_TRUE(box(b)->isReadOnly()) << b;
        // Leaving the locked month box again checks nothing: the new return stays open.
        FormDriver::focus(NewReturnForm, "edtQZVDjmmes");
        FormDriver::key(NewReturnForm, "edtQZVDjmmes", Qt::Key_Tab);
        EXPECT_NE(FormDriver::form(NewReturnForm), nullptr);
    });
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);  // Esc keeps the return
}

// A header already stored for 2012/3 with sequence 0 makes the period refused with a notice. The
// form closes by itself, since open() presses Esc only while it is open, and returnRows shows
// nothing changed.
TEST_F(NewReturnTest, APeriodThatExistsOrANomenclatureNotUpdatedClosesTheFormChangingNothing) {
    data.addActivity(PersonCuit, 1, 620);
    data.addHeader({PersonCuit, 2012, 3, 0}, {{"DJMIDet", money("12")}});
    const QStringList before = data.returnRows();
    queueOk(1);
    open([] { enterPeriod(2012, 3); });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Este periodo existe, verifique por favor !!"});
    EXPECT_EQ(data.returnRows(), before);

    // Without the code 750000 a year after 2012 is refused; 2012 would not be.
    data.db().Execute("DELETE FROM ACTIVIDADES WHERE ActCod = ?", {750000});
    // Two notices are queued; only the second is asserted, and it names the refused fiscal year.
    queueOk(2);
    open([] { enterPeriod(2013, 5); });
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QString::fromUtf8("No puede crear DDJJ por el Período Fiscal 2013"));
    EXPECT_EQ(data.returnRows(), before);
}

// enterPeriod is used instead of create, so no due-date row exists for 2012/7. There is one notice
// and an empty due-date box, yet the return is created and the form stays open.
TEST_F(NewReturnTest, APeriodWithoutDueDateIsToldOnceAndTheFormGoesOn) {
    data.addActivity(PersonCuit, 1, 620);
    queueOk(1);
    open([] {
        enterPeriod(2012, 7);
        EXPECT_EQ(FormDriver::takeMessages().size(), 1);
        EXPECT_EQ(boxText("edtQZVFecven"), "");
        EXPECT_NE(FormDriver::form(NewReturnForm), nullptr);
    });
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", {PersonCuit, 2012, 7, 0}), 1);
}

// Activities 3 to 5 carry exemptions: activity 3 only for 2012, activities 4 and 5 for 2010 to
// 2014.
TEST_F(NewReturnTest, TheTotalsFollowEachLinesStatusAndExemptLinesShowRedInTheirYears) {
    data.addActivity(PersonCuit, 1, 620);
    data.addActivity(PersonCuit, 2, 620);
    data.addActivity(PersonCuit, 3, 620, exemption(2012, 1, 2012, 12));
    data.addActivity(PersonCuit, 4, 620, exemption(2010, 1, 2014, 12));
    data.addActivity(PersonCuit, 5, 620, exemption(2010, 1, 2014, 12));
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "1000", "10");
        setLine(k, 2, "500", "5");
        setLine(k, 3, "300", "3");
        EXPECT_EQ(totals(), "300.00|1500.00|18.00");
        ASSERT_EQ(newReturnGrid().Rows(), 5);
        // Rows 0 and 1 hold activities 1 and 2. Rows 2 to 4 hold the activities exempt in 2012 and
        // get style "REDWHT0"; the others get an empty style.
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(newReturnGrid().Columns(0).CellStyleSet(row), row >= 2 ? "REDWHT0" : "") << row;
    });
    open([&] {
        // In 2015 the exemption of 2010-2014 is over: a taxable line, shown in black.
        const ReturnKey k = create(2015, 3);
        // Activity 4's line now counts in the taxable base, so no exempt base remains.
        setLine(k, 4, "700", "7");
        EXPECT_EQ(totals(), "0.00|700.00|7.00");
        ASSERT_EQ(newReturnGrid().Rows(), 5);
        for (int row = 0; row < 5; ++row) EXPECT_EQ(newReturnGrid().Columns(0).CellStyleSet(row), "") << row;
    });
}

// DJMReten is stored directly before the click, so the deduction box can be shown to keep its
// value.
TEST_F(NewReturnTest, ModificarChangesTheLineAndTheTotalsButNotTheAmountBoxes) {
    data.addActivity(PersonCuit, 1, 620);
    open([&] {
        const ReturnKey k = create(2012, 3);
        data.setHeaderField(k, "DJMReten", money("5"));
        // selectAll makes the typed 3000 replace the base rather than add to it. Tab runs the
        // box's leave check before Btn_enter accepts the line.
        driver.whenShown(LineForm, [] {
            FormDriver::focus(LineForm, "edtQZA25");
            FormDriver::control<QLineEdit>(LineForm, "edtQZA25")->selectAll();
            FormDriver::type(LineForm, "edtQZA25", "3000");
            FormDriver::key(LineForm, "edtQZA25", Qt::Key_Tab);
            FormDriver::click(LineForm, "Btn_enter");
        });
        FormDriver::click(NewReturnForm, "Btnmodifica");
        EXPECT_EQ(newReturnGrid().Columns(ReturnForm::cDJAImp).CellText(0).trimmed(), "3000.00");
        // Base 3000 at rate 1 gives tax 30, with no exempt base.
        EXPECT_EQ(totals(), "0.00|3000.00|30.00");
        // The header's base stays zero, because "Modificar" updates the line row and not the
        // header amounts.
        EXPECT_EQ(header(k, "DJMBImp"), Currency());
        EXPECT_EQ(boxText("edtQZA36"), "5.00");  // read at the reload, never recomputed here
    });
}

// deductionsTotal is the total each panel call reports back to the form.
TEST_F(NewReturnTest, APanelsTotalReachesTheBoxesAfterTheMinimumStepAndTheBoxTurnsWhite) {
    data.addActivity(PersonCuit, 1, 620);
    StandInPanels panels;
    panels.deductionsTotal = money("25.25");
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "4000", "40");
        // The panel feeds the boxes only after the minimum step. Focus is moved to another control
        // first, so the move to the payment date can be seen.
        FormDriver::click(NewReturnForm, "Btncontinua");
        FormDriver::focus(NewReturnForm, "ctrS16gs");
        FormDriver::click(NewReturnForm, "edtQZVTxtretencion");
        ASSERT_EQ(panels.calls.size(), 1);
        // Exactly one panel call, recorded with its name and a leading argument of 1.
        EXPECT_TRUE(panels.calls[0].startsWith("WNUEVARPB 1|")) << panels.calls[0].toStdString();
        EXPECT_EQ(boxText("edtQZA36"), "25.25");
        EXPECT_EQ(header(k, "DJMIDet"), money("40"));
        // Traced: tax 40 less deductions of 25.25 leaves a saldo of 14.75, stored and shown.
        EXPECT_EQ(header(k, "DJMTotal"), money("14.75"));
        EXPECT_EQ(boxText("edtQZA43"), "14.75");
        EXPECT_TRUE(button("edtQZVTxtretencion")->styleSheet().contains("#FFFFFF"));
        EXPECT_TRUE(box("edtQZVDjmfecpago")->hasFocus());
        // "Recauda. Bancaria" leaves the focus where it was.
        FormDriver::focus(NewReturnForm, "edtQZVMinimo");
        FormDriver::click(NewReturnForm, "edtQZVTxtdebancario");
        EXPECT_FALSE(box("edtQZVDjmfecpago")->hasFocus());
    });
}

// The first open answers Yes. The lines are zero, so the stored DJMIDet of 30 is the 2012 minimum
// for IbEmp 1.
TEST_F(NewReturnTest, ContinueWithoutBasesAsksAndNoRemovesTheReturnWithItsDeductions) {
    data.addActivity(PersonCuit, 1, 620);
    open([&] {
        const ReturnKey k = create(2012, 3);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
        FormDriver::click(NewReturnForm, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{NoBase});
        EXPECT_TRUE(form().enlarged());
        EXPECT_EQ(form().subWindow()->size(), QSize(753, 545));
        EXPECT_FALSE(button("Btncontinua")->isEnabled());
        EXPECT_TRUE(box("edtQZVMinimo")->isEnabled());
        EXPECT_EQ(header(k, "DJMIDet"), money("30"));
    });
    open([&] {
        const ReturnKey k = create(2012, 4);
        // A deduction row is added so that answering No can be shown to remove it along with the
        // header and lines.
        data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}, {"DJRETImp", money("1.25")}});
        qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
        FormDriver::click(NewReturnForm, "Btncontinua");
        EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr);
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 0);
        EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 0);
        EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", k), 0);
    });
    // Only the 2012/4 return is gone; the 2012/3 return, answered Yes, stays.
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", {PersonCuit, 2012, 3, 0}), 1);
}

// Each case runs under its own taxpayer, so no period is taken twice. In this table, a tax above
// the minimum is stored and locks the box (45 over 30, 200 over the 120 by units), while a stored
// minimum leaves it editable (65 over 60, 30 over 12).
TEST_F(NewReturnTest, ContinueStoresTheMinimumOfEachWorkedCase) {
    struct Case {
        int year;
        int employees;      // IbEmp
        const char* units;  // activity 1's minimum by units; nullptr: none
        bool second;        // a second activity, without units
        const char* tax;    // the lines' tax
        const char* minimum;
        bool locked;
    };
    const Case cases[] = {
        {2012, 0, nullptr, false, "10", "23.00", false}, {2012, 1, nullptr, false, "45", "45.00", true},
        {2013, 1, nullptr, false, "60", "65.00", false}, {2013, 0, "30", false, "12", "30.00", false},
        {2013, 0, "120", true, "200", "200.00", true},   {2014, 0, nullptr, false, "0", "50.00", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Adding ten per case keeps the last digit at 2, so create() finds or adds due dates under
        // Digit. The first taxpayer is 20111111122.
        const Currency cuit = cuitOf(20111111112 + 10 * ++n);  // the same last digit as PersonCuit
        data.addTaxpayer(cuit, {{"IbEmp", c.employees}});
        // units() gives activity 1 a minimum by units, only where the case names one.
        if (c.units)
            data.addActivity(cuit, 1, 620, units(1, money(c.units), money(c.units)));
        else
            data.addActivity(cuit, 1, 620);
        // No amounts are set on the second activity's line, so the lines' tax is the case's tax
        // alone.
        if (c.second) data.addActivity(cuit, 2, 620);
        const ReturnKey k{cuit, Integer(c.year), 3, 0};
        open(
            [&] {
                create(c.year, 3);
                setLine(k, 1, "1", c.tax);
                FormDriver::click(NewReturnForm, "Btncontinua");
                EXPECT_EQ(boxText("edtQZVMinimo"), c.minimum) << c.year << " " << c.tax;
                EXPECT_EQ(box("edtQZVMinimo")->isReadOnly(), c.locked) << c.year << " " << c.tax;
            },
            cuit);
        // After Esc closed the form, the stored DJMIDet equals the minimum the box showed.
        EXPECT_EQ(header(k, "DJMIDet"), money(c.minimum)) << c.year << " " << c.tax;
        EXPECT_EQ(FormDriver::takeMessages(), QStringList());
    }
}

// An activity exempt through 2012, which gives the return a classification of one.
TEST_F(NewReturnTest, AClassificationOfOneKeepsTheLinesTax) {
    data.addActivity(PersonCuit, 1, 620, exemption(2012, 1, 2012, 12));
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "100", "1.2345");
        FormDriver::click(NewReturnForm, "Btncontinua");
        // Shown to two decimals, while the stored tax keeps all four.
        EXPECT_EQ(boxText("edtQZVMinimo"), "1.23");
        EXPECT_FALSE(box("edtQZVMinimo")->isReadOnly());
        EXPECT_EQ(header(k, "DJMIDet"), money("1.2345"));
        // Leaving the box as shown neither rounds the tax nor marks the return.
        FormDriver::focus(NewReturnForm, "edtQZVMinimo");
        FormDriver::key(NewReturnForm, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("1.2345"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText().trimmed(), "");
    });
}

TEST_F(NewReturnTest, ATypedMinimumIsStoredAndMarkedLeavingTheBoxUnchangedStoresNothing) {
    data.addActivity(PersonCuit, 1, 620);
    StandInPanels panels;
    open([&] {
        // The line's tax of 60.1234 is under the 2013 minimum of 65 for IbEmp 1, so 65.00 is shown
        // and the box stays editable.
        const ReturnKey k = create(2013, 3);
        setLine(k, 1, "6000", "60.1234");
        FormDriver::click(NewReturnForm, "Btncontinua");
        EXPECT_EQ(boxText("edtQZVMinimo"), "65.00");
        // Leaving the box as shown writes nothing.
        FormDriver::focus(NewReturnForm, "edtQZVMinimo");
        FormDriver::key(NewReturnForm, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText().trimmed(), "");
        // With no deductions, a typed 100 becomes both tax and saldo, and DJMModifica is marked
        // "M".
        retypeBox("edtQZVMinimo", "100");
        FormDriver::key(NewReturnForm, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("100"));
        EXPECT_EQ(header(k, "DJMTotal"), money("100"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText(), "M");
        EXPECT_EQ(form().cuitDigit(), Digit);
        // A panel's minimum step replaces the typed minimum; the mark stays.
        FormDriver::click(NewReturnForm, "edtQZVTxtpercepcion");
        EXPECT_EQ(boxText("edtQZVMinimo"), "65.00");
        EXPECT_EQ(header(k, "DJMIDet"), money("65"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText(), "M");
    });
}

// No activity is added, so the return has no line rows and the grid is empty.
TEST_F(NewReturnTest, ALinelessReturnStoresItsTotalsUnderItsOwnKeyAndATaxOfTenMillionsIsKeptWhole) {
    open([&] {
        const ReturnKey k = create(2012, 3);
        EXPECT_EQ(newReturnGrid().Rows(), 0);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
        FormDriver::click(NewReturnForm, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{NoBase});
        // No activity: classification 0, so the lines' tax (0) is stored, under the form's key.
        EXPECT_FALSE(data.headerField(k, "DJMIDet").isNull());
        EXPECT_EQ(header(k, "DJMIDet"), Currency());
        // Over ten million with cents; the full amount must be stored.
        retypeBox("edtQZVMinimo", "12345678.91");
        FormDriver::key(NewReturnForm, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("12345678.91"));
    });
}

// create() works under Digit 2, so the due date for digit 9 is added by hand and the period is
// typed directly.
TEST_F(NewReturnTest, ACuitEndingInNineGivesDigitNine) {
    const Currency nine = cuitOf(20111111119);
    data.addTaxpayer(nine);
    data.addActivity(nine, 1, 620);
    data.addDueDate(3, 9, 2012, 3, ymd(2012, 4, 15));
    open(
        [&] {
            enterPeriod(2012, 3);
            setLine({nine, 2012, 3, 0}, 1, "5000", "50");
            FormDriver::click(NewReturnForm, "Btncontinua");
            EXPECT_EQ(form().cuitDigit(), 9);
        },
        nine);
    // The period has a due date under digit 9, so no notice is shown.
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

// ---------------------------------------------------------------- option, date and interest

QString typedDate(const Date& d) {
    // The dd/MM/yyyy form the date box shows and accepts.
    return d.toQDate().toString("dd/MM/yyyy");
}

// The due date 10/06/2013 is added first, so create() keeps it instead of the 20th. The tranche
// runs from 01/01/2013 to 20/06/2013.
TEST_F(NewReturnTest, PresentaYPagaWithALateDateStoresTheInterestOfItsDaysAndTheDeposit) {
    data.addActivity(PersonCuit, 1, 620);
    data.addDueDate(3, Digit, 2013, 5, ymd(2013, 6, 10));
    data.addTranche(1, ymd(2013, 1, 1), ymd(2013, 6, 20), money("3"));
    open([&] {
        const ReturnKey k = continued(2013, 5, "1000");
        ASSERT_EQ(header(k, "DJMTotal"), money("1000"));
        // Choosing "Presenta y Paga" stores option "P" at once and moves focus to the payment
        // date.
        FormDriver::click(NewReturnForm, "radQZVDeposita1");
        EXPECT_EQ(option(k), "P");
        EXPECT_TRUE(box("edtQZVDjmfecpago")->hasFocus());
        struct Step {
            const char* date;
            const char *days, *interest, *deposit;
        };
        const Step steps[] = {
            {"20/06/2013", "10", "10", "1010"},  // 10 days at 3 % per 30 days
            {"10/06/2013", "0", "0", "1000"},    // on the due date: in time
            {"20/06/2013", "10", "10", "1010"},
        };
        // Late, then on time, then late again: each date replaces the previous result rather than
        // adding to it. Traced: 1000 × 3 % × 10 / 30 = 10, and the deposit is 1000 + 10.
        for (const Step& s : steps) {
            payOn(s.date);
            EXPECT_EQ(boxText("edtQZVDiasvenidos"), s.days) << s.date;
            EXPECT_EQ(header(k, "DJMInteres"), money(s.interest)) << s.date;
            EXPECT_EQ(header(k, "DJMDepTotal"), money(s.deposit)) << s.date;
            EXPECT_EQ(boxText("edtQZA44"), QString(s.interest) + ".00") << s.date;
            EXPECT_EQ(data.headerField(k, "DJMFecPago").toDate(),
                      Date::fromQDate(QDate::fromString(s.date, "dd/MM/yyyy")));
        }
        // Back to "Solo Presentación": no interest, the deposit is the saldo, the days stay.
        FormDriver::click(NewReturnForm, "radQZVDeposita0");
        EXPECT_EQ(option(k), "S");
        EXPECT_EQ(header(k, "DJMInteres"), Currency());
        EXPECT_EQ(header(k, "DJMDepTotal"), money("1000"));
        EXPECT_EQ(boxText("edtQZVDiasvenidos"), "10");
        // A blank box is the empty date, without a message.
        payOn("");
        EXPECT_TRUE(data.headerField(k, "DJMFecPago").toDate().isEmpty());
        // A date that cannot exist is refused; the box keeps its text and the focus.
        queueOk(1);
        payOn("31/02/2013");
        const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, QString::fromUtf8("Fecha inválida"));
        EXPECT_EQ(shown[0].title, "Frm022");
        EXPECT_EQ(shown[0].style, qzui::vbOKOnly);
        EXPECT_EQ(boxText("edtQZVDjmfecpago"), "31/02/2013");
        EXPECT_TRUE(box("edtQZVDjmfecpago")->hasFocus());
        EXPECT_TRUE(data.headerField(k, "DJMFecPago").toDate().isEmpty());
        // The impossible date is replaced with a valid one before open() closes the form.
        retypeBox("edtQZVDjmfecpago", typedDate(Date::today()));
    });
}

// Each case uses a new 2013 month for the same taxpayer, with a new activity numbered after that
// month.
TEST_F(NewReturnTest, NoInterestWithoutTranchesOnASaldoNotDueOrWithoutDueDate) {
    struct Case {
        int month;
        bool dueDate;       // FECVENCI holds the period (10/06/2013 for May, else Null)
        bool tranches;      // IBTASAS holds a tranche
        const char* saldo;  // stored by hand over the continue step's
        const char* days;
    };
    const Case cases[] = {
        {5, true, false, "1000", "10"},  // no tranche: the interest never set, 0
        {6, true, true, "0", "10"},     {7, true, true, "-5", "10"},
        {8, false, true, "1000", "0"},  // due date Null: no days late
        {9, false, true, "1000", "0"},  // no due date row at all
    };
    for (const Case& c : cases) {
        // The tranche is added only the first time a case needs one, and it covers all of 2013.
        if (c.tranches && data.rowCount("IBTASAS") == 0)
            data.addTranche(1, ymd(2013, 1, 1), ymd(2013, 12, 31), money("3"));
        if (c.dueDate) data.addDueDate(3, Digit, 2013, c.month, ymd(2013, 6, 10));
        // Month 8 gets a due-date row whose date is Null; month 9 gets no row.
        if (!c.dueDate && c.month == 8) data.addDueDate(3, Digit, 2013, c.month, Value());
        const ReturnKey k{PersonCuit, 2013, Integer(c.month), 0};
        data.addActivity(PersonCuit, c.month, 620);
        open([&] {
            if (c.month == 9) queueOk(1);  // told once that the period has no due date
            enterPeriod(2013, c.month);
            EXPECT_EQ(FormDriver::takeMessages().size(), c.month == 9 ? 1 : 0);
            setLine(k, c.month, "1", "1000");
            FormDriver::click(NewReturnForm, "Btncontinua");
            // The saldo and a stale interest of 7 are written after "Continuar". Menu action 4
            // reloads them before the option is chosen, so the interest step starts from these
            // values.
            data.setHeaderField(k, "DJMTotal", money(c.saldo));
            data.setHeaderField(k, "DJMInteres", money("7"));  // a stale interest
            form().QZMoveMnu(4);
            FormDriver::click(NewReturnForm, "radQZVDeposita1");
            payOn("20/06/2013");
            EXPECT_EQ(boxText("edtQZVDiasvenidos"), c.days) << c.month;
            // In all five cases the interest ends at zero, replacing the stale 7, and the deposit
            // equals the saldo, whatever it is.
            EXPECT_EQ(header(k, "DJMInteres"), Currency()) << c.month;
            EXPECT_EQ(header(k, "DJMDepTotal"), money(c.saldo)) << c.month;
        });
        EXPECT_EQ(FormDriver::takeMessages(), QStringList()) << c.month;
    }
}

// ---------------------------------------------------------------- save and cancel

// "Grabar" with each of its writes refused in turn: nothing of the save is stored, the refusal
// is shown and the form stays open with the option and date the user gave; once no write is
// refused it saves.
TEST_F(NewReturnTest, ASaveWithAnyWriteRefusedStoresNothingAndStaysOpen) {
    // An open-ended tranche from 01/01/2013 makes today's payment late against 10/06/2013, so a
    // positive interest is expected.
    data.addActivity(PersonCuit, 1, 620);
    data.addDueDate(3, Digit, 2013, 5, ymd(2013, 6, 10));
    data.addTranche(6, ymd(2013, 1, 1), Date(), money("3"));
    int refusals = 0;
    ReturnKey k;
    open([&] {
        k = continued(2013, 5, "1000");
        FormDriver::click(NewReturnForm, "radQZVDeposita1");
        payOn(typedDate(Date::today()));
        // Another copy cleared the amount to deposit: the save must store it again, or nothing.
        data.setHeaderField(k, "DJMDepTotal", Currency());
        // The save is repeated with one write refused at a time. After each refusal the callback
        // checks that the radio and date still stand; the number of refusals is returned.
        refusals = returnform::refuseEachSaveWrite(NewReturnForm, data, [&](int n) {
            EXPECT_TRUE(FormDriver::control<QRadioButton>(NewReturnForm, "radQZVDeposita1")->isChecked())
                << n;
            EXPECT_EQ(boxText("edtQZVDjmfecpago"), typedDate(Date::today())) << n;
        });
    });
    EXPECT_GE(refusals, 3);  // the option, the interest and the amount to deposit
    EXPECT_EQ(option(k), "P");
    EXPECT_GT(header(k, "DJMInteres"), Currency());
    // Although DJMDepTotal was cleared before saving, the final save stores saldo plus interest.
    EXPECT_EQ(header(k, "DJMDepTotal"), header(k, "DJMTotal") + header(k, "DJMInteres"));
}

// After "Continuar" and after a panel the saldo, interest and amount to deposit shown are those
// the calculation module gives for the balance and that "Grabar" stores.
TEST_F(NewReturnTest, TheFormShowsTheBalanceInterestAndTotalTheSaveStores) {
    data.addActivity(PersonCuit, 1, 620);
    data.addTranche(6, ymd(2013, 1, 1), Date(), money("3"));
    StandInPanels panels;
    panels.deductionsTotal = money("100");
    // Commas are removed so thousands separators do not break money().
    const auto shown = [](const char* name) { return money(qPrintable(boxText(name).remove(','))); };
    open([&] {
        const ReturnKey k = continued(2013, 5, "1000");  // due 20/05/2013
        // "Solo Presentación": the amount to deposit is the saldo at once.
        ASSERT_GT(header(k, "DJMTotal"), Currency());
        EXPECT_EQ(shown("edtQZA43"), header(k, "DJMTotal"));
        EXPECT_EQ(shown("edtQZA44"), Currency());
        EXPECT_EQ(shown("edtQZA45"), header(k, "DJMTotal"));
        FormDriver::click(NewReturnForm, "radQZVDeposita1");
        payOn(typedDate(Date::today()));
        // The panel is clicked after the date is set, so the boxes are recomputed after a panel as
        // well as after "Continuar".
        FormDriver::click(NewReturnForm, "edtQZVTxtretencion");
        const Currency balance = header(k, "DJMTotal");
        // The same open-ended tranche, today's date, the due date of 20/05/2013 and the stored
        // balance. An empty result counts as zero and fails the next assertion.
        const Currency interest = returncalc::lateInterest({{6, ymd(2013, 1, 1), Date(), money("3")}},
                                                           Date::today(), ymd(2013, 5, 20), balance)
                                      .value_or(Currency());
        ASSERT_GT(interest, Currency());
        EXPECT_EQ(shown("edtQZA43"), balance);
        EXPECT_EQ(shown("edtQZA44"), interest);
        EXPECT_EQ(shown("edtQZA45"), returncalc::depositWithInterest(balance, interest));
        const QList<Currency> beforeSave{shown("edtQZA43"), shown("edtQZA44"), shown("edtQZA45")};
        // "Btn_refresh1" is the save, which closes the form when it succeeds.
        FormDriver::click(NewReturnForm, "Btn_refresh1");
        ASSERT_EQ(FormDriver::form(NewReturnForm), nullptr);
        EXPECT_EQ(beforeSave, QList<Currency>({header(k, "DJMTotal"), header(k, "DJMInteres"),
                                               header(k, "DJMDepTotal")}));
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

TEST_F(NewReturnTest, TheSaveChecksTheSaldoTheDateAndTheFiscalCreditInThatOrder) {
    // Each case takes the next 2013 month. The header amounts written after "Continuar" shape the
    // saldo check, and DepTotal is cleared so that a successful save shows by storing it again.
    const QString Difference = "Por favor chequee. Diferencia en determinacion del Saldo";
    const QString WrongDate = QString::fromUtf8("Por favor verifique Fecha de Presentación");
    const QString Credit =
        "Ud. esta utilizando CF en una DDJJ que tiene Saldo a Favor del Contribuyente. No se graba DDJJ";
    struct Case {
        const char* what;
        const char *reten, *sAnt;
        int compe;
        const char* total;  // the stored saldo
        QString date;
        bool creditUse;   // IBBENEF1 holds a use in the month
        QString message;  // empty: saved
    };
    const QString today = typedDate(Date::today()), yesterday = typedDate(Date::today() - 1);
    // Traced: "broken balance" has tax 100 but saldo 99, and its message wins over the early date
    // and the credit use. In "-0.01" the deduction of 100.01 leaves 100 − 100.01, consistent. In
    // "credit before date" the date check wins over credit. A prior saldo of 20 marked compensated
    // passes with saldo 100.
    const Case cases[] = {
        {"today", "0", "0", 0, "100", today, false, ""},
        {"blank date", "0", "0", 0, "100", "", false, ""},
        {"yesterday", "0", "0", 0, "100", yesterday, false, WrongDate},
        {"saldo 0", "100", "0", 0, "0", today, true, ""},
        {"-0.01 with a use", "100.01", "0", 0, "-0.01", today, true, Credit},
        {"-0.01 without", "100.01", "0", 0, "-0.01", today, false, ""},
        {"broken balance", "0", "0", 0, "99", yesterday, true, Difference},
        {"compensated", "0", "20", 1, "100", today, false, ""},
        {"credit before date", "100.01", "0", 0, "-0.01", yesterday, true, WrongDate},
    };
    int month = 0;
    for (const Case& c : cases) {
        const ReturnKey k{PersonCuit, 2013, Integer(++month), 0};
        // One credit use per month number, dated 2012.
        if (c.creditUse) data.addCreditUse(PersonCuit, 2012, month, money("5"));
        data.addActivity(PersonCuit, month, 620);
        open([&] {
            create(2013, month);
            setLine(k, month, "1", "100");
            FormDriver::click(NewReturnForm, "Btncontinua");
            payOn(c.date);
            data.setHeaderField(k, "DJMReten", money(c.reten));
            data.setHeaderField(k, "DJMSAnt", money(c.sAnt));
            data.setHeaderField(k, "DJMSAntCompe", c.compe);
            data.setHeaderField(k, "DJMTotal", money(c.total));
            data.setHeaderField(k, "DJMDepTotal", Currency());
            const QString optionBefore = option(k);
            // A notice is queued only where a refusal is expected.
            if (!c.message.isEmpty()) queueOk(1);
            FormDriver::click(NewReturnForm, "Btn_refresh1");
            if (c.message.isEmpty()) {
                EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr) << c.what;
                // The radio was never changed, so a successful save stores "S" and a deposit equal
                // to the saldo.
                EXPECT_EQ(option(k), "S") << c.what;
                EXPECT_EQ(header(k, "DJMDepTotal"), money(c.total)) << c.what;
            } else {
                EXPECT_EQ(FormDriver::takeMessages(), QStringList{c.message}) << c.what;
                EXPECT_NE(FormDriver::form(NewReturnForm), nullptr) << c.what;
                EXPECT_EQ(option(k), optionBefore) << c.what;
                // A refused save writes nothing: the deposit stays cleared and the option stays as
                // before.
                EXPECT_EQ(header(k, "DJMDepTotal"), Currency()) << c.what;
            }
        });
        // Whether refused or saved, the header remains after the form closes.
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 1) << c.what;
    }
}

TEST_F(NewReturnTest, ADoubleClickOnALineBeforeContinueSavesNothing) {
    data.addActivity(PersonCuit, 1, 620);
    open([&] {
        const ReturnKey k = create(2013, 3);
        setLine(k, 1, "1", "100");
        // The centre of row 0's second column, where a double click lands on a line.
        const QPoint cell = newReturnGrid().visualRect(newReturnGrid().model()->index(0, 1)).center();
        QTest::mouseDClick(newReturnGrid().viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        // Menu action 7 is driven too; neither it nor the double click stores anything before
        // "Continuar".
        form().QZMoveMnu(7);
        EXPECT_NE(FormDriver::form(NewReturnForm), nullptr);
        EXPECT_TRUE(data.headerField(k, "DJMPOoP").isNull());
        EXPECT_TRUE(data.headerField(k, "DJMIDet").isNull());
        // After the continue step the double click is the save.
        FormDriver::click(NewReturnForm, "Btncontinua");
        QTest::mouseDClick(newReturnGrid().viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr);
        EXPECT_EQ(option(k), "S");
    });
}

TEST_F(NewReturnTest, BothCancelsRemoveTheReturnWithItsDeductionsButNotTheMonthsCreditUses) {
    data.addActivity(PersonCuit, 1, 620);
    data.addCreditUse(PersonCuit, 2012, 3, money("5"));
    // "Btn_cancel1" is pressed before "Continuar" and "Btn_cancel" after it.
    for (const char* cancel : {"Btn_cancel1", "Btn_cancel"}) {
        const ReturnKey k{PersonCuit, 2013, 3, 0};
        open([&] {
            create(2013, 3);
            setLine(k, 1, "1", "100");
            data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}, {"DJRETImp", money("1.25")}});
            // A payment row for the return, which must go with the header, lines and deductions.
            data.addPayment(k, 1);
            if (QString(cancel) == "Btn_cancel") FormDriver::click(NewReturnForm, "Btncontinua");
            FormDriver::click(NewReturnForm, cancel);
            EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr) << cancel;
        });
        for (const char* table : {"IBDJMAE", "IBDJACT", "IBDJRETEN", "IBPAGACUE"})
            EXPECT_EQ(data.rowsOfReturn(table, k), 0) << cancel << " " << table;
        EXPECT_EQ(FormDriver::takeMessages(), QStringList()) << cancel;
    }
    // The one credit use added above survives both cancels.
    EXPECT_EQ(data.rowCount("IBBENEF1"), 1);
}

TEST_F(NewReturnTest, EscAfterContinueAndACancelBeforeAPeriodKeepTheStoredReturns) {
    data.addActivity(PersonCuit, 1, 620);
    QStringList stored;
    open([&] {
        continued(2013, 3, "100");
        // A snapshot taken after "Continuar"; Esc then closes the form keeping every row.
        stored = data.returnRows();
    });
    EXPECT_EQ(data.returnRows(), stored);
    // The period of that return typed but never left: the upper cancel deletes nothing.
    open([&] {
        // These are the period of the stored 2013/3 return, typed but not left with Tab, so no
        // period check runs before the cancel.
        retypeBox("edtQZVDjmano", "2013");
        retypeBox("edtQZVDjmmes", "3");
        QString command = "Cancelx";
        form().QZDspMnu(command);
    });
    EXPECT_EQ(data.returnRows(), stored);
}

TEST_F(NewReturnTest, AReturnTypedWorkedAndSavedHoldsWhatTheModuleComputes) {
    data.addActivity(PersonCuit, 1, 620);
    data.addActivity(PersonCuit, 2, 620);
    data.addTranche(6, ymd(2013, 1, 1), Date(), money("1.5"));
    open([&] {
        const ReturnKey k = create(2013, 3);  // due 20/03/2013
        // Entered through the line form for rows 0 and 1. At rate 1 they give taxes 30 and 45, a
        // base of 7500 and a tax of 75.
        const char* bases[] = {"3000", "4500"};
        for (int row = 0; row < 2; ++row) {
            // Selects the row that "Modificar" opens in the line form.
            newReturnGrid().setRow(row);
            driver.whenShown(LineForm, [&] {
                FormDriver::focus(LineForm, "edtQZA25");
                FormDriver::control<QLineEdit>(LineForm, "edtQZA25")->selectAll();
                FormDriver::type(LineForm, "edtQZA25", bases[row]);
                FormDriver::key(LineForm, "edtQZA25", Qt::Key_Tab);
                FormDriver::click(LineForm, "Btn_enter");
            });
            queueOk(1);  // the line form tells of the activity's minimum
            FormDriver::click(NewReturnForm, "Btnmodifica");
        }
        EXPECT_EQ(FormDriver::takeMessages().size(), 2);
        FormDriver::click(NewReturnForm, "Btncontinua");
        FormDriver::click(NewReturnForm, "radQZVDeposita1");
        // Saved with option "P" and the date box's opening value, today.
        FormDriver::click(NewReturnForm, "Btn_refresh1");
        EXPECT_EQ(FormDriver::form(NewReturnForm), nullptr);
        Date payment = Date::today(), due = ymd(2013, 3, 20);
        Currency saldo = money("75"), interest;
        // The procedure fills interest by reference from today's date, the due date of 20/03/2013
        // and saldo 75; the save must store the same figure.
        PPRC14_MOD::Execute(payment, due, saldo, interest);
        ASSERT_GT(interest, Currency());
        EXPECT_EQ(header(k, "DJMBImp"), money("7500"));
        EXPECT_EQ(header(k, "DJMIDet"), money("75"));
        EXPECT_EQ(header(k, "DJMTotal"), money("75"));
        EXPECT_EQ(option(k), "P");
        EXPECT_EQ(data.headerField(k, "DJMFecPago").toDate(), Date::today());
        EXPECT_EQ(header(k, "DJMInteres"), interest);
        EXPECT_EQ(header(k, "DJMDepTotal"), saldo + interest);
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

}  // namespace

// At the form's designed size a line shows its base, rate and tax beside a long description
// without scrolling, and the widest totals show whole in their locked boxes.
// The line's columns together are wider than the grid: the description keeps its designed width
// and the grid scrolls to the base, rate and tax, each whole, rather than cut any of them.
TEST_F(NewReturnTest, TheWidestLineShowsItsDescriptionAtItsWidthAndItsBaseRateAndTaxWhole) {
    // A description long enough that the columns together exceed the grid's width.
    data.addNomenclature(621, {{"ActAlic", money("1")},
                               {"ActDes",
                                "VENTA AL POR MENOR DE PRODUCTOS FARMACEUTICOS, DE HERBORISTERIA Y "
                                "ARTICULOS DE PERFUMERIA, TOCADOR Y COSMETICA EN GENERAL"}});
    data.addActivity(PersonCuit, 1, 621);
    open([&] {
        const ReturnKey k = create(2012, 3);
        // The widest amounts, with a negative tax.
        setLine(k, 1, "12345678.91", "-12345678.91");
        EXPECT_EQ(boxText("edtQZVTbimponible"), "12345678.91");
        EXPECT_EQ(boxText("edtQZVTideter"), "-12345678.91");
        FormDriver::settle();
        qzgrid::DataGrid& g = newReturnGrid();
        ASSERT_EQ(g.Rows(), 1);
        EXPECT_TRUE(g.horizontalScrollBar()->isVisible());
        EXPECT_GE(g.columnWidth(1), g.Columns(1).DesignedWidth());
        // Each of the base, rate and tax texts, measured in the grid's font, must fit its column
        // width.
        for (int c : {2, 3, 4})
            EXPECT_LE(g.fontMetrics().horizontalAdvance(g.Columns(c).CellText(0)), g.columnWidth(c)) << c;
        // A screenshot is saved only when this variable names a directory.
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) form().subWindow()->grab().save(QDir(dir).filePath("WFRM022.png"));
    });
}
