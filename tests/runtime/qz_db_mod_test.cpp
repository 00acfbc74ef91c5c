// Opening and closing a database held in a variable, the character-set walk and the
// two-button question form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/db/DbError.h"
#include "platform/forms/Twips.h"
#include "runtime/QZ_MsgBox.h"
#include "runtime/QZ_WINF.h"
#include "runtime/qz_db_mod.h"

namespace {

// Each case pairs a connect text with the password expected from it. The key matches in any letter
// case. Spaces before the equals sign are dropped but spaces after it are kept. The value stops at
// the next semicolon or at the end, and a later equals sign stays in it, so ";pwd=a=b" gives
// "a=b".
TEST(QzDbMod, ConnectTextGivesThePassword) {
    struct Case {
        const char* connect;
        const char* password;
    };
    for (const Case& c :
         {Case{";PWD=secreto", "secreto"}, Case{";pwd=a=b", "a=b"}, Case{"MS Access; Pwd = x ;", " x "},
          Case{"MS Access;PWD=clave;", "clave"}, Case{"", ""}, Case{";UID=admin", ""}}) {
        EXPECT_EQ(qz_db_mod::ConnectPassword(c.connect), QString(c.password)) << c.connect;
    }
}

// OpenDb fills the variable only when it is null. CloseDb closes and nulls it, and does nothing
// when it is already null.
TEST(QzDbMod, OpensOnlyAnEmptyVariableAndCloseEmptiesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/DATA.MDB";
    qzdb::OpenOptions fast;
    // Two rounds keep creating the test files quick.
    fast.kdfIterations = 2;
    qzdb::Database::Create(path, "clave", fast)->Close();

    // held already owns an open database, so OpenDb must keep that pointer even when given the
    // right password for DATA.MDB.
    std::unique_ptr<qzdb::Database> held = qzdb::Database::Create(dir.path() + "/OTHER.MDB", "x", fast);
    qzdb::Database* before = held.get();
    qz_db_mod::OpenDb(held, "  " + path + "  ", QzFalse, QzFalse, ";PWD=clave");
    EXPECT_EQ(held.get(), before);  // a held database is left alone
    qz_db_mod::CloseDb(held);
    EXPECT_EQ(held, nullptr);
    qz_db_mod::CloseDb(held);  // closing an empty variable does nothing
    EXPECT_EQ(held, nullptr);

    // Files made with few rounds open only with them: the engine's own error tells a wrong
    // password from a good one.
    std::unique_ptr<qzdb::Database> db;
    // A wrong password must throw DbError with either of the two numbers and leave the variable
    // null.
    try {
        qz_db_mod::OpenDb(db, path, QzFalse, QzFalse, ";PWD=otra");
        ADD_FAILURE() << "a wrong password opened the file";
    } catch (const qzdb::DbError& e) {
        EXPECT_TRUE(e.number() == 3031 || e.number() == 3343) << e.number();
    }
    EXPECT_EQ(db, nullptr);
    // A file that does not exist throws 3024 and again leaves the variable null.
    try {
        qz_db_mod::OpenDb(db, dir.path() + "/MISSING.MDB", QzFalse, QzFalse, "");
        ADD_FAILURE() << "a missing file opened";
    } catch (const qzdb::DbError& e) {
        EXPECT_EQ(e.number(), 3024);
    }
    EXPECT_EQ(db, nullptr);
}

// A file made with the default options opens with its password and with the third argument set to
// QzTrue. It reports isOpen until CloseDb nulls the variable.
TEST(QzDbMod, OpensAFileWithItsPassword) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/DATA.MDB";
    qzdb::Database::Create(path, "clave")->Close();
    std::unique_ptr<qzdb::Database> db;
    qz_db_mod::OpenDb(db, path, QzTrue, QzFalse, ";PWD=clave");
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->isOpen());
    qz_db_mod::CloseDb(db);
    EXPECT_EQ(db, nullptr);
}

// SetFormCharset returns the number of widgets it visited: one for the form plus every descendant
// findChildren finds, so any inner widgets the combo box makes count too. A null form gives 0.
TEST(QzWinf, TheCharsetWalkVisitsEveryControlAndKeepsTheFonts) {
    EXPECT_EQ(QZ_WINF::AnsiCharset(), QZ_WINF::ANSI_CHARSET);
    QWidget form;
    QFont f("Liberation Sans", 11);
    form.setFont(f);
    auto* edit = new QLineEdit(&form);
    auto* label = new QLabel("x", &form);
    new QComboBox(&form);
    new QPushButton(&form);
    EXPECT_EQ(QZ_WINF::SetFormCharset(&form), 1 + int(form.findChildren<QWidget*>().size()));
    EXPECT_EQ(edit->font(), f);
    EXPECT_EQ(label->font(), f);
    // The child still has no font of its own, so a later change to the form's font still reaches
    // it.
    EXPECT_FALSE(edit->testAttribute(Qt::WA_SetFont));  // still follows the form's font
    EXPECT_EQ(QZ_WINF::SetFormCharset(nullptr), 0);
}

// A zero-delay timer presses a button or Esc once the loop inside ShowModal is running. ShowModal
// must return the Tag that the press wrote over "x", and Esc gives the same "0" as button 0.
TEST(QzMsgBoxForm, EachButtonSetsItsTagAndHidesTheForm) {
    struct Case {
        int press;  // 0, 1, or -1 for Esc
        const char* tag;
    };
    for (const Case& c : {Case{1, "1"}, Case{0, "0"}, Case{-1, "0"}}) {
        QZ_MsgBox box;
        box.M->setText("¿Continúa?");
        box.CM1[1]->setText("Sí");
        box.CM1[0]->setText("No");
        box.Tag = "x";
        QTimer::singleShot(0, &box, [&] {
            if (c.press >= 0)
                box.CM1[c.press]->click();
            else
                QTest::keyClick(&box, Qt::Key_Escape);
        });
        EXPECT_EQ(box.ShowModal(), QString(c.tag)) << c.press;
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(QzMsgBoxForm, DesignSizeButtonsAndPlace) {
    QZ_MsgBox box;
    EXPECT_EQ(box.size(), qzui::twipsToPixels(QSize(3510, 960)));
    EXPECT_TRUE(box.CM1[1]->isDefault());
    EXPECT_LT(box.CM1[1]->x(), box.CM1[0]->x());  // the default at the left
    EXPECT_TRUE(box.font().bold());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    box.placeOnScreen();
    // The form is centred across the primary screen with integer division. For example, a
    // 1920-pixel screen at x 0 and a 234-pixel form give x = (1920 - 234) / 2 = 843.
    EXPECT_EQ(box.x(), screen.x() + (screen.width() - box.width()) / 2);
    // The form's bottom edge sits 500 twips, converted to pixels, above the screen's bottom.
    EXPECT_EQ(box.y() + box.height(), screen.y() + screen.height() - qzui::twipsToPixels(500));
}

}  // namespace
