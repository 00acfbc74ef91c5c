// What the main window leaves behind: a message box's title, the hidden toolbar's room, and a
// closed form's own menu entries.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "frame/BQZM_MOD.h"
#include "frame/MainForm.h"
#include "frame/ProgramSetup.h"
#include "frame/QZMenuBar.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/ProbeForms.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "reference/WACTUALTASA.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

// Each test starts with the menu form VAVEREZ already shown, so the main window, its menu bar and
// its workspace exist.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The answer must be queued before the display, because the warning appears while VAVEREZ
        // opens.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::keepProgramOpen();
        VAVEREZ::QZObjDsp();
        // Clearing the queue after the display means each test sees only the messages it causes
        // itself.
        qzui::MsgBoxSeam::clear();
        FormDriver::settle();
    }
    void TearDown() override { QzForm::discardAll(); }

    // Collects the item texts under every visible top-level menu. Top-level actions that are
    // hidden or have no menu are skipped, so only entries the user can reach are counted.
    static QStringList menuEntries(MainForm& m) {
        QStringList texts;
        for (QAction* top : m.menuBar()->actions()) {
            if (!top->isVisible() || !top->menu()) continue;
            for (QAction* a : top->menu()->actions()) texts << a->text();
        }
        return texts;
    }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(MainWindow, AMessageWithoutATitleOfItsOwnCarriesTheProgramsTitle) {
    // One answer is queued for each of the two boxes that follow.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // The first box has no title of its own and should carry ProgramTitle. The second names
    // "FecVenci".
    qzui::MsgBox("Sin título");
    qzui::MsgBox("Con título", qzui::vbOKOnly, "FecVenci");
    const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].title, QString::fromUtf8(ProgramTitle));
    EXPECT_EQ(shown[1].title, "FecVenci");
    EXPECT_EQ(driver.main().windowTitle(), QString::fromUtf8(ProgramTitle));
}

// The toolbar starts hidden, so the first Qz_toolbar command shows it and the workspace gets
// shorter. The second command hides it, and the workspace geometry must then equal the saved one
// exactly.
TEST_F(MainWindow, HidingTheToolbarGivesItsRoomBackToTheForms) {
    MainForm& m = driver.main();
    const QRect before = m.mdiArea()->geometry();
    QZMenuBar* bar = Qz_MenuBar;
    QString id = "Qz_toolbar";
    BQZM_MOD::ExecCommand(&m, bar, id);
    FormDriver::settle();
    EXPECT_TRUE(m.qztbr()->isVisible());
    EXPECT_LT(m.mdiArea()->height(), before.height());
    BQZM_MOD::ExecCommand(&m, bar, id);
    FormDriver::settle();
    EXPECT_FALSE(m.qztbr()->isVisible());
    EXPECT_EQ(m.mdiArea()->geometry(), before);
}

TEST_F(MainWindow, AFormsOwnMenuEntriesLeaveTheMenuBarWhenItCloses) {
    MainForm& m = driver.main();
    // WACTUALTASA adds "&Actualizar Tabla" to the bar while it is loaded. UnloadForm must take the
    // entry away again.
    WACTUALTASA::QZObjDsp();
    FormDriver::settle();
    EXPECT_TRUE(menuEntries(m).contains("&Actualizar Tabla"));
    FormDriver::form("WACTUALTASA")->UnloadForm();
    FormDriver::settle();
    EXPECT_FALSE(menuEntries(m).contains("&Actualizar Tabla"));
}

TEST_F(MainWindow, WindowArrangementsLeaveEveryPanelUsableAndTheMenuFormFillingTheWorkspace) {
    MainForm& m = driver.main();
    QzForm* menu = FormDriver::form("VAVEREZ");
    // Three probes are opened. The fixed-size one stays as designed, the menu probe is minimised,
    // and the free one is maximised, so the arrangement commands have to restore every state.
    WFIXEDPROBE::QZObjDsp();
    QZMENUPROBE::QZObjDsp();
    FormDriver::form("qz_menu")->subWindow()->showMinimized();
    // The kind is set on the instance before its display, because the menu is built when the form
    // shows. The Default menu carries Qz_cascade and Qz_arrange.
    QzForm::instance<WFREEPROBE>().kind = QzMenuKind::Default;  // the menu with the window commands
    WFREEPROBE::QZObjDsp();
    FormDriver::form("WFREEPROBE")->subWindow()->showMaximized();
    for (const char* command : {"Qz_cascade", "Qz_arrange"}) {
        SCOPED_TRACE(command);
        FormDriver::clickMenu(command);
        FormDriver::settle();
        QList<QRect> frames;
        for (QzForm* f : m.loadedForms()) {
            // The menu form is left out of the checks. It is tested on its own after the loop.
            if (f == menu) continue;
            const QMdiSubWindow* s = f->subWindow();
            EXPECT_FALSE(s->isMinimized() || s->isMaximized()) << f->formName().toStdString();
            // A fixed-size form must keep its designed frame exactly. A resizable form may grow
            // but must not shrink below its design.
            if (f->isFixedSize()) {
                EXPECT_EQ(s->size(), f->designedFrameSize()) << f->formName().toStdString();
            } else {
                EXPECT_GE(s->width(), f->designedFrameSize().width()) << f->formName().toStdString();
                EXPECT_GE(s->height(), f->designedFrameSize().height()) << f->formName().toStdString();
            }
            for (const QRect& other : frames) {
                // Two frames with the same top-left would hide one title bar under the other.
                // After Qz_arrange the frames must also not overlap at all.
                EXPECT_NE(s->pos(), other.topLeft());  // every title bar shows
                if (QString(command) == "Qz_arrange") {
                    EXPECT_FALSE(s->geometry().intersects(other));
                }
            }
            frames << s->geometry();
        }
        // Three frames are expected, one for each probe opened above.
        EXPECT_EQ(frames.size(), 3);
        EXPECT_EQ(menu->subWindow()->geometry(), m.mdiArea()->viewport()->rect());
        // In StackingOrder the first window is the bottom one. The menu form therefore fills the
        // viewport while staying behind every panel.
        EXPECT_EQ(m.mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), menu->subWindow());
    }
}

}  // namespace
