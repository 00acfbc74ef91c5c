/*
 * Drives the program's forms in tests. The constructor puts the end seam in test mode, shows a
 * main form and starts a single-shot watchdog; every action restarts the newest driver's watchdog
 * through progress(). Deferred steps from later() and when() run on timers owned by steps_.
 * Controls are looked up by form and object name, and a failed lookup is reported as a non-fatal
 * test failure. Drivers nest through g_driver and outer_, and the destructor drops pending steps,
 * discards the forms and main window, and resets the seams and any skipped start-up upgrades.
 */
#include "support/FormDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "frame/MainForm.h"
#include "frame/QZMenuBar.h"
#include "frame/QZToolBar.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/QzForm.h"
#include "platform/grid/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/qz_stdfu_mod_forms.h"
#include "support/FrameButtons.h"

namespace {
bool g_upgradesSkipped = false;  // openMenuForm left the start-up upgrades out
FormDriver* g_driver = nullptr;  // the newest driver alive, whose watchdog the static actions restart

// Under AddressSanitizer everything runs several times slower; the watchdog only has to catch
// a wait that never ends, so it allows for that.
#if defined(__SANITIZE_ADDRESS__)
constexpr int WatchdogScale = 4;
#else
constexpr int WatchdogScale = 1;
#endif

// A run under valgrind, tens of times slower still, says so with QZ_WATCHDOG_SCALE.
int watchdogScale() {
    // An unset, zero or negative value counts as 1; for example, AddressSanitizer with
    // QZ_WATCHDOG_SCALE=10 gives 40 times the limit.
    const int extra = qEnvironmentVariableIntValue("QZ_WATCHDOG_SCALE");
    return WatchdogScale * (extra > 0 ? extra : 1);
}
}  // namespace

FormDriver::FormDriver(int watchdogMs) {
    QZ_DISP_MOD::EndSeam::setTestMode(true);
    QZ_DISP_MOD::EndSeam::reset();
    QZ_DISP_MOD::EndSeam::setPause(1);
    Qz_FormCount = 0;
    QZ_AXFUN::CacheScreenMetrics();
    steps_ = new QObject;
    main_ = new MainForm;
    main_->showMaximised();
    main_->activateWindow();
    (void)QTest::qWaitForWindowActive(main_, 2000);
    watchdog_ = new QTimer;
    watchdog_->setSingleShot(true);
    // fired_ makes the report run once. Each abandoned wait is reported on its own, then a summary
    // lists what was still being waited for.
    QObject::connect(watchdog_, &QTimer::timeout, [this] {
        if (fired_) return;
        fired_ = true;
        // The wait under way ends, and so does every later one, at once: a test that would
        // wait for ever fails within its limit however many waits follow.
        const QStringList waiting = qz_stdfu_mod::AbandonWaits([](const QString& what) {
            ADD_FAILURE() << "watchdog: the wait for " << what.toStdString()
                          << " ended at once, the test's time limit having passed";
        });
        ADD_FAILURE() << "watchdog: the test was still waiting after its time limit"
                      << (waiting.isEmpty() ? std::string() : ", for " + waiting.join(", ").toStdString());
    });
    // For example, a 5000 ms limit under AddressSanitizer becomes 20 s.
    watchdog_->setInterval(watchdogMs * watchdogScale());
    watchdog_->start();
    outer_ = g_driver;
    g_driver = this;
}

// pending steps are deleted before settle() so that none of them runs during teardown; forms are
// discarded before the main form is deleted, and settle() after each step flushes deferred
// deletions.
FormDriver::~FormDriver() {
    if (g_driver == this) g_driver = outer_;
    if (fired_ && !(outer_ && outer_->fired_)) qz_stdfu_mod::AbandonWaits({});
    delete steps_;
    delete watchdog_;
    settle();
    QzForm::discardAll();
    delete main_;
    settle();
    Qz_FormCount = 0;
    QZ_DISP_MOD::EndSeam::reset();
    qzui::MsgBoxSeam::clear();
    if (g_upgradesSkipped) VAVEREZ::setStartupUpgrades({});
    g_upgradesSkipped = false;
}

