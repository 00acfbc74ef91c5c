// The fiscal-credit form driven through its real widgets on a real data file: a grant and its
// monthly uses under the limited and the unlimited regime, the checks of both levels, uses
// above the credit, the calling return's total, "Borrar", deleting and showing a grant, and
// grants or uses changed by another copy. After every committed use the grant's used amount
// read from the data file is the sum of its uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <functional>
#include <optional>

#include "frame/MainForm.h"
#include "payments/CreditGrants.h"
#include "payments/FiscalCredit.h"
#include "payments/TIBBENEF.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/DeletingCopy.h"
#include "support/FormDriver.h"
#include "support/FrameButtons.h"
#include "support/RealMessageBox.h"
#include "support/RefusedWrite.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;
using payments::GrantKey;

namespace {

const QString GrantForm = QStringLiteral("TIBBENEF");
const QString Grid = QStringLiteral("ctrS17gs");
using qztest::CompanyCuit;
const ReturnKey MarchRectified{CompanyCuit, 2013, 3, 1};
const ReturnKey March{CompanyCuit, 2013, 3, 0};
const ReturnKey April{CompanyCuit, 2013, 4, 0};
const QString Exceeds = QString::fromUtf8("Excede el Crédito");

TIBBENEF& form() {
    return *static_cast<TIBBENEF*>(FormDriver::form(GrantForm));
}
qzgrid::DataGrid& grantGrid() {
    return *form().usesGrid();
}
QLineEdit* grantBox(const char* name) {
    return FormDriver::control<QLineEdit>(GrantForm, name);
}

// Types into a box of the grant and moves on, which validates it.
void typeBox(const char* name, const QString& text) {
    grantBox(name)->setFocus(Qt::OtherFocusReason);
    grantBox(name)->selectAll();
    QTest::keyClicks(grantBox(name), text);
}

// Answers the next `n` message boxes with OK.
void ok(int n = 1) {
    for (int i = 0; i < n; ++i) FormDriver::answer(qzui::vbOK);
}

void enterGrid() {
    FormDriver::focus(GrantForm, Grid);
    FormDriver::settle();
}

// A use typed into the grid's row (the empty last row by default) and committed.
void typeUse(const QString& month, const QString& amount, int row = -1) {
    const int r = row < 0 ? grantGrid().Rows() - 1 : row;
    if (!month.isEmpty()) FormDriver::typeCell(GrantForm, Grid, r, 0, month);
    if (!amount.isEmpty()) FormDriver::typeCell(GrantForm, Grid, r, 2, amount);
    FormDriver::click(GrantForm, QStringLiteral("Btn_enter"));
    FormDriver::settle();
}

// The text typed into the cell still in edit after a refusal, replaced.
void retypeOpenCell(const QString& text) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the refused cell is not in edit";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    FormDriver::settle();
}

// The widget a key reaches: the one with the focus, else the active window.
QWidget* keyTarget() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : QApplication::activeWindow();
}

// A key pressed as the user presses it, wherever the focus is then.
void press(Qt::Key key) {
    if (!keyTarget()) {
        ADD_FAILURE() << "no window takes the keys";
        return;
    }
    QTest::keyClick(keyTarget(), key);
    FormDriver::settle();
}

// Text typed key by key, each key to the widget that has the focus by then (the first digit
// typed on a cell opens it).
void typeKeys(const QString& text) {
    for (const QChar ch : text) {
        if (keyTarget()) QTest::keyClick(keyTarget(), ch.toLatin1());
    }
}

// From the year box of a grant opened for update into its grid, by keys only: Tab to the tax,
// Tab to the confirm button (the regime list is locked for the year), Enter.
void enterGridByKeys() {
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
}

// While it lives, a message box answered by no queued answer first runs `look` (as the user
// looks at the screen behind it) and then takes its default answer.
class LookWhenAsked {
public:
    explicit LookWhenAsked(std::function<void()> look) {
        qzui::MsgBoxSeam::setUnexpectedHandler([look = std::move(look)](const QString&) { look(); });
    }
    ~LookWhenAsked() {
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString& prompt) {
            ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        });
    }
    LookWhenAsked(const LookWhenAsked&) = delete;
    LookWhenAsked& operator=(const LookWhenAsked&) = delete;
};

class TibbenefTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing the form does not end the program.
    TibbenefTest() { FormDriver::keepProgramOpen(); }
    ~TibbenefTest() override { qzui::MsgBoxSeam::clear(); }

    void SetUp() override {
        data.addTaxpayer(CompanyCuit);
        data.addRegime(2, 2008, 2012, 10);
        data.addRegime(3, 2013, 0, 10);
        for (const ReturnKey& k : {March, MarchRectified, April}) {
            data.addHeader(k, {{"DJMIDet", money("1000")},
                               {"DJMCredFiscal", money("0")},
                               {"DJMTotal", money("1000")},
                               {"DJMDepTotal", money("1000")}});
        }
    }

    // A stored grant of 2012, regime 2, tax 10000.00 (credit 1000.00), with its uses.
    void addGrant2012(const QList<QPair<int, const char*>>& uses) {
        Currency used;
        for (const auto& [month, amount] : uses) {
            data.addCreditUse(CompanyCuit, 2012, month, money(amount));
            used += money(amount);
        }
        addRow(data.db(), "IBBENEF",
               {{"IbCuit", CompanyCuit},
                {"IbBenefAno", 2012},
                {"IbBenefCredFisImp", money("1000")},
                {"IbBenefImpu", money("10000")},
                {"IbCredFisNro", 2},
                {"IbBenefUsado", used}});
    }

    // A stored grant of `year` under `regime`, tax 60000.00 (credit 6000.00, monthly limit
    // 500.00), without uses.
    void addGrantOf(int year, int regime) {
        addRow(data.db(), "IBBENEF",
               {{"IbCuit", CompanyCuit},
                {"IbBenefAno", year},
                {"IbBenefCredFisImp", money("6000")},
                {"IbBenefImpu", money("60000")},
                {"IbCredFisNro", regime},
                {"IbBenefUsado", money("0")}});
    }

    // Opens the form in `mode` on `year` from `ret`, runs `steps` once it is shown and returns
    // when it has closed.
    void run(const QString& mode, int year, std::function<void()> steps,
             const ReturnKey& ret = MarchRectified) {
        QString m = mode;
        Currency cuit = CompanyCuit;
        Integer y = Integer(year), ry = ret.year, rm = ret.month, rs = ret.sequence;
        if (steps) d.whenShown(GrantForm, std::move(steps));
        TIBBENEF::QZObjDsp(m, cuit, y, ry, rm, rs);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(GrantForm), nullptr) << "the form is still open";
        EXPECT_EQ(y, year);
        EXPECT_EQ(ry, ret.year);
    }

    // Closes the form with its cancel button; false when it stayed open.
    static bool cancel() {
        FormDriver::click(GrantForm, QStringLiteral("Btn_cancel"));
        FormDriver::settle();
        return FormDriver::form(GrantForm) == nullptr;
    }

    // The stored grant as "credit|tax|regime|used", "" when missing.
    QString grant(int year) const {
        const auto g = payments::readGrant({CompanyCuit, Integer(year)});
        if (!g) return QString();
        return QStringLiteral("%1|%2|%3|%4")
            .arg(g->credit.toString(), g->annualTax.toString())
            .arg(g->regime)
            .arg(g->used.toString());
    }

    // The stored uses of a grant as "month/year=amount".
    QStringList uses(int year) const {
        QStringList rows;
        auto q = data.db().Select(
            "SELECT IbBenefMes, IbBenefMesAno, IbBenefSubTotal FROM IBBENEF1 WHERE IbCuit = ? AND IbBenefAno "
            "= ?"
            " ORDER BY IbBenefMes",
            {CompanyCuit, year});
        for (; !q->isEOF(); q->MoveNext()) {
            rows << QStringLiteral("%1/%2=%3")
                        .arg(q->Field(0).toLong())
                        .arg(q->Field(1).toLong())
                        .arg(q->Field(2).toCurrency().toString());
        }
        return rows;
    }

    // The grant's used amount as stored is the stored sum of its uses.
    void expectUsedIsSum(int year) const {
        const auto g = payments::readGrant({CompanyCuit, Integer(year)});
        ASSERT_TRUE(g);
        EXPECT_EQ(g->used, payments::creditUsed({CompanyCuit, Integer(year)})) << year;
    }

    Currency header(const ReturnKey& k, const char* field) const {
        return data.headerField(k, field).toCurrency();
    }

    ReturnFixture data;
    FormDriver d;
};

}  // namespace

TEST_F(TibbenefTest, LimitedRegimeShowsAndKeepsTheMonthlyLimit) {
    run("INS", 0, [&] {
        typeBox("edtQZA250", "2013");
        typeBox("edtQZA226", "12000.00");
        auto* regime = FormDriver::control<QComboBox>(GrantForm, "dynQZA228");
        EXPECT_EQ(regime->currentText(), "REGIMEN 3");
        EXPECT_FALSE(regime->isEnabled());
        FormDriver::takeMessages();
        enterGrid();
        ASSERT_EQ(form().level(), 2);
        EXPECT_EQ(grantBox("edtQZA251")->text().trimmed(), "1200.00");
        EXPECT_EQ(grantBox("edtQZA230")->text().trimmed(), "10");
        EXPECT_EQ(grant(2013), "1200|12000|3|0");

        FormDriver::typeCell(GrantForm, Grid, grantGrid().Rows() - 1, 0, "1");
        ok(2);
        FormDriver::typeCell(GrantForm, Grid, grantGrid().Rows() - 1, 2, "100.01");
        EXPECT_EQ(FormDriver::takeMessages(),
                  QStringList({"Limite Mensual:    100.00", "Excede el Limite Mensual de Crédito"}));
        ok();
        retypeOpenCell("100.00");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({"Limite Mensual:    100.00"}));
        FormDriver::click(GrantForm, QStringLiteral("Btn_enter"));
        FormDriver::settle();
        EXPECT_EQ(uses(2013), QStringList({"1/2014=100"}));
        expectUsedIsSum(2013);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(grant(2013), "1200|12000|3|100");
}

TEST_F(TibbenefTest, UsesAboveTheCreditAreWrittenButKeepTheUserInTheGrid) {
    run("INS", 0, [&] {
        typeBox("edtQZA250", "2011");
        typeBox("edtQZA226", "10000.00");
        enterGrid();
        ASSERT_EQ(form().level(), 2);
        for (int month = 1; month <= 10; ++month) {
            typeUse(QString::number(month), "100.00");
            expectUsedIsSum(2011);
        }
        EXPECT_EQ(grant(2011), "1000|10000|2|1000");
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty()) << "no monthly limit under regime 2";

        ok();
        typeUse("11", "100.00");
        EXPECT_EQ(uses(2011).size(), 11);
        expectUsedIsSum(2011);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({Exceeds}));
        EXPECT_EQ(grantBox("edtQZVIbbenefusado")->text().trimmed(), "-100.00");

        ok();
        EXPECT_FALSE(cancel());
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({Exceeds}));
        Integer refused = QzFalse;
        ok();
        form().QueryUnload(refused, vbFormMDIForm);  // the main window closing
        EXPECT_TRUE(refused);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({Exceeds}));
        ASSERT_NE(FormDriver::form(GrantForm), nullptr);

        // Lowered to fit, the grid can be left.
        typeUse("", "0", 10);
        expectUsedIsSum(2011);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(grant(2011), "1000|10000|2|1000");
}

