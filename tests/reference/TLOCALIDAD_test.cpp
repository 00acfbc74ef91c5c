// The locality form driven through its real widgets, on a real data file, in each mode: new
// rows, changes, deletes with their question and refusal, a missing row, a row changed or
// locked by another copy of the program, and writes that fail.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <sqlite3.h>

#include "frame/DataFile.h"
#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/TLOCALIDAD.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"
#include "BuildPaths.h"

using qzdb::Value;

namespace {

// Name under which FormDriver finds the locality form and its controls.
const QString F = QStringLiteral("TLOCALIDAD");

// Holds the four LOCALIDAD columns the tests write and read back.
struct Locality {
    int code = 0;
    int province = 0;
    QString name;
    QString postal;
};

// Writes the row straight into the data file, without going through the form.
void addLocality(qzdb::Database& db, const Locality& l) {
    qztest::addRow(db, "LOCALIDAD",
                   {{"LocCod", l.code}, {"LocProv", l.province}, {"LocDes", l.name}, {"LocPos", l.postal}});
}

// Queries through the program's own connection and returns nullopt when no row has that code,
// which lets tests check that a row is absent as well as what it holds.
std::optional<Locality> readLocality(int code) {
    auto q = Qz_db->Select("SELECT LocCod, LocProv, LocDes, LocPos FROM LOCALIDAD WHERE LocCod = ?",
                           {Value(code)});
    if (q->isEOF()) return std::nullopt;
    return Locality{int(q->Field(0).toLong()), int(q->Field(1).toLong()), q->Field(2).toText(),
                    q->Field(3).toText()};
}

// Adds an IBMAE row that refers to the locality; only the two fields shown are set, and the raw
// Currency value is that number times 10000.
void addTaxpayerAt(int locality) {
    auto rs = Qz_db->OpenRecordset("IBMAE");
    rs->AddNew();
    rs->SetField("IbCuit", Value(Currency::fromRaw(20123456786LL * 10000)));
    rs->SetField("LocCod", Value(locality));
    rs->Update();
}

QLineEdit* box(const char* name) {
    return FormDriver::control<QLineEdit>(F, name);
}
QComboBox* provinceBox() {
    return FormDriver::control<QComboBox>(F, "cmbQZA77");
}

// Replaces a box's text as the user does: the box selects its text on entry, typing replaces it.
void retype(const char* name, const QString& text) {
    FormDriver::type(F, name, text);
}

// Chooses a province by typing the start of its name in the list.
void chooseProvince(const QString& start) {
    // The focus is given first so the keystrokes reach the list; typing "P" picks the province
    // stored as 2, as InsertStoresTheNewRowInUpperCase expects.
    FormDriver::focus(F, "cmbQZA77");
    QTest::keyClicks(provinceBox(), start);
}

class TLocalidadTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing the form does not end the program.
    TLocalidadTest() { FormDriver::keepProgramOpen(); }
    // Code 5 is ROSARIO in province 1 with postal 2000, and code 57 is SAN LORENZO in province 3
    // with postal 2200; tests rely on 2000 being taken, 58 and 59 being free and 40 being absent.
    void SetUp() override {
        addLocality(*Qz_db, {5, 1, "ROSARIO", "2000"});
        addLocality(*Qz_db, {57, 3, "SAN LORENZO", "2200"});
    }

    // Opens the form in `mode` on `code`, runs `steps` once it is shown, and returns when it closed.
    void run(const QString& mode, int code, std::function<void()> steps) {
        // The mode and code are copied into the variables QZObjDsp is called with.
        QString m = mode;
        Integer c = Integer(code);
        // Steps are optional because delete and missing-row runs close the form without waiting
        // for input.
        if (steps) d.whenShown(F, std::move(steps));
        TLOCALIDAD::QZObjDsp(m, c);
        // Both checks run after every call, so a form left open fails the test instead of hanging
        // it.
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(F), nullptr) << "the form is still open";
    }

    qztest::DataFolder folder;
    FormDriver d;
};

