#include "frame/forms/QzForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "frame/forms/FixedFrame.h"
#include "frame/forms/Restore.h"
#include "platform/forms/FocusFrame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MousePointer.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/clsQZShell.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/qz_stdfu_mod.h"
#include "BuildPaths.h"

namespace {

// A box that only shows what it holds: a read-only line, spin or text box. Text boxes take the
// mouse through their viewport, so the viewport stands for its box.
bool isLockedBox(QObject* obj) {
    auto* area = qobject_cast<QAbstractScrollArea*>(obj->parent());
    QObject* box = area && area->viewport() == obj ? area : obj;
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) return spin->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(box)) return text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->isReadOnly();
    return false;
}

// Ctrl+F4, the key that closes the active form as its close box does.
bool isCloseKey(const QKeyEvent* ke) {
    const auto mods =
        ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return ke->key() == Qt::Key_F4 && mods == Qt::ControlModifier;
}

// The frame of the loaded form that holds `w` (or is `w`), when it shows a close box.
QMdiSubWindow* closableFrameOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w);
        if (!frame) continue;
        auto* form = qobject_cast<QzForm*>(frame->widget());
        if (!form || form->subWindow() != frame) return nullptr;
        const Qt::WindowFlags flags = frame->windowFlags();
        return (flags & Qt::WindowSystemMenuHint) && !(flags & Qt::FramelessWindowHint) ? frame : nullptr;
    }
    return nullptr;
}

}  // namespace

// Shows every key to its form before the control gets it, and turns Enter into Tab. A locked
// box ignores the right click: it offers no edit menu.
class QzKeyPreview : public QObject {
public:
    static void ensureInstalled() {
        static QzKeyPreview* the = nullptr;
        if (!the && qApp) {
            the = new QzKeyPreview;
            the->setParent(qApp);
            qApp->installEventFilter(the);
        }
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::ContextMenu) return isLockedBox(obj);
        // Ctrl+F4 closes the form through its close box's request, whatever the platform binds
        // the key to (under X, nothing): it is taken before any shortcut, so a binding of the
        // platform's own never closes the form a second time.
        if ((ev->type() == QEvent::ShortcutOverride || ev->type() == QEvent::KeyPress) &&
            obj->isWidgetType() && isCloseKey(static_cast<QKeyEvent*>(ev))) {
            QMdiSubWindow* frame = closableFrameOf(static_cast<QWidget*>(obj));
            if (!frame) return false;
            ev->accept();
            if (ev->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(ev)->isAutoRepeat())
                frame->close();
            return true;
        }
        if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        QzForm* form = QzForm::formOf(w);
        if (!form || !form->isLoaded()) return false;
        // Only the control that has the focus; the same key propagated to parents is not a new key.
        QWidget* focus = w->window()->focusWidget();
        if (focus ? focus != w : w != form) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Esc meant for a pop-up (a dropped list, a menu) is the pop-up's: it closes the pop-up
        // only, and the next Esc reaches the form. A dropped list is already closed when its
        // Esc arrives here, so the key is known by the window it was sent to.
        if (ke->key() == Qt::Key_Escape &&
            (w->window()->windowType() == Qt::Popup || QApplication::activePopupWidget()))
            return false;
        const int code = qzui::vbKeyCode(ke);
        if (code == 0) return false;
        Integer keyCode = Integer(code);
        form->KeyDown(keyCode, Integer(qzui::vbShiftState(ke->modifiers())));
        if (keyCode == 0) return true;
        const auto mods = ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (!form->isLoaded() || mods != Qt::NoModifier) return false;
        if (keyCode == qzui::vbKeyReturn) {
            if (form->enterActsAsTab(w)) {
                form->sendTab();
                return true;
            }
            // Enter presses the button that has the focus, as Space does.
            auto* button = qobject_cast<QAbstractButton*>(w);
            if (button && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w) &&
                button->isEnabled()) {
                button->click();
                return true;
            }
        }
        if (keyCode == qzui::vbKeyEscape && form->cancelButton_ && form->cancelButton_->isEnabled() &&
            form->cancelButton_->isVisible()) {
            form->cancelButton_->click();
            return true;
        }
        return false;
    }
};

