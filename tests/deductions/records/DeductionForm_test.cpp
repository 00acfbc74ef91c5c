// What the deduction transaction forms share, run on each through its real widgets: a change
// stored with the header's totals and balance following it and the next free number handed back
// (the forms of a series); a missing row; a row changed or locked by another copy; a write the
// data file refuses, which is never followed by the totals, the next number or "Done"; and for
// the forms of one row per opening, the delete asked at once and the cancel.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "deductions/records/TIBDESGRA.h"
#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/records/TIBSALDO.h"
#include "deductions/records/DeductionFormFixture.h"
#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

// One deduction form as the shared tests drive it: its form and table names, the number and amount
// columns, the header column its total lands in, the box that shows the amount, how to store a row
// and how to open the form on the test return K.
struct FormCase {
    const char* form;
    const char* table;
    const char* numberField;
    const char* amountField;
    const char* headerTotal;
    const char* amountBox;
    // Stores line `number` of the return K with the given amount and whatever other columns that
    // table needs filled.
    std::function<void(qztest::ReturnFixture&, int number, const char* amount)> addRow;
    // Opens the form in `mode` on line `number`; the form writes the number it hands back into
    // `number`.
    std::function<void(const QString& mode, Integer& number)> open;
    const char* editBox = nullptr;  // a box typed into in "UPD": the amount box when none
    bool oneRow = false;            // one row per opening: the number comes back as handed in
};

// The forms of a series: after a stored change they hand back the next free line number, not the
// one opened.
const FormCase Forms[] = {
    {"TIBDJRETEN", "IBDJRETEN", "DJRETNro", "DJRETImp", "DJMReten", "edtQZA63",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJRETEN", K,
                        {{"DJRETNro", n},
                         {"DJRETAgente", "R-1"},
                         {"DJRETSuc", 1},
                         {"DJRETNCons", money("123")},
                         {"DJRETACons", 2013},
                         {"DJRETFec", ymd(2013, 5, 10)},
                         {"DJRETImp", money(amount)}});
     },
     [](const QString& mode, Integer& number) {
         // The mode and key go through locals, so `number`, which the tests read back, is the only
         // caller variable the form can change.
         QString m = mode;
         Currency c = K.cuit;
         Integer y = K.year, mo = K.month, s = K.sequence;
         TIBDJRETEN::QZObjDsp(m, c, y, mo, s, number);
     }},
    {"TIBDJPERCEP", "IBDJPERCEP", "DJPERNro", "DJPERImp", "DJMPercep", "edtQZA56",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJPERCEP", K,
                        {{"DJPERNro", n},
                         {"DJPERAgente", "P-1"},
                         {"DJPERTipo", 2},
                         {"DJPERFecha", ymd(2013, 5, 10)},
                         {"DJPERFact1", 1},
                         {"DJPERFact2", 55 + n},
                         {"DJPERImp", money(amount)}});
     },
     [](const QString& mode, Integer& number) {
         QString m = mode;
         Currency c = K.cuit;
         Integer y = K.year, mo = K.month, s = K.sequence;
         // This form is opened with a due date as well as the key and line.
         Date due = ymd(2013, 6, 15);
         TIBDJPERCEP::QZObjDsp(m, c, y, mo, s, number, due);
     }},
    {"TIBDJBANCA", "IBDJBANCA", "DJBANNro", "DJBANImp", "DJMBanca", "edtQZA31",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJBANCA", K,
                        {{"DJBANNro", n},
                         {"CBUNro", Account},
                         {"DJBANFec", ymd(2013, 5, 10)},
                         {"DJBANImp", money(amount)}});
     },
     [](const QString& mode, Integer& number) {
         QString m = mode;
         Currency c = K.cuit;
         Integer y = K.year, mo = K.month, s = K.sequence;
         TIBDJBANCA::QZObjDsp(m, c, y, mo, s, number);
     }},
};

