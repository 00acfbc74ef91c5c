// The new return form through its real widgets on a real data file: the opening state, the
// period entry and its refusals, the lines with their totals and row style, "Modificar", the
// deduction boxes with a stand-in panel, the continue step with its question and minimum, and
// the minimum typed by the user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "frame/QZ_DISP_MOD.h"
#include "monthly_return/WFRM022.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/ReturnFormBoxes.h"

using namespace qztest;
using qzdb::Value;

namespace {

const QString Form = QStringLiteral("WFRM022");
const QString LineForm = QStringLiteral("TIBDJACT");
const Currency C = cuitOf(20111111112);
const QString Name = QStringLiteral("Perez Juan");
constexpr int Digit = 2;  // C's last digit
const QString CheckPeriod = QStringLiteral("Chequee periodo ingresado por favor.!");
const QString NoBase = QString::fromUtf8("No ha realizado ninguna declaración de Base Imponible. Confirma ?");

WFRM022& form() {
    return QzForm::instance<WFRM022>();
}
QLineEdit* box(const char* name) {
    return returnform::box(Form, name);
}
QString text(const char* name) {
    return returnform::text(Form, name);
}
QPushButton* button(const char* name) {
    return FormDriver::control<QPushButton>(Form, QString::fromLatin1(name));
}
qzgrid::DataGrid& grid() {
    return *form().grid();
}

void retype(const char* name, const QString& typed) {
    returnform::retype(Form, name, typed);
}

// The period typed as the user does: the year, then the month, left with Tab.
void enterPeriod(int year, int month) {
    retype("edtQZVDjmano", QString::number(year));
    retype("edtQZVDjmmes", QString::number(month));
    FormDriver::key(Form, "edtQZVDjmmes", Qt::Key_Tab);
}

// The queued answers are taken by the message boxes the next actions show; the tests queue as many
// as the messages they then expect to read with takeMessages.
void queueOk(int count) {
    for (int i = 0; i < count; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
}

class NewReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ChangeFormCount(-1) in TearDown undoes this, after discardAll has dropped every form
        // still held.
        QZ_DISP_MOD::ChangeFormCount(1);  // closing the form never ends the program
        data.addTaxpayer(C, {{"IbEmp", 1}});  // minimum 30 up to 2012, 65 from 2013
        // Rates of 1 make the line tax one hundredth of its base: the 3000 typed through Modificar
        // gives 30.
        data.addNomenclature(620, {{"ActAlic", money("1")}, {"ActAlic12", money("1")}});
        // The code 750000 must exist for a period after 2012 to be accepted; one test deletes it
        // to see the refusal.
        data.addNomenclature(750000);
    }
    void TearDown() override {
        QzForm::discardAll();
        QZ_DISP_MOD::ChangeFormCount(-1);
    }

    // Opens the form for C as the lists do, runs `steps` and closes it with Esc when they
    // left it open. The parameters come back as they went.
    void open(const std::function<void()>& steps, const Currency& taxpayer = C) {
        // The steps run from inside QZObjDsp once the form is shown, and the checks after that
        // call expect the form already gone and the watchdog silent.
        driver.whenShown(Form, [&] {
            steps();
            // Esc goes only to a form still open, because some steps close it themselves: an
            // existing period, a refused fiscal year or a No to the base question.
            if (FormDriver::form(Form)) FormDriver::key(Form, "ctrS16gs", Qt::Key_Escape);
        });
        // Every argument is passed as a copy, so the checks below can compare it with what went
        // in.
        Currency cuit = taxpayer;
        QString name = Name, nueva = "S";
        Integer year = 0, month = 0, sequence = 0;
        WFRM022::QZObjDsp(cuit, name, year, month, sequence, nueva);
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        EXPECT_EQ(cuit, taxpayer);
        EXPECT_EQ(name, Name);
        EXPECT_EQ(year + month + sequence, 0);
        EXPECT_EQ(nueva, "S");
    }

    // The return of a period created through the form (its due date known).
    ReturnKey create(int year, int month) {
        // The due date is added only when none exists for category 3, the digit and the period, so
        // a second creation of the same period reuses it; the 20th added here is what edtQZVFecven
        // then shows, "20/03/2012" for March 2012.
        auto known = data.db().Select("SELECT COUNT(*) FROM FECVENCI WHERE FecCat = 3 AND FecDig = ? AND "
                                      "FecPAno = ? AND FecPMes = ?",
                                      {Digit, year, month});
        if (known->Field(0).toInt64() == 0) data.addDueDate(3, Digit, year, month, ymd(year, month, 20));
        enterPeriod(year, month);
        // Sequence 0, the value edtQZVDjmsec shows for a new return.
        return {C, Integer(year), Integer(month), 0};
    }

