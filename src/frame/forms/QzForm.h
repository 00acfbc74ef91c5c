// QzForm: the base of every form shown in the main window (transaction forms, work panels,
// the menu form). It carries the display protocol once:
//
//  - the display entry: a second display of a shown form changes none of its data and hands
//    nothing back, but brings its window to the front (restored when minimised); a waiting display
//    disables the calling form (unless it is named "MAINFORM" or "QZ_MENU", or is the form
//    itself), loads, sizes and centres the form, takes the parameters in, shows it, installs
//    the menu and toolbar, runs the start routine and waits in a nested event loop until the
//    form is unloaded; then it hands the values back. A non-waiting display returns as soon
//    as the form is up.
//  - Load / QueryUnload / Unload with the open-form counter, the caller re-enabled and
//    focused on Unload, Activate / Deactivate rebuilding the shared menu and toolbar and
//    restoring this form's menu states, KeyDown with the menu key hook, QZDspMnu and
//    QZMoveMnu dispatch.
//  - the state flags (shown, loading, close request, event guard, action, pop-up), kept as
//    the 16-bit -1/0 values the forms test.
//  - one event filter for the whole program that shows each key to the form first (key
//    preview) and makes Enter move to the next control as Tab does.
//
// A form is a single instance: its object survives an Unload, and every display begins by
// clearing it (qz_Init_all), its controls put back first as the form built them (a form already
// shown is left as it is). Sub-classes supply their own parts through the virtual hooks,
// called in this order by a display:
//   qz_Init_all -> (Load: sized from designedClientArea, centred, counted) -> onLoad ->
//   parameters in -> prepareControls -> loadPictures -> beforeShow -> shown, menus built
//   (menuKind, ownMenuEntries under "Qz_actions") -> startRoutine -> first focus -> [wait] ->
//   parameters out.
// Unload runs onUnload before the caller is re-enabled and the counter lowered. A start
// routine that closes its form sets shownFlag and calls UnloadForm(); the display then
// returns at once with the values the form left.
// A failure while the form opens (an engine error out of Load, the preparations or the start
// routine: a read of the data file, a refused scratch write) closes it again as a cancelled
// form: caller enabled and focused, tables closed, scratch table dropped, nothing handed back.
// The failure is then shown once and the display returns, so the caller and the program go on;
// no form is ever left on screen unshown, refusing every close.
//
// Typical form:
//     class WSAMPLE : public QzForm {
//     public:
//         static Integer QZObjDsp(QString& frAV5Name) {
//             auto& f = instance<WSAMPLE>();
//             return f.displayWaiting({{f.frAV5Name, frAV5Name}});
//         }
//         WSAMPLE() : QzForm("WSAMPLE") {}
//     protected:
//         QRect designedClientArea() const override { return {45, 420, 6330, 2460}; }
//         void startRoutine() override { ... }
//     };
#pragma once

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>

#include "frame/forms/DesignedState.h"
#include "frame/forms/FormHost.h"
#include "platform/types/VbTypes.h"
#include "runtime/FieldPopups.h"
#include "runtime/qz_stdfu_mod_forms.h"

class QLabel;

// One parameter of a display entry: the form's variable and the caller's argument. The base
// copies it into the form before the form loads its controls and, for a waiting display,
// back into the argument when the form has closed (in parameter order). One made with `in`
// is only read: the caller's variable is never written.
class QzParam {
public:
    template <class T>
    QzParam(T& formVariable, T& argument)
        : in_([f = &formVariable, a = &argument] { *f = *a; }),
          out_([f = &formVariable, a = &argument] { *a = *f; }) {}
    template <class T>
    static QzParam in(T& formVariable, const T& argument) {
        QzParam p;
        p.in_ = [f = &formVariable, a = &argument] { *f = *a; };
        return p;
    }
    void copyIn() const { in_(); }
    void copyOut() const {
        if (out_) out_();
    }

private:
    QzParam() = default;
    std::function<void()> in_, out_;
};

// Unload modes seen by QueryUnload.
enum QzUnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4
};

class QzForm : public QWidget {
    Q_OBJECT
public:
    explicit QzForm(const QString& name);
    ~QzForm() override;

    // The one instance of a form class, made on first use.
    template <class F>
    static F& instance() {
        static QPointer<F> the;
        if (!the) the = new F;
        return *the;
    }
    // Deletes every form object (the end of a run, or between tests). Forms must be unloaded.
    static void discardAll();
    // Every form object alive.
    static QList<QzForm*> all();
    // The form that holds widget `w`, or null.
    static QzForm* formOf(QWidget* w);

