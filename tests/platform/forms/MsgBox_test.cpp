// The real message box towards the window it is shown over: it belongs to that window and hands
// the keys back to it, also when a second box follows the first at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "platform/forms/MsgBox.h"
#include "support/RealMessageBox.h"

TEST(MsgBox, BoxesInARowBelongToTheWindowTheFirstCameFromAndGiveItTheKeysBack) {
    QWidget window;
    auto* typing = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    typing->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), typing);

    QList<QWidget*> owners;
    {
        qztest::RealMessageBox boxes;
        boxes.whileUp([&] { owners << QApplication::activeModalWidget()->parentWidget(); });
        qzui::MsgBox(QStringLiteral("uno"), qzui::vbExclamation);
        qzui::MsgBox(QStringLiteral("dos"), qzui::vbExclamation);
        EXPECT_EQ(boxes.texts(), QStringList({"uno", "dos"}));
    }
    qzui::MsgBoxSeam::takeShown();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(owners, QList<QWidget*>({&window, &window}));
    EXPECT_EQ(QApplication::focusWidget(), typing);
}
