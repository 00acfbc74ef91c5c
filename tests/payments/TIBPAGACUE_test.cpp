// The payment-on-account form driven through its real widgets on a real data file, in every
// mode: a new payment with its total, the checks of its boxes, an existing or missing line,
// changes, deletes, a row changed, removed or locked by another copy, and writes the data
// file refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <functional>

#include "frame/MainForm.h"
#include "payments/TIBPAGACUE.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/DeletingCopy.h"
#include "support/FormDriver.h"
#include "support/RefusedWrite.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;
using qzdb::Value;

namespace {

const QString PaymentForm = QStringLiteral("TIBPAGACUE");
using qztest::CompanyCuit;
const ReturnKey March{CompanyCuit, 2013, 3, 0};
const ReturnKey MarchRectified{CompanyCuit, 2013, 3, 1};
const ReturnKey February{CompanyCuit, 2013, 2, 0};

// Used both to read what the form shows and to set text directly; the name is looked up on the
// open form each time, so it works only while a PaymentForm instance is shown.
QLineEdit* box(const char* name) {
    return FormDriver::control<QLineEdit>(PaymentForm, name);
}
QComboBox* list(const char* name) {
    return FormDriver::control<QComboBox>(PaymentForm, name);
}

// Chooses a list entry as the user does (index -1: none).
void choose(const char* name, int index) {
    // A negative index leaves the list with nothing chosen; the Insert cases show such a list is
    // stored as 0.
    if (index < 0) return;
    QComboBox* combo = list(name);
    combo->setFocus(Qt::OtherFocusReason);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Puts a text in a box without moving the focus: the confirm checks what the boxes hold.
void put(const char* name, const QString& text) {
    // setText neither moves focus nor emits textEdited, so no per-box check fires here; unlike
    // FormDriver::type, the values reach the form's checks only when Btn_enter is clicked.
    box(name)->setText(text);
}

class TibpagacueTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing the form does not end the program.
    TibpagacueTest() { FormDriver::keepProgramOpen(); }
    // Clears queued answers and recorded message boxes so a test that leaves some unused cannot
    // feed them to the next test.
    ~TibpagacueTest() override { qzui::MsgBoxSeam::clear(); }

    void SetUp() override {
        data.addTaxpayer(CompanyCuit);
        for (const ReturnKey& k : {March, MarchRectified, February}) {
            data.addHeader(
                k, {{"DJMIDet", money("1000")}, {"DJMPagACta", money("100")}, {"DJMTotal", money("900")}});
        }
        data.addPayment(March, 1,
                        {{"IbPagaCueTipo", 2},
                         {"IbPagaCueLiqDel", 5},
                         {"IbPagaCueLiqAno", 2012},
                         {"IbPagaCueLiqNro", 777},
                         {"IbPagaCueFecPag", ymd(2013, 3, 15)},
                         {"IbPagaCueConcep", "Pago de marzo"},
                         {"IbPagaCueImp", money("100")}});
        data.addPayment(February, 1,
                        {{"IbPagaCueLiqDel", 3},
                         {"IbPagaCueLiqAno", 2001},
                         {"IbPagaCueLiqNro", 888},
                         {"IbPagaCueImp", money("100")}});
        data.addPayment(February, 2,
                        {{"IbPagaCueLiqDel", 3}, {"IbPagaCueLiqAno", 2000}, {"IbPagaCueLiqNro", 999}});
    }

    // Opens the form in `mode` on line `number` of `ret`, runs `steps` once it is shown, and
    // returns when it has closed.
    void run(const QString& mode, int number, std::function<void()> steps, const ReturnKey& ret = March) {
        // The key goes in through modifiable locals; the checks after the call assert that the
        // form handed back mode, cuit and line unchanged.
        QString m = mode;
        Currency cuit = ret.cuit;
        Integer year = ret.year, month = ret.month, sequence = ret.sequence, line = Integer(number);
        // whenShown must be armed before QZObjDsp, which returns only after the form has closed.
        // With null steps nothing is armed, so the form must close by itself, e.g. after a
        // missing-line message or a delete.
        if (steps) d.whenShown(PaymentForm, std::move(steps));
        TIBPAGACUE::QZObjDsp(m, cuit, year, month, sequence, line);
        // A fired watchdog means the form did not finish on its own, so the test fails instead of
        // hanging.
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(PaymentForm), nullptr) << "the form is still open";
        EXPECT_EQ(m, mode);
        EXPECT_EQ(cuit, ret.cuit);
        EXPECT_EQ(line, number);
    }

