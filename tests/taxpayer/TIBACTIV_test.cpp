// The activity form through its real widgets on a real data file: the type it proposes, its
// field rules in order with their messages, the nomenclature query, the exemption, a row changed
// or locked by another copy, the key rules, the unit lines kept in step with the code, and the
// delete and display modes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <sqlite3.h>

#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/grid/DataGrid.h"
#include "reference/WACTIVIDADES.h"
#include "support/FormDriver.h"
#include "taxpayer/ActivityFixture.h"
#include "taxpayer/TIBACTIV.h"

using namespace taxpayer_test;
using qzdb::Value;

namespace {

// Object name of the form under test; every lookup, click and focus helper below passes it to find
// controls inside that form.
const QString F = QStringLiteral("TIBACTIV");

// Finds a line edit by object name inside the open form, so it can only be called while the form
// is shown.
QLineEdit* box(const char* name) {
    return FormDriver::control<QLineEdit>(F, QString::fromLatin1(name));
}
QComboBox* list(const char* name) {
    return FormDriver::control<QComboBox>(F, QString::fromLatin1(name));
}
// Gives an empty name when no widget has focus, so a comparison with an expected control name then
// fails instead of crashing.
QString focusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Replaces a box's text as the user does.
void set(const char* name, const QString& text) {
    // Focus first, then select all and delete, then keystrokes: the box receives the same edits a
    // user makes, so its input rules and leave handlers run as in real use. An empty text just
    // clears the box.
    QLineEdit* b = box(name);
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    b->del();
    QTest::keyClicks(b, text);
}

// Chooses a list entry with the arrow keys.
void choose(const char* name, const QString& entry) {
    // Stepping one entry per key press fires the list's own change handlers on each step, as a
    // user's arrow keys would.
    FormDriver::focus(F, QString::fromLatin1(name));
    QComboBox* c = list(name);
    const int wanted = c->findText(entry);
    // findText gives -1 for a missing entry; the assertion returns here, because the loop could
    // never reach -1 by key presses and would never end.
    ASSERT_GE(wanted, 0);
    while (c->currentIndex() != wanted)
        QTest::keyClick(c, c->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

// The messages a confirm shows, each answered with `answer`.
QStringList confirm(int expected, int answer = qzui::vbOK) {
    // Answers are queued before the click because the message boxes appear during it; expected is
    // how many boxes the confirm should raise, zero when it should store and close.
    for (int i = 0; i < expected; ++i) FormDriver::answer(answer);
    FormDriver::click(F, "Btn_enter");
    // Returns the texts shown and clears them, so the next confirm starts from an empty list.
    return FormDriver::takeMessages();
}

class TIBACTIVTest : public ::testing::Test {
protected:
    // Keeps the program running when the form closes, so one test can open the form several times.
    TIBACTIVTest() { FormDriver::keepProgramOpen(); }
    void SetUp() override {
        addRow("IBMAE", {{"IbCuit", Taxpayer}});  // activities are stored only under a registered CUIT
        // The nomenclature supplies the codes typed below: 11111, 22222 and 33333 are accepted,
        // with descriptions CULTIVO DE CEREALES, HOTELES and BARES, while 99999 is unknown.
        addNomenclature();
    }
    // Closes any form a failed test left open, so the next test starts with none.
    void TearDown() override { QzForm::discardAll(); }

    // Opens the form and runs `steps` inside it; returns the type handed back.
    Integer run(const QString& mode, int nro, const std::function<void()>& steps, bool mustClose = true) {
        // The arguments are handed over as local variables; the checks after the call assert that
        // the taxpayer and the number come back unchanged while type carries the result.
        QString m = mode;
        Currency c = Taxpayer;
        Integer n = Integer(nro);
        Integer type = 0;
        // Without steps nothing is registered, so the form must close on its own, as it does for a
        // refused delete or a missing row.
        if (steps) d.whenShown(F, steps);
        TIBACTIV::QZObjDsp(m, c, n, type);
        EXPECT_FALSE(d.watchdogFired());
        if (mustClose) {
            EXPECT_EQ(FormDriver::form(F), nullptr) << "the form is still open";
        }
        EXPECT_EQ(c, Taxpayer);
        EXPECT_EQ(n, nro);
        return type;
    }

    // A complete, valid activity typed in.
    static void fillValid(const QString& code) {
        set("edtQZA5", code);
        set("edtQZA18", "01/04/2010");
        set("edtQZA19", "");
    }

    // A fixture member, so each test gets its own; the lock and change tests open a second
    // connection on it.
    qztest::DataFolder folder;
    FormDriver d;
};

TEST_F(TIBACTIVTest, AddingProposesTheTypeByNumberStoresTheChosenOneAndCreatesTheCodesUnitLines) {
    // proposed is what the type list shows on opening, typed is an entry chosen instead or empty
    // to keep the proposal, and stored is the type saved in the row.
    struct Case {
        int nro;
        const char* proposed;
        const char* typed;  // another type chosen, or none
        int stored;
    };
    const Case cases[] = {
        {1, "PRINCIPAL", "", 1}, {2, "SECUNDARIA", "", 2}, {3, "SECUNDARIA", "PRINCIPAL", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nro);
        QString shownType, description, rate;
        const Integer handedBack = run("INS", c.nro, [&] {
            shownType = list("cmbQZA17")->currentText();
            if (*c.typed) choose("cmbQZA17", c.typed);
            fillValid("22222");
            // Moving the focus to the exemption list leaves the code box, which is when the
            // description and rate of code 22222 are filled in.
            FormDriver::focus(F, "cmbQZA132");
            description = FormDriver::control<QPlainTextEdit>(F, "edtQZA6")->toPlainText();
            rate = box("edtQZA7")->text();
            // Zero answers: a valid entry stores and closes without any message.
            EXPECT_TRUE(confirm(0).isEmpty());
        });
        EXPECT_EQ(shownType, c.proposed);
        EXPECT_EQ(handedBack, c.nro == 1 ? 1 : 2);
        EXPECT_EQ(description, "HOTELES");
        EXPECT_EQ(rate, "3.50");
        EXPECT_EQ(activityField(c.nro, "IbActivTipo").toLong(), c.stored);
        EXPECT_EQ(activityField(c.nro, "ActCod").toLong(), 22222);
        EXPECT_EQ(activityField(c.nro, "IbActivFecIni").toDate(), Date::fromYmd(2010, 4, 1));
        EXPECT_TRUE(activityField(c.nro, "IbActivFecFin").toDate().isEmpty());
        EXPECT_EQ(activityField(c.nro, "IbActivCP01").toText(), "");
        // Storing code 22222 creates its unit lines, categories 1, 3 and 4, in the same confirm.
        EXPECT_EQ(unitCategories(c.nro), (QList<int>{1, 3, 4}));
    }
}

TEST_F(TIBACTIVTest, TheFieldRulesRefuseInOrderWithTheirMessagesKeepTheFocusAndSaveNothing) {
    struct Case {
        std::function<void()> typing;
        QStringList messages;
        const char* focus;
    };
    // The cases run in order on one open form, each fixing the field the previous case broke
    // before breaking the next, so each message also proves that every earlier rule now passes.
    const std::vector<Case> cases = {
        {[] { set("edtQZA5", "99999"); }, {"No existe Actividades. DESEA VISUALIZAR?"}, "edtQZA5"},
        {[] {
             set("edtQZA5", "11x111");
             set("edtQZA18", "");
         },
         {"Ingrese Fecha de Inicio"},
         "edtQZA18"},
        {[] { set("edtQZA18", "31/13/2020"); }, {"Fecha inválida"}, "edtQZA18"},
        {[] { set("edtQZA18", "28/02/2010"); }, {"Fecha menor a Fecha Inicio"}, "edtQZA18"},
        {[] {
             set("edtQZA18", "01/03/2010");
             set("edtQZA19", "01/03/2010");
         },
         {"Fecha Incorrecta"},
         "edtQZA19"},
        {[] {
             set("edtQZA19", "");
             // Choosing Exenta opens the exemption boxes, and a resolution number of 0 counts as
             // missing.
             choose("cmbQZA132", "Exenta");
             set("edtQZA134", "0");
         },
         {"Ingrese Nro Resolución"},
         "edtQZA134"},
        {[] {
             set("edtQZA134", "12");
             set("edtQZA135", "1999");
         },
         {"Año de REsolución Incorrecto"},
         "edtQZA135"},
        {[] {
             set("edtQZA135", "2015");
             set("edtQZA136", "13");
         },
         {"Mes Incorrecto"},
         "edtQZA136"},
        {[] {
             set("edtQZA136", "3");
             set("edtQZA137", "1999");
         },
         {"Año Incorrecto"},
         "edtQZA137"},
        {[] {
             set("edtQZA137", "2015");
             set("edtQZA138", "0");
             set("edtQZA139", "2014");
         },
         {"Año Incorrecto"},
         "edtQZA139"},
    };
    run("INS", 1, [&] {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            cases[i].typing();
            // The unknown-code message is a question: No declines the query and leaves the focus
            // in the code box, while every other rule shows a plain message answered OK.
            EXPECT_EQ(confirm(1, cases[i].messages.first().startsWith("No existe") ? qzui::vbNo : qzui::vbOK),
                      cases[i].messages);
            EXPECT_EQ(focusName(), cases[i].focus);
            // No rule may let anything reach the table while it refuses.
            EXPECT_EQ(countOf("IBACTIV", Taxpayer), 0);
        }
        set("edtQZA139", "2016");
        // With the to-year 2016 after the from-year 2015 every rule passes; the to-month 0 typed
        // earlier is accepted as it stands.
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    // The typed 11x111 ends as code 11111; the start 01/03/2010 accepted after 28/02/2010 was
    // refused must equal TaxpayerStart.
    EXPECT_EQ(activityField(1, "ActCod").toLong(), 11111);
    EXPECT_EQ(activityField(1, "IbActivFecIni").toDate(), TaxpayerStart);
    // Exenta is stored as 2, then resolution 12 of 2015, from 3/2015 and to 0/2016, in the column
    // order listed below.
    const QList<int> exemption = {2, 12, 2015, 3, 2015, 0, 2016};
    int i = 0;
    for (const char* f : {"IbActivExen", "IbActivEResNro", "IbActivEResAno", "IbActivEDesMes",
                          "IbActivEDesAno", "IbActivEHasMes", "IbActivEHasAno"})
        EXPECT_EQ(activityField(1, f).toLong(), exemption[i++]) << f;
}

TEST_F(TIBACTIVTest, AMissingCodeAnsweredYesTakesTheCodeChosenInTheQueryAndStillKeepsTheFocus) {
    QString codeShown, focusAfter, description;
    run("INS", 1, [&] {
        // Registered before the question is answered, so when Yes opens the query these steps pick
        // grid row 2 and select it.
        d.whenShown("WACTIVIDADES", [] {
            QzForm::instance<WACTIVIDADES>().grid()->setFocus();
            QzForm::instance<WACTIVIDADES>().grid()->setRow(2);
            FormDriver::settle();
            FormDriver::click("WACTIVIDADES", "Btn_seleccionar");
        });
        set("edtQZA5", "99999");
        // Yes opens the query instead of refusing; the code chosen there replaces 99999, its
        // description is filled in and the focus stays in the code box.
        EXPECT_EQ(confirm(1, qzui::vbYes), QStringList{"No existe Actividades. DESEA VISUALIZAR?"});
        codeShown = box("edtQZA5")->text();
        focusAfter = focusName();
        set("edtQZA18", "01/04/2010");
        description = FormDriver::control<QPlainTextEdit>(F, "edtQZA6")->toPlainText();
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    EXPECT_EQ(codeShown, "33333");
    EXPECT_EQ(focusAfter, "edtQZA5");
    EXPECT_EQ(description, "BARES");
    EXPECT_EQ(activityField(1, "ActCod").toLong(), 33333);
}

TEST_F(TIBACTIVTest, ExemptionBoxesOpenOnlyForExentaAndGravadaStoresThemAsZero) {
    QStringList monthsOnExenta;
    bool lockedOnGravada = false;
    run("INS", 2, [&] {
        fillValid("11111");
        // Until Exenta is chosen the resolution box is read-only.
        EXPECT_TRUE(box("edtQZA134")->isReadOnly());
        // A right click on a locked box opens no calculator.
        QTest::mouseClick(box("edtQZA134"), Qt::RightButton);
        // popupFlag still false proves the right click opened nothing.
        EXPECT_EQ(FormDriver::form(F)->popupFlag, QzFalse);
        choose("cmbQZA132", "Exenta");
        FormDriver::focus(F, "edtQZA134");
        // Leaving the list on Exenta fills both month boxes with 1.
        monthsOnExenta = {box("edtQZA136")->text(), box("edtQZA138")->text()};
        set("edtQZA134", "77");
        set("edtQZA135", "2012");
        // Back on Gravada the boxes lock again and reset to 0, so the typed 77 and 2012 are never
        // stored.
        choose("cmbQZA132", "Gravada");
        FormDriver::focus(F, "edtQZA134");
        lockedOnGravada = box("edtQZA134")->isReadOnly() && box("edtQZA134")->text() == "0";
        EXPECT_EQ(confirm(0), QStringList());
    });
    EXPECT_EQ(monthsOnExenta, (QStringList{"1", "1"}));
    EXPECT_TRUE(lockedOnGravada);
    for (const char* f : {"IbActivExen", "IbActivEResNro", "IbActivEResAno", "IbActivEDesMes",
                          "IbActivEDesAno", "IbActivEHasMes", "IbActivEHasAno"})
        EXPECT_EQ(activityField(2, f).toLong(), 0) << f;
}

TEST_F(TIBACTIVTest, AStoredExemptActivityIsShownAndSavedUnchanged) {
    addActivity(1, 11111,
                {{"IbActivExen", 2},
                 {"IbActivEResNro", 5},
                 {"IbActivEResAno", 2011},
                 {"IbActivEDesMes", 3},
                 {"IbActivEDesAno", 2011},
                 {"IbActivEHasMes", 10},
                 {"IbActivEHasAno", 2012},
                 {"IbActivTotalUni", 4},
                 {"IbActivCP01", "X"}});
    // The whole table is dumped so the comparison also covers the unit total and the spare column
    // the form does not show.
    const QStringList before = dump("IBACTIV");
    QStringList months;
    run("UPD", 1, [&] {
        FormDriver::focus(F, "edtQZA5");
        months = {box("edtQZA136")->text(), box("edtQZA138")->text()};
        // A stored exemption leaves its boxes editable in update mode.
        EXPECT_FALSE(box("edtQZA136")->isReadOnly());
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    EXPECT_EQ(months, (QStringList{"3", "10"}));
    EXPECT_EQ(dump("IBACTIV"), before);
}

TEST_F(TIBACTIVTest, AnyStartIsAcceptedWhenTheTaxpayerHasNone) {
    // An empty start date for the taxpayer means no lower limit, so 01/01/1990 is accepted below.
    Qz_db->Execute("UPDATE IBMAE SET IbFecInicio = ?", {Value(Date())});
    run("INS", 1, [&] {
        set("edtQZA5", "11111");
        set("edtQZA18", "01/01/1990");
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    EXPECT_EQ(activityField(1, "IbActivFecIni").toDate(), Date::fromYmd(1990, 1, 1));
}

TEST_F(TIBACTIVTest, ARowChangedOrLockedByAnotherCopyIsNotOverwritten) {
    addActivity(1, 11111);
    QStringList changed;
    QString codeAfterReload;
    run("UPD", 1, [&] {
        set("edtQZA5", "22222");
        // The other connection changes the row after the form read it; the confirm reports the
        // change and reloads the row, so the typed 22222 gives way to the stored 11111, and cancel
        // leaves the table as it was.
        folder.secondConnection()->Execute("UPDATE IBACTIV SET IbActivTotalUni = 7", {});
        changed = confirm(1);
        codeAfterReload = box("edtQZA5")->text();
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(changed, QStringList{"IBACTIV fue modificada."});
    EXPECT_EQ(codeAfterReload, "11111");
    EXPECT_EQ(activityField(1, "ActCod").toLong(), 11111);

    QStringList locked;
    run("UPD", 1, [&] {
        set("edtQZA5", "33333");
        auto other = folder.secondConnection();
        auto rs = other->OpenRecordset("IBACTIV");
        rs->SetIndex("IIBACTIV");
        rs->Seek("=", {Value(Taxpayer), Value(1)});
        // Edit holds the row on the other connection: the confirm is refused with the form still
        // open, and once CancelUpdate releases it the next confirm stores 33333.
        rs->Edit();
        locked = confirm(1);
        EXPECT_NE(FormDriver::form(F), nullptr);
        rs->CancelUpdate();
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    EXPECT_EQ(locked, QStringList{"Registro reservado por otro"});
    EXPECT_EQ(activityField(1, "ActCod").toLong(), 33333);
}

TEST_F(TIBACTIVTest, InsertOnAnExistingKeyIsRefusedAndUpdateOnARowGoneCloses) {
    addActivity(1, 11111);
    const QStringList before = dump("IBACTIV");
    QStringList onInsert, onConfirm;
    // Queued before opening because the existing-key message already appears as the insert form is
    // shown.
    FormDriver::answer(qzui::vbOK);
    run("INS", 1, [&] {
        onInsert = FormDriver::takeMessages();
        onConfirm = confirm(1);
        // The confirm repeats the refusal; cancel then leaves the table and the unit lines
        // untouched.
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(onInsert, QStringList{"Ya existe el registro"});
    EXPECT_EQ(onConfirm, QStringList{"Ya existe el registro"});
    EXPECT_EQ(dump("IBACTIV"), before);
    EXPECT_TRUE(unitCategories(1).isEmpty());

    FormDriver::answer(qzui::vbOK);
    // Number 5 has no row, so the form shows its message and closes by itself, hence no steps.
    run("UPD", 5, {});
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
}

TEST_F(TIBACTIVTest, ACodeChangeReplacesTheUnitLinesAndTotalsTogetherOrNotAtAll) {
    // Resets both tables to activity 1 with code 11111, 5 units, a yearly minimum of 250 and one
    // unit line.
    const auto setUp = [] {
        Qz_db->DeleteAllRows("IBACTIV");
        Qz_db->DeleteAllRows("IBUNIDAD");
        addActivity(1, 11111, {{"IbActivTotalUni", 5}, {"IbActivMinAnual", Currency(250)}});
        addUnitLine(1, 1, 2, 5, Currency(3000));
    };
    setUp();
    run("UPD", 1, [&] {
        set("edtQZA5", "22222");
        EXPECT_TRUE(confirm(0).isEmpty());
    });
    EXPECT_EQ(activityField(1, "ActCod").toLong(), 22222);
    EXPECT_EQ(unitCategories(1), (QList<int>{1, 3, 4}));
    EXPECT_EQ(activityField(1, "IbActivTotalUni").toLong(), 0);
    EXPECT_EQ(activityField(1, "IbActivMinAnual").toCurrency(), Currency());

    // A failing line write undoes the whole change.
    setUp();
    const QStringList activities = dump("IBACTIV");
    const QStringList lines = dump("IBUNIDAD");
    // The trigger makes every insert into IBUNIDAD fail; the error is the single confirm message,
    // the form stays open, and after cancel both tables match their dumps, so the code change was
    // rolled back with the lines.
    ASSERT_EQ(sqlite3_exec(
                  Qz_db->handle(),
                  "CREATE TRIGGER refuse BEFORE INSERT ON IBUNIDAD BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    run("UPD", 1, [&] {
        set("edtQZA5", "22222");
        EXPECT_EQ(confirm(1).size(), 1);
        EXPECT_NE(FormDriver::form(F), nullptr);
        FormDriver::click(F, "Btn_cancel");
    });
    // Dropped before the checks so the data file no longer refuses unit lines.
    sqlite3_exec(Qz_db->handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    EXPECT_EQ(dump("IBACTIV"), activities);
    EXPECT_EQ(dump("IBUNIDAD"), lines);
}

TEST_F(TIBACTIVTest, DeleteChecksItsLinesAsksAndDisplayLocksEverything) {
    addActivity(1, 11111);
    addActivity(2, 11111);
    addActivity(3, 11111);
    // Activity 1 has a unit line, activity 2 is named by a declaration row and activity 3 has
    // neither, so only 3 reaches the question.
    addUnitLine(1, 1, 2, 0, Currency());
    addRow("IBDJACT", {{"IbCuit", Taxpayer},
                       {"DJMAno", 2012},
                       {"DJMMes", 1},
                       {"DJMSec", 0},
                       {"IbActivNro", 2},
                       {"DJANro", 1}});
    struct Case {
        int nro;
        QStringList messages;
        bool gone;
    };
    const Case cases[] = {
        {1, {"Eliminación inválida, hay información en \"IbUnidad\"."}, false},
        {2, {"Eliminación inválida, hay información en \"Ib DJ Act\"."}, false},
        {3, {"¿Realmente desea eliminar estos datos? "}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nro);
        // Refusals are plain messages answered OK; the delete question is answered Yes.
        FormDriver::answer(c.gone ? qzui::vbYes : qzui::vbOK);
        run("DLT", c.nro, {});
        EXPECT_EQ(FormDriver::takeMessages(), c.messages);
        EXPECT_EQ(activityField(c.nro, "ActCod").isNull(), c.gone);
    }

    bool allLocked = false;
    QString description;
    run("DSP", 1, [&] {
        allLocked = true;
        // Display mode locks every box listed, and Enter does not close the form; only cancel
        // does.
        for (const char* b : {"edtQZA5", "edtQZA18", "edtQZA19", "edtQZA134", "edtQZA139"})
            allLocked &= box(b)->isReadOnly();
        description = FormDriver::control<QPlainTextEdit>(F, "edtQZA6")->toPlainText();
        FormDriver::click(F, "Btn_enter");
        EXPECT_NE(FormDriver::form(F), nullptr);
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_TRUE(allLocked);
    EXPECT_EQ(description, "CULTIVO DE CEREALES");
}

TEST_F(TIBACTIVTest, EscWritesNothing) {
    run("INS", 1, [&] {
        fillValid("22222");
        // Esc in the start box closes the form without storing and without any message.
        FormDriver::key(F, "edtQZA18", Qt::Key_Escape);
    });
    EXPECT_EQ(countOf("IBACTIV", Taxpayer), 0);
    EXPECT_EQ(countOf("IBUNIDAD", Taxpayer), 0);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(TIBACTIVTest, ItsTextsShowWholeOnAnExemptActivity) {
    addActivity(1, 22222,
                {{"IbActivExen", 2},
                 {"IbActivEResNro", 123456},
                 {"IbActivEResAno", 2011},
                 {"IbActivEDesMes", 3},
                 {"IbActivEDesAno", 2011},
                 {"IbActivEHasMes", 10},
                 {"IbActivEHasAno", 2012}});
    run("UPD", 1, [&] {
        FormDriver::focus(F, "edtQZA5");
        FormDriver::settle();
        QWidget* form = FormDriver::form(F);
        // clippedTexts lists texts that do not fit their controls; the failure prints that list.
        EXPECT_TRUE(qzui::clippedTexts(form).isEmpty()) << qzui::clippedTexts(form).join(", ").toStdString();
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        // A screenshot is saved only when the variable names a folder.
        if (!dir.isEmpty()) form->grab().save(QDir(dir).filePath("TIBACTIV.png"));
        FormDriver::click(F, "Btn_cancel");
    });
}

}  // namespace