    // A line's base and tax as the line form would have stored them, then F5.
    void setLine(const ReturnKey& k, int activity, const char* base, const char* tax) {
        // The amounts are written straight to the data file, bypassing the line form.
        data.setLineField(k, activity, "DJAImp", money(base));
        data.setLineField(k, activity, "DJAImpDet", money(tax));
        // Menu step 4 makes the form read its rows again, so the grid and totals reflect the
        // amounts just stored.
        form().QZMoveMnu(4);
    }

    // An amount of the return's header row, as stored in the data file rather than as shown.
    Currency header(const ReturnKey& k, const char* field) const { return returnform::headerAmount(data, k, field); }
    // Exempt base, taxable base and tax, joined by "|", as the form shows them.
    QString totals() const { return returnform::totals(Form); }

    ReturnFixture data;
    FormDriver driver;
};

TEST_F(NewReturnTest, OpensOnTheCurrentYearWithOnlyItsUpperPart) {
    data.addActivity(C, 1, 620);
    open([] {
        EXPECT_EQ(form().windowTitle(), "Nueva DDJJ Mensual - Hecho Imponible");
        EXPECT_EQ(text("edtQZVIbrazon"), "PEREZ JUAN");
        EXPECT_EQ(text("edtQZVDjmano"), QString::number(Date::today().year()));
        EXPECT_EQ(text("edtQZVDjmmes"), "0");
        EXPECT_EQ(text("edtQZVDjmsec"), "0");
        EXPECT_TRUE(box("edtQZVDjmsec")->isReadOnly());
        EXPECT_FALSE(box("edtQZVDjmano")->isReadOnly());
        EXPECT_TRUE(FormDriver::control<QRadioButton>(Form, "radQZVDeposita0")->isChecked());
        EXPECT_EQ(text("edtQZVDjmfecpago"), Date::today().toQDate().toString("dd/MM/yyyy"));
        // Only the upper part is shown; the continue step enlarges the window to 753 by 545.
        EXPECT_EQ(form().subWindow()->height(), 220);
        // The lower part is out of reach until the continue step.
        EXPECT_FALSE(box("edtQZVMinimo")->isEnabled());
        EXPECT_FALSE(button("edtQZVTxtretencion")->isEnabled());
        EXPECT_EQ(grid().Rows(), 0);
    });
    // No period was entered, so Esc leaves no header behind.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
}

TEST_F(NewReturnTest, AWrongPeriodIsRefusedThenAValidOneCreatesTheReturnOnce) {
    data.addActivity(C, 1, 620);
    data.addActivity(C, 2, 620);
    open([&] {
        struct Bad {
            int year, month;
        };
        // Month 13, year 1900 and month 0 are each refused with the same message, and the month
        // box stays editable for another try.
        for (const Bad& b : {Bad{2012, 13}, Bad{1900, 3}, Bad{2012, 0}}) {
            queueOk(1);
            enterPeriod(b.year, b.month);
            EXPECT_EQ(FormDriver::takeMessages(), QStringList{QString::fromUtf8("Período Erróneo")}) << b.year;
            EXPECT_FALSE(box("edtQZVDjmmes")->isReadOnly());
        }
        EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
        // Refused actions before a period is accepted.
        queueOk(2);
        FormDriver::click(Form, "Btnmodifica");
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), (QStringList{CheckPeriod, CheckPeriod}));

        const ReturnKey k = create(2012, 3);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList());
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 1);
        // One line is created for each of the two activities current in March 2012.
        EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 2);
        EXPECT_EQ(grid().Rows(), 2);
        EXPECT_EQ(text("edtQZVFecven"), "20/03/2012");
        // Once accepted, the period and sequence boxes are locked.
        for (const char* b : {"edtQZVDjmano", "edtQZVDjmmes", "edtQZVDjmsec"}) EXPECT_TRUE(box(b)->isReadOnly()) << b;
        // Leaving the locked month box again checks nothing: the new return stays open.
        FormDriver::focus(Form, "edtQZVDjmmes");
        FormDriver::key(Form, "edtQZVDjmmes", Qt::Key_Tab);
        EXPECT_NE(FormDriver::form(Form), nullptr);
    });
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);  // Esc keeps the return
}