    // Reads the return's DJMPagACta, which the save rewrites; the Delete test shows it ends as the
    // sum of the remaining lines.
    Currency paid(const ReturnKey& k = March) { return data.headerField(k, "DJMPagACta").toCurrency(); }

    // The stored fields of one payment, "" when it is missing.
    QString payment(const ReturnKey& k, int number) {
        auto q = data.db().Select(
            "SELECT IbPagaCueTipo, IbPagaCueLiqDel, IbPagaCueLiqNro, IbPagaCueLiqAno, IbPagaCueFecPag, "
            "IbPagaCueImp,"
            " IbPagaCueConcep FROM IBPAGACUE WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"
            " AND IbPagaCueNro = ?",
            {k.cuit, int(k.year), int(k.month), int(k.sequence), number});
        // An absent row yields "", which the cases use to mean that nothing was stored or the row
        // was deleted.
        if (q->isEOF()) return QString();
        const Date date = q->Field(4).toDate();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(q->Field(0).toLong())
            .arg(q->Field(1).toLong())
            .arg(q->Field(2).toLong())
            .arg(q->Field(3).toLong())
            .arg(date.isEmpty() ? QString()
                                : QStringLiteral("%1/%2/%3")
                                      .arg(date.day(), 2, 10, QLatin1Char('0'))
                                      .arg(date.month(), 2, 10, QLatin1Char('0'))
                                      .arg(date.year()))
            .arg(q->Field(5).toCurrency().toString())
            .arg(q->Field(6).toText());
    }

    // Holds the data file the form writes to; every test reads the results back through it.
    ReturnFixture data;
    FormDriver d;
};

