// The main window as the user sees it after the start: the menu form with the logo, the
// main menu and the status bar; and with a default-menu form and its toolbar. The pictures
// are saved when QZ_SCREENSHOT_DIR names a folder (run under a real X server to look at them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>

#include "frame/forms/ProbeForms.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "BuildPaths.h"

namespace {
void save(const QPixmap& shot, const char* name) {
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath(name));
}
}  // namespace

TEST(Screenshot, MainWindowWithTheMenuForm) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    QApplication::setWindowIcon(QIcon(QString(QZ_PICTURE_DIR) + "/korvat.ico"));
    FormDriver d;
    FormDriver::openMenuForm();
    FormDriver::settle();
    auto* logo = FormDriver::control<QLabel>("VAVEREZ", "bmp2");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
    const QPixmap shot = d.main().grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(d.main().menuBar()->isVisible());
    EXPECT_TRUE(d.main().QzStatusBar()->isVisible());
    save(shot, "main-window.png");

    auto& f = QzForm::instance<WFREEPROBE>();
    f.kind = QzMenuKind::Default;
    f.own = {{"&Seleccionar", "Seleccionar"}};
    WFREEPROBE::QZObjDsp();
    FormDriver::clickMenu("Qz_toolbar");
    d.main().setPanelText(1, "Inserta");
    d.main().setPanelText(2, "Done");
    FormDriver::settle();
    save(d.main().grab(), "default-menu-and-toolbar.png");
    Qz_GraphPath.clear();
}

// Two real panels from the menu form, one chosen again, then cascaded and tiled.
TEST(Screenshot, PanelsChosenAgainAndArranged) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    qztest::DataFolder data;
    FormDriver d;
    FormDriver::answer(qzui::vbOK);  // the empty nomenclature's warning at the start
    FormDriver::openMenuForm();
    FormDriver::takeMessages();
    QMdiArea* area = d.main().mdiArea();
    QzForm* menu = FormDriver::form("VAVEREZ");
    auto front = [area] { return area->subWindowList(QMdiArea::StackingOrder).last()->widget(); };

    FormDriver::clickMenu("Id_tasas");
    QzForm* rates = FormDriver::form("WACTUALTASA");
    ASSERT_NE(rates, nullptr);
    area->setActiveSubWindow(menu->subWindow());  // a click on the logo
    FormDriver::settle();
    EXPECT_EQ(front(), rates);
    FormDriver::clickMenu("Id_tasas");
    FormDriver::settle();
    EXPECT_EQ(d.main().activeForm(), rates);
    save(d.main().grab(), "panel-chosen-again.png");

    area->setActiveSubWindow(menu->subWindow());
    d.whenShown("WVENCIMIENTOS", [&] {
        area->setActiveSubWindow(rates->subWindow());
        for (const char* command : {"Qz_cascade", "Qz_arrange"}) {
            FormDriver::clickMenu(command);
            FormDriver::settle();
            EXPECT_EQ(menu->subWindow()->geometry(), area->viewport()->rect());
            save(d.main().grab(), command == QString("Qz_cascade") ? "cascade.png" : "tile.png");
        }
        FormDriver::form("WVENCIMIENTOS")->UnloadForm();
    });
    FormDriver::clickMenu("Vencim");
    rates->UnloadForm();
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    Qz_GraphPath.clear();
}