// Keeps a form's frame as the form wants it. A fixed-size form never stays maximised (the
// workspace maximises a newly activated window when the one before it was, and a fixed layout
// would sit in an empty area). The workspace's background fills the form area and goes back
// behind the other windows whenever it is raised (activating a window raises it). The active
// window's frame takes no focus from its form's controls by a click.
class QzFrameWatch : public QObject {
public:
    QzFrameWatch(QzForm* form, QMdiSubWindow* frame)
        : QObject(frame), form_(form), frame_(frame), watchedFrame_(frame) {
        frame->installEventFilter(this);
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates, Qt::WindowStates now) {
                    if (!(now & Qt::WindowMaximized) || !form_ || !form_->isFixedSize()) return;
                    QMetaObject::invokeMethod(
                        this,
                        [f = frame_] {
                            if (f && f->isMaximized()) f->showNormal();
                        },
                        Qt::QueuedConnection);
                });
        // A click on the active window's frame (its title bar, its close box) or on a button that
        // takes no focus by a click leaves the keys where they are, as a title bar does: the frame
        // takes the focus only to become the active window. Taking it would end the edit under
        // way before the click is seen, and the keys would go to the frame, which no form hears.
        if (QMdiArea* workspace = frame->mdiArea()) {
            const Qt::FocusPolicy clickFocus = frame->focusPolicy();
            const auto takeFocusOnClick = [this, clickFocus](QMdiSubWindow* active) {
                if (frame_) frame_->setFocusPolicy(active == frame_ ? Qt::NoFocus : clickFocus);
            };
            connect(workspace, &QMdiArea::subWindowActivated, this, takeFocusOnClick);
            takeFocusOnClick(workspace->activeSubWindow());
        }
        if (form->keepsAtBack()) {
            area_ = frame->parentWidget();
            watchedArea_ = area_;
            if (area_) area_->installEventFilter(this);
            fill();
            keepBack();
        }
    }

    // Events keep coming while the frame or the area is being destroyed, when it is no longer
    // of its own class: it is recognised by address, never through its guarded pointer.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == watchedFrame_) {
            if (e->type() == QEvent::ZOrderChange && form_ && form_->keepsAtBack()) keepBack();
            if (e->type() == QEvent::MouseButtonPress && frame_)
                pointAt(*frame_, *static_cast<QMouseEvent*>(e));
        } else if (watched == watchedArea_ && e->type() == QEvent::Resize) {
            fill();
        }
        return false;
    }

private:
    // The frame knows which title-bar control (the close box, say) a press is on only from the
    // moves before it, and forgets it whenever the pointer leaves it for another window: a
    // message box that took the mouse and went leaves a pointer that has not moved over a
    // frame that knows of no control under it, and the press would be lost. A move to where
    // the press is tells the frame first, as a move of the hand would.
    static void pointAt(QMdiSubWindow& frame, const QMouseEvent& press) {
        QMouseEvent move(QEvent::MouseMove, press.position(), press.scenePosition(), press.globalPosition(),
                         Qt::NoButton, Qt::NoButton, press.modifiers(), press.pointingDevice());
        QCoreApplication::sendEvent(&frame, &move);
    }
    void fill() {
        if (frame_ && area_) frame_->setGeometry(area_->rect());
    }
    void keepBack() {
        if (!frame_ || !area_) return;
        for (QObject* o : area_->children()) {
            auto* w = qobject_cast<QMdiSubWindow*>(o);
            if (!w) continue;
            if (w != frame_) frame_->lower();  // lowering sends this event again, then it is first
            return;
        }
    }

    QPointer<QzForm> form_;
    QPointer<QMdiSubWindow> frame_;
    QPointer<QWidget> area_;
    const QObject* watchedFrame_;
    const QObject* watchedArea_ = nullptr;
};

namespace {

QList<QzForm*>& registry() {
    static QList<QzForm*> forms;
    return forms;
}

using qzforms::host;

void clearPanels() {
    if (auto* h = host()) h->clearPanels();
}

}  // namespace