TEST_F(NewReturnTest, APeriodThatExistsOrANomenclatureNotUpdatedClosesTheFormChangingNothing) {
    data.addActivity(C, 1, 620);
    // An existing header for 2012/3 makes the form refuse the period and close; returnRows shows
    // no row was added or changed.
    data.addHeader({C, 2012, 3, 0}, {{"DJMIDet", money("12")}});
    const QStringList before = data.returnRows();
    queueOk(1);
    open([] { enterPeriod(2012, 3); });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Este periodo existe, verifique por favor !!"});
    EXPECT_EQ(data.returnRows(), before);

    // Without the code 750000 a year after 2012 is refused; 2012 would not be.
    data.db().Execute("DELETE FROM ACTIVIDADES WHERE ActCod = ?", {750000});
    // Two answers are queued because two messages are shown; only the second, naming the fiscal
    // year, is checked.
    queueOk(2);
    open([] { enterPeriod(2013, 5); });
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QString::fromUtf8("No puede crear DDJJ por el Período Fiscal 2013"));
    EXPECT_EQ(data.returnRows(), before);
}

TEST_F(NewReturnTest, APeriodWithoutDueDateIsToldOnceAndTheFormGoesOn) {
    data.addActivity(C, 1, 620);
    queueOk(1);
    open([] {
        // enterPeriod is used instead of create so that no due date exists: the one message is
        // shown, the due date box stays empty and the return is still created.
        enterPeriod(2012, 7);
        EXPECT_EQ(FormDriver::takeMessages().size(), 1);
        EXPECT_EQ(text("edtQZVFecven"), "");
        EXPECT_NE(FormDriver::form(Form), nullptr);
    });
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", {C, 2012, 7, 0}), 1);
}

TEST_F(NewReturnTest, TheTotalsFollowEachLinesStatusAndExemptLinesShowRedInTheirYears) {
    data.addActivity(C, 1, 620);
    data.addActivity(C, 2, 620);
    // Activity 3 is exempt only in 2012, activities 4 and 5 from 2010 to 2014.
    data.addActivity(C, 3, 620, exemption(2012, 1, 2012, 12));
    data.addActivity(C, 4, 620, exemption(2010, 1, 2014, 12));
    data.addActivity(C, 5, 620, exemption(2010, 1, 2014, 12));
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "1000", "10");
        setLine(k, 2, "500", "5");
        setLine(k, 3, "300", "3");
        EXPECT_EQ(totals(), "300.00|1500.00|18.00");
        ASSERT_EQ(grid().Rows(), 5);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(grid().Columns(0).CellStyleSet(row), row >= 2 ? "REDWHT0" : "") << row;
    });
    open([&] {
        // In 2015 the exemption of 2010-2014 is over: a taxable line, shown in black.
        const ReturnKey k = create(2015, 3);
        setLine(k, 4, "700", "7");
        EXPECT_EQ(totals(), "0.00|700.00|7.00");
        ASSERT_EQ(grid().Rows(), 5);
        for (int row = 0; row < 5; ++row) EXPECT_EQ(grid().Columns(0).CellStyleSet(row), "") << row;
    });
}

TEST_F(NewReturnTest, ModificarChangesTheLineAndTheTotalsButNotTheAmountBoxes) {
    data.addActivity(C, 1, 620);
    open([&] {
        const ReturnKey k = create(2012, 3);
        // The withholding is written behind the form's back; edtQZA36 shows it only because the
        // return is read again.
        data.setHeaderField(k, "DJMReten", money("5"));
        driver.whenShown(LineForm, [] {
            FormDriver::focus(LineForm, "edtQZA25");
            // Everything is selected first so that the typed 3000 replaces the line's base instead
            // of being added to it.
            FormDriver::control<QLineEdit>(LineForm, "edtQZA25")->selectAll();
            FormDriver::type(LineForm, "edtQZA25", "3000");
            FormDriver::key(LineForm, "edtQZA25", Qt::Key_Tab);
            FormDriver::click(LineForm, "Btn_enter");
        });
        FormDriver::click(Form, "Btnmodifica");
        EXPECT_EQ(grid().Columns(ReturnForm::cDJAImp).CellText(0).trimmed(), "3000.00");
        EXPECT_EQ(totals(), "0.00|3000.00|30.00");
        // Modificar does not write the header's base amount; it stays empty.
        EXPECT_EQ(header(k, "DJMBImp"), Currency());
        EXPECT_EQ(text("edtQZA36"), "5.00");  // read at the reload, never recomputed here
    });
}

