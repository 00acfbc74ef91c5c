// Every kind of form closes on its second and later displays exactly as on its first, by its
// close box and by Esc, and the program can still end with a form shown again: one real form
// of each base class (plain form, transaction form, work panel, button panel).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/WACERCA.h"
#include "frame/forms/QzForm.h"
#include "reference/TLOCALIDAD.h"
#include "reference/WACTUALNOMEN.h"
#include "reference/WLOCALIDAD.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

struct Case {
    const char* form;
    bool waits;  // the display entry returns only when the form has closed
    std::function<void()> open;
};

const Case kCases[] = {
    {"WACTUALNOMEN", false, [] { WACTUALNOMEN::QZObjDsp(); }},
    {"TLOCALIDAD", true,
     [] {
         QString mode = "INS";
         Integer code = 0;
         TLOCALIDAD::QZObjDsp(mode, code);
     }},
    {"WLOCALIDAD", true,
     [] {
         QString pos, des;
         Integer forma = 0, cod = 0, prov = 0;
         WLOCALIDAD::QZObjDsp(pos, forma, cod, des, prov);
     }},
    {"WACERCA", true, [] { WACERCA::QZObjDsp(); }},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.form;
}

enum class How { CloseBox, Esc };

void closeBy(const QString& name, How how) {
    QzForm* f = FormDriver::form(name);
    ASSERT_NE(f, nullptr) << name.toStdString();
    if (how == How::CloseBox) {
        f->subWindow()->close();
        return;
    }
    QWidget* w = f->focusWidget() ? f->focusWidget() : f;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Escape);
}

// Displays the form and closes it as the user does; the form must be gone afterwards.
void displayAndClose(FormDriver& d, const Case& c, How how) {
    const QString name = c.form;
    if (c.waits) {
        d.whenShown(name, [&] { closeBy(name, how); });
        c.open();
    } else {
        c.open();
        ASSERT_NE(FormDriver::form(name), nullptr);
        EXPECT_TRUE(FormDriver::form(name)->shownFlag);
        closeBy(name, how);
    }
    FormDriver::settle();
    EXPECT_EQ(FormDriver::form(name), nullptr) << name.toStdString() << " stayed open";
}

class Reopen : public ::testing::TestWithParam<Case> {
protected:
    qztest::DataFolder folder;
};

TEST_P(Reopen, EveryDisplayClosesAsTheFirstAndTheProgramCanEnd) {
    const Case& c = GetParam();
    FormDriver d(4000);
    Qz_FormCount = 1;  // the menu form stands behind: closing the form does not end the program
    for (How how : {How::CloseBox, How::Esc, How::CloseBox, How::Esc}) displayAndClose(d, c, how);
    EXPECT_FALSE(d.watchdogFired());

    // Shown once more, the form lets the main window close, and with it the program.
    const QString name = c.form;
    auto exit = [&] { d.main().close(); };
    if (c.waits) {
        d.whenShown(name, exit);
        c.open();
    } else {
        c.open();
        exit();
    }
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_EQ(FormDriver::form(name), nullptr);
    EXPECT_FALSE(d.watchdogFired());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachFormBase, Reopen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.form);
                         });

}  // namespace
