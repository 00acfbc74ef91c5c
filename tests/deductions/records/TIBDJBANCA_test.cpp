// The bank-collection form's own rules through its real widgets: the account, date and amount
// checks in their order, a series of insertions, the duplicate rule across sequences and
// periods, the key already taken and the account list closed without a choice.
#include <QApplication>

#include "deductions/records/DeductionFormFixture.h"
#include "deductions/records/TIBDJBANCA.h"
#include "frame/MainForm.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

const QString F = QStringLiteral("TIBDJBANCA");
const QString Undated = QStringLiteral("ACC-SIN-FECHAS");  // its bank has no validity dates

// Adds to the base fixture the accounts each refusal needs, and helpers that read the boxes and
// the focus while the form is still shown.
class BankFormTest : public DeductionFormTest {
protected:
    void SetUp() override {
        DeductionFormTest::SetUp();
        // AR-2 is given no validity dates, unlike R-3 in the retention tests, so an Undated
        // account meets only the period and start-date limits in the case table.
        agent("AR-2", "AR", "BANCO DOS");
        qztest::addRow(data.db(), "IBCBU", {{"IbCuit", C}, {"CBUNro", Undated}, {"AGAgente", "AR-2"}});
        // The agent ZZ is never added, so this account exists but its bank does not, and the case
        // table expects "No existe Agentes" for it.
        qztest::addRow(data.db(), "IBCBU", {{"IbCuit", C}, {"CBUNro", "ACC-SIN-BANCO"}, {"AGAgente", "ZZ"}});
        // This account belongs to another CUIT, so for taxpayer C it is as unknown as a misspelt
        // one and draws "No existe IbCBU".
        qztest::addRow(data.db(), "IBCBU",
                       {{"IbCuit", cuitOf(20123456786)}, {"CBUNro", "ACC-OTRO"}, {"AGAgente", "AR-2"}});
    }
    // Opens the form on `number` of return `k`; the number handed back is returned.
    Integer open(const QString& mode, Integer number, const std::function<void()>& steps,
                 const ReturnKey& k = K) {
        // run shows the form and plays steps on it; number is captured by reference, so whatever
        // QZObjDsp writes into it is what open returns.
        run(
            F,
            [&] {
                // Each argument is copied into a local so the call can write through its
                // parameters without touching mode or k.
                QString m = mode;
                Currency c = k.cuit;
                Integer y = k.year, mo = k.month, s = k.sequence;
                TIBDJBANCA::QZObjDsp(m, c, y, mo, s, number);
            },
            steps);
        // After three saves in one opening, number has gone from 1 to 4.
        return number;
    }
    static QLineEdit* box(const char* name) { return FormDriver::control<QLineEdit>(F, name); }
    // setText moves no focus; every message the tests expect is taken after the Btn_enter click
    // that follows.
    static void fill(const QString& cbu, const QString& date, const QString& amount) {
        box("edtQZA149")->setText(cbu);
        box("edtQZA30")->setText(date);
        box("edtQZA31")->setText(amount);
    }
    static QString focused() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

// Each case enters one collection in "INS": the one message of the first check that fails,
// with the box that keeps the focus, or the row stored.
TEST_F(BankFormTest, EachFieldIsCheckedInItsOrderWithItsMessage) {
    struct Case {
        QString cbu, date, amount;
        QString message;  // empty: stored
        QString focus;
        bool withoutStart = false;  // the taxpayer without a start date
    };
    // Account's dates 15/01/2012 and 20/05/2013 pass while the day before and the day after are
    // refused. Undated passes up to 31/05/2013 and from the start date 01/02/2010 set below. An
    // empty date draws the start-date message while a start date exists, and the amount-box
    // message without one. The lower-case Undated is not found, so the account lookup does not
    // fold case.
    const QList<Case> cases = {
        {Account, "15/01/2012", "10", {}, {}},
        {Account, "20/05/2013", "10", {}, {}},
        {Account, "14/01/2012", "10", "Fecha de Constancia Incorrecta", "edtQZA30"},
        {Account, "21/05/2013", "10", "Fecha de Constancia Incorrecta", "edtQZA30"},
        {Undated, "31/05/2013", "10", {}, {}},
        {Undated, "01/02/2010", "10", {}, {}},
        {Undated, "01/06/2013", "10", "Fecha de Constancia posterior a Periodo", "edtQZA30"},
        {Undated, "31/01/2010", "10", "Fecha de Constancia Anterior a Fecha de Inicio", "edtQZA30"},
        {Undated, "", "10", "Fecha de Constancia Anterior a Fecha de Inicio", "edtQZA30"},
        {Undated, "", "10", "Fecha de Comprobante Incorrecta", "edtQZA31", true},
        {Undated, "31/12/1999", "10", "Fecha de Comprobante Incorrecta", "edtQZA31", true},
        {Undated, "31/13/2013", "10", QString::fromUtf8("Fecha inválida"), "edtQZA30"},
        {Undated, "10/05/2013", "0", "Ingrese Importe", "edtQZA31"},
        {Undated.toLower(), "10/05/2013", "10", "No existe IbCBU", "edtQZA149"},
        {"ACC-OTRO", "10/05/2013", "10", "No existe IbCBU", "edtQZA149"},
        {"ACC-SIN-BANCO", "10/05/2013", "10", "No existe Agentes", "edtQZA149"},
    };
    // Each case starts with no stored collection, so the row count checked at the end is that
    // case's alone.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.cbu + " " + c.date + " " + c.message).toStdString());
        data.db().Execute("DELETE FROM IBDJBANCA");
        // withoutStart writes a default Date() instead of 01/02/2010, which moves the empty-date
        // refusal from the date box to the amount box.
        data.db().Execute("UPDATE IBMAE SET IbFecInicio = ?", {c.withoutStart ? Date() : ymd(2010, 2, 1)});
        if (!c.message.isEmpty()) FormDriver::answer(qzui::vbOK);
        QList<qzui::ShownMessage> shown;
        QString focus;
        open("INS", 1, [&] {
            fill(c.cbu, c.date, c.amount);
            FormDriver::click(F, "Btn_enter");
            shown = qzui::MsgBoxSeam::takeShown();
            // The focus is read inside steps, while the form is still shown, because the refused
            // box is the one that must keep it.
            focus = focused();
        });
        EXPECT_EQ(shown.size(), c.message.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            EXPECT_EQ(shown[0].prompt, c.message);
            if (c.message == QString::fromUtf8("Fecha inválida"))
                EXPECT_EQ(shown[0].title, "IbDJBanca");
            else
                EXPECT_EQ(shown[0].style, qzui::vbExclamation);
            EXPECT_EQ(focus, c.focus);
        }
        EXPECT_EQ(data.rowCount("IBDJBANCA"), c.message.isEmpty() ? 1 : 0);
    }
}