// The forms that keep one row per opening: `number` comes back as it was handed in, and "DLT" asks
// its question as the form opens.
const FormCase OneRowForms[] = {
    {"TIBSALDO", "IBSALDO", "IbSaldoNro", "IbSaldoImp", "DJMSAnt", "edtQZA159",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBSALDO", K,
                        {{"IbSaldoNro", n}, {"IbSaldoImp", money(amount)}, {"IbSaldoDesc", "OBS"}});
     },
     [](const QString& mode, Integer& number) {
         QString m = mode;
         Currency c = K.cuit;
         // The two extra arguments of this form are handed in as 0.
         Integer y = K.year, mo = K.month, s = K.sequence, avisa = 0, pri = 0;
         TIBSALDO::QZObjDsp(m, c, y, mo, s, number, avisa, pri);
     },
     nullptr, true},
    // The amount is computed: the Ley is what is typed.
    {"TIBDESGRA", "IBDESGRA", "IbDesgraNro", "IbDesgraImp", "DJMDesg", "edtQZA193",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDESGRA", K,
                        {{"IbDesgraNro", n}, {"IbDesgraImp", money(amount)}, {"IbDesgraLey", "LEY"}});
     },
     [](const QString& mode, Integer& number) {
         QString m = mode;
         Currency c = K.cuit;
         Integer y = K.year, mo = K.month, s = K.sequence;
         TIBDESGRA::QZObjDsp(m, c, y, mo, s, number);
     },
     "edtQZA194", true},
};

// Every form, for what they all share.
QList<const FormCase*> allForms() {
    // Series forms first, then one-row forms; the pointers stay valid because both arrays are
    // static.
    QList<const FormCase*> all;
    for (const FormCase& f : Forms) all << &f;
    for (const FormCase& f : OneRowForms) all << &f;
    return all;
}

// TIBDESGRA works out its amount, so its typed box is the Ley box rather than the amount box.
const char* editBoxOf(const FormCase& f) {
    return f.editBox ? f.editBox : f.amountBox;
}

class SharedBehaviour : public DeductionFormTest {
protected:
    // Lines 1 (10.00) and 3 (5.00) of the return, of each kind of a series.
    void addRows() {
        for (const FormCase& f : Forms) addRowsOf(f);
    }
    // ... and of the kinds of one row per opening.
    void addAllRows() {
        for (const FormCase* f : allForms()) addRowsOf(*f);
    }
    void addRowsOf(const FormCase& f) {
        f.addRow(data, 1, "10");
        f.addRow(data, 3, "5");
    }
    // `number` is captured by reference, so whatever the form hands back is in the caller's
    // variable once `run` returns.
    void open(const FormCase& f, const QString& mode, Integer& number, const std::function<void()>& steps) {
        run(
            f.form, [&] { f.open(mode, number); }, steps);
    }
    // Opens line 1 in "UPD", types 123.45 in its edit box and runs `then` in the form.
    void changeAmount(const FormCase& f, Integer& number, const std::function<void()>& then) {
        open(f, "UPD", number, [&] {
            retype(f.form, editBoxOf(f), "123.45", nullptr);
            then();
        });
    }
    // `stored` reads the amount column of line `number`; Null means the row is not there.
    bool hasRow(const FormCase& f, int number) const {
        return !stored(f.table, f.numberField, number, f.amountField).isNull();
    }
    Currency amountOf(const FormCase& f, int number) const {
        return stored(f.table, f.numberField, number, f.amountField).toCurrency();
    }
};

TEST_F(SharedBehaviour, AChangeIsStoredWithTheTotalsAndTheNextFreeNumberHandedBack) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        Integer number = 1;
        changeAmount(f, number, [&] { FormDriver::click(f.form, "Btn_enter"); });
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
        EXPECT_EQ(amountOf(f, 1), money("123.45"));
        EXPECT_EQ(amountOf(f, 3), money("5"));
        EXPECT_EQ(header(f.headerTotal), money("128.45"));
        EXPECT_EQ(number, 4);  // the next free number, not the line changed
    }
    // Each total entered the balance.
    EXPECT_EQ(header("DJMTotal"), money("1000") - money("385.35"));
}

TEST_F(SharedBehaviour, AMissingRowIsSaidAndTheFormCloses) {
    addAllRows();
    for (const FormCase* pf : allForms()) {
        const FormCase& f = *pf;
        SCOPED_TRACE(f.form);
        Integer number = 2;
        // The answer is queued before opening because the message box comes up while the form is
        // still opening.
        FormDriver::answer(qzui::vbOK);
        open(f, "UPD", number, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
        EXPECT_EQ(number, 2);
    }
}

TEST_F(SharedBehaviour, ARowChangedByAnotherCopyIsNotWrittenAndTheNextConfirmWritesItAsReloaded) {
    addAllRows();
    for (const FormCase* pf : allForms()) {
        const FormCase& f = *pf;
        SCOPED_TRACE(f.form);
        Integer number = 1;
        QStringList first;
        QString reloaded;
        changeAmount(f, number, [&] {
            // A second connection is used so the change comes from outside the form's own
            // recordset.
            data.folder().secondConnection()->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1")
                                                          .arg(f.table, f.amountField, f.numberField),
                                                      {Value(money("77"))});
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            first = FormDriver::takeMessages();
            // The amount box is read just after the refusal, to check it now shows the reloaded
            // 77.00.
            reloaded = text(f.form, f.amountBox);
            EXPECT_EQ(amountOf(f, 1), money("77"));
            // The second confirm writes the reloaded 77, so the total becomes 77 + 5 = 82.
            FormDriver::click(f.form, "Btn_enter");
        });
        EXPECT_EQ(first, QStringList{QString::fromLatin1(f.table) + " fue modificada."});
        EXPECT_EQ(reloaded, "77.00");
        EXPECT_EQ(amountOf(f, 1), money("77"));
        EXPECT_EQ(header(f.headerTotal), money("82"));
        EXPECT_EQ(number, f.oneRow ? 1 : 4);
    }
}

