// Every form's title bar and border as its design gives them: which of the close box, the
// minimise and the maximise buttons it shows, and whether the mouse can size it. Each is read
// from the frame the workspace built, as the style lays its title bar out and as the frame
// answers a drag on its border, never from the flags a form asks for (the workspace adds to
// those). The walk takes every form a subsystem registered, by name or as an entry of the menu
// form, and the forms reached from another form, so a form added later fails here until its
// row says what its frame shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/MainForm.h"
#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/FormWalk.h"
#include "support/FrameButtons.h"
#include "support/ReachedForms.h"
#include "BuildPaths.h"

namespace {

enum class Border {
    None,    // no border nor title bar
    Fixed,   // the frame keeps its size
    Sizing,  // the mouse sizes the frame by its border
};

// What a form's window shows. A form that is a window of its own (not a child of the
// workspace) is drawn by the window manager from the hints it gives.
struct Frame {
    bool child = true;
    Border border = Border::Fixed;
    bool closeBox = true;
    bool minButton = false;
    bool maxButton = false;
};

constexpr Frame fixedWithCloseBox{};
constexpr Frame fixedWithoutControlBox{true, Border::Fixed, false, false, false};
constexpr Frame sizingWithAllButtons{true, Border::Sizing, true, true, true};

std::string describe(const Frame& f) {
    const char* border = f.border == Border::None    ? "no border"
                         : f.border == Border::Fixed ? "fixed"
                                                     : "sizing";
    return std::string(f.child ? "child, " : "own window, ") + border + (f.closeBox ? ", close box" : "") +
           (f.minButton ? ", minimise" : "") + (f.maxButton ? ", maximise" : "");
}

// Each form's frame as designed.
const std::map<QString, Frame>& designedFrames() {
    static const std::map<QString, Frame> frames = {
        // The menu form lies borderless under every other window.
        {"VAVEREZ", {true, Border::None, false, false, false}},
        {"WACERCA", sizingWithAllButtons},
        {"WQZABOUT", {false, Border::Fixed, true, false, false}},
        {"WLEYES", fixedWithCloseBox},
        {"WFRM03", fixedWithCloseBox},
        {"WACTIVIDADES", fixedWithCloseBox},
        {"WACTUALNOMEN", sizingWithAllButtons},
        {"TFECVENCI", fixedWithCloseBox},
        {"WVENCIMIENTOS", fixedWithCloseBox},
        {"WACTUALTASA", sizingWithAllButtons},
        {"WTABLAAGENTE", fixedWithCloseBox},
        {"WBANCOS2", fixedWithCloseBox},
        {"WBANCOS", fixedWithCloseBox},
        {"WQZ00Z1", sizingWithAllButtons},
        {"WLOCALIDAD", sizingWithAllButtons},
        {"TLOCALIDAD", sizingWithAllButtons},
        {"WCONTRIB", fixedWithCloseBox},
        {"TIBACTIV", fixedWithCloseBox},
        {"WDATOS2", fixedWithCloseBox},
        {"WDATOS", fixedWithCloseBox},
        {"TIBUNIDAD", fixedWithCloseBox},
        {"TIBSOCIOS", fixedWithCloseBox},
        {"TIBCBU", fixedWithCloseBox},
        {"WMUESTRADATOS", fixedWithCloseBox},
        // Closed only through its own buttons and Esc.
        {"TIBDJACT", fixedWithoutControlBox},
        {"WFRM01", fixedWithCloseBox},
        {"WFRM01P", fixedWithCloseBox},
        {"WFRM022", fixedWithCloseBox},
        {"WFRM02", fixedWithoutControlBox},
        {"WRETENCIONES", fixedWithCloseBox},
        {"TIBDJRETEN", fixedWithCloseBox},
        {"WPERCEPCIONES", fixedWithCloseBox},
        {"TIBDJPERCEP", fixedWithCloseBox},
        {"TIBDJBANCA", fixedWithCloseBox},
        {"TIBDESGRA", fixedWithCloseBox},
        {"TIBSALDO", fixedWithCloseBox},
        {"WNUEVARPB", fixedWithCloseBox},
        {"WCARGARETPERBAN", sizingWithAllButtons},
        {"WNUESEC", fixedWithCloseBox},
        {"WIMPORTACION", fixedWithCloseBox},
        {"WERRORES", fixedWithCloseBox},
        {"TIBPAGACUE", fixedWithCloseBox},
        {"TIBBENEF", fixedWithCloseBox},
        {"WNUEVOPC", fixedWithCloseBox},
        {"WCARGAPAGOACTACREDFIS", fixedWithCloseBox},
        {"WDJFORM16", fixedWithCloseBox},
        {"WFRM04", fixedWithCloseBox},
        {"WFRM04CP", fixedWithCloseBox},
    };
    return frames;
}

// What the frame of a shown form shows: the title bar's buttons as the style lays them out for
// it, and its border as the mouse meets it (a drag on it, and the size limits it keeps).
Frame shownFrame(QMdiSubWindow& frame) {
    Frame f;
    f.closeBox = qztest::titleBarButton(frame, QStyle::SC_TitleBarCloseButton).isValid();
    f.minButton = qztest::titleBarButton(frame, QStyle::SC_TitleBarMinButton).isValid();
    f.maxButton = qztest::titleBarButton(frame, QStyle::SC_TitleBarMaxButton).isValid();
    const bool frameless = frame.windowFlags() & Qt::FramelessWindowHint;
    const bool sized = qztest::resizesByDragging(frame);
    EXPECT_EQ(qztest::showsSizingPointer(frame), sized)
        << frame.objectName().toStdString() << ": its pointer over the border and a drag on it disagree";
    // A framed window that keeps its size also says so in its size limits (the workspace's
    // arrangements read them); a borderless one follows the workspace.
    if (!frameless) {
        EXPECT_NE(frame.minimumSize() == frame.maximumSize(), sized)
            << frame.objectName().toStdString() << ": its size limits and a drag on its border disagree";
    }
    f.border = sized ? Border::Sizing : frameless ? Border::None : Border::Fixed;
    return f;
}

// A window of its own: the window manager draws its frame from the hints it gives.
Frame shownWindowFrame(const QWidget& window) {
    Frame f;
    f.child = false;
    const Qt::WindowFlags flags = window.windowFlags();
    f.closeBox = flags & Qt::WindowCloseButtonHint;
    f.minButton = flags & Qt::WindowMinimizeButtonHint;
    f.maxButton = flags & Qt::WindowMaximizeButtonHint;
    f.border = flags & Qt::FramelessWindowHint                ? Border::None
               : window.minimumSize() == window.maximumSize() ? Border::Fixed
                                                              : Border::Sizing;
    return f;
}

class TitleBars : public qztest::WindowWalk {
protected:
    void expectDesigned(const QString& name, QWidget* window) {
        const auto designed = designedFrames().find(name);
        if (designed == designedFrames().end()) {
            ADD_FAILURE() << name.toStdString() << " has no designed frame here";
            return;
        }
        Frame shown;
        if (auto* form = qobject_cast<QzForm*>(window)) {
            ASSERT_NE(form->subWindow(), nullptr) << name.toStdString();
            shown = shownFrame(*form->subWindow());
        } else {
            shown = shownWindowFrame(*window);
        }
        EXPECT_EQ(describe(shown), describe(designed->second)) << name.toStdString();
        walked.insert(name);
    }

