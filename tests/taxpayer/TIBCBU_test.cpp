// The bank-account form through its real widgets on a real data file: what a new CBU derives,
// the type and bank rules with the bank chooser, the key rule in each mode, writes, a row
// changed or locked by another copy, and deletes with their refusal and question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "reference/WBANCOS2.h"
#include "support/FormDriver.h"
#include "taxpayer/TIBCBU.h"
#include "taxpayer/TaxpayerFixture.h"
#include "BuildPaths.h"

using namespace taxpayer_test;
using qzdb::Value;

namespace {

// Object name of the bank-account form; every control lookup and click below passes it.
const QString F = QStringLiteral("TIBCBU");
// The taxpayer most cases store accounts under; Entity, from the fixture, serves as a second
// taxpayer.
const Currency Taxpayer = cuit(20123456786LL);
// Held is the CBU most tests store for the taxpayer; Second is another account used by the update
// tests.
const QString Held = QStringLiteral("0070123450000001234567");
const QString Second = QStringLiteral("0110000040000000000002");

QLineEdit* box(const char* name) {
    return FormDriver::control<QLineEdit>(F, QString::fromLatin1(name));
}
QCheckBox* activeBox() {
    return FormDriver::control<QCheckBox>(F, "chkQZA284");
}
QComboBox* typeList() {
    return FormDriver::control<QComboBox>(F, "dynQZA285");
}

// Types a CBU over what the box holds and leaves the box for the next field.
void enterCbu(const QString& cbu) {
    // Replaces the text the way a user does, then moves the focus to the active box so the CBU
    // box's leave handler runs and derives the other fields.
    QLineEdit* b = box("edtQZA149");
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    b->del();
    QTest::keyClicks(b, cbu);
    FormDriver::focus(F, "chkQZA284");
}

// One IBCBU row: number is the whole account number, active defaults to 1, and spare1 and spare2
// map to CBUCP01 and CBUCP02.
struct Account {
    Account() = default;
    Account(QString c, int a, int64_t n, QString b, int t, QString s1 = {}, int s2 = 0)
        : cbu(std::move(c)),
          active(a),
          number(n),
          bank(std::move(b)),
          type(t),
          spare1(std::move(s1)),
          spare2(s2) {}
    QString cbu;
    int active = 1;
    int64_t number = 0;
    QString bank;
    int type = 0;
    QString spare1;
    int spare2 = 0;
};

// The account number goes in as a currency whose raw value is the number times Currency::Scale, so
// 42 is stored as raw 42 times Scale; stored() divides it back.
void addAccount(const Currency& c, const Account& a) {
    addRow("IBCBU", {{"IbCuit", c},
                     {"CBUNro", a.cbu},
                     {"CBUEst", a.active},
                     {"CBUCuenta", Currency::fromRaw(a.number * Currency::Scale)},
                     {"AGAgente", a.bank},
                     {"TipoCuenta", a.type},
                     {"CBUCP01", a.spare1},
                     {"CBUCP02", a.spare2}});
}

// The stored account, or a blank one with an empty CBU when there is none.
Account stored(const Currency& c, const QString& cbu) {
    auto q = Qz_db->Select(
        "SELECT CBUNro, CBUEst, CBUCuenta, AGAgente, TipoCuenta, CBUCP01, CBUCP02 FROM IBCBU WHERE IbCuit = "
        "? AND "
        "CBUNro = ?",
        {c, cbu});
    // With no row an Account() comes back, with an empty CBU, active still 1 and number 0.
    if (q->isEOF()) return {};
    return {
        q->Field(0).toText(),     int(q->Field(1).toLong()), q->Field(2).toCurrency().raw() / Currency::Scale,
        q->Field(3).toText(),     int(q->Field(4).toLong()), q->Field(5).toText(),
        int(q->Field(6).toLong())};
}

class TibcbuTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing the form does not end the program.
    TibcbuTest() { FormDriver::keepProgramOpen(); }
    void SetUp() override {
        // Clears queued answers and shown messages so nothing carries over from the previous test.
        qzui::MsgBoxSeam::clear();
        addRow("IBMAE", {{"IbCuit", Taxpayer}});  // accounts are stored only under a registered CUIT
        // Three banks for the bank rule and the chooser; their names appear in the name box in
        // upper case, Banco Tres showing as BANCO TRES.
        addRow("AGENTES", {{"AGAgente", "AR-003"}, {"AGNombre", "Banco Tres"}, {"AGGrupo", "AR"}});
        addRow("AGENTES", {{"AGAgente", "AR-009"}, {"AGNombre", "BANCO NUEVE"}, {"AGGrupo", "AR"}});
        addRow("AGENTES", {{"AGAgente", "AR-011"}, {"AGNombre", "BANCO ONCE"}, {"AGGrupo", "AR"}});
    }
    void TearDown() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    // Opens the form and runs `steps` in it; returns once it has closed (by the steps, or by
    // its cancel button afterwards).
    void run(const QString& mode, const QString& cbu, std::function<void()> steps,
             const Currency& c = Taxpayer) {
        QString m = mode;
        Currency key = c;
        QString k = cbu;
        // The steps are wrapped so cancel is clicked when they leave the form open; every run
        // therefore ends with the form closed, which is asserted below.
        d.whenShown(F, [steps] {
            if (steps) steps();
            if (FormDriver::form(F)) FormDriver::click(F, "Btn_cancel");
        });
        // The arguments are handed over as local variables so the caller's values stay as given.
        TIBCBU::QZObjDsp(m, key, k);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(F), nullptr) << "the form is still open";
    }

    qztest::DataFolder folder;
    FormDriver d;
};

