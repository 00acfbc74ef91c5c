/*
 * Builds picture-button panels whose buttons and menu commands each map to an Entry whose target
 * the shell opens. A click goes through pressEntry, which finds the entry by control name, then
 * run, which holds the event guard and unloads afterwards if a close was requested, then open.
 * Menu commands added by addEntry call open directly by the entry's index. loadPictures and
 * startRoutine walk the same entries to give each named button its picture and tool tip.
 */
#include "frame/forms/QzButtonPanel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Place.h"

QzButtonPanel::QzButtonPanel(const QString& name, const QString& caption, const QRect& clientTwips)
    : QzForm(name), clientTwips_(clientTwips) {
    setWindowTitle(caption);
    background = new QLabel(this);
    background->setObjectName("bmp_background");
    background->setScaledContents(true);
    // The background fills the client area and sits below every later control; resizeEvent keeps
    // it filling.
    background->setGeometry(rect());
    background->lower();
}

Qt::WindowFlags QzButtonPanel::subWindowFlags() const {
    return fixedBorderFlags();
}

void QzButtonPanel::resizeEvent(QResizeEvent* e) {
    QzForm::resizeEvent(e);
    background->setGeometry(rect());
}

QPushButton* QzButtonPanel::addButton(const QString& name, const QRect& twips) {
    auto* b = qzui::place<QPushButton>(this, name, twips);
    b->setFocusPolicy(Qt::StrongFocus);
    // The name is captured rather than the entry, so an entry added after its button is still
    // found at click time.
    connect(b, &QPushButton::clicked, this, [this, name] { pressEntry(name); });
    return b;
}

QFrame* QzButtonPanel::addShape(const QString& name, const QRect& twips) {
    auto* f = qzui::place<QFrame>(this, name, twips);
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

QLabel* QzButtonPanel::addLabel(const QString& name, const QString& text, const QRect& twips) {
    auto* l = qzui::place<QLabel>(this, name, twips);
    l->setText(text);
    return l;
}

QLabel* QzButtonPanel::addImage(const QString& name, const QRect& twips) {
    auto* l = qzui::place<QLabel>(this, name, twips);
    l->setScaledContents(true);
    return l;
}

void QzButtonPanel::addCancelButton(const QRect& twips) {
    Btn_cancel = qzui::place<QPushButton>(this, "Btn_cancel", twips);
    connect(Btn_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    setCancelButton(Btn_cancel);
}

void QzButtonPanel::addEntry(const Entry& entry) {
    entries_.append(entry);
    if (!entry.menuId.isEmpty()) {
        // An index, not a pointer, is captured: later appends may move the list's storage, and
        // entries are only ever appended.
        const qsizetype at = entries_.size() - 1;
        addMenuCommand(entry.menuCaption, entry.menuId, [this, at] { open(entries_[at]); });
    }
}

// The first match wins; an empty name or menu id never matches, so an empty id finds nothing.
const QzButtonPanel::Entry* QzButtonPanel::findEntry(const QString& buttonOrMenuId) const {
    for (const Entry& e : entries_) {
        if ((!e.button.isEmpty() && e.button == buttonOrMenuId) ||
            (!e.menuId.isEmpty() && e.menuId == buttonOrMenuId))
            return &e;
    }
    return nullptr;
}

void QzButtonPanel::pressEntry(const QString& buttonOrMenuId) {
    if (const Entry* e = findEntry(buttonOrMenuId)) run(*e);
}

void QzButtonPanel::run(const Entry& entry) {
    if (eventGuard || actionFlag) return;  // another of the panel's routines is running
    eventGuard = QzTrue;
    open(entry);
    eventGuard = QzFalse;
    // A close asked for during the routine only set closeRequest; the panel unloads here, once the
    // guard is released.
    if (closeRequest) UnloadForm();
}

void QzButtonPanel::open(const Entry& entry) {
    // The target is computed at each press, so it can change between presses.
    if (!actionFlag && entry.target) shell.QZShellApp(entry.target(), "0", 0);
}

void QzButtonPanel::cancel() {
    if (eventGuard) return;
    // This checks only the event guard; QueryUnload itself refuses the close while actionFlag is
    // set.
    UnloadForm(vbFormCode);
}

void QzButtonPanel::qz_Init_all() {
    shell = clsQZShell();
    shownFlag = QzFalse;
    actionFlag = QzFalse;
    closeRequest = QzFalse;
}

void QzButtonPanel::loadPictures() {
    setIconPicture(qzpictures::pictureName(qzpictures::kWindowIcon));
    setPicture(background, qzpictures::pictureName(qzpictures::kBackground));
    for (const Entry& e : entries_) {
        if (e.button.isEmpty()) continue;
        if (auto* b = findChild<QPushButton*>(e.button)) setPicture(b, e.picture);
    }
    // The Cancel picture is a fixed name, not one of the entries' pictures.
    if (Btn_cancel) setPicture(Btn_cancel, ".\\Cancelar2.bmp");
    loadOwnPictures();
}

void QzButtonPanel::startRoutine() {
    for (const Entry& e : entries_) {
        if (e.button.isEmpty()) continue;
        if (auto* b = findChild<QPushButton*>(e.button)) b->setToolTip(e.toolTip);
    }
    if (Btn_cancel) Btn_cancel->setToolTip("Cancelar");
    refresh();
}

void QzButtonPanel::afterMenuKey(Integer& KeyCode, Integer Shift) {
    // Only unshifted Enter confirms; Shift+Enter does nothing here.
    if (KeyCode == qzui::vbKeyReturn && (Shift & qzui::vbShiftMask) == 0) {
        Integer v = -1;
        Qz_Enter_exec(v);
    }
}

void QzButtonPanel::Qz_Enter_exec(Integer&) {
    refresh();
}

void QzButtonPanel::QZMoveMnu(Integer Index) {
    if (Index == 4) {
        refresh();
    } else if (Index == 7) {
        Integer v = -1;
        Qz_Enter_exec(v);
    }
}