// Raises the form count only from 0, so repeated calls do not stack.
void FormDriver::keepProgramOpen() {
    if (Qz_FormCount == 0) QZ_DISP_MOD::ChangeFormCount(1);
}

MainForm& FormDriver::main() {
    return *main_;
}

// The first loaded form with that name; unloaded instances are skipped.
QzForm* FormDriver::form(const QString& name) {
    for (QzForm* f : QzForm::all()) {
        if (f->formName() == name && f->isLoaded()) return f;
    }
    return nullptr;
}

// Failures are non-fatal: the caller gets null and returns quietly while the test goes on.
QWidget* FormDriver::control(const QString& formName, const QString& controlName) {
    QzForm* f = form(formName);
    if (!f) {
        ADD_FAILURE() << "form not loaded: " << formName.toStdString();
        return nullptr;
    }
    auto* w = f->findChild<QWidget*>(controlName);
    if (!w) ADD_FAILURE() << "no control " << controlName.toStdString() << " on " << formName.toStdString();
    return w;
}

// Static so that queued lambdas can call it; once a watchdog has fired it is never restarted.
void FormDriver::progress() {
    if (g_driver && !g_driver->fired_) g_driver->watchdog_->start();
}

// The step runs on the next event-loop turn; because the timer's context is steps_, deleting the
// driver drops steps that have not run yet.
void FormDriver::later(std::function<void()> step) {
    progress();
    QTimer::singleShot(0, steps_, [step = std::move(step)] {
        progress();
        step();
    });
}

// Polls every millisecond; the timer stops and is released before the step runs, so the step runs
// at most once.
void FormDriver::when(std::function<bool()> condition, std::function<void()> step) {
    progress();
    auto* t = new QTimer(steps_);
    t->setInterval(1);
    QObject::connect(t, &QTimer::timeout, [t, condition = std::move(condition), step = std::move(step)] {
        if (!condition()) return;
        t->stop();
        t->deleteLater();
        progress();
        step();
    });
    t->start();
}

void FormDriver::whenShown(const QString& formName, std::function<void()> step) {
    when(
        [formName] {
            QzForm* f = form(formName);
            return f && f->shownFlag;
        },
        std::move(step));
}

// Processes events so that focus-in handlers run before this returns.
void FormDriver::focus(const QString& formName, const QString& controlName) {
    progress();
    if (QWidget* w = control(formName, controlName)) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
}

void FormDriver::type(const QString& formName, const QString& controlName, const QString& text) {
    progress();
    QWidget* w = control(formName, controlName);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, text);
}