TEST_F(NewReturnTest, APanelsTotalReachesTheBoxesAfterTheMinimumStepAndTheBoxTurnsWhite) {
    data.addActivity(C, 1, 620);
    StandInPanels panels;
    panels.deductionsTotal = money("25.25");
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "4000", "40");
        FormDriver::click(Form, "Btncontinua");
        // The continue step has to run before the deduction buttons react; focus is moved off the
        // minimum box first.
        FormDriver::focus(Form, "ctrS16gs");
        FormDriver::click(Form, "edtQZVTxtretencion");
        ASSERT_EQ(panels.calls.size(), 1);
        EXPECT_TRUE(panels.calls[0].startsWith("WNUEVARPB 1|")) << panels.calls[0].toStdString();
        EXPECT_EQ(text("edtQZA36"), "25.25");
        EXPECT_EQ(header(k, "DJMIDet"), money("40"));
        // The tax of 40 minus the panel's 25.25 deductions gives 14.75.
        EXPECT_EQ(header(k, "DJMTotal"), money("14.75"));
        EXPECT_EQ(text("edtQZA43"), "14.75");
        EXPECT_TRUE(button("edtQZVTxtretencion")->styleSheet().contains("#FFFFFF"));
        EXPECT_TRUE(box("edtQZVDjmfecpago")->hasFocus());
        // "Recauda. Bancaria" leaves the focus where it was.
        FormDriver::focus(Form, "edtQZVMinimo");
        FormDriver::click(Form, "edtQZVTxtdebancario");
        EXPECT_FALSE(box("edtQZVDjmfecpago")->hasFocus());
    });
}

TEST_F(NewReturnTest, ContinueWithoutBasesAsksAndNoRemovesTheReturnWithItsDeductions) {
    data.addActivity(C, 1, 620);
    open([&] {
        const ReturnKey k = create(2012, 3);
        // Answering Yes to the question about missing bases lets the continue step go on; with one
        // employee in 2012 the minimum stored is 30.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{NoBase});
        EXPECT_TRUE(form().enlarged());
        EXPECT_EQ(form().subWindow()->size(), QSize(753, 545));
        EXPECT_FALSE(button("Btncontinua")->isEnabled());
        EXPECT_TRUE(box("edtQZVMinimo")->isEnabled());
        EXPECT_EQ(header(k, "DJMIDet"), money("30"));
    });
    open([&] {
        const ReturnKey k = create(2012, 4);
        // A deduction row is added so that No can be seen removing the return's deductions
        // together with its header and lines.
        data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}, {"DJRETImp", money("1.25")}});
        qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 0);
        EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 0);
        EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", k), 0);
    });
    // The first return, accepted with Yes, survives the second one being removed.
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", {C, 2012, 3, 0}), 1);
}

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
    // For example, the second case: one employee in 2012 gives a minimum of 30, the lines' tax of
    // 45 exceeds it, so 45 is shown and the box is locked.
    const Case cases[] = {
        {2012, 0, nullptr, false, "10", "23.00", false}, {2012, 1, nullptr, false, "45", "45.00", true},
        {2013, 1, nullptr, false, "60", "65.00", false}, {2013, 0, "30", false, "12", "30.00", false},
        {2013, 0, "120", true, "200", "200.00", true},   {2014, 0, nullptr, false, "0", "50.00", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Adding 10 * n keeps the last digit 2, so the due dates added by create for Digit still
        // apply; n starts the cuits at the first step of 10.
        const Currency cuit = cuitOf(20111111112 + 10 * ++n);  // the same last digit as C
        data.addTaxpayer(cuit, {{"IbEmp", c.employees}});
        if (c.units)
            data.addActivity(cuit, 1, 620, units(1, money(c.units), money(c.units)));
        else
            data.addActivity(cuit, 1, 620);
        if (c.second) data.addActivity(cuit, 2, 620);
        // The key matches what create returns for this taxpayer, so it can be used after the form
        // has closed.
        const ReturnKey k{cuit, Integer(c.year), 3, 0};
        open(
            [&] {
                create(c.year, 3);
                setLine(k, 1, "1", c.tax);
                FormDriver::click(Form, "Btncontinua");
                EXPECT_EQ(text("edtQZVMinimo"), c.minimum) << c.year << " " << c.tax;
                EXPECT_EQ(box("edtQZVMinimo")->isReadOnly(), c.locked) << c.year << " " << c.tax;
            },
            cuit);
        // After the form closes, the header holds the minimum that was shown.
        EXPECT_EQ(header(k, "DJMIDet"), money(c.minimum)) << c.year << " " << c.tax;
        EXPECT_EQ(FormDriver::takeMessages(), QStringList());
    }
}