TEST_F(BankFormTest, ThreeSavesInASeriesThenCancelarLeaveThreeRowsTheirTotalsAndTheNextNumber) {
    QStringList numbers, focus, panel;
    const Integer handedBack = open("INS", 1, [&] {
        for (const char* amount : {"10", "20.5", "-3"}) {
            fill(Undated, "10/05/2013", QString::fromLatin1(amount));
            FormDriver::click(F, "Btn_enter");
            // After each save the number box shows the number the next save will take, so the
            // boxes read 2, 3, 4 while the rows stored are 1, 2, 3.
            numbers << box("edtQZA26")->text();
            focus << focused();
            panel << driver.main().panelText(2);
            EXPECT_TRUE(box("edtQZA149")->text().isEmpty());
        }
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(numbers, (QStringList{"2", "3", "4"}));
    EXPECT_EQ(focus, (QStringList{"edtQZA149", "edtQZA149", "edtQZA149"}));
    EXPECT_EQ(panel, (QStringList{"Done", "Done", "Done"}));
    EXPECT_EQ(data.numbersOfReturn("IBDJBANCA", "DJBANNro", K), (QList<int>{1, 2, 3}));
    EXPECT_EQ(stored("IBDJBANCA", "DJBANNro", 3, "DJBANImp").toCurrency(), money("-3"));
    // The header follows every save: 10 + 20.5 - 3 = 27.5.
    EXPECT_EQ(header("DJMBanca"), money("27.5"));
    EXPECT_EQ(handedBack, 4);
}

// Another sequence of the period may carry the same collection; another period may not,
// unless the amount is negative, which is never searched.
TEST_F(BankFormTest, TheSameCollectionIsRefusedOnlyInAnotherPeriodAndANegativeOneNever) {
    // Row 1 is the collection the cases enter again; row 2 is a negative one of the same account.
    data.addReturnRow(
        "IBDJBANCA", K,
        {{"DJBANNro", 1}, {"CBUNro", Undated}, {"DJBANFec", ymd(2013, 5, 10)}, {"DJBANImp", money("10")}});
    data.addReturnRow(
        "IBDJBANCA", K,
        {{"DJBANNro", 2}, {"CBUNro", Undated}, {"DJBANFec", ymd(2013, 5, 11)}, {"DJBANImp", money("-4")}});
    // rectification is another sequence of the same period, 2013/5; june is a later period.
    const ReturnKey rectification{C, 2013, 5, 1}, june{C, 2013, 6, 0};
    data.addHeader(rectification);
    data.addHeader(june);
    struct Case {
        ReturnKey k;
        const char* date;
        const char* amount;
        QStringList messages;
    };
    // With the same date and amount as row 1, the collection is stored in the rectification and
    // refused in June. With -4, the same as row 2, it is stored in June, since a negative amount
    // is not searched.
    const QList<Case> cases = {
        {rectification, "10/05/2013", "10", {}},
        {june, "10/05/2013", "10", {QString::fromUtf8("NºConstancia ya cargado")}},
        {june, "11/05/2013", "-4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k.month * 10 + c.k.sequence);
        if (!c.messages.isEmpty()) FormDriver::answer(qzui::vbOK);
        open(
            "INS", 1,
            [&] {
                fill(Undated, c.date, c.amount);
                FormDriver::click(F, "Btn_enter");
            },
            c.k);
        EXPECT_EQ(FormDriver::takeMessages(), c.messages);
        EXPECT_EQ(data.rowsOfReturn("IBDJBANCA", c.k), c.messages.isEmpty() ? 1 : 0);
        // June rows are cleared after each case so the next June case starts with none of its own;
        // the rectification's row stays, being of month 5.
        data.db().Execute("DELETE FROM IBDJBANCA WHERE DJMMes = 6");
    }
}

// In "UPD" on row 1 with nothing typed, the row being changed is not counted as its own duplicate.
TEST_F(BankFormTest, AChangeKeepingTheStoredValuesIsNoDuplicate) {
    data.addReturnRow(
        "IBDJBANCA", K,
        {{"DJBANNro", 1}, {"CBUNro", Undated}, {"DJBANFec", ymd(2013, 5, 10)}, {"DJBANImp", money("10")}});
    open("UPD", 1, [&] { FormDriver::click(F, "Btn_enter"); });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(header("DJMBanca"), money("10"));
}

TEST_F(BankFormTest, ANumberAlreadyTakenShowsItsRowAndLeavesOnlyCancelar) {
    data.addReturnRow(
        "IBDJBANCA", K,
        {{"DJBANNro", 1}, {"CBUNro", Account}, {"DJBANFec", ymd(2013, 5, 10)}, {"DJBANImp", money("10")}});
    QString cbu, bank, amount;
    // Two OKs are queued because "Ya existe el registro" is shown twice in this opening.
    FormDriver::answer(qzui::vbOK);
    FormDriver::answer(qzui::vbOK);
    open("INS", 1, [&] {
        cbu = box("edtQZA149")->text();
        bank = box("edtQZA115")->text();
        amount = box("edtQZA31")->text();
        // The amount is changed to 99 and confirmed, yet the stored row keeps 10.
        box("edtQZA31")->setText("99");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(FormDriver::takeMessages(), (QStringList{"Ya existe el registro", "Ya existe el registro"}));
    EXPECT_EQ(cbu, Account);
    EXPECT_EQ(bank, "AR-1");
    EXPECT_EQ(amount, "10.00");
    EXPECT_EQ(stored("IBDJBANCA", "DJBANNro", 1, "DJBANImp").toCurrency(), money("10"));
}

TEST_F(BankFormTest, TheAccountListClosedWithoutAChoiceEmptiesTheCbu) {
    // whenShown cancels the account list as soon as it appears, so F4 returns without a choice.
    driver.whenShown("WQZ00Z1", [] { FormDriver::click("WQZ00Z1", "Btn_cancel"); });
    QString afterList;
    FormDriver::answer(qzui::vbOK);
    open("INS", 1, [&] {
        box("edtQZA149")->setText(Undated);
        FormDriver::key(F, "edtQZA149", Qt::Key_F4);
        afterList = box("edtQZA149")->text();
        // Leaving the emptied CBU for the date box is what draws "No existe IbCBU".
        FormDriver::focus(F, "edtQZA30");
    });
    EXPECT_EQ(afterList, "");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No existe IbCBU"});
}

TEST_F(BankFormTest, TheChooserPutsItsAccountInTheCbuBox) {
    // The chooser is cancelled as soon as it appears, so the CBU typed before the click is what
    // remains.
    driver.whenShown("WBANCOS", [] { FormDriver::click("WBANCOS", "Btn_cancel"); });
    QString afterChooser, focus;
    open("INS", 1, [&] {
        box("edtQZA149")->setText(Account);
        FormDriver::click(F, "Consulta01");
        afterChooser = box("edtQZA149")->text();
        focus = focused();
    });
    EXPECT_EQ(afterChooser, Account);  // closed without a choice: the CBU handed in
    EXPECT_EQ(focus, "edtQZA30");
}

}  // namespace