TEST_F(TibbenefTest, ClosingRecomputesOnlyTheCallingReturn) {
    addGrant2012({{3, "50.00"}});
    run("UPD", 2012, [&] {
        enterGrid();
        ASSERT_EQ(form().level(), 2);
        typeUse("", "120.00", 0);
        typeUse("4", "30.00");
        EXPECT_EQ(uses(2012), QStringList({"3/2013=120", "4/2013=30"}));
        expectUsedIsSum(2012);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(header(MarchRectified, "DJMCredFiscal"), money("120"));
    EXPECT_EQ(header(MarchRectified, "DJMTotal"), money("880"));
    EXPECT_EQ(header(March, "DJMCredFiscal"), money("0"));
    EXPECT_EQ(header(April, "DJMCredFiscal"), money("0"));
    EXPECT_EQ(header(April, "DJMTotal"), money("1000"));
    EXPECT_EQ(grant(2012), "1000|10000|2|150");
}

TEST_F(TibbenefTest, BorrarAtLevelOneThenCloseRecomputesTheCallingReturn) {
    addGrant2012({{3, "50.00"}, {4, "20.00"}});
    data.setHeaderField(MarchRectified, "DJMCredFiscal", money("50"));
    run("UPD", 2012, [&] {
        FormDriver::focus(GrantForm, "edtQZA226");  // the year left: the grant and its uses shown
        FormDriver::click(GrantForm, QStringLiteral("Btn_borrar"));  // the first row: March
        FormDriver::settle();
        EXPECT_EQ(uses(2012), QStringList({"4/2013=20"}));
        expectUsedIsSum(2012);
        EXPECT_EQ(form().level(), 1);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(header(MarchRectified, "DJMCredFiscal"), money("0"));
    EXPECT_EQ(header(MarchRectified, "DJMTotal"), money("1000"));
    EXPECT_EQ(header(April, "DJMCredFiscal"), money("0"));
}

TEST_F(TibbenefTest, GrantChecksRefuseAndWriteNothing) {
    addGrant2012({});
    struct Case {
        const char* mode;
        int year;  // handed in
        const char* typedYear;
        const char* tax;
        int regimeIndex;  // -1: the list left as it is
        const char* message;
    };
    const Case cases[] = {
        {"INS", 0, "1999", "100", -1, "Año Incorrecto"},
        {"INS", 0, "0", "100", -1, "Año Incorrecto"},
        {"INS", 0, "2012", "100", -1, "Ya existe el registro"},
        {"UPD", 2012, "2010", "100", -1, "No se encontro el registro"},
        {"INS", 0, "2013", "0", -1, "Importe en cero"},
        {"INS", 0, "2005", "100", -1, "No existe IbCredFis"},
        {"INS", 0, "2005", "100", 0, "Año no válido para la Resolución General"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typedYear) + " " + c.message);
        const QString before = grant(2012);
        ok(4);  // the check may run again as the focus moves on
        run(c.mode, c.year, [&] {
            typeBox("edtQZA250", c.typedYear);
            typeBox("edtQZA226", c.tax);
            if (c.regimeIndex >= 0) {
                auto* regime = FormDriver::control<QComboBox>(GrantForm, "dynQZA228");
                regime->setFocus(Qt::OtherFocusReason);
                regime->setCurrentIndex(c.regimeIndex);
                emit regime->activated(c.regimeIndex);
            }
            FormDriver::takeMessages();
            enterGrid();
            EXPECT_TRUE(FormDriver::takeMessages().contains(QString::fromUtf8(c.message)));
            EXPECT_EQ(form().level(), 1);
            EXPECT_TRUE(cancel());
        });
        qzui::MsgBoxSeam::clear();
        EXPECT_EQ(data.rowCount("IBBENEF"), 1);
        EXPECT_EQ(grant(2012), before);
    }
}

TEST_F(TibbenefTest, CancelledAtLevelOneLeavesNoGrant) {
    run("INS", 0, [&] {
        typeBox("edtQZA250", "2013");
        typeBox("edtQZA226", "12000.00");
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(data.rowCount("IBBENEF"), 0);
}

TEST_F(TibbenefTest, UseChecksRefuseAndWriteNothing) {
    addGrant2012({{3, "50.00"}});
    struct Case {
        const char* month;
        const char* message;
    };
    const Case cases[] = {
        {"3", "Ya existe el registro"},
        {"0", "Mes Incorrecto"},
        {"13", "Mes Incorrecto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        run("UPD", 2012, [&] {
            enterGrid();
            FormDriver::takeMessages();
            ok();
            FormDriver::typeCell(GrantForm, Grid, grantGrid().Rows() - 1, 0, c.month);
            EXPECT_EQ(FormDriver::takeMessages(), QStringList({QString::fromUtf8(c.message)}));
            // Told once and left as it was, the refused use goes as the form closes.
            EXPECT_TRUE(cancel());
            EXPECT_EQ(FormDriver::takeMessages(), QStringList());
        });
        qzui::MsgBoxSeam::clear();
        EXPECT_EQ(uses(2012), QStringList({"3/2013=50"}));
        expectUsedIsSum(2012);
    }
}

TEST_F(TibbenefTest, NegativeUseIsStoredAsTyped) {
    addGrant2012({});
    run("UPD", 2012, [&] {
        enterGrid();
        typeUse("5", "-20.00");
        EXPECT_EQ(uses(2012), QStringList({"5/2013=-20"}));
        expectUsedIsSum(2012);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(grant(2012), "1000|10000|2|-20");
}

TEST_F(TibbenefTest, BorrarDeletesTheCurrentUseButNotTheEmptyRowNorWhenOnlyShown) {
    addGrant2012({{3, "50.00"}, {4, "20.00"}});
    run("DSP", 2012, [&] {
        EXPECT_EQ(grantGrid().Rows(), 2);
        FormDriver::click(GrantForm, QStringLiteral("Btn_borrar"));
        FormDriver::settle();
        EXPECT_TRUE(grantBox("edtQZA226")->isReadOnly());
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(uses(2012).size(), 2);
    run("UPD", 2012, [&] {
        enterGrid();
        grantGrid().setRow(grantGrid().Rows() - 1);  // the empty row
        FormDriver::click(GrantForm, QStringLiteral("Btn_borrar"));
        FormDriver::settle();
        EXPECT_EQ(uses(2012).size(), 2);
        grantGrid().setRow(1);
        FormDriver::click(GrantForm, QStringLiteral("Btn_borrar"));
        FormDriver::settle();
        EXPECT_EQ(uses(2012), QStringList({"3/2013=50"}));
        expectUsedIsSum(2012);
        EXPECT_TRUE(cancel());
    });
}

TEST_F(TibbenefTest, DeleteAsksAndDeletesTheGrantWithItsUses) {
    addGrant2012({{3, "50.00"}, {4, "20.00"}});
    data.addCreditUse(CompanyCuit, 2011, 3, money("5.00"));  // another grant's use stays
    data.setHeaderField(MarchRectified, "DJMCredFiscal", money("50"));
    FormDriver::answer(qzui::vbNo);
    run("DLT", 2012, nullptr);
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList({QString::fromUtf8("Eliminar toda la información en IbBenef?")}));
    EXPECT_EQ(uses(2012).size(), 2);
    EXPECT_FALSE(grant(2012).isEmpty());

    FormDriver::answer(qzui::vbYes);
    run("DLT", 2012, nullptr);
    EXPECT_TRUE(grant(2012).isEmpty());
    EXPECT_TRUE(uses(2012).isEmpty());
    EXPECT_EQ(uses(2011).size(), 1);
    EXPECT_EQ(header(MarchRectified, "DJMCredFiscal"), money("0"));
    EXPECT_EQ(header(MarchRectified, "DJMTotal"), money("1000"));
}

// The return's credit total refused by the data file: the grant and its uses stay with it.
TEST_F(TibbenefTest, DeleteWhoseReturnTotalIsRefusedKeepsTheGrantAndItsUses) {
    addGrant2012({{3, "50.00"}, {4, "20.00"}});
    data.setHeaderField(MarchRectified, "DJMCredFiscal", money("50"));
    {
        qztest::RefusedWrite refuse("IBDJMAE", "UPDATE", 1);
        FormDriver::answer(qzui::vbYes);
        FormDriver::answer(qzui::vbOK);  // the refusal shown
        run("DLT", 2012, nullptr);
    }
    const QStringList shown = FormDriver::takeMessages();
    EXPECT_GE(shown.size(), 2) << shown.join(" | ").toStdString();  // the question, then the refusal
    EXPECT_FALSE(grant(2012).isEmpty());
    EXPECT_EQ(uses(2012).size(), 2);
    EXPECT_EQ(header(MarchRectified, "DJMCredFiscal"), money("50"));
}

TEST_F(TibbenefTest, UpdateSwitchedToAnotherYearWritesThatGrantsUses) {
    addGrant2012({{3, "50.00"}});
    addRow(data.db(), "IBBENEF",
           {{"IbCuit", CompanyCuit},
            {"IbBenefAno", 2011},
            {"IbBenefCredFisImp", money("500")},
            {"IbBenefImpu", money("5000")},
            {"IbCredFisNro", 2},
            {"IbBenefUsado", money("0")}});
    run("UPD", 2012, [&] {
        typeBox("edtQZA250", "2011");
        typeBox("edtQZA226", "6000.00");
        enterGrid();
        ASSERT_EQ(form().level(), 2);
        EXPECT_EQ(grantBox("edtQZA250")->text().trimmed(), "2011");
        typeUse("7", "40.00");
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(grant(2011), "600|6000|2|40");
    EXPECT_EQ(uses(2011), QStringList({"7/2012=40"}));
    EXPECT_EQ(grant(2012), "1000|10000|2|50");
    EXPECT_EQ(uses(2012), QStringList({"3/2013=50"}));
}

TEST_F(TibbenefTest, GrantOrUseChangedByAnotherCopyIsNotWritten) {
    addGrant2012({{3, "50.00"}});
    // The grant changed after its year was validated.
    run("UPD", 2012, [&] {
        typeBox("edtQZA250", "2012");
        typeBox("edtQZA226", "9000.00");
        data.folder().secondConnection()->Execute(
            "UPDATE IBBENEF SET IbBenefImpu = ? WHERE IbBenefAno = 2012", {money("8000")});
        FormDriver::takeMessages();
        ok();
        enterGrid();
        EXPECT_TRUE(FormDriver::takeMessages().contains("IBBENEF fue modificada."));
        EXPECT_EQ(form().level(), 1);
        EXPECT_TRUE(cancel());
    });
    EXPECT_EQ(grant(2012), "1000|8000|2|50");
    // A use changed after its row was entered.
    run("UPD", 2012, [&] {
        enterGrid();
        grantGrid().setRow(0);
        data.folder().secondConnection()->Execute(
            "UPDATE IBBENEF1 SET IbBenefSubTotal = ? WHERE IbBenefMes = 3", {money("60")});
        FormDriver::takeMessages();
        ok();
        typeUse("", "70.00", 0);
        EXPECT_TRUE(FormDriver::takeMessages().contains("IBBENEF1 fue modificada."));
        EXPECT_EQ(uses(2012), QStringList({"3/2013=60"}));
        EXPECT_TRUE(cancel());
    });
}

TEST_F(TibbenefTest, GrantLockedByAnotherCopyIsNotWritten) {
    addGrant2012({{3, "50.00"}});
    auto other = data.folder().secondConnection();
    auto held = other->OpenRecordset("IBBENEF");
    held->SetIndex("IIBBENEF");
    held->Seek("=", {CompanyCuit, 2012});
    held->Edit();
    run("UPD", 2012, [&] {
        typeBox("edtQZA226", "9000.00");
        FormDriver::takeMessages();
        ok();
        enterGrid();
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({"Registro reservado por otro"}));
        EXPECT_EQ(form().level(), 1);
        EXPECT_TRUE(cancel());
    });
    held->CancelUpdate();
    EXPECT_EQ(grant(2012), "1000|10000|2|50");
}

// The form's writes, each with a given write of it refused by the data file: nothing of it is
// stored (every table as before the click), the refusal is shown and the form stays open.
TEST_F(TibbenefTest, EachWriteRefusedStoresNothingAndKeepsTheFormOpen) {
    struct Case {
        const char* name;
        const char* mode;
        std::function<void()> reach;  // the steps before the click
        std::function<void()> click;
        const char* table;
        const char* event;
        int n;
    };
    const auto grantBoxes = [] {
        typeBox("edtQZA250", "2011");
        typeBox("edtQZA226", "10000.00");
    };
    const auto newTax = [] { typeBox("edtQZA226", "12000.00"); };
    // A use stored, and the calling return's credit not yet following it.
    const auto storedUse = [this] {
        enterGrid();
        typeUse("4", "30.00");
        data.setHeaderField(MarchRectified, "DJMCredFiscal", money("0"));
    };
    const auto newUse = [] { typeUse("5", "40.00"); };
    const auto changedUse = [] { typeUse("", "120.00", 0); };
    const auto borrar = [] {
        grantGrid().setRow(0);
        FormDriver::click(GrantForm, QStringLiteral("Btn_borrar"));
        FormDriver::settle();
    };
    const auto leave = [] {
        FormDriver::click(GrantForm, QStringLiteral("Btn_cancel"));
        FormDriver::settle();
    };
    const Case cases[] = {
        {"new grant", "INS", grantBoxes, enterGrid, "IBBENEF", "INSERT", 1},
        {"changed grant", "UPD", newTax, enterGrid, "IBBENEF", "UPDATE", 1},
        {"new use", "UPD", enterGrid, newUse, "IBBENEF1", "INSERT", 1},
        {"new use's amount used", "UPD", enterGrid, newUse, "IBBENEF", "UPDATE", 1},
        {"changed use", "UPD", enterGrid, changedUse, "IBBENEF1", "UPDATE", 1},
        {"changed use's amount used", "UPD", enterGrid, changedUse, "IBBENEF", "UPDATE", 1},
        {"deleted use", "UPD", enterGrid, borrar, "IBBENEF1", "DELETE", 1},
        {"deleted use's amount used", "UPD", enterGrid, borrar, "IBBENEF", "UPDATE", 1},
        {"leaving: the amount used", "UPD", storedUse, leave, "IBBENEF", "UPDATE", 1},
        {"leaving: the return's credit", "UPD", storedUse, leave, "IBDJMAE", "UPDATE", 1},
        {"leaving: the return's balance", "UPD", storedUse, leave, "IBDJMAE", "UPDATE", 2},
    };
    for (const Case& c : cases) {
        for (const char* table : {"IBBENEF", "IBBENEF1"})
            Qz_db->Execute(QStringLiteral("DELETE FROM %1").arg(table));
        addGrant2012({{3, "50.00"}});
        QStringList before, after, shown;
        bool open = false;
        run(c.mode, 2012, [&] {
            c.reach();
            FormDriver::takeMessages();
            before = everyRow(*Qz_db);
            {
                RefusedWrite refuse(c.table, c.event, c.n);
                ok();
                c.click();
            }
            shown = FormDriver::takeMessages();
            after = everyRow(*Qz_db);
            open = FormDriver::form(GrantForm) != nullptr;
            if (!open) return;
            EXPECT_EQ(Qz_db->transactionLevel(), 0) << c.name;
            for (int tries = 0; tries < 3 && FormDriver::form(GrantForm) && !cancel(); ++tries) ok();
        });
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(after, before) << c.name;
        ASSERT_EQ(shown.size(), 1) << c.name << ": " << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].startsWith("Error No.")) << c.name << ": " << shown[0].toStdString();
        qzui::MsgBoxSeam::clear();
    }
}

// Another copy deletes the taxpayer while the form is open: the grant typed then is refused as
// the row it belongs to being gone, nothing is stored, and the form stays open until the user
// leaves it (with nothing left to keep in step, leaving is not refused). A use typed then is
// refused by its write the same way (the procedures' test of a deleted taxpayer).
TEST_F(TibbenefTest, AGrantOfATaxpayerDeletedByAnotherCopyIsRefusedAndStoresNothing) {
    QStringList shown;
    bool open = false;
    run("INS", 0, [&] {
        typeBox("edtQZA250", "2011");
        typeBox("edtQZA226", "10000.00");
        DeletingCopy(data.folder()).deleteTaxpayer(CompanyCuit);
        ok();
        enterGrid();
        shown = FormDriver::takeMessages();
        open = FormDriver::form(GrantForm) != nullptr;
        EXPECT_TRUE(cancel());
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(shown, QStringList{"No se encontro el registro"});
    for (const char* table : {"IBMAE", "IBBENEF", "IBBENEF1", "IBDJMAE"})
        EXPECT_EQ(data.rowCount(table), 0) << table;
}

// A use typed with keys only, each message box a window of its own answered as the user does:
// Enter in "Mes" goes on past the locked "Año" to the amount, Enter there to the confirm
// button, which writes the row; Esc then leaves the grid and the form closes. Under the limited
// regime the monthly limit is told on the way and the keys go on reaching the form after it.
TEST_F(TibbenefTest, AUseTypedWithKeysOnlyIsWrittenAndEscClosesTheForm) {
    struct Case {
        int year;
        int regime;
        QStringList messages;
    };
    const Case cases[] = {
        {2012, 2, {}},
        {2013, 3, {"Limite Mensual:    500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regime);
        addGrantOf(c.year, c.regime);
        QStringList shown;
        run("UPD", c.year, [&] {
            qztest::RealMessageBox message;
            enterGridByKeys();
            ASSERT_EQ(form().level(), 2);
            typeKeys("3");
            press(Qt::Key_Return);
            EXPECT_EQ(grantGrid().Col(), 2) << "Enter in \"Mes\" stops on the locked \"Año\"";
            typeKeys("500");
            press(Qt::Key_Return);
            EXPECT_EQ(uses(c.year), QStringList({QStringLiteral("3/%1=500").arg(c.year + 1)}));
            press(Qt::Key_Escape);
            shown = FormDriver::takeMessages();
            if (FormDriver::form(GrantForm)) {
                ADD_FAILURE() << "Esc left the form open";
                cancel();
            }
        });
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(uses(c.year), QStringList({QStringLiteral("3/%1=500").arg(c.year + 1)}));
        EXPECT_EQ(grant(c.year), QStringLiteral("6000|60000|%1|500").arg(c.regime));
    }
}

// A cell refused as Enter leaves it is open again, its text as typed, for the user to mend.
TEST_F(TibbenefTest, ACellRefusedOnLeavingOpensAgainWithTheTextTyped) {
    struct Case {
        const char* month;
        const char* amount;  // "": the month is refused
        int column;
        QStringList messages;
    };
    const Case cases[] = {
        {"50", "", 0, {"Mes Incorrecto"}},
        {"3",
         "500.01",
         2,
         {"Limite Mensual:    500.00", QString::fromUtf8("Excede el Limite Mensual de Crédito")}},
    };
    addGrantOf(2013, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        run("UPD", 2013, [&] {
            {
                qztest::RealMessageBox message;
                enterGridByKeys();
                ASSERT_EQ(form().level(), 2);
                typeKeys(c.month);
                press(Qt::Key_Return);
                if (*c.amount) {
                    typeKeys(c.amount);
                    press(Qt::Key_Return);
                }
            }
            EXPECT_EQ(FormDriver::takeMessages(), c.messages);
            const QString refused = *c.amount ? c.amount : c.month;
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_TRUE(editor && grantGrid().isAncestorOf(editor)) << "the refused cell is not open";
            if (editor) {
                EXPECT_EQ(editor->text(), refused);
            }
            EXPECT_EQ(grantGrid().Col(), c.column);
            // Told once and left as it was, the refused use goes as the form closes.
            EXPECT_TRUE(cancel());
            EXPECT_EQ(FormDriver::takeMessages(), QStringList());
        });
        for (const QString& use : uses(2013))
            EXPECT_FALSE(use.startsWith("50/") || use.endsWith("=500.01")) << use.toStdString();
        qzui::MsgBoxSeam::clear();
    }
}

// "Eliminar" asks with the grant on screen, its uses in the grid.
TEST_F(TibbenefTest, DeleteShowsTheGrantWithItsUsesWhileItAsks) {
    addGrant2012({{3, "50.00"}, {4, "20.00"}});
    QStringList onScreen;
    {
        LookWhenAsked look([&] {
            onScreen << grantBox("edtQZA226")->text().trimmed();
            for (int r = 0; r < grantGrid().Rows(); ++r) {
                QStringList cells;
                for (int col = 0; col < 3; ++col) cells << grantGrid().Columns(col).CellText(r).trimmed();
                onScreen << cells.join(' ');
            }
        });
        run("DLT", 2012, nullptr);  // answered Yes, the question's default
    }
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList({QString::fromUtf8("Eliminar toda la información en IbBenef?")}));
    EXPECT_EQ(onScreen, QStringList({"10000.00", "3 2013 50.00", "4 2013 20.00"}));
    EXPECT_TRUE(grant(2012).isEmpty());
    EXPECT_TRUE(uses(2012).isEmpty());
}

namespace {

// Where the keys go now: "closed" once the form is gone, "cell row,column text" for a cell of
// the grid being typed into, else the name of the control that has the focus.
QString keysGoTo() {
    if (!FormDriver::form(GrantForm)) return QStringLiteral("closed");
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return QStringLiteral("nowhere");
    auto* editor = qobject_cast<QLineEdit*>(focused);
    if (editor && grantGrid().isAncestorOf(editor))
        return QStringLiteral("cell %1,%2 %3")
            .arg(grantGrid().Row())
            .arg(grantGrid().Col())
            .arg(editor->text());
    return focused->objectName();
}

// The mouse on a window's close box, pressed and released there, as the user clicks it; with
// `moving` false the hand has stayed where it was since the last click (a message box came and
// went meanwhile), so no move comes before the press.
void clickCloseBox(QMdiSubWindow& frame, bool moving = true) {
    const QPoint box = qztest::titleBarButton(frame, QStyle::SC_TitleBarCloseButton).center();
    // The pointer comes over the box first: the frame lights the control it is over.
    if (moving) QTest::mouseMove(&frame, box);
    QTest::mousePress(&frame, Qt::LeftButton, Qt::NoModifier, box);
    QTest::mouseRelease(&frame, Qt::LeftButton, Qt::NoModifier, box);
}

// The uses stored, as "month/year=amount", and their sum.
QStringList storedUses(Currency& sum) {
    QStringList rows;
    sum = Currency();
    auto q = Qz_db->Select(
        "SELECT IbBenefMes, IbBenefMesAno, IbBenefSubTotal FROM IBBENEF1 ORDER BY IbBenefMes", {});
    for (; !q->isEOF(); q->MoveNext()) {
        rows << QStringLiteral("%1/%2=%3")
                    .arg(q->Field(0).toLong())
                    .arg(q->Field(1).toLong())
                    .arg(q->Field(2).toCurrency().toString());
        sum += q->Field(2).toCurrency();
    }
    return rows;
}

}  // namespace

// A use typed into the grid and not yet confirmed, left by each way the user has, every message a
// real box answered by Enter. A use that passes its checks is written (the grant's used amount
// and the calling return's credit with it when the form closes); a use that fails them never is:
// the user sees why and is put back in the failing cell, the form staying open, and a second
// leaving, the refused text left as it was, drops the use and closes. Whatever the way, one Esc
// afterwards closes the form.
TEST(TibbenefLeaving, APendingUseIsWrittenWhenItPassesAndKeepsTheUserInTheCellWhenItFails) {
    enum class Way { Enter, Tab, Esc, CancelButton, CloseBox, CloseBoxClicked, MainWindowClose };
    const char* const wayNames[] = {
        "Enter", "Tab", "Esc", "Cancel button", "close box", "close box clicked", "main window close"};
    // What the user sees once the way is taken: the messages, then where the keys go.
    struct Outcome {
        QStringList messages;
        QString keys;
    };
    struct Case {
        const char* pending;
        QString keys;        // typed into the grid, "\r" as Enter, ">" as Right (from "Mes" past "Año")
        Outcome onward;      // Enter or Tab through the row's open cells, on to the confirm button
        Outcome leaving;     // Esc, the Cancel button, the close box (also clicked), the main window closing
        QStringList stored;  // the uses in the data file at the end
    };
    const QString limit = QStringLiteral("Limite Mensual:    500.00");
    const QString overLimit = QString::fromUtf8("Excede el Limite Mensual de Crédito");
    const Outcome confirmed{{}, QStringLiteral("Btn_enter")};
    const Outcome closed{{}, QStringLiteral("closed")};
    const auto refused = [](QStringList messages, const char* cell) {
        return Outcome{std::move(messages), QString::fromUtf8(cell)};
    };
    const Case cases[] = {
        {"none", "", confirmed, closed, {}},
        {"passing", "7\r-20", confirmed, closed, {"7/2014=-20"}},
        {"passing after the limit told",
         "7\r250",
         {{limit}, "Btn_enter"},
         {{limit}, "closed"},
         {"7/2014=250"}},
        {"month 0",
         "0",
         refused({"Mes Incorrecto"}, "cell 0,0 0"),
         refused({"Mes Incorrecto"}, "cell 0,0 0"),
         {}},
        {"month 13",
         "13",
         refused({"Mes Incorrecto"}, "cell 0,0 13"),
         refused({"Mes Incorrecto"}, "cell 0,0 13"),
         {}},
        {"month 50",
         "50",
         refused({"Mes Incorrecto"}, "cell 0,0 50"),
         refused({"Mes Incorrecto"}, "cell 0,0 50"),
         {}},
        {"amount above the monthly limit",
         "11\r500.01",
         refused({limit, overLimit}, "cell 0,2 500.01"),
         refused({limit, overLimit}, "cell 0,2 500.01"),
         {}},
        {"amount with the month empty",
         ">>100",
         refused({limit, "Mes incorrecto"}, "cell 0,2 100"),
         refused({limit, "Mes incorrecto"}, "cell 0,2 100"),
         {}},
        // The amount passes alone; the row fails when it is committed.
        {"amount 0 with the month empty",
         ">>0",
         refused({"Mes Incorrecto"}, "cell 0,0 "),
         refused({"Mes Incorrecto"}, "cell 0,0 "),
         {}},
        // Refused by Enter and left as it was: the user was told, leaving drops it.
        {"amount refused already",
         "11\r500.01\r",
         refused({limit, overLimit}, "cell 0,2 500.01"),
         closed,
         {}},
    };
    const ReturnKey july{CompanyCuit, 2014, 7, 0};
    for (const Case& c : cases) {
        for (Way way : {Way::Enter, Way::Tab, Way::Esc, Way::CancelButton, Way::CloseBox,
                        Way::CloseBoxClicked, Way::MainWindowClose}) {
            SCOPED_TRACE(std::string(c.pending) + ", left by " + wayNames[int(way)]);
            ReturnFixture data;
            data.addTaxpayer(CompanyCuit);
            data.addRegime(3, 2013, 0, 10);
            data.addHeader(july, {{"DJMIDet", money("1000")}, {"DJMCredFiscal", money("99")}});
            // Regime 3: credit 6000.00, monthly limit 500.00; its uses are of 2014.
            addRow(data.db(), "IBBENEF",
                   {{"IbCuit", CompanyCuit},
                    {"IbBenefAno", 2013},
                    {"IbBenefCredFisImp", money("6000")},
                    {"IbBenefImpu", money("60000")},
                    {"IbCredFisNro", 3},
                    {"IbBenefUsado", money("0")}});
            FormDriver d;
            FormDriver::keepProgramOpen();
            RealMessageBox boxes;
            const Outcome& expected = way == Way::Enter || way == Way::Tab ? c.onward : c.leaving;
            Outcome seen;
            QStringList afterEsc;
            std::optional<QStringList> storedThen;  // as the way leaves them, while the data file is open
            Currency sum;
            d.whenShown(GrantForm, [&] {
                enterGridByKeys();
                ASSERT_EQ(form().level(), 2);
                for (const QChar ch : c.keys) {
                    if (ch == '\r')
                        press(Qt::Key_Return);
                    else if (ch == '>')
                        press(Qt::Key_Right);
                    else
                        typeKeys(ch);
                }
                FormDriver::settle();
                qzui::MsgBoxSeam::takeShown();
                switch (way) {
                    case Way::Enter:
                    case Way::Tab:
                        // On through the open cells until the focus leaves the grid or a message stops it.
                        for (int i = 0;
                             i < 4 && qzui::MsgBoxSeam::shown().isEmpty() && keyTarget() &&
                             (keyTarget() == &grantGrid() || grantGrid().isAncestorOf(keyTarget()));
                             ++i)
                            press(way == Way::Enter ? Qt::Key_Return : Qt::Key_Tab);
                        break;
                    case Way::Esc:
                        press(Qt::Key_Escape);
                        break;
                    case Way::CancelButton:
                        FormDriver::click(GrantForm, QStringLiteral("Btn_cancel"));
                        break;
                    case Way::CloseBox:
                        form().subWindow()->close();
                        break;
                    case Way::CloseBoxClicked:
                        clickCloseBox(*form().subWindow());
                        break;
                    case Way::MainWindowClose:
                        d.main().close();
                        break;
                }
                FormDriver::settle();
                for (const qzui::ShownMessage& m : qzui::MsgBoxSeam::takeShown()) seen.messages << m.prompt;
                seen.keys = keysGoTo();
                // Unless the program ended with the main window.
                if (Qz_db) {
                    storedThen = storedUses(sum);
                    EXPECT_EQ(payments::readGrant({CompanyCuit, 2013})->used, sum);
                }
                if (!FormDriver::form(GrantForm)) return;
                // Out by Esc, or after a click on the close box by another click there, the hand
                // not moved since the messages.
                if (way == Way::CloseBoxClicked)
                    clickCloseBox(*form().subWindow(), false);
                else
                    press(Qt::Key_Escape);
                FormDriver::settle();
                for (const qzui::ShownMessage& m : qzui::MsgBoxSeam::takeShown()) afterEsc << m.prompt;
                if (FormDriver::form(GrantForm)) {
                    ADD_FAILURE() << "the way out left the form open, the keys going to "
                                  << keysGoTo().toStdString();
                    form().subWindow()->close();
                }
            });
            QString mode = QStringLiteral("UPD");
            Currency cuit = CompanyCuit;
            Integer year = 2013, ry = july.year, rm = july.month, rs = july.sequence;
            TIBBENEF::QZObjDsp(mode, cuit, year, ry, rm, rs);
            EXPECT_FALSE(d.watchdogFired());
            EXPECT_EQ(seen.messages, expected.messages);
            EXPECT_EQ(seen.keys, expected.keys);
            EXPECT_EQ(afterEsc, QStringList());
            EXPECT_EQ(d.main().isVisible(), way != Way::MainWindowClose || expected.keys != "closed");
            if (storedThen) {
                EXPECT_EQ(*storedThen, c.stored);
            }
            if (!Qz_db) data.folder().reopen();  // the program ended with the main window
            EXPECT_EQ(storedUses(sum), c.stored);
            const auto grant = payments::readGrant({CompanyCuit, 2013});
            ASSERT_TRUE(grant);
            EXPECT_EQ(grant->used, sum);
            EXPECT_EQ(data.headerField(july, "DJMCredFiscal").toCurrency(), sum);
        }
    }
}