// Traces one insert: list index 0 is stored as type 1 and index 11 as office 12, "12a34b" keeps
// only 1234, and "2x50.5" becomes 250.5. The return then holds 100 + 250.5 = 350.5 paid and 1000 -
// 350.5 = 649.5 total.
TEST_F(TibpagacueTest, InsertStoresThePaymentAsTypedAndTheReturnsTotal) {
    bool numberDisabled = false, listsEmpty = false;
    QString numberShown, title;
    run("INS", 2, [&] {
        // Before anything is typed: the line-number box is disabled and shows the line passed to
        // run, and both lists start with no choice among their 4 and 13 entries.
        numberDisabled = !box("edtQZA233")->isEnabled();
        numberShown = box("edtQZA233")->text();
        listsEmpty = list("cmbQZA249")->currentIndex() == -1 && list("cmbQZA255")->currentIndex() == -1 &&
                     list("cmbQZA249")->count() == 4 && list("cmbQZA255")->count() == 13;
        title = FormDriver::form(PaymentForm)->windowTitle();
        choose("cmbQZA249", 0);
        choose("cmbQZA255", 11);
        FormDriver::type(PaymentForm, "edtQZA235", "12a34b");  // letters are dropped
        FormDriver::type(PaymentForm, "edtQZA234", "2013");
        FormDriver::type(PaymentForm, "edtQZA236", "20/03/2013");
        FormDriver::type(PaymentForm, "edtQZA238", "2x50.5");
        FormDriver::type(PaymentForm, "edtQZA237", "Pago en Efectivo");
        FormDriver::click(PaymentForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_TRUE(numberDisabled);
    EXPECT_EQ(numberShown, "2");
    EXPECT_TRUE(listsEmpty);
    EXPECT_EQ(title, "Carga de Pago a Cuenta");
    EXPECT_EQ(payment(March, 2), "1|12|1234|2013|20/03/2013|250.5|Pago en Efectivo");
    EXPECT_EQ(paid(), money("350.5"));
    EXPECT_EQ(data.headerField(March, "DJMTotal").toCurrency(), money("649.5"));
}

// One case per check: the boxes filled, the confirm, and what it says and stores.
TEST_F(TibpagacueTest, ChecksOfTheBoxesBeforeAnInsert) {
    // Each case fills the boxes with put, so only the confirm's checks decide the outcome; message
    // is what each box shown must say, and stored is the expected payment() text.
    struct Case {
        ReturnKey ret;
        int type, office;  // list indexes, -1 none
        const char *number, *year, *date, *amount;
        QString message;  // empty: stored
        QString stored;
    };
    const QString yearWrong = QString::fromUtf8("Año Incorrecto");
    const QString recorded = QString::fromUtf8("NºLiquidación ya cargado");
    const QString after = "Fecha de Pago posterior a Periodo", before = "Fecha de Pago anterior a Periodo";
    const QString zero = "Importe en cero";
    const Case cases[] = {
        {March, -1, -1, "", "", "", "", yearWrong, ""},  // confirmed at once
        {March, -1, -1, "5", "2013", "", "10", "", "0|0|5|2013||10|"},
        {March, 0, 2, "888", "1999", "", "10", yearWrong, ""},
        {March, 0, 2, "999", "2000", "", "10", "", "1|3|999|2000||10|"},  // taken without looking
        {March, 0, 2, "888", "2001", "", "10", recorded, ""},             // February holds it
        {MarchRectified, 1, 4, "777", "2012", "", "10", "", "2|5|777|2012||10|"},
        {March, 0, 0, "1", "2013", "31/03/2013", "10", "", "1|1|1|2013|31/03/2013|10|"},
        {March, 0, 0, "1", "2013", "01/04/2013", "10", after, ""},
        {March, 3, 0, "1", "2013", "31/03/2013", "10", before, ""},
        {March, 3, 0, "1", "2013", "01/04/2013", "10", "", "4|1|1|2013|01/04/2013|10|"},
        {March, 3, 0, "1", "2013", "", "10", "", "4|1|1|2013||10|"},
        {March, 0, 0, "1", "2013", "", "0.00", zero, ""},
        {March, 0, 0, "1", "2013", "", "-5.00", zero, ""},
    };
    for (const Case& c : cases) {
        const int line = c.ret.sequence == 0 ? 5 : 1;
        QStringList messages;
        run(
            "INS", line,
            [&] {
                choose("cmbQZA249", c.type);
                choose("cmbQZA255", c.office);
                put("edtQZA235", c.number);
                put("edtQZA234", c.year);
                put("edtQZA236", c.date);
                put("edtQZA238", c.amount);
                // Two OKs are queued because a refusal may show more than one box; each shown box
                // must carry the same message.
                for (int i = 0; i < 2; ++i) FormDriver::answer(qzui::vbOK);
                FormDriver::click(PaymentForm, "Btn_enter");
                messages = FormDriver::takeMessages();
                // After a refusal the form stays open, so it is cancelled here or run would not
                // return.
                if (FormDriver::form(PaymentForm)) FormDriver::click(PaymentForm, "Btn_cancel");
            },
            c.ret);
        // Drops any OK left unused so it cannot answer a box in the next case.
        qzui::MsgBoxSeam::clear();
        const QString label = QString("%1 %2 %3 %4").arg(c.year, c.date, c.amount).arg(c.ret.sequence);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << label.toStdString() << " " << messages.join(",").toStdString();
        } else {
            ASSERT_FALSE(messages.isEmpty()) << label.toStdString();
            for (const QString& m : messages) EXPECT_EQ(m, c.message) << label.toStdString();
        }
        EXPECT_EQ(payment(c.ret, line), c.stored) << label.toStdString();
        // Clean for the next case.
        data.db().Execute("DELETE FROM IBPAGACUE WHERE IbPagaCueNro = ? AND DJMMes = 3 AND DJMSec = ?",
                          {line, int(c.ret.sequence)});
    }
}

// 31/02/2013 is not a real date; the form refuses it and stays open, and nothing is stored.
TEST_F(TibpagacueTest, AnImpossibleDateIsRefusedInAPlainBox) {
    run("INS", 5, [&] {
        choose("cmbQZA249", 0);
        put("edtQZA235", "1");
        put("edtQZA234", "2013");
        put("edtQZA236", "31/02/2013");
        put("edtQZA238", "10");
        for (int i = 0; i < 2; ++i) FormDriver::answer(qzui::vbOK);
        FormDriver::click(PaymentForm, "Btn_enter");
        EXPECT_NE(FormDriver::form(PaymentForm), nullptr);
        FormDriver::click(PaymentForm, "Btn_cancel");
    });
    // Read from the seam rather than takeMessages so that the title and button style of each box
    // can be checked as well as its text.
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_FALSE(shown.isEmpty());
    for (const auto& m : shown) {
        EXPECT_EQ(m.prompt, QString::fromUtf8("Fecha inválida"));
        EXPECT_EQ(m.title, "IbPagaCue");
        EXPECT_EQ(m.style, qzui::vbOKOnly);
    }
    EXPECT_EQ(payment(March, 5), "");
}

TEST_F(TibpagacueTest, InsertOnAnExistingLineShowsItAndOnlyCancelLeaves) {
    QString amountShown, typeShown;
    QStringList atStart, atConfirm;
    // Queued before run because the existing line is reported as the form opens, before the steps
    // run.
    FormDriver::answer(qzui::vbOK);
    run("INS", 1, [&] {
        atStart = FormDriver::takeMessages();
        // The form loads the stored row: stored type 2 shows as the list's text, and the amount is
        // shown with two decimals.
        amountShown = box("edtQZA238")->text();
        typeShown = list("cmbQZA249")->currentText();
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(PaymentForm, "Btn_enter");
        atConfirm = FormDriver::takeMessages();
        FormDriver::click(PaymentForm, "Btn_cancel");
    });
    // The same message comes at open and on confirm, so Btn_enter never overwrites the line and
    // only Btn_cancel closes the form.
    EXPECT_EQ(atStart, QStringList{"Ya existe el registro"});
    EXPECT_EQ(atConfirm, QStringList{"Ya existe el registro"});
    EXPECT_EQ(amountShown, "100.00");
    EXPECT_EQ(typeShown, QString::fromUtf8("Espectáculos Públicos"));
    EXPECT_EQ(payment(March, 1), "2|5|777|2012|15/03/2013|100|Pago de marzo");
    EXPECT_EQ(paid(), money("100"));
}

TEST_F(TibpagacueTest, UpdateKeepingItsSettlementIsStoredWithTheTotal) {
    QString title, remarksShown;
    run("UPD", 1, [&] {
        title = FormDriver::form(PaymentForm)->windowTitle();
        remarksShown = box("edtQZA237")->text();
        FormDriver::type(PaymentForm, "edtQZA238", "120.25");
        FormDriver::type(PaymentForm, "edtQZA237", "Pago de Marzo bis");
        FormDriver::click(PaymentForm, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(title, QString::fromUtf8("Modificación de Pago a Cuenta"));
    EXPECT_EQ(remarksShown, "Pago de marzo");
    EXPECT_EQ(payment(March, 1), "2|5|777|2012|15/03/2013|120.25|Pago de Marzo bis");
    EXPECT_EQ(paid(), money("120.25"));
}

TEST_F(TibpagacueTest, MissingLineIsSaidAndTheFormCloses) {
    for (const char* mode : {"UPD", "DLT", "DSP"}) {
        FormDriver::answer(qzui::vbOK);
        run(mode, 9, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"}) << mode;
    }
    EXPECT_EQ(data.paymentRows().size(), 3);
}

TEST_F(TibpagacueTest, DeleteAsksAndTheTotalDropsByTheAmount) {
    // The header stays at 100 paid although this line adds 20.5. After "No" it is still 100; after
    // "Yes" it is 20.5, not 100 - 100 = 0, so the delete sets paid to the sum of the lines left.
    data.addPayment(March, 2, {{"IbPagaCueImp", money("20.5")}});
    struct Case {
        int answer;
        QString row;
        const char* total;
    };
    const Case cases[] = {{qzui::vbNo, "2|5|777|2012|15/03/2013|100|Pago de marzo", "100"},
                          {qzui::vbYes, "", "20.5"}};
    for (const Case& c : cases) {
        FormDriver::answer(c.answer);
        run("DLT", 1, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(),
                  QStringList{QString::fromUtf8("¿Realmente desea eliminar estos datos? ")});
        EXPECT_EQ(payment(March, 1), c.row);
        EXPECT_EQ(paid(), money(c.total));
    }
    // The form instance outlives its closing, so its title can still be read after run returns.
    EXPECT_EQ(TIBPAGACUE::instance<TIBPAGACUE>().windowTitle(), "Eliminado de un Pago a Cuenta");
}

// A stored row that breaks a check is not deleted (the duplicate check does not run).
TEST_F(TibpagacueTest, DeleteOfARowThatBreaksACheckIsRefused) {
    data.addPayment(March, 3, {{"IbPagaCueLiqAno", 1999}});
    data.addPayment(March, 4, {{"IbPagaCueImp", money("0")}});
    data.addPayment(March, 6, {{"IbPagaCueLiqDel", 3}, {"IbPagaCueLiqAno", 2001}, {"IbPagaCueLiqNro", 888}});
    struct Case {
        int line;
        QString message;
        bool deleted;
    };
    const Case cases[] = {{3, QString::fromUtf8("Año Incorrecto"), false},
                          {4, "Importe en cero", false},
                          {6, QString::fromUtf8("¿Realmente desea eliminar estos datos? "), true}};
    for (const Case& c : cases) {
        // Yes answers the delete question; OK answers a refusal box.
        FormDriver::answer(c.deleted ? qzui::vbYes : qzui::vbOK);
        run("DLT", c.line, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{c.message}) << c.line;
        EXPECT_EQ(payment(March, c.line).isEmpty(), c.deleted) << c.line;
    }
}

TEST_F(TibpagacueTest, DisplayShowsTheRowLocked) {
    QString type, office, date, amount, title, tips;
    bool locked = false;
    run("DSP", 1, [&] {
        type = list("cmbQZA249")->currentText();
        office = list("cmbQZA255")->currentText();
        date = box("edtQZA236")->text();
        amount = box("edtQZA238")->text();
        title = FormDriver::form(PaymentForm)->windowTitle();
        // All three text boxes are read-only in display mode; the lists are read only for their
        // text.
        locked = box("edtQZA235")->isReadOnly() && box("edtQZA238")->isReadOnly() &&
                 box("edtQZA237")->isReadOnly();
        tips = FormDriver::control(PaymentForm, "Btn_enter")->toolTip() + "/" +
               FormDriver::control(PaymentForm, "Btn_cancel")->toolTip();
        // To look at: saved when QZ_SCREENSHOT_DIR names a folder.
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            FormDriver::form(PaymentForm)->grab().save(QDir(dir).filePath(PaymentForm + "_DSP.png"));
        FormDriver::click(PaymentForm, "Btn_cancel");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(type, QString::fromUtf8("Espectáculos Públicos"));
    // Office text shows stored LiqDel 5, which is list index 4, as in the rectified insert case.
    EXPECT_EQ(office, QString::fromUtf8("Delegación 5"));
    EXPECT_EQ(date, "15/03/2013");
    EXPECT_EQ(amount, "100.00");
    EXPECT_EQ(title, "Carga de Pago a Cuenta");
    EXPECT_EQ(tips, "Grabar/Cancelar");
    EXPECT_TRUE(locked);
}

// Another copy of the program changes, removes or holds the row between reading and writing.
TEST_F(TibpagacueTest, ARowChangedRemovedOrLockedElsewhereIsNotWritten) {
    // meanwhile runs on a second connection after the form has read the row and 55 has been typed,
    // but before Btn_enter. messages is the exact list of boxes shown, in order.
    struct Case {
        const char* name;
        std::function<void(qzdb::Database&)> meanwhile;
        QStringList messages;
        bool stays;  // the form stays open
        QString row;
    };
    // Declared outside the cases so the "locked" lambda can fill it and the lock lasts through the
    // save; it is released after run returns.
    std::unique_ptr<qzdb::Recordset> held;
    const Case cases[] = {
        {"changed",
         [](qzdb::Database& other) {
             other.Execute("UPDATE IBPAGACUE SET IbPagaCueImp = ? WHERE IbPagaCueNro = 1 AND DJMMes = 3",
                           {money("90")});
         },
         {"IBPAGACUE fue modificada."},
         true,
         "2|5|777|2012|15/03/2013|90|Pago de marzo"},
        {"removed",
         [](qzdb::Database& other) {
             other.Execute("DELETE FROM IBPAGACUE WHERE IbPagaCueNro = 1 AND DJMMes = 3");
         },
         {"IBPAGACUE fue modificada.", "No se encontro el registro"},
         false,
         ""},
        {"locked",
         [&held](qzdb::Database& other) {
             held = other.OpenRecordset("IBPAGACUE");
             held->SetIndex("IIBPAGACUE");
             held->Seek("=", {CompanyCuit, 2013, 3, 0, 1});
             held->Edit();
         },
         {"Registro reservado por otro"},
         true,
         "2|5|777|2012|15/03/2013|100|Pago de marzo"},
    };
    for (const Case& c : cases) {
        for (const char* table : {"IBPAGACUE", "IBDJMAE", "IBMAE"})
            data.db().Execute(QStringLiteral("DELETE FROM %1").arg(table));
        SetUp();
        auto other = data.folder().secondConnection();
        QStringList messages;
        bool stays = false;
        QString amountShown;
        run("UPD", 1, [&] {
            FormDriver::type(PaymentForm, "edtQZA238", "55");
            c.meanwhile(*other);
            // Two OKs cover the "removed" case, which shows two boxes.
            for (int i = 0; i < 2; ++i) FormDriver::answer(qzui::vbOK);
            FormDriver::click(PaymentForm, "Btn_enter");
            messages = FormDriver::takeMessages();
            stays = FormDriver::form(PaymentForm) != nullptr;
            if (stays) {
                amountShown = box("edtQZA238")->text();
                FormDriver::click(PaymentForm, "Btn_cancel");
            }
        });
        qzui::MsgBoxSeam::clear();
        if (held) {
            // Releases the lock so the check reads below and the next case can write the row.
            held->CancelUpdate();
            held.reset();
        }
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(stays, c.stays) << c.name;
        EXPECT_EQ(payment(March, 1), c.row) << c.name;
        // In every case the header keeps 100 paid, so a refused save leaves the return's totals as
        // they were.
        EXPECT_EQ(paid(), money("100")) << c.name;
        if (QString(c.name) == "changed") {
            EXPECT_EQ(amountShown, "90.00");
        }
    }
}

// "DLT" acts once: a row held by another copy is refused, kept, and the form closes.
TEST_F(TibpagacueTest, DeleteOfARowLockedElsewhereIsRefusedAndTheFormCloses) {
    auto other = data.folder().secondConnection();
    auto held = other->OpenRecordset("IBPAGACUE");
    held->SetIndex("IIBPAGACUE");
    held->Seek("=", {CompanyCuit, 2013, 3, 0, 1});
    // The row is held before the form opens, so the refusal comes only at the write that follows
    // the delete question.
    held->Edit();
    // Queued in the order the boxes appear: Yes to the delete question, then OK to the lock
    // message.
    FormDriver::answer(qzui::vbYes);
    FormDriver::answer(qzui::vbOK);
    run("DLT", 1, nullptr);
    // The lock is released only after run, so it stays held through the whole delete.
    held->CancelUpdate();
    EXPECT_EQ(FormDriver::takeMessages(),
              (QStringList{QString::fromUtf8("¿Realmente desea eliminar estos datos? "),
                           "Registro reservado por otro"}));
    EXPECT_EQ(payment(March, 1), "2|5|777|2012|15/03/2013|100|Pago de marzo");
    EXPECT_EQ(paid(), money("100"));
}

// The data file refuses a write of the save: the error is shown, nothing is written (every table
// as before), nothing is reported as done and no transaction is left open; "INS" and "UPD" stay
// open.
TEST_F(TibpagacueTest, AFailedWriteIsShownAndNothingIsDone) {
    // RefusedWrite makes the data file refuse the n-th row of `event` on `table` within the save's
    // transaction; for IBDJMAE, n 1 and 2 are the two header updates.
    struct Case {
        const char* mode;
        int line;
        const char* table;
        const char* event;
        int n;  // the n-th row of the table written in the save's transaction
    };
    const Case cases[] = {
        {"INS", 5, "IBPAGACUE", "INSERT", 1},
        {"UPD", 1, "IBPAGACUE", "UPDATE", 1},
        {"DLT", 1, "IBPAGACUE", "DELETE", 1},
        // The return's total, then its balance, refused: the payment goes with them.
        {"INS", 5, "IBDJMAE", "UPDATE", 1},
        {"UPD", 1, "IBDJMAE", "UPDATE", 1},
        {"DLT", 1, "IBDJMAE", "UPDATE", 1},
        {"INS", 5, "IBDJMAE", "UPDATE", 2},
        {"UPD", 1, "IBDJMAE", "UPDATE", 2},
        {"DLT", 1, "IBDJMAE", "UPDATE", 2},
    };
    for (const Case& c : cases) {
        // A full snapshot before the save, so a write that reached any table before the refusal
        // would show as a difference.
        const QStringList before = everyRow(*Qz_db);
        RefusedWrite refuse(c.table, c.event, c.n);
        QStringList messages;
        bool stays = false;
        int level = -1;
        QString panel;
        // Delete gets no steps: it asks, tries once and closes, so the question is answered ahead
        // of time.
        const bool deleting = QString(c.mode) == "DLT";
        if (deleting) {
            FormDriver::answer(qzui::vbYes);
            FormDriver::answer(qzui::vbOK);
            run(c.mode, c.line, nullptr);
            // Drops the delete question so that only the error box is left to check.
            messages = FormDriver::takeMessages().mid(1);
        } else {
            run(c.mode, c.line, [&] {
                choose("cmbQZA249", 0);
                put("edtQZA235", "4");
                put("edtQZA234", "2013");
                put("edtQZA238", "77");
                FormDriver::answer(qzui::vbOK);
                FormDriver::click(PaymentForm, "Btn_enter");
                messages = FormDriver::takeMessages();
                stays = FormDriver::form(PaymentForm) != nullptr;
                // Read while the form is still open: level 0 means the save's transaction was not
                // left open after the refusal.
                level = Qz_db->transactionLevel();
                // The main form's status panel 2 must not say "Done" after a refused save.
                panel = d.main().panelText(2);
                FormDriver::click(PaymentForm, "Btn_cancel");
            });
            EXPECT_TRUE(stays) << c.mode;
            EXPECT_EQ(level, 0) << c.mode;
            EXPECT_NE(panel, "Done") << c.mode;
        }
        ASSERT_EQ(messages.size(), 1) << c.mode << c.table << c.n;
        EXPECT_TRUE(messages[0].startsWith("Error No.")) << messages[0].toStdString();
        EXPECT_EQ(everyRow(*Qz_db), before) << c.mode << c.table << c.n;
        EXPECT_EQ(Qz_db->transactionLevel(), 0) << c.mode;
    }
}

// Another copy deleted the taxpayer (its returns and payments with it) while the form was open:
// "Grabar" says so, stores nothing, and the form stays open until the user leaves it.
TEST_F(TibpagacueTest, APaymentOfATaxpayerDeletedByAnotherCopyIsRefusedAndStoresNothing) {
    QStringList messages;
    bool stays = false;
    run("INS", 5, [&] {
        choose("cmbQZA249", 0);
        put("edtQZA235", "4");
        put("edtQZA234", "2013");
        put("edtQZA238", "77");
        // Another copy removes the taxpayer with its returns and payments after the boxes are
        // filled but before Btn_enter. The save then finds no return, says so, stays open, and the
        // three tables stay empty.
        DeletingCopy(data.folder()).deleteTaxpayer(CompanyCuit);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(PaymentForm, "Btn_enter");
        messages = FormDriver::takeMessages();
        stays = FormDriver::form(PaymentForm) != nullptr;
        FormDriver::click(PaymentForm, "Btn_cancel");
    });
    EXPECT_TRUE(stays);
    EXPECT_EQ(messages, QStringList{"No se encontro el registro"});
    for (const char* table : {"IBMAE", "IBDJMAE", "IBPAGACUE"}) EXPECT_EQ(data.rowCount(table), 0) << table;
}

}  // namespace
