// FormDriver: drives the real main window and forms from a test.
//
// It makes a fresh MainForm (shown and active), puts the program's end into test mode (the
// end is recorded instead of leaving the process), and gives helpers to open a form through
// its real display entry, act on its controls by object name, and answer its message boxes
// through the seam. A display entry that waits runs a nested event loop; steps that act
// inside that loop are queued beforehand with later() / whenShown() and run from timers.
// A watchdog ends every wait and fails the test when a test would otherwise wait for ever. It
// fires when the driver has taken no step for its limit: each queued step that runs and each
// action (typing, a click, a key, a menu entry, ...) starts it again, so it measures one wait
// and one step's work, never the whole test, however many steps the test takes. Once it has
// fired, the wait under way and every later wait of the test end at once, each a failure that
// names the form it waited for.
//
//     FormDriver d;
//     d.whenShown("TSAMPLE", [&] { d.type("TSAMPLE", "edtName", "ABC"); d.click("TSAMPLE", "Btn_enter"); });
//     TSAMPLE::QZObjDsp(mode, key);   // returns when the steps have closed the form
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class MainForm;
class QzForm;
class QObject;
class QTimer;

class FormDriver {
public:
    // watchdogMs: how long one wait may go without a step before the watchdog ends it.
    explicit FormDriver(int watchdogMs = 10000);
    ~FormDriver();
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    MainForm& main();

    // A loaded form by name; null when none is loaded.
    static QzForm* form(const QString& name);
    // A control of a loaded form by object name; fails the test when missing.
    static QWidget* control(const QString& formName, const QString& controlName);
    template <class W>
    static W* control(const QString& formName, const QString& controlName) {
        return qobject_cast<W*>(control(formName, controlName));
    }

    // Runs `step` once the event loop turns (inside whichever wait is running then).
    void later(std::function<void()> step);
    // Runs `step` once `condition` holds, checked every millisecond.
    void when(std::function<bool()> condition, std::function<void()> step);
    // Runs `step` once the form is loaded and its start routine has finished.
    void whenShown(const QString& formName, std::function<void()> step);

    // Focus a control and type text into it, key by key.
    static void type(const QString& formName, const QString& controlName, const QString& text);
    static void click(const QString& formName, const QString& controlName);
    static void key(const QString& formName, const QString& controlName, Qt::Key k,
                    Qt::KeyboardModifiers mods = Qt::NoModifier);
    static void focus(const QString& formName, const QString& controlName);
    // A grid cell typed into as the user does: the grid focused, the cell made current and
    // opened (F2), its text replaced key by key and the cell left with Enter.
    static void typeCell(const QString& formName, const QString& gridName, int row, int column,
                         const QString& text);
    // The close box of a form's window clicked with the mouse. A window that shows none fails
    // the test and is closed as the box would have closed it, so that the test goes on.
    static void clickCloseBox(const QString& formName);
    // A menu entry by command id, as the user clicks it.
    static void clickMenu(const QString& id);
    // A menu entry chosen as the user chooses it: the entry made current in its menu and Enter
    // pressed on the menu, so the command runs inside the menu's own handling of the choice.
    // Answers whether the menus the entry sat in, and the entry, were all still there when
    // the command had returned and the menu went on with the choice.
    static bool chooseMenu(const QString& id);
    // A toolbar button by key.
    static void clickToolbar(const QString& key);

    // Opens the menu form behind every panel as the start-up does (its display counted
    // alone, so closing it ends the program). Upgrades::Skip leaves out the start-up upgrades
    // it runs, until the driver ends (for panels that want their tables as the test left
    // them).
    enum class Upgrades { Run, Skip };
    static void openMenuForm(Upgrades upgrades = Upgrades::Run);

    // Counts another form open (the menu form, in the program) until the driver ends, which
    // sets the count back: closing the form under test then does not end the program. Once
    // per driver is enough; later calls change nothing.
    static void keepProgramOpen();

    // Queues the answer of the next message box.
    static void answer(int vbAnswer);
    // The prompts of the message boxes shown so far (and forgets them).
    static QStringList takeMessages();

    // Lets pending events run.
    static void settle();

    bool watchdogFired() const { return fired_; }
    // How many times the program would have ended.
    static int endCount();

private:
    // Starts the watchdog of the driver alive again: the driver has taken a step.
    static void progress();

    MainForm* main_ = nullptr;
    QTimer* watchdog_ = nullptr;
    // Parent of the queued steps' timers: a step still waiting when the test ends is dropped
    // with its driver, never run in a later test.
    QObject* steps_ = nullptr;
    bool fired_ = false;
    FormDriver* outer_ = nullptr;  // the driver that was the newest before this one
};