TEST_F(NewReturnTest, AClassificationOfOneKeepsTheLinesTax) {
    // Its only activity is exempt in 2012, which gives classification 1.
    data.addActivity(C, 1, 620, exemption(2012, 1, 2012, 12));
    open([&] {
        const ReturnKey k = create(2012, 3);
        setLine(k, 1, "100", "1.2345");
        FormDriver::click(Form, "Btncontinua");
        // The box shows the tax rounded to two places, while the header keeps all four.
        EXPECT_EQ(text("edtQZVMinimo"), "1.23");
        EXPECT_FALSE(box("edtQZVMinimo")->isReadOnly());
        EXPECT_EQ(header(k, "DJMIDet"), money("1.2345"));
        // Leaving the box as shown neither rounds the tax nor marks the return.
        FormDriver::focus(Form, "edtQZVMinimo");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("1.2345"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText().trimmed(), "");
    });
}

TEST_F(NewReturnTest, ATypedMinimumIsStoredAndMarkedLeavingTheBoxUnchangedStoresNothing) {
    data.addActivity(C, 1, 620);
    StandInPanels panels;
    open([&] {
        // One employee in 2013 gives a minimum of 65, above the lines' tax of 60.1234.
        const ReturnKey k = create(2013, 3);
        setLine(k, 1, "6000", "60.1234");
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(text("edtQZVMinimo"), "65.00");
        // Leaving the box as shown writes nothing.
        FormDriver::focus(Form, "edtQZVMinimo");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText().trimmed(), "");
        // A different value typed into the box is stored as both DJMIDet and DJMTotal and marks
        // the return with "M".
        retype("edtQZVMinimo", "100");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("100"));
        EXPECT_EQ(header(k, "DJMTotal"), money("100"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText(), "M");
        EXPECT_EQ(form().cuitDigit(), Digit);
        // A panel's minimum step replaces the typed minimum; the mark stays.
        FormDriver::click(Form, "edtQZVTxtpercepcion");
        EXPECT_EQ(text("edtQZVMinimo"), "65.00");
        EXPECT_EQ(header(k, "DJMIDet"), money("65"));
        EXPECT_EQ(data.headerField(k, "DJMModifica").toText(), "M");
    });
}

TEST_F(NewReturnTest, ALinelessReturnStoresItsTotalsUnderItsOwnKeyAndATaxOfTenMillionsIsKeptWhole) {
    open([&] {
        const ReturnKey k = create(2012, 3);
        EXPECT_EQ(grid().Rows(), 0);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
        FormDriver::click(Form, "Btncontinua");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{NoBase});
        // No activity: classification 0, so the lines' tax (0) is stored, under the form's key.
        EXPECT_FALSE(data.headerField(k, "DJMIDet").isNull());
        EXPECT_EQ(header(k, "DJMIDet"), Currency());
        // The box takes a value in the tens of millions, and the stored amount keeps its cents.
        retype("edtQZVMinimo", "12345678.91");
        FormDriver::key(Form, "edtQZVMinimo", Qt::Key_Tab);
        EXPECT_EQ(header(k, "DJMIDet"), money("12345678.91"));
    });
}

TEST_F(NewReturnTest, ACuitEndingInNineGivesDigitNine) {
    // This taxpayer's last digit is 9, not Digit, so create's due date would not match; its own
    // due date is added and enterPeriod is called directly.
    const Currency nine = cuitOf(20111111119);
    data.addTaxpayer(nine);
    data.addActivity(nine, 1, 620);
    data.addDueDate(3, 9, 2012, 3, ymd(2012, 4, 15));
    open(
        [&] {
            enterPeriod(2012, 3);
            setLine({nine, 2012, 3, 0}, 1, "5000", "50");
            FormDriver::click(Form, "Btncontinua");
            EXPECT_EQ(form().cuitDigit(), 9);
        },
        nine);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

}  // namespace