QzForm::QzForm(const QString& name) : QWidget(nullptr) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    registry().append(this);
    QzKeyPreview::ensureInstalled();
}

QzForm::~QzForm() {
    registry().removeAll(this);
    if (sub_) {
        QMdiSubWindow* s = sub_;
        sub_ = nullptr;
        setParent(nullptr);
        delete s;
    }
}

QList<QzForm*> QzForm::all() {
    return registry();
}

void QzForm::discardAll() {
    const auto forms = registry();
    for (QzForm* f : forms) {
        f->done_.set();
        if (f->sub_) f->detachFromMainWindow();
    }
    for (QzForm* f : forms) delete f;
}

QzForm* QzForm::formOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<QzForm*>(w)) return f;
    }
    return nullptr;
}

Qt::WindowFlags QzForm::subWindowFlags() const {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}

bool QzForm::enterActsAsTab(QWidget* control) const {
    // A grid's cell editor is the grid's business (Enter there moves between cells).
    for (QWidget* p = control->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p)) return false;
    }
    return qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
           qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QCheckBox*>(control) ||
           qobject_cast<QRadioButton*>(control);
}

// ---------------------------------------------------------------- display entry

Integer QzForm::displayWaiting(std::initializer_list<QzParam> params) {
    return displayEntry(true, params);
}

Integer QzForm::displayFree(std::initializer_list<QzParam> params) {
    return displayEntry(false, params);
}

Integer QzForm::displayEntry(bool waiting, std::initializer_list<QzParam> params) {
    if (shownFlag) {
        // Chosen again while open: the user is looking for it.
        bringToFront();
        return 0;
    }
    qzforms::FormHost* m = host();
    if (!m) return 0;

    caller_ = nullptr;
    callerFocus_ = nullptr;
    closingWithHost_ = false;
    if (waiting) {
        if (QzForm* c = m->activeForm()) {
            caller_ = c;
            const QString upper = c->formName().toUpper();
            if (upper != "MAINFORM" && upper != "QZ_MENU" && c->formName() != formName() && c->sub_) {
                // Disabling clears the caller's focus; it goes back to the same control.
                callerFocus_ = c->focusWidget();
                c->sub_->setEnabled(false);
            }
        }
    }

    displaying_ = true;
    loadingFlag = QzTrue;
    currentFieldNumber = 0;
    eventGuard = QzFalse;
    popupFlag = QzFalse;
    // A close request or action left from the last display would make this one unclosable
    // (and with it the main window): every display starts with neither.
    closeRequest = QzFalse;
    actionFlag = QzFalse;
    done_.reset();
    try {
        // A new opening starts with its controls as designed, as its variables are cleared:
        // what the last opening left in them would be read back by the start.
        if (!isLoaded()) {
            if (designedControls_.captured())
                designedControls_.restore();
            else
                designedControls_.capture(*this);
        }
        qz_Init_all();
        if (!isLoaded()) Load();
        for (const QzParam& p : params) p.copyIn();
        prepareControls();
        loadPictures();
        beforeShow();
        loadingFlag = QzFalse;

        m->saveMenuState();
        showInMainWindow();
        m->showCommandMenu();
        installMenus();
        displaying_ = false;

        startRoutine();
    } catch (const std::exception&) {
        closeAfterFailedOpening(std::current_exception());
        return 0;
    }
    if (!closeRequest) shownFlag = QzTrue;
    if (!closeRequest && isLoaded()) giveFirstFocus();
    if (!waiting) return 0;

    done_.setOwner(formName());
    qz_stdfu_mod::WaitForHandle(done_);
    if (m->ending()) return 0;  // the program ended meanwhile: nothing to hand back
    for (const QzParam& p : params) p.copyOut();
    return 0;
}

void QzForm::installMenus() {
    if (auto* h = host()) h->installMenus(*this, menuKind(), ownMenuEntries());
}

// ---------------------------------------------------------------- lifecycle events