// F2 must open a QLineEdit editor in the chosen cell; selectAll makes the text replace the old
// value, and Return commits it.
void FormDriver::typeCell(const QString& formName, const QString& gridName, int row, int column,
                          const QString& text) {
    progress();
    auto* grid = qobject_cast<qzgrid::DataGrid*>(control(formName, gridName));
    if (!grid) {
        ADD_FAILURE() << gridName.toStdString() << " is not a grid";
        return;
    }
    grid->setFocus(Qt::OtherFocusReason);
    settle();
    grid->setRow(row);
    grid->setCol(column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) {
        ADD_FAILURE() << "the cell did not open for typing";
        return;
    }
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

void FormDriver::click(const QString& formName, const QString& controlName) {
    progress();
    auto* b = qobject_cast<QAbstractButton*>(control(formName, controlName));
    if (!b) {
        ADD_FAILURE() << controlName.toStdString() << " is not a button";
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void FormDriver::key(const QString& formName, const QString& controlName, Qt::Key k,
                     Qt::KeyboardModifiers mods) {
    progress();
    QWidget* w = control(formName, controlName);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, k, mods);
}

// The entry must have a level of at least 1, state 2 and an action; the action is triggered
// directly, without going through the menu.
void FormDriver::clickMenu(const QString& id) {
    progress();
    if (!Qz_MenuBar) {
        ADD_FAILURE() << "no menu bar";
        return;
    }
    const Integer level = Qz_MenuBar->GetLevel(id);
    const QZMenuEntry& e = Qz_MenuBar->entry(level);
    if (level < 1 || e.state != 2 || !e.action) {
        ADD_FAILURE() << "no menu entry " << id.toStdString();
        return;
    }
    e.action->trigger();
}

// The click lands on the title bar's close button; when there is none, the sub-window is closed
// anyway after the failure is reported.
void FormDriver::clickCloseBox(const QString& formName) {
    progress();
    QzForm* f = form(formName);
    QMdiSubWindow* sub = f ? f->subWindow() : nullptr;
    if (!sub) {
        ADD_FAILURE() << "form not shown: " << formName.toStdString();
        return;
    }
    const QRect box = qztest::titleBarButton(*sub, QStyle::SC_TitleBarCloseButton);
    if (!box.isValid()) {
        ADD_FAILURE() << formName.toStdString() << " shows no close box";
        sub->close();
        return;
    }
    qztest::clickFrameAt(*sub, box.center());
}

// Returns true only if the choice reached the probe and the action and every menu in its chain
// still existed then. The chain climbs at most 16 levels, taking for each menu the last QMenu that
// holds its menu action.
bool FormDriver::chooseMenu(const QString& id) {
    progress();
    const Integer level = Qz_MenuBar ? Qz_MenuBar->GetLevel(id) : Integer(0);
    const QZMenuEntry& e = Qz_MenuBar ? Qz_MenuBar->entry(level) : QZMenuEntry{};
    if (level < 1 || e.state != 2 || !e.action || !e.parentMenu) {
        ADD_FAILURE() << "no menu entry " << id.toStdString();
        return false;
    }
    QPointer<QAction> action = e.action;
    QPointer<QMenu> menu = e.parentMenu;
    QList<QPointer<QObject>> chain{action.data()};
    // The entry's menu and the menus it is a submenu of.
    for (QMenu* m = menu; m && chain.size() < 16;) {
        chain.append(m);
        QMenu* up = nullptr;
        for (QObject* holder : m->menuAction()->associatedObjects()) {
            if (auto* parent = qobject_cast<QMenu*>(holder)) up = parent;
        }
        m = up;
    }
    // Runs after the program's own handler of the choice, while the menu still handles it.
    bool ranAfter = false;
    bool allThere = false;
    // The probe is local, so the connection ends when this call returns.
    QObject probe;
    QObject::connect(action, &QAction::triggered, &probe, [&] {
        ranAfter = true;
        allThere =
            std::all_of(chain.begin(), chain.end(), [](const QPointer<QObject>& o) { return !o.isNull(); });
    });
    // The menu is not popped up: offscreen, with no window system to give the activation back,
    // a popup would stay the active window after it closed. Its handling of the key is the
    // same as a shown one's.
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    return ranAfter && allThere;
}

void FormDriver::clickToolbar(const QString& key) {
    progress();
    QAction* a = Qz_ToolBar ? Qz_ToolBar->button(key) : nullptr;
    if (!a) {
        ADD_FAILURE() << "no toolbar button " << key.toStdString();
        return;
    }
    a->trigger();
}

// Skip replaces the start-up upgrades with a no-op and sets a flag that makes the destructor
// restore them. The form count is held one higher while QZObjDsp runs.
void FormDriver::openMenuForm(Upgrades upgrades) {
    progress();
    if (upgrades == Upgrades::Skip) {
        VAVEREZ::setStartupUpgrades([] {});
        g_upgradesSkipped = true;
    }
    QZ_DISP_MOD::ChangeFormCount(1);
    VAVEREZ::QZObjDsp();
    QZ_DISP_MOD::ChangeFormCount(-1);
}

void FormDriver::answer(int vbAnswer) {
    qzui::MsgBoxSeam::queueAnswer(vbAnswer);
}

// Only the prompts of the message boxes shown so far are kept; takeShown empties the seam's list.
QStringList FormDriver::takeMessages() {
    QStringList prompts;
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) prompts << m.prompt;
    return prompts;
}

// Three rounds of event processing and deferred deletion, so that deletions posted while handling
// events also complete.
void FormDriver::settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int FormDriver::endCount() {
    return QZ_DISP_MOD::EndSeam::endCount();
}