// A plain test without the fixture, since leadingNumber needs no form or data.
TEST(TibcbuNumbers, APartOfTheCbuReadsDigitsSkippingBlanksUpToAnyOtherCharacter) {
    struct Case {
        const char* text;
        int64_t number;
    };
    // Blanks and a tab are skipped and digits read until any other character: 12E4 and 1.5 stop at
    // the letter and the point, 12,3 at the comma, while a leading sign or letter and an empty
    // text give 0.
    const Case cases[] = {{"007", 7},
                          {"", 0},
                          {" 1 2", 12},
                          {"12E4", 12},
                          {"12D4", 12},
                          {"1.5", 1},
                          {"-12", 0},
                          {"+12", 0},
                          {"AB1", 0},
                          {"12,3", 12},
                          {"5000000123456", 5000000123456LL},
                          {"\t3", 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TIBCBU::leadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST_F(TibcbuTest, ANewCbuDerivesAccountTypeAndBankEachTimeItsBoxIsLeft) {
    struct Case {
        QString cbu;
        QString account;
        QString type;
        QString bank;
        QString bankName;
    };
    // Each row gives the CBU typed and the account number, type, bank code and bank name the form
    // must derive from it; all run in one open form.
    const QList<Case> cases = {
        {Held, "5000000123456", "Cuenta tipo 5", "AR-003", "BANCO TRES"},
        {"2850590940090418135201", "4009041813520", "Cuenta tipo 4", "AR-011", "BANCO ONCE"},
        {"01112", "0", "Cuenta tipo 0", "AR-009", "BANCO NUEVE"},
        {"0100000000000000000000", "0", "Cuenta tipo 0", "", ""},
        {"AB12345678901234567890", "7890123456789", "Cuenta tipo 7", "", ""},
        // bank and type from the CBU without its blanks, the account from the CBU as typed
        {"  00701234500000012345", "3450000001234", "Cuenta tipo 5", "AR-003", "BANCO TRES"},
        // a blank inside is skipped, an exponent letter ends the number
        {"00701234512 3E45678901", "5123", "Cuenta tipo 5", "AR-003", "BANCO TRES"},
        {"00701234-9", "0", "Cuenta tipo 0", "AR-003", "BANCO TRES"},
    };
    run("INS", QString(), [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.cbu.toStdString());
            // Unchecked before each entry to prove that leaving the CBU box checks it again.
            activeBox()->setChecked(false);
            enterCbu(c.cbu);
            // The CBU stays exactly as typed, blanks and letters included.
            EXPECT_EQ(box("edtQZA149")->text(), c.cbu);
            EXPECT_EQ(box("edtQZA283")->text(), c.account);
            EXPECT_EQ(typeList()->currentText(), c.type);
            EXPECT_EQ(box("edtQZA115")->text(), c.bank);
            EXPECT_EQ(box("edtQZA117")->text(), c.bankName);
            EXPECT_TRUE(activeBox()->isChecked());
        }
        // What the user changed is derived anew when the CBU box is left again.
        FormDriver::type(F, "edtQZA283", "77");
        FormDriver::focus(F, "edtQZA115");
        FormDriver::click(F, "chkQZA284");
        EXPECT_FALSE(activeBox()->isChecked());
        enterCbu(Held);
        EXPECT_EQ(box("edtQZA283")->text(), "5000000123456");
        EXPECT_TRUE(activeBox()->isChecked());
        EXPECT_EQ(box("edtQZA115")->text(), "AR-003");
    });
    // Deriving shows no message and stores nothing.
    EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
    EXPECT_EQ(countOf("IBCBU", Taxpayer), 0);
}

TEST_F(TibcbuTest, AnInsertStoresTheCbuAsTypedWithWhatTheUserSet) {
    run("INS", QString(), [&] {
        enterCbu("cbu-Prueba 1");
        // Fourteen digits are typed; the box keeps 13, so 9999999999999 is stored.
        FormDriver::type(F, "edtQZA283", "99999999999999");  // one digit too many
        FormDriver::focus(F, "edtQZA115");
        QApplication::clipboard()->setText("ar-009    xx");
        // The pasted twelve characters are cut to ten, and the bank is stored in upper case as
        // AR-009 though typed in lower case.
        QTest::keySequence(box("edtQZA115"), QKeySequence::Paste);  // pasted past its length
        EXPECT_EQ(box("edtQZA115")->text(), "ar-009    ");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
    const Account a = stored(Taxpayer, "cbu-Prueba 1");
    EXPECT_EQ(a.cbu, "cbu-Prueba 1");
    EXPECT_EQ(a.active, 1);
    EXPECT_EQ(a.number, 9999999999999LL);
    EXPECT_EQ(a.bank, "AR-009");
    // This CBU derives type 0, and the spare columns stay empty and 0.
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.spare1, "");
    EXPECT_EQ(a.spare2, 0);
}

TEST_F(TibcbuTest, ACbuTheTaxpayerHoldsIsNotAddedAgainButAnotherTaxpayerMayHoldIt) {
    // The taxpayer already holds Held, inactive, with number 42, bank AR-009 and type 2.
    addAccount(Taxpayer, {Held, 0, 42, "AR-009", 2});
    const QStringList before = dump("IBCBU");
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    run("INS", QString(), [&] {
        enterCbu(Held);
        // The stored values are loaded instead of derived ones; the message is answered OK, the
        // focus stays on the CBU and cancel leaves the table unchanged.
        EXPECT_EQ(box("edtQZA283")->text(), "42");  // the stored values are shown
        EXPECT_EQ(box("edtQZA115")->text(), "AR-009");
        EXPECT_TRUE(box("edtQZA149")->hasFocus());
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Ya existe el registro"});
    EXPECT_EQ(dump("IBCBU"), before);

    // Entity is registered first, since accounts are stored only under a registered CUIT.
    addRow("IBMAE", {{"IbCuit", Entity}});
    run(
        "INS", QString(),
        [&] {
            enterCbu(Held);
            FormDriver::click(F, "Btn_enter");
        },
        Entity);
    // Entity's copy gets the derived number, while the taxpayer's 42 stays as it was.
    EXPECT_EQ(stored(Entity, Held).number, 5000000123456LL);
    EXPECT_EQ(stored(Taxpayer, Held).number, 42);
}

TEST_F(TibcbuTest, ATypeMissingFromTheTypeTableStopsTheConfirm) {
    // Without type 5 the type derived for Held has no list entry, so the list shows index -1 and
    // the confirm stops on it with the focus in the list.
    Qz_db->Execute("DELETE FROM TIPOCUENTA WHERE TipoCuenta = ?", {Value(5)});
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    run("INS", QString(), [&] {
        enterCbu(Held);
        EXPECT_EQ(typeList()->currentIndex(), -1);
        FormDriver::click(F, "Btn_enter");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No existe TipoCuenta"});
        EXPECT_TRUE(typeList()->hasFocus());
        EXPECT_EQ(countOf("IBCBU", Taxpayer), 0);
        // Another type chosen, the account is stored with it.
        typeList()->setCurrentIndex(typeList()->findText("Cuenta tipo 3"));
        // Qt's setCurrentIndex does not emit activated, so it is emitted by hand to run the form's
        // handler as a user's choice would.
        emit typeList()->activated(typeList()->currentIndex());
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(stored(Taxpayer, Held).type, 3);
}

TEST_F(TibcbuTest, AnUnknownBankAsksToShowTheChooserAndABlankCbuIsAskedFor) {
    // A CBU whose derived bank code is blank, as the derivation test shows.
    const QString noBank = "0100000000000000000000";
    // No: nothing stored, the focus back in the bank box.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
    run("INS", QString(), [&] {
        enterCbu(noBank);
        FormDriver::click(F, "Btn_enter");
        EXPECT_TRUE(box("edtQZA115")->hasFocus());
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No existe Agentes. DESEA VISUALIZAR?"});
    EXPECT_EQ(countOf("IBCBU", Taxpayer), 0);

    // Yes: the chooser opens; the code chosen is shown and, once confirmed, stored.
    QString chosen;
    qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
    run("INS", QString(), [&] {
        enterCbu(noBank);
        // Registered before Enter so the chooser is answered as soon as it shows; the first Enter
        // only opens the chooser and stores nothing, the second stores.
        d.whenShown("WBANCOS2", [] { FormDriver::click("WBANCOS2", "Btn_seleccionar"); });
        FormDriver::click(F, "Btn_enter");
        EXPECT_EQ(countOf("IBCBU", Taxpayer), 0);
        chosen = box("edtQZA115")->text();
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No existe Agentes. DESEA VISUALIZAR?"});
    // The chooser returns whichever bank row it has selected, so any of the three codes is
    // accepted.
    EXPECT_TRUE(QStringList({"AR-003", "AR-009", "AR-011"}).contains(chosen)) << chosen.toStdString();
    EXPECT_EQ(stored(Taxpayer, noBank).bank, chosen);

    // A valid bank with a blank CBU.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    run("INS", QString(), [&] {
        FormDriver::type(F, "edtQZA115", "ar-009");
        FormDriver::click(F, "Btn_enter");
        EXPECT_TRUE(box("edtQZA115")->hasFocus());
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Ingrese CBU"});
    // The one row is the account stored by the Yes run; the blank CBU added nothing.
    EXPECT_EQ(countOf("IBCBU", Taxpayer), 1);
}

TEST_F(TibcbuTest, F4AndTheSearchButtonOpenTheChooserOnTheBankCode) {
    // Both routes must fill the bank code from the chooser, after which the confirm shows no
    // message.
    for (const char* how : {"F4", "Btn_bbanco"}) {
        run("INS", QString(), [&] {
            enterCbu("0100000000000000000000");
            d.whenShown("WBANCOS2", [] { FormDriver::click("WBANCOS2", "Btn_seleccionar"); });
            if (QString(how) == "F4")
                FormDriver::key(F, "edtQZA115", Qt::Key_F4);
            else
                FormDriver::click(F, "Btn_bbanco");
            EXPECT_FALSE(box("edtQZA115")->text().isEmpty()) << how;
            FormDriver::click(F, "Btn_enter");
        });
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty()) << how;
        EXPECT_FALSE(stored(Taxpayer, "0100000000000000000000").bank.isEmpty()) << how;
        // Cleared so the second pass can insert the same CBU again.
        Qz_db->DeleteAllRows("IBCBU");
    }
}

TEST_F(TibcbuTest, AnUpdateStoresTheChangesAndKeepsTheSpareColumns) {
    addAccount(Taxpayer, {Held, 1, 42, "AR-003", 5, "X", 7});
    addAccount(Taxpayer, {Second, 1, 43, "AR-009", 2, "Y", 8});
    // Update mode loads the row at once and starts in the bank box; clicking the active box stores
    // 0, and the spare columns keep X and 7.
    run("UPD", Held, [&] {
        EXPECT_TRUE(box("edtQZA115")->hasFocus());
        EXPECT_EQ(box("edtQZA283")->text(), "42");  // the row is loaded at once
        EXPECT_EQ(box("edtQZA117")->text(), "BANCO TRES");
        FormDriver::click(F, "chkQZA284");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(stored(Taxpayer, Held).active, 0);
    EXPECT_EQ(stored(Taxpayer, Held).number, 42);
    EXPECT_EQ(stored(Taxpayer, Held).spare1, "X");
    EXPECT_EQ(stored(Taxpayer, Held).spare2, 7);

    // Another CBU of the taxpayer typed in switches to that account.
    run("UPD", Held, [&] {
        enterCbu(Second);
        EXPECT_EQ(box("edtQZA283")->text(), "43");
        FormDriver::type(F, "edtQZA283", "44");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(stored(Taxpayer, Second).number, 44);
    EXPECT_EQ(stored(Taxpayer, Second).spare1, "Y");
    EXPECT_EQ(stored(Taxpayer, Held).number, 42);
}

TEST_F(TibcbuTest, AnUpdateToACbuTheTaxpayerDoesNotHoldClosesTheForm) {
    addAccount(Taxpayer, {Held, 1, 42, "AR-003", 5});
    // Second is held only by Entity, so switching to it closes the form with the message, and the
    // typed 99 is never stored.
    addAccount(Entity, {Second, 1, 43, "AR-009", 2});
    const QStringList before = dump("IBCBU");
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    bool closed = false;
    run("UPD", Held, [&] {
        FormDriver::type(F, "edtQZA283", "99");
        enterCbu(Second);  // held by another taxpayer only
        closed = FormDriver::form(F) == nullptr;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
    EXPECT_EQ(dump("IBCBU"), before);
}

TEST_F(TibcbuTest, AnAccountChangedOrLockedByAnotherCopyIsNotOverwritten) {
    addAccount(Taxpayer, {Held, 1, 42, "AR-003", 5});
    QStringList changed, locked;
    run("UPD", Held, [&] {
        FormDriver::type(F, "edtQZA283", "99");
        // A second copy changes a spare column after the form read the row; the confirm reports it
        // and reloads, showing 42 instead of the typed 99.
        auto other = otherCopy(folder);
        other->Execute("UPDATE IBCBU SET CBUCP02 = 3 WHERE CBUNro = ?", {Held});
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");
        changed = FormDriver::takeMessages();
        EXPECT_EQ(box("edtQZA283")->text(), "42");  // the row as stored now

        FormDriver::type(F, "edtQZA283", "98");
        auto rs = other->OpenRecordset("IBCBU");
        rs->SetIndex("IIBCBU");
        rs->Seek("=", {Value(Taxpayer), Value(Held)});
        rs->Edit();  // holds the row
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");
        locked = FormDriver::takeMessages();
        EXPECT_NE(FormDriver::form(F), nullptr);
        // Once the hold is released the confirm stores 98 and keeps the 3 written by the other
        // copy, since the form reloaded the row.
        rs->CancelUpdate();
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(changed, QStringList{"IBCBU fue modificada."});
    EXPECT_EQ(locked, QStringList{"Registro reservado por otro"});
    EXPECT_EQ(stored(Taxpayer, Held).number, 98);
    EXPECT_EQ(stored(Taxpayer, Held).spare2, 3);
}

TEST_F(TibcbuTest, ADeleteIsRefusedByABankCollectionOfTheTaxpayerAndOtherwiseAsked) {
    const QString question = QString::fromUtf8("¿Realmente desea eliminar estos datos? ");
    const QString refusal = QString::fromUtf8("Eliminación inválida, hay información en \"IbDJBanca\".");
    struct Case {
        const char* what;
        Account account;
        const Currency* collectionOf;  // a bank collection naming the CBU, of this taxpayer
        int answer;
        QStringList messages;
        bool deleted;
    };
    // A collection under the taxpayer refuses; one under another taxpayer does not; No keeps the
    // row; a bank and type absent from their tables do not stop the delete.
    const QList<Case> cases = {
        {"collected", {Held, 1, 42, "AR-003", 5}, &Taxpayer, qzui::vbOK, {refusal}, false},
        {"collected for another taxpayer",
         {Held, 1, 42, "AR-003", 5},
         &Entity,
         qzui::vbYes,
         {question},
         true},
        {"answered No", {Held, 1, 42, "AR-003", 5}, nullptr, qzui::vbNo, {question}, false},
        {"bank and type gone", {Held, 1, 42, "AR-099", 77}, nullptr, qzui::vbYes, {question}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Qz_db->DeleteAllRows("IBCBU");
        Qz_db->DeleteAllRows("IBDJBANCA");
        addAccount(Taxpayer, c.account);
        if (c.collectionOf)
            addRow("IBDJBANCA", {{"IbCuit", *c.collectionOf},
                                 {"DJMAno", 2020},
                                 {"DJMMes", 3},
                                 {"DJMSec", 0},
                                 {"DJBANNro", 1},
                                 {"CBUNro", Held}});
        qzui::MsgBoxSeam::queueAnswer(c.answer);
        // Called directly because delete mode shows no form: it refuses or asks, then returns with
        // the form closed, as asserted below.
        QString m = "DLT";
        Currency key = Taxpayer;
        QString k = Held;
        TIBCBU::QZObjDsp(m, key, k);
        EXPECT_EQ(FormDriver::form(F), nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), c.messages);
        EXPECT_EQ(countOf("IBCBU", Taxpayer), c.deleted ? 0 : 1);
    }
    // A row gone before the delete starts.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    QString m = "DLT";
    Currency key = Taxpayer;
    // A CBU the taxpayer does not hold gives the missing-row message.
    QString k = "0000";
    TIBCBU::QZObjDsp(m, key, k);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
}

// The data file refuses the change: the error is shown, nothing is written and the form stays
// open with the user's value, instead of closing as if it had been stored.
TEST_F(TibcbuTest, AFailedUpdateIsReportedAndKeepsTheFormOpen) {
    addAccount(Taxpayer, {Held, 1, 42, "AR-003", 5});
    // The trigger aborts every update on IBCBU, so the form's write fails.
    Qz_db->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON IBCBU BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool open = false;
    QString kept;
    run("UPD", Held, [&] {
        FormDriver::type(F, "edtQZA283", "99");
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");
        open = FormDriver::form(F) != nullptr;
        kept = box("edtQZA283")->text();
    });
    // Exactly one message, the reported error.
    EXPECT_EQ(FormDriver::takeMessages().size(), 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, "99");
    EXPECT_EQ(stored(Taxpayer, Held).number, 42);
}

// The form with the shipped pictures: every button shows its picture and no text is cut. The
// screen is saved when QZ_SCREENSHOT_DIR names a folder.
TEST_F(TibcbuTest, TheFormShowsItsPicturesAndWholeTexts) {
    addAccount(Taxpayer, {Held, 1, 5000000123456LL, "AR-003", 5});
    // Points at the picture folder for this test only; it is cleared afterwards.
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    QStringList withoutPicture, clipped;
    QPixmap shot;
    run("UPD", Held, [&] {
        for (const char* b : {"Btn_bbanco", "Btn_enter", "Btn_cancel"})
            if (FormDriver::control<QPushButton>(F, b)->icon().isNull()) withoutPicture << b;
        FormDriver::settle();
        clipped = qzui::clippedTexts(FormDriver::form(F));
        // Grabs the main window with the form in front, for the optional screenshot below.
        shot = d.main().grab();
    });
    Qz_GraphPath.clear();
    EXPECT_TRUE(withoutPicture.isEmpty()) << withoutPicture.join(", ").toStdString();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(", ").toStdString();
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath("bank-account-form.png"));
}

}  // namespace