void QzForm::Load() {
    qzforms::FormHost* m = host();
    sub_ = m->formArea()->addSubWindow(this, subWindowFlags());
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->setObjectName(formName() + "_frame");
    sub_->hide();
    show();  // hidden by the last Unload; it shows again with its window
    const QRect r = designedClientArea();
    QZ_AXFUN::SizeForm(this, Integer(r.x()), Integer(r.y()), Integer(r.width()), Integer(r.height()));
    QZ_AXFUN::CenterForm(this, m->hostWindow());
    designedFrameSize_ = sub_->size();
    if (isFixedSize()) sub_->setFixedSize(designedFrameSize_);
    // Neither a fixed border nor the borderless background gives way to the mouse.
    if (isFixedSize() || keepsAtBack()) qzforms::keepFrameSize(*sub_);
    new QzFrameWatch(this, sub_);
    m->changeFormCount(1);
    counted_ = true;
    onLoad();
}

void QzForm::showInMainWindow() {
    if (!sub_) return;
    show();  // an earlier Unload hid the form itself; its new frame would show it empty
    sub_->show();
    // The workspace shows a new window maximised when the active one is.
    if (isFixedSize() && sub_->isMaximized()) sub_->showNormal();
    sub_->raise();
    if (auto* h = host()) h->formArea()->setActiveSubWindow(sub_);
    sub_->repaint();
}

void QzForm::detachFromMainWindow() {
    QMdiSubWindow* s = sub_;
    if (!s) return;
    sub_ = nullptr;
    designedFrameSize_ = QSize();
    hide();
    s->hide();
    if (auto* h = host()) h->formArea()->removeSubWindow(s);
    s->setWidget(nullptr);
    setParent(nullptr);
    s->deleteLater();
}

bool QzForm::UnloadForm(int mode) {
    if (!isLoaded() || unloading_) return true;
    unloading_ = true;
    closingWithHost_ = mode == vbFormMDIForm;
    Integer cancel = QzFalse;
    QueryUnload(cancel, mode);
    if (cancel || !isLoaded()) {
        unloading_ = false;
        return !cancel;
    }
    Unload();
    unloading_ = false;
    return true;
}

void QzForm::QueryUnload(Integer& Cancel, int UnloadMode) {
    if (UnloadMode == vbFormMDIForm) actionFlag = QzFalse;
    if (shownFlag && !actionFlag) {
        if (UnloadMode == vbFormMDIForm) caller_ = nullptr;  // the caller is closing too
        closeRequest = QzTrue;
        QCoreApplication::processEvents();
    } else {
        closeRequest = QzFalse;
        Cancel = QzTrue;
    }
}

void QzForm::Unload(bool quiet) {
    shownFlag = QzFalse;
    clearPanels();
    // Whatever closing the form's tables meets, the form still goes and its caller comes back;
    // its lists are dropped even when its own closing steps stopped before they were.
    std::exception_ptr failure;
    try {
        onUnload();
    } catch (const std::exception&) {
        failure = std::current_exception();
        try {
            dropLists();
        } catch (const std::exception&) {
            // A table left behind is only a name in the scratch file, deleted at the end of the run.
        }
    }
    detachFromMainWindow();
    releaseCaller();
    done_.set();
    if (failure && !quiet) tellFailure(failure);
    if (counted_) {
        counted_ = false;
        if (auto* h = host()) h->changeFormCount(-1);
    }
}

void QzForm::releaseCaller() {
    QPointer<QzForm> c = caller_;
    caller_ = nullptr;
    if (c && c->sub_) {
        c->sub_->setEnabled(true);
        // The control that had the focus before the call gets it back, without passing
        // through the first control as the window's activation would do.
        QWidget* fw = callerFocus_ && c->isAncestorOf(callerFocus_) ? callerFocus_.data() : c->focusWidget();
        if (fw) fw->setFocus();
        activateWithFocus(c->sub_, fw);
    } else if (!closingWithHost_) {
        activateTopForm();
    }
}