    QString formName() const { return objectName(); }
    bool isLoaded() const { return sub_ != nullptr; }
    QMdiSubWindow* subWindow() const { return sub_; }
    QzForm* caller() const { return caller_; }

    // The frame's size as the form was designed (set by Load; empty while not loaded).
    QSize designedFrameSize() const { return designedFrameSize_; }
    // A form with a fixed border keeps its designed size: it cannot be maximised, minimised
    // or resized, and the window arrangements leave its size alone.
    bool isFixedSize() const { return !keepsAtBack() && !(subWindowFlags() & Qt::WindowMaximizeButtonHint); }
    // The background of the workspace (the menu form): it fills the form area and stays
    // behind every other window, also when it is the active one.
    virtual bool keepsAtBack() const { return false; }
    // Brings the form's window to the front and makes it active, restored when minimised. A
    // form waiting for one it called brings that one in front of it, as it is the one to answer.
    void bringToFront();

    // ---- state flags (-1 / 0)
    Integer shownFlag = QzFalse;     // start routine finished without asking to close
    Integer loadingFlag = QzFalse;   // from the display entry's start until the pictures are loaded
    Integer closeRequest = QzFalse;  // the form is to be unloaded at the end of the running event
    Integer eventGuard = QzFalse;    // a click, menu key or grid key is being handled
    Integer actionFlag = QzFalse;    // inside an action that opens a form or reloads: closing is refused
    Integer popupFlag = QzFalse;     // a calculator or calendar pop-up is open
    Integer currentFieldNumber = 0;
    QString currentFieldName;

    // ---- lifecycle
    // Unload as the original's Unload statement: QueryUnload with `mode`, then Unload.
    // False when QueryUnload refused.
    bool UnloadForm(int mode = vbFormCode);
    virtual void QueryUnload(Integer& Cancel, int UnloadMode);
    void Activate();
    void Deactivate();
    // Key preview: every key of the form's controls comes here first. KeyCode 0 drops it.
    virtual void KeyDown(Integer& KeyCode, Integer Shift);

    // ---- menu and navigation commands
    // A menu or toolbar command id for this form: its own commands first, any other id to the
    // installed menu's command handler; then the form closes when asked to.
    virtual void QZDspMnu(QString& OId);
    virtual void QZMoveMnu(Integer Index);

    // Re-installs this form's menu and toolbar (display step and activation).
    void installMenus();

    // The form's confirm for Enter and the menu's "Confirmar" (QZMoveMnu 7). A transaction
    // form adds its (ValCurrCell, Qz_mode, Isdlgmod) form and routes this one to it.
    virtual void Qz_Enter_exec(Integer& ValCurrCell) { (void)ValCurrCell; }

    // Status bar panel 1 while the form is active: a transaction form's mode.
    virtual QString panelOneText() const { return QString(); }

protected:
    // Waiting display entry with the form's parameters: in before the start, back after the close.
    Integer displayWaiting(std::initializer_list<QzParam> params = {});
    // Display entry of a form that returns as soon as it is up (nothing is handed back).
    Integer displayFree(std::initializer_list<QzParam> params = {});

