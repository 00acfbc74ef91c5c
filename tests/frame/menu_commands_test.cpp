// A command chosen from a menu runs inside the menu's own handling of the choice, and may
// install another menu (a form opening, closing or coming to the front): the menu it came from
// stays until the command has returned. And after any form closes, the form that was active
// before it becomes active again, with its menu, and takes the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "frame/BMNUBAR_MOD.h"
#include "frame/MainForm.h"
#include "frame/QZMenuBar.h"
#include "frame/Registry.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

class MenuCommands : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::answer(qzui::vbOK);  // the menu form's warning about the empty nomenclature
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
    }
    void TearDown() override { QzForm::discardAll(); }

    static QzForm* activeForm() { return MainForm::instance()->activeForm(); }
    static bool hasTheKeys(QzForm* f) {
        QWidget* focus = QApplication::focusWidget();
        return f && focus && f->isAncestorOf(focus);
    }
    static void pressEscape() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(MainForm::instance()), Qt::Key_Escape);
        FormDriver::settle();
    }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(MenuCommands, TheMainMenuAndTheDefaultMenuStayUntilTheCommandThatReplacesThemHasReturned) {
    QPointer<QMenu> mainMenu = Qz_MenuBar->entry(Qz_MenuBar->GetLevel("Id_tasas")).parentMenu;
    ASSERT_TRUE(mainMenu);
    // Main menu to default menu: the interest-rate panel installs the default one.
    EXPECT_TRUE(FormDriver::chooseMenu("Id_tasas"));
    ASSERT_NE(FormDriver::form("WACTUALTASA"), nullptr);
    EXPECT_EQ(Qz_MenuName, "QZDefMenu");
    FormDriver::settle();
    EXPECT_TRUE(mainMenu.isNull()) << "the replaced menu is deleted once the command is over";

    // Default menu to main menu: its Cerrar closes the panel and the menu form comes back.
    QPointer<QMenu> defaultMenu = Qz_MenuBar->entry(Qz_MenuBar->GetLevel("Qz_close")).parentMenu;
    EXPECT_TRUE(FormDriver::chooseMenu("Qz_close"));
    EXPECT_EQ(FormDriver::form("WACTUALTASA"), nullptr);
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
    EXPECT_EQ(activeForm(), FormDriver::form("VAVEREZ"));
    FormDriver::settle();
    EXPECT_TRUE(defaultMenu.isNull());
}

// Every free panel opened over a waiting form (the activities browser, chosen from the menu)
// and closed by Esc and by its close box: the browser is active again with the main menu and
// the keys, and Esc closes it; the menu entry that opened the browser was there throughout.
TEST_F(MenuCommands, AFreePanelClosedOverAWaitingFormGivesItBackTheActivationTheMenuAndTheKeys) {
    const char* const panels[] = {"WFRM01", "WFRM04", "WACTUALNOMEN", "WACTUALTASA"};
    const char* const ways[] = {"Esc", "close box"};
    int closed = 0;
    driver.whenShown("WACTIVIDADES", [&] {
        QzForm* browser = FormDriver::form("WACTIVIDADES");
        for (const char* panel : panels) {
            for (const char* way : ways) {
                SCOPED_TRACE(std::string(panel) + " closed by " + way);
                qzui::MsgBoxSeam::clear();
                if (QString(panel) == "WACTUALNOMEN")
                    FormDriver::click("WACTIVIDADES", "Btn_actual");  // the browser's own button
                else
                    qzregistry::openForm(panel);
                FormDriver::settle();
                QzForm* f = FormDriver::form(panel);
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(activeForm(), f);
                if (QString(way) == "Esc")
                    pressEscape();
                else
                    f->subWindow()->close();
                FormDriver::settle();
                EXPECT_EQ(FormDriver::form(panel), nullptr);
                EXPECT_EQ(activeForm(), browser);
                EXPECT_EQ(Qz_MenuName, "BMNUBAR");
                EXPECT_EQ(Qz_MenuBar->CurrentForm, "WACTIVIDADES");
                EXPECT_TRUE(hasTheKeys(browser));
                EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
                ++closed;
            }
        }
        pressEscape();
    });
    EXPECT_TRUE(FormDriver::chooseMenu("Id_nomenclador_de_actvidades"));
    EXPECT_EQ(closed, 8);
    EXPECT_EQ(FormDriver::form("WACTIVIDADES"), nullptr) << "Esc closes the browser";
    EXPECT_EQ(activeForm(), FormDriver::form("VAVEREZ"));
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
}

}  // namespace