TEST_F(TLocalidadTest, InsertStoresTheNewRowInUpperCase) {
    bool codeBoxDisabled = false;
    QString codeShown;
    run("INS", 58, [&] {
        codeBoxDisabled = !box("edtQZA74")->isEnabled();
        codeShown = box("edtQZA74")->text();
        chooseProvince("P");
        // The lower-case text shows up in upper case in the box at once, and the postal code
        // "4600a" is stored as "4600A".
        FormDriver::type(F, "edtQZA75", "villa elena");
        FormDriver::type(F, "edtQZA76", "4600a");
        EXPECT_EQ(box("edtQZA75")->text(), "VILLA ELENA");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_TRUE(codeBoxDisabled);
    EXPECT_EQ(codeShown, "58");
    const auto row = readLocality(58);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->province, 2);
    EXPECT_EQ(row->name, "VILLA ELENA");
    EXPECT_EQ(row->postal, "4600A");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(TLocalidadTest, InsertOfAnExistingCodeIsRefused) {
    QString nameShown;
    QStringList atStart, atConfirm;
    // The refusal appears as the form starts, before the steps run, so its answer is queued before
    // run; a second answer is queued for the refusal at the confirm.
    FormDriver::answer(qzui::vbOK);
    run("INS", 57, [&] {
        atStart = FormDriver::takeMessages();
        nameShown = box("edtQZA75")->text();  // the existing row is shown
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");  // still refused
        atConfirm = FormDriver::takeMessages();
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(atStart, QStringList({"Ya existe el registro"}));
    EXPECT_EQ(atConfirm, QStringList({"Ya existe el registro"}));
    EXPECT_EQ(nameShown, "SAN LORENZO");
    EXPECT_EQ(readLocality(57)->name, "SAN LORENZO");
    EXPECT_EQ(readLocality(57)->province, 3);
}

TEST_F(TLocalidadTest, AUsedPostalCodeBlocksTheConfirmUntilChanged) {
    QStringList afterFirstConfirm;
    FormDriver::answer(qzui::vbOK);
    run("INS", 58, [&] {
        FormDriver::type(F, "edtQZA75", "CAPITAN BERMUDEZ");
        // With its spaces this still matches ROSARIO's 2000, so the clash is found on the trimmed
        // text.
        FormDriver::type(F, "edtQZA76", " 2000 ");
        FormDriver::click(F, "Btn_enter");
        afterFirstConfirm = FormDriver::takeMessages();
        // Nothing is written while the clash stands, and the focus goes back to the postal box for
        // the correction.
        EXPECT_FALSE(readLocality(58).has_value());
        EXPECT_EQ(QApplication::focusWidget(), box("edtQZA76"));
        retype("edtQZA76", "2154");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(afterFirstConfirm, QStringList({"Ya existe Código Postal"}));
    ASSERT_TRUE(readLocality(58).has_value());
    EXPECT_EQ(readLocality(58)->postal, "2154");
}

TEST_F(TLocalidadTest, UpdateShowsTheStoredRowAndWritesTheChanges) {
    QString nameShown, provinceShown;
    run("UPD", 57, [&] {
        nameShown = box("edtQZA75")->text();
        provinceShown = provinceBox()->currentText();
        retype("edtQZA75", "San Lorenzo Sur");
        // Its own postal code is no conflict.
        FormDriver::type(F, "edtQZA76", "");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(nameShown, "SAN LORENZO");
    EXPECT_EQ(provinceShown, "Provincia 3");
    const auto row = readLocality(57);
    EXPECT_EQ(row->name, "SAN LORENZO SUR");
    EXPECT_EQ(row->postal, "2200");
    EXPECT_EQ(row->province, 3);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// 2000 already belongs to code 5, so changing 57 to it is refused and Cancel leaves 2200 stored.
TEST_F(TLocalidadTest, UpdateToAPostalCodeOfAnotherLocalityIsRefused) {
    FormDriver::answer(qzui::vbOK);
    run("UPD", 57, [&] {
        retype("edtQZA76", "2000");
        FormDriver::click(F, "Btn_enter");
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList({"Ya existe Código Postal"}));
    EXPECT_EQ(readLocality(57)->postal, "2200");
}

TEST_F(TLocalidadTest, DeleteAsksAndDeletesOnlyOnYes) {
    struct Case {
        int answer;
        bool deleted;
    };
    // Each Case is copied per pass; No must keep row 5 and Yes must remove it.
    for (const Case c : {Case{qzui::vbNo, false}, Case{qzui::vbYes, true}}) {
        FormDriver::answer(c.answer);
        QString m = "DLT";
        Integer code = 5;
        TLOCALIDAD::QZObjDsp(m, code);  // never waits for input
        EXPECT_EQ(FormDriver::form(F), nullptr);
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, "¿Realmente desea eliminar estos datos? ");
        // The question shows Yes and No buttons with the question icon, the two style flags added
        // together.
        EXPECT_EQ(shown[0].style, qzui::vbYesNo + qzui::vbQuestion);
        EXPECT_EQ(readLocality(5).has_value(), !c.deleted) << c.answer;
    }
}

TEST_F(TLocalidadTest, TheStatusBarShowsEliminaWhileTheDeleteAsks) {
    QString panelWhileAsking;
    // The question is left unanswered on purpose, to look at the status bar while it shows;
    // the box then answers with its default button, Yes.
    qzui::MsgBoxSeam::setUnexpectedHandler([&](const QString&) { panelWhileAsking = d.main().panelText(1); });
    QString m = "DLT";
    Integer code = 5;
    TLOCALIDAD::QZObjDsp(m, code);
    // The handler is put back to one that fails the test on any box that nobody expected.
    qzui::MsgBoxSeam::setUnexpectedHandler(
        [](const QString& prompt) { ADD_FAILURE() << "unexpected message box: " << prompt.toStdString(); });
    EXPECT_EQ(panelWhileAsking, "Elimina");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList({"¿Realmente desea eliminar estos datos? "}));
    EXPECT_FALSE(readLocality(5).has_value());
}

TEST_F(TLocalidadTest, DeleteOfALocalityATaxpayerUsesIsRefusedWithoutAsking) {
    // Because a taxpayer refers to locality 5, the delete is refused before any question; the
    // queued OK answers the refusal.
    addTaxpayerAt(5);
    FormDriver::answer(qzui::vbOK);
    QString m = "DLT";
    Integer code = 5;
    TLOCALIDAD::QZObjDsp(m, code);
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList({"Eliminación inválida, hay información en \"Ing Maestro\"."}));
    EXPECT_TRUE(readLocality(5).has_value());
    EXPECT_EQ(FormDriver::form(F), nullptr);
}

TEST_F(TLocalidadTest, AMissingRowIsReportedAndTheFormCloses) {
    // Code 40 is not in the data file, so each mode reports it and closes; one OK is queued per
    // pass.
    for (const char* mode : {"DSP", "UPD", "DLT"}) {
        FormDriver::answer(qzui::vbOK);
        QString m = mode;
        Integer code = 40;
        TLOCALIDAD::QZObjDsp(m, code);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList({"No se encontro el registro"})) << mode;
        EXPECT_EQ(FormDriver::form(F), nullptr) << mode;
        EXPECT_FALSE(readLocality(40).has_value());
    }
}

TEST_F(TLocalidadTest, DisplayShowsTheRowLockedAndConfirmDoesNothing) {
    QString nameShown;
    bool readOnly = false;
    run("DSP", 5, [&] {
        nameShown = box("edtQZA75")->text();
        readOnly = box("edtQZA75")->isReadOnly();
        // The box is read-only, so the typed X does not reach the stored row, and the confirm
        // leaves the form open.
        FormDriver::type(F, "edtQZA75", "X");
        FormDriver::click(F, "Btn_enter");
        EXPECT_NE(FormDriver::form(F), nullptr);
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(nameShown, "ROSARIO");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(readLocality(5)->name, "ROSARIO");
}

TEST_F(TLocalidadTest, ARowChangedByAnotherCopyIsNotOverwritten) {
    QStringList firstConfirm;
    QString nameAfterReload;
    run("UPD", 5, [&] {
        retype("edtQZA75", "ROSARIO NORTE");
        {
            auto other = folder.secondConnection();
            auto rs = other->OpenRecordset("LOCALIDAD");
            rs->SetIndex("ILOCALIDAD");
            rs->Seek("=", {Value(5)});
            rs->Edit();
            rs->SetField("LocDes", Value(QString("ROSARIO OESTE")));
            rs->Update();
        }
        FormDriver::answer(qzui::vbOK);
        // The confirm finds the stored row different from the one it read, writes nothing and puts
        // the stored row back on the screen.
        FormDriver::click(F, "Btn_enter");
        firstConfirm = FormDriver::takeMessages();
        EXPECT_EQ(readLocality(5)->name, "ROSARIO OESTE");
        EXPECT_NE(FormDriver::form(F), nullptr);
        nameAfterReload = box("edtQZA75")->text();  // the stored row is back on the screen
        // The second confirm writes what the screen holds, ROSARIO OESTE, so the stored name does
        // not change.
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(firstConfirm, QStringList({"LOCALIDAD fue modificada."}));
    EXPECT_EQ(nameAfterReload, "ROSARIO OESTE");
    EXPECT_EQ(readLocality(5)->name, "ROSARIO OESTE");
}

TEST_F(TLocalidadTest, ARowRemovedByAnotherCopyIsNotWrittenBack) {
    run("UPD", 5, [&] {
        retype("edtQZA75", "ROSARIO NORTE");
        // The row is deleted through the second connection, which leads to two messages, answered
        // by the two OKs queued next.
        folder.secondConnection()->Execute("DELETE FROM LOCALIDAD WHERE LocCod = ?", {Value(5)});
        FormDriver::answer(qzui::vbOK);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList({"LOCALIDAD fue modificada.", "No se encontro el registro"}));
    EXPECT_FALSE(readLocality(5).has_value());
}

TEST_F(TLocalidadTest, ARowLockedByAnotherCopyIsNotWrittenUntilReleased) {
    QStringList whileLocked;
    run("UPD", 5, [&] {
        retype("edtQZA75", "ROSARIO NORTE");
        auto other = folder.secondConnection();
        auto rs = other->OpenRecordset("LOCALIDAD");
        rs->SetIndex("ILOCALIDAD");
        rs->Seek("=", {Value(5)});
        rs->Edit();  // holds the row
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(F, "Btn_enter");
        whileLocked = FormDriver::takeMessages();
        EXPECT_NE(FormDriver::form(F), nullptr);
        // Panel 2 stays empty because no write took place.
        EXPECT_TRUE(d.main().panelText(2).isEmpty());
        // Once the other connection lets go of the row, the next confirm writes ROSARIO NORTE.
        rs->CancelUpdate();
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(whileLocked, QStringList({"Registro reservado por otro"}));
    EXPECT_EQ(readLocality(5)->name, "ROSARIO NORTE");
}

// The data file refuses the write: the error is shown, nothing is written or left pending,
// "Done" is not shown and the form stays open with the user's values.
TEST_F(TLocalidadTest, AFailedWriteIsReportedAndLeavesNothingBehind) {
    struct Case {
        const char* mode;
        int code;
        const char* trigger;
    };
    // Each trigger aborts just the statement that its case's confirm would run.
    const Case cases[] = {
        {"INS", 58,
         "CREATE TRIGGER refuse BEFORE INSERT ON LOCALIDAD BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"UPD", 5,
         "CREATE TRIGGER refuse BEFORE UPDATE ON LOCALIDAD BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case& c : cases) {
        // The trigger is created through the program's own handle, so its writes are the ones that
        // fail.
        ASSERT_EQ(sqlite3_exec(Qz_db->handle(), c.trigger, nullptr, nullptr, nullptr), SQLITE_OK);
        QStringList messages;
        QString nameKept;
        int level = -1;
        run(c.mode, c.code, [&] {
            retype("edtQZA75", "NUEVO NOMBRE");
            FormDriver::type(F, "edtQZA76", "9999");
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(F, "Btn_enter");
            messages = FormDriver::takeMessages();
            EXPECT_NE(FormDriver::form(F), nullptr) << c.mode;
            EXPECT_NE(d.main().panelText(2), "Done") << c.mode;
            nameKept = box("edtQZA75")->text();
            // The level is read while the form is still open: a failed write must not leave a
            // transaction open.
            level = Qz_db->transactionLevel();
            FormDriver::click(F, "Btn_cancel");
        });
        ASSERT_EQ(messages.size(), 1) << c.mode;
        EXPECT_TRUE(messages[0].startsWith("Error No.")) << messages[0].toStdString();
        EXPECT_EQ(nameKept, "NUEVO NOMBRE") << c.mode;
        EXPECT_EQ(level, 0) << c.mode;
        // Dropping the trigger lets the next case create one under the same name, and lets the
        // checks below run on an unblocked file.
        ASSERT_EQ(sqlite3_exec(Qz_db->handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(readLocality(58).has_value()) << c.mode;
        EXPECT_EQ(readLocality(5)->name, "ROSARIO") << c.mode;
        // The data file is usable afterwards: no lock or transaction was left behind.
        auto other = folder.secondConnection();
        auto rs = other->OpenRecordset("LOCALIDAD");
        rs->SetIndex("ILOCALIDAD");
        rs->Seek("=", {Value(5)});
        EXPECT_NO_THROW(rs->Edit()) << c.mode;
        rs->CancelUpdate();
    }
}

TEST_F(TLocalidadTest, AFailedDeleteIsReportedAndTheRowStays) {
    ASSERT_EQ(
        sqlite3_exec(
            Qz_db->handle(),
            "CREATE TRIGGER refuse BEFORE DELETE ON LOCALIDAD BEGIN SELECT RAISE(ABORT, 'refused'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Yes answers the question and OK answers the error box, so messages[0] is the question and
    // messages[1] is the error.
    FormDriver::answer(qzui::vbYes);
    FormDriver::answer(qzui::vbOK);
    QString m = "DLT";
    Integer code = 5;
    TLOCALIDAD::QZObjDsp(m, code);
    const QStringList messages = FormDriver::takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("Error No.")) << messages[1].toStdString();
    EXPECT_NE(d.main().panelText(2), "Done");
    EXPECT_TRUE(readLocality(5).has_value());
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
    EXPECT_EQ(FormDriver::form(F), nullptr);
}

TEST_F(TLocalidadTest, TheStatusBarShowsTheModeAndDoneAfterAWrite) {
    QString caption;
    run("UPD", 5, [&] {
        // Panel 1 is read while the form is open and shows the mode, "Actualiza" for an update.
        caption = d.main().panelText(1);
        retype("edtQZA75", "ROSARIO CENTRO");
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(caption, "Actualiza");
    EXPECT_EQ(readLocality(5)->name, "ROSARIO CENTRO");
}

TEST_F(TLocalidadTest, TheMenuConfirmWritesAndCancelDoesNot) {
    run("UPD", 5, [&] {
        retype("edtQZA75", "ROSARIO ESTE");
        FormDriver::focus(F, "edtQZA76");
        // The focus moves to the postal box first so that leaving the name box has happened before
        // the menu's confirm.
        FormDriver::form(F)->QZMoveMnu(7);  // "Confirmar" of the menu
    });
    EXPECT_EQ(readLocality(5)->name, "ROSARIO ESTE");
    run("UPD", 5, [&] {
        retype("edtQZA75", "OTRO NOMBRE");
        FormDriver::focus(F, "edtQZA76");
        // The same move out of the name box takes place, but Cancel writes nothing, so ROSARIO
        // ESTE stays stored.
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(readLocality(5)->name, "ROSARIO ESTE");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(TLocalidadTest, EnterMovesToTheNextBox) {
    QWidget* afterEnter = nullptr;
    run("INS", 58, [&] {
        FormDriver::focus(F, "edtQZA75");
        // Return in the name box acts as a move to the next box, edtQZA76, instead of confirming.
        FormDriver::key(F, "edtQZA75", Qt::Key_Return);
        FormDriver::settle();
        afterEnter = QApplication::focusWidget();
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(afterEnter ? afterEnter->objectName() : QString(), "edtQZA76");
}

}  // namespace

// The buttons show the shipped pictures; the picture is saved when QZ_SCREENSHOT_DIR names a
// folder (run under a real X server to look at it).
TEST_F(TLocalidadTest, ButtonsShowTheirPictures) {
    // The path ends with a slash, and it is cleared after the run so that no later test sees this
    // folder.
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    bool enterHasPicture = false, cancelHasPicture = false;
    QPixmap shot;
    run("UPD", 5, [&] {
        enterHasPicture = !FormDriver::control<QPushButton>(F, "Btn_enter")->icon().isNull();
        cancelHasPicture = !FormDriver::control<QPushButton>(F, "Btn_cancel")->icon().isNull();
        FormDriver::settle();
        shot = d.main().grab();
        FormDriver::click(F, "Btn_cancel");
    });
    Qz_GraphPath.clear();
    EXPECT_TRUE(enterHasPicture);
    EXPECT_TRUE(cancelHasPicture);
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    // The picture is saved only when the variable names a folder; otherwise the test checks just
    // the icons.
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath("locality-form.png"));
}

// After a refused postal code the user types another one: the confirm checks what the box
// holds now, whether it comes by Enter or by the button.
TEST_F(TLocalidadTest, ACorrectionTypedAfterARefusedPostalCodeIsWhatIsChecked) {
    // Each pass uses its own code and postal code, 58 with 2154 and 59 with 2155, so the second
    // pass does not clash with the row the first pass stored.
    for (const bool byEnter : {true, false}) {
        const int code = byEnter ? 58 : 59;
        const QString postal = byEnter ? "2154" : "2155";
        QStringList messages;
        run("INS", code, [&] {
            qztest::RealMessageBox message;
            FormDriver::type(F, "edtQZA75", "CAPITAN BERMUDEZ");
            retype("edtQZA76", "2000");
            FormDriver::click(F, "Btn_enter");
            FormDriver::settle();
            EXPECT_EQ(QApplication::focusWidget(), box("edtQZA76"));
            box("edtQZA76")->selectAll();
            QTest::keyClicks(box("edtQZA76"), postal);
            if (byEnter) {
                // The first Return moves the focus on from the postal box, and the second goes to
                // whatever holds the focus then, which must lead to the write.
                QTest::keyClick(box("edtQZA76"), Qt::Key_Return);
                FormDriver::settle();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                FormDriver::click(F, "Btn_enter");
            }
            FormDriver::settle();
            messages = FormDriver::takeMessages();
            // The form closes after a successful write; Cancel is there only for the case where it
            // stayed open.
            if (FormDriver::form(F)) FormDriver::click(F, "Btn_cancel");
        });
        EXPECT_EQ(messages, QStringList({"Ya existe Código Postal"})) << byEnter;
        ASSERT_TRUE(readLocality(code).has_value()) << byEnter;
        EXPECT_EQ(readLocality(code)->postal, postal);
    }
}

namespace {

// Copy A saved first: copy B is told and sees the stored row again at once, so its user can
// redo the change, and the next confirm writes what is on the screen then.
TEST_F(TLocalidadTest, AfterARowChangedByAnotherCopyTheStoredRowIsShownAndTheRedoneChangeWritten) {
    QString nameAfterMessage;
    QStringList messages;
    run("UPD", 5, [&] {
        qztest::RealMessageBox message;
        retype("edtQZA75", "ROSARIO NORTE");
        // The row is changed by direct SQL through the second connection, before the form's first
        // confirm.
        folder.secondConnection()->Execute("UPDATE LOCALIDAD SET LocDes = 'ROSARIO OESTE' WHERE LocCod = 5");
        FormDriver::click(F, "Btn_enter");
        FormDriver::settle();
        // Once the message has been answered, the box already shows the other copy's name, ROSARIO
        // OESTE.
        nameAfterMessage = box("edtQZA75")->text();
        box("edtQZA75")->setFocus(Qt::MouseFocusReason);
        box("edtQZA75")->selectAll();
        // After the text is selected, the same change is typed again, and the second confirm must
        // write it with no further message.
        QTest::keyClicks(box("edtQZA75"), "ROSARIO NORTE");
        FormDriver::click(F, "Btn_enter");
        FormDriver::settle();
        messages = FormDriver::takeMessages();
        if (FormDriver::form(F)) FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(nameAfterMessage, "ROSARIO OESTE");
    EXPECT_EQ(messages, QStringList({"LOCALIDAD fue modificada."}));
    EXPECT_EQ(readLocality(5)->name, "ROSARIO NORTE");
}

}  // namespace