TEST_F(SharedBehaviour, ARowHeldByAnotherCopyIsNotWritten) {
    addAllRows();
    for (const FormCase* pf : allForms()) {
        const FormCase& f = *pf;
        SCOPED_TRACE(f.form);
        Integer number = 1;
        QStringList whileHeld;
        changeAmount(f, number, [&] {
            auto other = data.folder().secondConnection();
            auto rs = other->OpenRecordset(f.table);
            rs->SetIndex(QStringLiteral("I") + f.table);
            rs->Seek("=", {K.cuit, int(K.year), int(K.month), int(K.sequence), 1});
            rs->Edit();
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            whileHeld = FormDriver::takeMessages();
            // The refusal must leave the form open, so the held row can be retried.
            EXPECT_NE(FormDriver::form(f.form), nullptr);
            // The hold is released inside the steps, before the form is closed.
            rs->CancelUpdate();
        });
        EXPECT_EQ(whileHeld, QStringList{"Registro reservado por otro"});
        EXPECT_EQ(amountOf(f, 1), money("10"));
        EXPECT_EQ(number, 1);
    }
}

TEST_F(SharedBehaviour, AWriteTheDataFileRefusesIsShownAndNeitherTotalsNorDoneFollow) {
    addAllRows();
    for (const FormCase* pf : allForms()) {
        const FormCase& f = *pf;
        SCOPED_TRACE(f.form);
        // A trigger that aborts every update on the form's table makes the row's own write fail.
        const std::string trigger = QStringLiteral(
                                        "CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT "
                                        "RAISE(ABORT, 'refused'); END")
                                        .arg(f.table)
                                        .toStdString();
        // The trigger is named "refuse" on each pass, so it is dropped after each form; otherwise
        // the next CREATE would fail on the name.
        ASSERT_EQ(sqlite3_exec(data.db().handle(), trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        Integer number = 1;
        QStringList shown;
        bool stayed = false;
        QString panel;
        changeAmount(f, number, [&] {
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            shown = FormDriver::takeMessages();
            stayed = FormDriver::form(f.form) != nullptr;
            // Panel 2 of the main form is where "Done" would appear after a stored change.
            panel = driver.main().panelText(2);
            EXPECT_EQ(text(f.form, editBoxOf(f)), "123.45");
        });
        sqlite3_exec(data.db().handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(stayed);
        EXPECT_NE(panel, "Done");
        EXPECT_EQ(amountOf(f, 1), money("10"));
        // The header column is Null in the fixture until totals run, so Null here means they never
        // ran.
        EXPECT_TRUE(data.headerField(K, f.headerTotal).isNull());  // no totals ran
        EXPECT_EQ(number, 1);
    }
}

// The return's totals refused: the row's change is undone with them, the refusal is shown and
// the form stays open with the value typed.
TEST_F(SharedBehaviour, ARefusedTotalUndoesTheRowsWriteAndKeepsTheFormOpen) {
    // The row's write succeeds and the header update of IBDJMAE then aborts; the test checks both
    // are undone together.
    addAllRows();
    for (const FormCase* pf : allForms()) {
        const FormCase& f = *pf;
        SCOPED_TRACE(f.form);
        ASSERT_EQ(
            sqlite3_exec(
                data.db().handle(),
                "CREATE TRIGGER refuse BEFORE UPDATE ON IBDJMAE BEGIN SELECT RAISE(ABORT, 'refused'); END",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        // A snapshot of the return's header rows, compared after the refusal to show no total was
        // left half-written.
        const QStringList before = data.returnRows();
        Integer number = 1;
        QStringList shown;
        bool stayed = false;
        changeAmount(f, number, [&] {
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            shown = FormDriver::takeMessages();
            stayed = FormDriver::form(f.form) != nullptr;
            EXPECT_EQ(text(f.form, editBoxOf(f)), "123.45");
            // A level of 0 while the form is still open shows the refusal ended its transaction
            // instead of leaving it open.
            EXPECT_EQ(Qz_db->transactionLevel(), 0);
        });
        sqlite3_exec(data.db().handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
        ASSERT_EQ(shown.size(), 1);
        // The refusal is shown as a database error message, which starts with "Error No.".
        EXPECT_TRUE(shown[0].startsWith("Error No.")) << shown[0].toStdString();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(amountOf(f, 1), money("10"));
        EXPECT_EQ(data.returnRows(), before);
        EXPECT_EQ(number, 1);
    }
}

// ---------------------------------------------------------------- one row per opening

TEST_F(SharedBehaviour, ADeleteAsksAtOnceNoKeepsTheRowAndYesDeletesItWithTheTotals) {
    addAllRows();
    // The prompt's trailing space is part of the expected text.
    const QStringList question{QString::fromUtf8("¿Realmente desea eliminar estos datos? ")};
    for (const FormCase& f : OneRowForms) {
        SCOPED_TRACE(f.form);
        Integer number = 1;
        FormDriver::answer(qzui::vbNo);
        open(f, "DLT", number, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), question);
        EXPECT_TRUE(hasRow(f, 1));
        EXPECT_TRUE(data.headerField(K, f.headerTotal).isNull());  // no totals ran

        // The same line is opened again; this time the question is answered yes.
        FormDriver::answer(qzui::vbYes);
        open(f, "DLT", number, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), question);
        EXPECT_FALSE(hasRow(f, 1));
        EXPECT_TRUE(hasRow(f, 3));
        EXPECT_EQ(header(f.headerTotal), money("5"));
        EXPECT_EQ(number, 1);
    }
    // Each of the two one-row forms leaves a total of 5, so the balance is 1000 − 10 = 990.
    EXPECT_EQ(header("DJMTotal"), money("990"));
}

TEST_F(SharedBehaviour, ADeleteOfAMissingRowIsSaidWithTheExclamationAndTheFormCloses) {
    addAllRows();
    for (const FormCase& f : OneRowForms) {
        SCOPED_TRACE(f.form);
        Integer number = 2;
        FormDriver::answer(qzui::vbOK);
        open(f, "DLT", number, nullptr);
        // The shown boxes are read directly here, so the exclamation style can be checked as well
        // as the prompt.
        const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, "No se encontro el registro");
        EXPECT_EQ(shown[0].style, qzui::vbExclamation);
        // Both stored lines, 1 and 3, are still in the table.
        EXPECT_EQ(data.rowsOfReturn(f.table, K), 2);
    }
}

// The delete closes within its start; the form object outlives it with its caption.
TEST_F(SharedBehaviour, DeletingALawLineShowsItsOwnCaption) {
    addAllRows();
    Integer number = 1;
    FormDriver::answer(qzui::vbNo);
    // OneRowForms[1] is TIBDESGRA; "No" keeps its row while the form is still built with its
    // delete caption.
    open(OneRowForms[1], "DLT", number, nullptr);
    QString title;
    // The form is found among all live forms, because after the delete returns it is no longer the
    // one the driver opens.
    for (QzForm* form : QzForm::all()) {
        if (qobject_cast<TIBDESGRA*>(form)) title = form->windowTitle();
    }
    EXPECT_EQ(title, QString::fromUtf8("Eliminado de una Desgravación"));
}

TEST_F(SharedBehaviour, CancelarAndEscWriteNothingAndRunNoTotals) {
    addAllRows();
    for (const FormCase& f : OneRowForms) {
        // Escape in the edit box and the Cancelar button are both checked on each one-row form.
        for (const bool esc : {false, true}) {
            SCOPED_TRACE(std::string(f.form) + (esc ? " Esc" : " Cancelar"));
            Integer number = 1;
            changeAmount(f, number, [&] {
                if (esc)
                    FormDriver::key(f.form, editBoxOf(f), Qt::Key_Escape);
                else
                    FormDriver::click(f.form, "Btn_cancel");
            });
            EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
            EXPECT_EQ(stored(f.table, f.numberField, 1, f.amountField).toCurrency(), money("10"));
            EXPECT_TRUE(data.headerField(K, f.headerTotal).isNull());
        }
    }
}

}  // namespace