    // ---- hooks for the form classes
    virtual QRect designedClientArea() const { return QRect(45, 420, 6000, 4000); }  // twips
    virtual Qt::WindowFlags subWindowFlags() const;
    // A fixed single border with a close box and no minimise or maximise button.
    static Qt::WindowFlags fixedBorderFlags() {
        return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint;
    }
    // A fixed single border with no control box: a title, and neither a close box nor a minimise
    // or maximise button; the form closes through its own buttons and keys. The style draws the
    // close box from the system menu, and the workspace gives one to every frame with the
    // fixed-size dialog hint, so neither is asked for here: the frame keeps its size as every
    // frame without a maximise button does (Load).
    static Qt::WindowFlags fixedBorderWithoutControlBoxFlags() {
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    virtual QzMenuKind menuKind() const { return QzMenuKind::Main; }
    // The form's own menu commands, declared in its constructor: listed under "Qz_actions" in
    // declaration order; QZDspMnu runs a command's action under the event guard (a command
    // arriving while another event of the form runs is dropped).
    void addMenuCommand(const QString& caption, const QString& id, std::function<void()> action);
    virtual QList<QzOwnMenuEntry> ownMenuEntries() const;
    virtual void qz_Init_all() {}      // every variable to its empty value
    virtual void onLoad() {}           // after sizing and counting (a work panel makes its scratch table)
    virtual void prepareControls() {}  // after the parameters are in: data sources, sorter, fixed lists
    virtual void loadPictures() {}     // button and background pictures (setPicture)
    virtual void beforeShow() {}       // just before the loading flag is cleared
    virtual void startRoutine() {}     // UP / UPV
    virtual void onUnload() {}         // close recordsets, drop scratch table, release sources
    // Closes the form's lists and drops their scratch tables (the list bases' onUnload does).
    // Unload runs it again when a form's own closing steps fail before they reach it (a read
    // they make), so a failure never leaves the tables behind.
    virtual void dropLists() {}
    virtual void onActivate() {}  // after the menus are rebuilt on activation
    // True when `id` is one of the form's own commands (run, or dropped under the guard).
    virtual bool runOwnCommand(const QString& id);
    // Key hooks of KeyDown.
    virtual void recordKey(Integer KeyCode, Integer Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void onHelpKey(Integer& KeyCode) { (void)KeyCode; }
    virtual bool onRefreshKey() { return false; }  // F5; true when handled
    virtual void afterMenuKey(Integer& KeyCode, Integer Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual bool dropKeysWhileBusy() const { return true; }
    // Whether Enter in `control` moves to the next control (text, combo, spin and check boxes).
    virtual bool enterActsAsTab(QWidget* control) const;

    // Pictures: looked up in the picture folder; a missing one leaves the control empty.
    static QString picturePath(const QString& name);
    static bool setPicture(QAbstractButton* button, const QString& name);
    static bool setPicture(QLabel* image, const QString& name, bool stretch = true);
    // The help topic file of this form ("HLP_" + name + ".htm", found in any letter case),
    // empty when not shipped; openHelpTopic opens it in the browser.
    QString helpTopicPath() const;
    void openHelpTopic() const;
    // The form's window icon from a picture file (e.g. "korvat.ico"); none when missing.
    bool setIconPicture(const QString& name);

    // After a procedure or another form ran, this form becomes the active child again, unless
    // it is disabled (a form it called is still open) or already active.
    void takeFocusBack();

    // Moves the focus to the next (or previous) control, as Tab does.
    void sendTab(bool backwards = false);
    // Hooks for a box's calculator or calendar: the pop-up flag set while it is open, so the
    // box's focus events do nothing meanwhile; `afterWrite` takes the result in.
    FieldPopups::Hooks popupHooks(std::function<void(QLineEdit*)> afterWrite = {});
    // The form's Cancel button: Esc anywhere in the form presses it.
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    // A button: its action runs under the event guard (a click while another of the form's
    // events runs is dropped), then the form closes if asked to.
    void addButton(QAbstractButton* button, std::function<void()> action);
    // Runs before the action of every button and own command: what the action works on is
    // taken first (a list's current row).
    virtual void beforeAction() {}

    void closeEvent(QCloseEvent* e) override;

private:
    friend class QzKeyPreview;
    void Load();
    // quiet: a failure while closing the form's tables is not shown (one was shown already).
    void Unload(bool quiet = false);
    // The caller enabled again, with the focus where it was before the call.
    void releaseCaller();
    // The topmost enabled form left in the workspace becomes the active one, with its menu.
    void activateTopForm();
    // `frame` becomes the active window and `focus` (else its form) takes the keys.
    static void activateWithFocus(QMdiSubWindow* frame, QWidget* focus);
    // A failure while the form opened: the form closes as a cancelled one would (nothing
    // handed back), then the user is told once; the program goes on.
    void closeAfterFailedOpening(const std::exception_ptr& failure);
    static void tellFailure(const std::exception_ptr& failure);
    void showInMainWindow();
    void detachFromMainWindow();
    void watchFrame();
    // The form's first control takes the focus when the form opened with none of its own.
    void giveFirstFocus();
    // The focus to the next (or previous) control after `start` that takes it.
    void moveFocusFrom(QWidget* start, bool backwards);
    Integer displayEntry(bool waiting, std::initializer_list<QzParam> params);

    struct OwnCommand {
        QzOwnMenuEntry entry;
        std::function<void()> action;
    };
    QList<OwnCommand> ownCommands_;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QAbstractButton> cancelButton_;
    QPointer<QzForm> caller_;
    QPointer<QWidget> callerFocus_;
    QSize designedFrameSize_;
    // The controls as the form was built: every new opening starts from them.
    qzforms::DesignedState designedControls_;
    qz_stdfu_mod::WaitEvent done_;
    bool displaying_ = false;
    bool unloading_ = false;
    bool closingWithHost_ = false;  // closed because the main window closes: nothing to activate
    bool counted_ = false;          // Load counted the form among the open ones
};