void QzForm::activateTopForm() {
    // The window system gives the activation to the window below a closed one; the workspace
    // would pick by the order the windows were opened, or none.
    qzforms::FormHost* h = host();
    if (!h || h->ending()) return;
    const QList<QMdiSubWindow*> stack = h->formArea()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        QMdiSubWindow* s = *it;
        if (!s->isVisible() || !s->isEnabled() || !s->widget()) continue;
        QzForm* f = qobject_cast<QzForm*>(s->widget());
        if (f && !f->isLoaded()) continue;
        activateWithFocus(s, s->widget()->focusWidget());
        return;
    }
}

void QzForm::activateWithFocus(QMdiSubWindow* frame, QWidget* focus) {
    if (auto* h = host()) h->formArea()->setActiveSubWindow(frame);
    if (focus)
        focus->setFocus();
    else if (frame->widget())
        frame->widget()->setFocus();
}

void QzForm::closeAfterFailedOpening(const std::exception_ptr& failure) {
    // The form goes before the message: nothing of a half-opened form runs while it is up.
    displaying_ = false;
    loadingFlag = QzFalse;
    eventGuard = QzFalse;
    actionFlag = QzFalse;
    closeRequest = QzFalse;
    if (isLoaded()) {
        Unload(true);
    } else {
        releaseCaller();
        done_.set();
    }
    tellFailure(failure);
}

void QzForm::tellFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        QZ_LOCFU_MOD::ShowFailure(e);
    }
}

void QzForm::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!unloading_) UnloadForm(vbFormControlMenu);
}

void QzForm::Activate() {
    qzforms::FormHost* m = host();
    if (displaying_ || !isLoaded() || !m) return;
    m->saveMenuState();
    m->showCommandMenu();
    installMenus();
    m->restoreMenuState(formName());
    m->setPanelText(1, panelOneText());
    m->setPanelText(2, QString());
    m->setPanelText(3, QString());
    onActivate();
    if (closeRequest) UnloadForm();
    qzui::SetScreenMousePointer(Qz_MousePointer);
}

void QzForm::Deactivate() {
    clearPanels();
}

void QzForm::KeyDown(Integer& KeyCode, Integer Shift) {
    recordKey(KeyCode, Shift);
    if (eventGuard) {
        if (dropKeysWhileBusy()) KeyCode = 0;
    } else {
        eventGuard = QzTrue;
        if (KeyCode == qzui::vbKeyF1) onHelpKey(KeyCode);
        if (KeyCode == qzui::vbKeyShift || KeyCode == qzui::vbKeyControl || KeyCode == qzui::vbKeyMenu) {
            eventGuard = QzFalse;
            return;
        }
        if (KeyCode == qzui::vbKeyF5 && onRefreshKey()) {
            eventGuard = QzFalse;
            return;
        }
        if (auto* h = host()) h->menuKey(menuKind(), KeyCode, Shift);
        afterMenuKey(KeyCode, Shift);
        eventGuard = QzFalse;
    }
    if (closeRequest) UnloadForm();
}

void QzForm::QZDspMnu(QString& OId) {
    if (!runOwnCommand(OId)) {
        if (auto* h = host()) h->menuCommand(menuKind(), OId);
    }
    if (closeRequest) UnloadForm();
}

void QzForm::QZMoveMnu(Integer) {}

void QzForm::addMenuCommand(const QString& caption, const QString& id, std::function<void()> action) {
    ownCommands_.append({{caption, id}, std::move(action)});
}

QList<QzOwnMenuEntry> QzForm::ownMenuEntries() const {
    QList<QzOwnMenuEntry> own;
    for (const OwnCommand& c : ownCommands_) own.append(c.entry);
    return own;
}