    // Opens the window, reads its frame once it is up (a waiting form from inside its wait)
    // and closes it again.
    void walk(const QString& name, const std::function<void()>& open) {
        qztest::walkWindow(driver, name, open, [this, name](QWidget* w) {
            FormDriver::settle();
            expectDesigned(name, w);
        });
    }

    QSet<QString> walked;
};

TEST_F(TitleBars, EveryFormShowsTheTitleBarAndBorderOfItsDesign) {
    expectDesigned("VAVEREZ", FormDriver::form("VAVEREZ"));
    forEveryWindow([this](const QString& name, const std::function<void()>& open) { walk(name, open); });
    for (const auto& [name, frame] : designedFrames())
        EXPECT_TRUE(walked.contains(name)) << name.toStdString() << " was not opened";
}

// A form without a control box ignores a click where the close box would stand, and still
// closes by its own rules: Esc, and the main window closing (which ends the program).
TEST(TitleBarsWithoutControlBox, AClickWhereTheCloseBoxWouldStandLeavesTheFormOpen) {
    enum class Leave { Esc, MainWindowClose };
    for (const char* name : {"TIBDJACT", "WFRM02"}) {
        for (Leave leave : {Leave::Esc, Leave::MainWindowClose}) {
            SCOPED_TRACE(std::string(name) +
                         (leave == Leave::Esc ? ", left by Esc" : ", left by the main window"));
            qztest::DataFolder data;
            FormDriver d;
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
            FormDriver::openMenuForm();
            qzui::MsgBoxSeam::clear();
            qztest::ReachedForms reached;
            std::function<void()> open;
            for (const qztest::ReachedForms::Form& f : reached.list())
                if (QString::fromLatin1(f.name) == name) open = f.open;
            ASSERT_TRUE(open);
            bool clicked = false, stayed = false;
            d.whenShown(name, [&] {
                FormDriver::settle();
                QMdiSubWindow* frame = FormDriver::form(name)->subWindow();
                ASSERT_NE(frame, nullptr);
                const QRect place = qztest::closeBoxPlace(*frame);
                ASSERT_TRUE(place.isValid());
                EXPECT_FALSE(qztest::titleBarButton(*frame, QStyle::SC_TitleBarCloseButton).isValid());
                // Nor has it a system menu, whose commands would close it or bring the box back.
                EXPECT_EQ(frame->systemMenu(), nullptr);
                qztest::clickFrameAt(*frame, place.center());
                clicked = true;
                FormDriver::settle();
                QzForm* form = FormDriver::form(name);
                stayed = form && form->shownFlag && form->subWindow() == frame && frame->isVisible();
                if (!stayed) return;
                if (leave == Leave::Esc) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form, Qt::Key_Escape);
                } else {
                    d.main().close();
                }
            });
            open();
            FormDriver::settle();
            EXPECT_TRUE(clicked);
            EXPECT_TRUE(stayed) << "closed by the click";
            EXPECT_EQ(FormDriver::form(name), nullptr) << "stays open";
            EXPECT_EQ(FormDriver::endCount(), leave == Leave::MainWindowClose ? 1 : 0);
            EXPECT_FALSE(d.watchdogFired());
            qzui::MsgBoxSeam::clear();
            QzForm::discardAll();
        }
    }
}

}  // namespace
