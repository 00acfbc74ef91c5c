// The nomenclature-update panel through its real widgets: the ticked imports run in the fixed
// order rubros, subrubros, activities, a cancelled one does not stop the next, the panel
// closes after the run, and neither Enter nor an empty run imports anything.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include "frame/MainForm.h"
#include "frame/forms/QzForm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/WACTUALNOMEN.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

using QZCMDDLG_MOD::DialogSeam;
using qzui::MsgBoxSeam;

// Each test gets a fresh data folder, a temporary folder for the import files, and a driver that
// answers dialogs.
class WactualnomenTest : public ::testing::Test {
protected:
    qztest::DataFolder data;
    QTemporaryDir files;
    FormDriver d;

    void SetUp() override {
        Qz_FormCount = 1;  // the menu form stays open, so closing the panel does not end the run
        // The tables are emptied so the counts after an import are exactly the rows that came from
        // the offered files.
        for (const char* t : {"ACTIVIDADES", "ACTRUBRO", "ACTSRUBRO"}) Qz_db->DeleteAllRows(t);
    }
    void TearDown() override {
        // A test that leaves the panel open has it unloaded here so it does not carry into the
        // next test.
        if (FormDriver::form("WACTUALNOMEN")) FormDriver::form("WACTUALNOMEN")->UnloadForm();
    }
    // Writes the bytes to a file in the temporary folder and queues its path as the answer to the
    // next file dialog. Queued answers are used up in the order the dialogs open.
    void offer(const QByteArray& bytes, const QString& name) {
        const QString path = files.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        DialogSeam::queueFile(path);
    }
    // Counts rows through a read-only recordset so the count does not change the table.
    static int count(const char* table) {
        return int(Qz_db->OpenRecordset(table, qzdb::dbReadOnly)->RecordCount());
    }
    // Takes the prompts of every message box shown so far and clears the record, so each call sees
    // only newer boxes.
    static QStringList prompts() {
        QStringList out;
        for (const auto& m : MsgBoxSeam::takeShown()) out << m.prompt;
        return out;
    }
    // Takes the captions of the file dialogs in the order they were opened, clearing the record as
    // prompts does.
    static QStringList captions() {
        QStringList out;
        for (const auto& r : DialogSeam::takeRequests()) out << r.caption;
        return out;
    }
};

TEST_F(WactualnomenTest, OpensWithNothingTickedAndReturnsAtOnce) {
    // QZObjDsp does not wait for the panel: it returns 0 at once and leaves the panel open.
    EXPECT_EQ(WACTUALNOMEN::QZObjDsp(), 0);
    ASSERT_NE(FormDriver::form("WACTUALNOMEN"), nullptr);
    EXPECT_EQ(FormDriver::form("WACTUALNOMEN")->windowTitle(), "Actualizar Nomenclador");
    for (const char* box : {"chkQZVXactrub", "chkQZVXactsub", "chkQZVXactnom"}) {
        EXPECT_FALSE(FormDriver::control<QCheckBox>("WACTUALNOMEN", box)->isChecked()) << box;
    }
}

TEST_F(WactualnomenTest, WithNoBoxTickedTheRunClosesThePanelAndChangesNothing) {
    WACTUALNOMEN::QZObjDsp();
    FormDriver::click("WACTUALNOMEN", "Btn_actual");
    FormDriver::settle();
    EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr);
    // No file dialog opened and no message box appeared.
    EXPECT_TRUE(captions().isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(WactualnomenTest, AllThreeRunInOrderAndACancelledOneDoesNotStopTheNext) {
    WACTUALNOMEN::QZObjDsp();
    auto& panel = static_cast<WACTUALNOMEN&>(*FormDriver::form("WACTUALNOMEN"));
    for (const char* box : {"chkQZVXactrub", "chkQZVXactsub", "chkQZVXactnom"})
        FormDriver::click("WACTUALNOMEN", box);
    // Each click sets its flag to 1, so a sum of 3 shows that all three boxes are ticked.
    EXPECT_EQ(panel.AV5Xactrub + panel.AV6Xactsub + panel.AV7Xactnom, 3);

    // The queue order lines up with the import order: the cancel goes to the rubros dialog, then
    // sub.txt and act.txt go to the next two.
    DialogSeam::queueCancel();
    offer("A;1;Cultivo\r\n", "sub.txt");
    offer("11;Cultivo de cereales;1.5;0;0;0;0;;0;0;0;3;;A;1\r\n", "act.txt");
    // One OK for each message box: "Cancela" and the two "Actualizado!" boxes.
    for (int i = 0; i < 3; ++i) FormDriver::answer(qzui::vbOK);
    FormDriver::click("WACTUALNOMEN", "Btn_actual");
    FormDriver::settle();

    EXPECT_EQ(captions(),
              (QStringList{"ACTUALIZACION DE TABLA DE RUBROS", "ACTUALIZACION DE TABLA DE SUBRUBROS",
                           "ACTUALIZACION DE TABLA DE NOMENCLADOR"}));
    EXPECT_EQ(prompts(), (QStringList{"Cancela", "Actualizado!", "Actualizado!"}));
    // Only the cancelled import left its table empty; the other two each added their one line.
    EXPECT_EQ(count("ACTRUBRO"), 0);
    EXPECT_EQ(count("ACTSRUBRO"), 1);
    EXPECT_EQ(count("ACTIVIDADES"), 1);
    EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr);
    // The run leaves no text in the main window's status panel 3.
    EXPECT_EQ(d.main().panelText(3), QString());
}

TEST_F(WactualnomenTest, EnterNeverStartsAnImportAndTheMenuEntryDoes) {
    WACTUALNOMEN::QZObjDsp();
    FormDriver::click("WACTUALNOMEN", "chkQZVXactnom");
    // Return on a ticked box neither runs an import nor closes the panel, and the tick stays.
    FormDriver::key("WACTUALNOMEN", "chkQZVXactnom", Qt::Key_Return);
    FormDriver::settle();
    EXPECT_TRUE(captions().isEmpty());
    ASSERT_NE(FormDriver::form("WACTUALNOMEN"), nullptr);
    EXPECT_TRUE(FormDriver::control<QCheckBox>("WACTUALNOMEN", "chkQZVXactnom")->isChecked());

    offer("12;Ganado;1;0;0;0;0;;0;0;0;2;;A;1\r\n", "act.txt");
    FormDriver::answer(qzui::vbOK);
    // The "Actualizar" menu entry runs the ticked import, the activities one, and then closes the
    // panel.
    FormDriver::clickMenu("Actualizar");
    FormDriver::settle();
    EXPECT_EQ(captions(), QStringList{"ACTUALIZACION DE TABLA DE NOMENCLADOR"});
    EXPECT_EQ(prompts(), QStringList{"Actualizado!"});
    EXPECT_EQ(count("ACTIVIDADES"), 1);
    EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr);
}

TEST_F(WactualnomenTest, CancelClosesWithoutImporting) {
    WACTUALNOMEN::QZObjDsp();
    FormDriver::click("WACTUALNOMEN", "chkQZVXactrub");
    // Cancel closes the panel even with a box ticked, and no file dialog is opened.
    FormDriver::click("WACTUALNOMEN", "Btn_cancel");
    FormDriver::settle();
    EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr);
    EXPECT_TRUE(captions().isEmpty());
}

}  // namespace