bool QzForm::runOwnCommand(const QString& id) {
    for (const OwnCommand& c : ownCommands_) {
        if (c.entry.id != id) continue;
        if (!eventGuard) {
            eventGuard = QzTrue;
            struct Release {
                Integer& guard;
                ~Release() { guard = QzFalse; }
            } release{eventGuard};
            beforeAction();
            c.action();
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- helpers

void QzForm::bringToFront() {
    qzforms::FormHost* h = host();
    if (!h || !sub_ || keepsAtBack()) return;
    // The form and, while it waits for a form it called, that one and so on.
    QList<QMdiSubWindow*> chain{sub_};
    for (QzForm* front = this; chain.size() < 64 && !front->sub_->isEnabled();) {
        QzForm* callee = nullptr;
        for (QzForm* f : all()) {
            if (f->sub_ && f->caller_ == front) callee = f;
        }
        if (!callee) break;
        chain.append(callee->sub_);
        front = callee;
    }
    for (QMdiSubWindow* s : chain) {
        if (s->isMinimized()) s->showNormal();
    }
    h->formArea()->setActiveSubWindow(chain.last());
    QCoreApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents);  // the activation raises windows itself
    for (QMdiSubWindow* s : chain) s->raise();
}

void QzForm::takeFocusBack() {
    qzforms::FormHost* h = host();
    if (!h || !sub_ || !sub_->isEnabled() || h->activeForm() == this) return;
    h->formArea()->setActiveSubWindow(sub_);
}

QString QzForm::helpTopicPath() const {
    // Topic files keep the panels' names in their own letter case: found in any case.
    const QString topic = QStringLiteral("HLP_") + formName() + QStringLiteral(".htm");
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/help"),
                                 QStringLiteral(QZ_HELP_DIR)};
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList found = dir.entryList({topic}, QDir::Files);
        for (const QString& name : found) {
            if (name.compare(topic, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(name);
        }
    }
    return QString();
}

void QzForm::openHelpTopic() const {
    const QString topic = helpTopicPath();
    if (topic.isEmpty()) return;
    clsQZShell shell;
    shell.QZOpenDoc(topic, 0);
}

QString QzForm::picturePath(const QString& name) {
    return qz_stdfu_mod::ResolvePicturePath(name);
}

bool QzForm::setPicture(QAbstractButton* button, const QString& name) {
    if (!button) return false;
    const QString path = picturePath(name);
    QPixmap pm;
    if (!path.isEmpty()) pm.load(path);
    button->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
    if (!pm.isNull()) button->setIconSize(pm.size().boundedTo(button->size()));
    qzui::showFocusFrame(button);
    return !pm.isNull();
}

bool QzForm::setPicture(QLabel* image, const QString& name, bool stretch) {
    if (!image) return false;
    const QString path = picturePath(name);
    QPixmap pm;
    if (!path.isEmpty()) pm.load(path);
    image->setPixmap(pm);
    image->setScaledContents(stretch);
    return !pm.isNull();
}

bool QzForm::setIconPicture(const QString& name) {
    const QString path = picturePath(name);
    const QIcon icon = path.isEmpty() ? QIcon() : QIcon(path);
    setWindowIcon(icon);
    if (sub_) sub_->setWindowIcon(icon);
    return !icon.isNull();
}

void QzForm::addButton(QAbstractButton* button, std::function<void()> action) {
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        if (eventGuard) return;
        {
            qzforms::Restore<Integer> guard(eventGuard, QzTrue);
            beforeAction();
            action();
        }
        if (closeRequest) UnloadForm();
    });
}

void QzForm::giveFirstFocus() {
    qzforms::FormHost* h = host();
    if (!h || h->activeForm() != this || !sub_->isEnabled()) return;
    // The workspace's activation focuses the first control that takes the focus, but skips
    // none that is disabled: the focus may be left on the frame, where no key reaches the form.
    QWidget* focus = window()->focusWidget();
    if (focus && focus != this && isAncestorOf(focus)) return;
    moveFocusFrom(this, false);
}

void QzForm::sendTab(bool backwards) {
    QWidget* start = focusWidget();
    moveFocusFrom(start ? start : this, backwards);
}

void QzForm::moveFocusFrom(QWidget* start, bool backwards) {
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = backwards ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == start) return;
        if (w == this || !isAncestorOf(w)) continue;
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

FieldPopups::Hooks QzForm::popupHooks(std::function<void(QLineEdit*)> afterWrite) {
    return {{}, [this](bool open) { popupFlag = open ? QzTrue : QzFalse; }, std::move(afterWrite)};
}
