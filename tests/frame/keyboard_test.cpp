// The keyboard paths through a panel: Tab leaves the list for the buttons, each button shows
// the focus and is pressed by Space or Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "frame/forms/QzForm.h"
#include "platform/forms/FocusFrame.h"
#include "platform/grid/DataGrid.h"
#include "reference/WLOCALIDAD.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "BuildPaths.h"

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/"; }
    void TearDown() override {
        QzForm::discardAll();
        Qz_GraphPath.clear();
    }
    qztest::DataFolder data;
};

TEST_F(Keyboard, TabLeavesTheListForItsButtonsWhichShowTheFocusAndEnterPressesThem) {
    FormDriver d;
    QStringList reached;
    bool refreshed = false;
    d.whenShown("WLOCALIDAD", [&] {
        auto& panel = QzForm::instance<WLOCALIDAD>();
        panel.grid()->setFocus();
        FormDriver::settle();
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (!button) break;
            reached << button->objectName();
            EXPECT_TRUE(qzui::showsFocusFrame(button)) << button->objectName().toStdString();
        }
        // Space presses the refresh button; Enter on the cancel button closes the list.
        auto* refresh = FormDriver::control<QPushButton>("WLOCALIDAD", "Btn_refresh");
        QObject::connect(refresh, &QPushButton::clicked, [&] { refreshed = true; });
        refresh->setFocus();
        QTest::keyClick(refresh, Qt::Key_Space);
        FormDriver::control("WLOCALIDAD", "Btn_cancel")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QString pos, des;
    Integer forma = 1, cod = 0, prov = 0;  // selection mode: every button is there
    FormDriver::keepProgramOpen();
    WLOCALIDAD::QZObjDsp(pos, forma, cod, des, prov);
    EXPECT_EQ(reached, (QStringList{"Seleci", "Btn_nuevo", "Btn_modificar", "Btn_refresh", "Btn_cancel"}));
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(FormDriver::form("WLOCALIDAD"), nullptr);
}

}  // namespace
