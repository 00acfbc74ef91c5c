/*
 * Fills the main window's toolbar through a guarded pointer to a QToolBar that setTBar supplies
 * and empties. setItemCount adds three leading spacers, and AddBtn then appends separators and
 * buttons, giving each one its command id as its object name. A button's picture comes from the
 * image list, keyed by the resolved picture path. button() looks up an action by that name, and
 * Enabled and SetToolTip work through it. A click runs MainForm::qztbr_ButtonClick inside a
 * CommandRunning scope.
 */
#include "frame/QZToolBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include "runtime/qz_stdfu_mod.h"
#include "frame/BarCommands.h"
#include "frame/MainForm.h"
#include "platform/forms/TextFit.h"
#include "platform/forms/Twips.h"

QZToolBar* Qz_ToolBar = nullptr;

// A file that QPixmap cannot load adds nothing, so contains() stays false for the key and the
// button gets no icon; the same key again replaces the earlier icon.
bool QzImageList::add(const QString& key, const QString& file) {
    QPixmap pm(file);
    if (pm.isNull()) return false;
    images_.insert(key, QIcon(pm));
    return true;
}

void QZToolBar::setTBar(QToolBar* bar) {
    tbar_ = bar;
    ClearToolBar();
}

void QZToolBar::setItemCount(Integer i) {
    itemCount_ = i;
    if (!tbar_) return;
    // Placeholders: the grip area at the toolbar's leading edge.
    const bool mdiParent = tbar_->parentWidget() && tbar_->parentWidget()->findChild<QMdiArea*>();
    // Under a parent that holds an MDI area each spacer is 45 twips wide in pixels; otherwise it
    // is 3 pixels.
    const int width = mdiParent ? qzui::twipsToPixels(45) : 3;
    for (int k = 0; k < 3; ++k) {
        auto* spacer = new QWidget(tbar_);
        spacer->setFixedWidth(width);
        QAction* a = tbar_->addWidget(spacer);
        // The spacers are named qzgrip0, qzgrip1 and qzgrip2.
        a->setObjectName(QString("qzgrip%1").arg(k));
    }
}

void QZToolBar::AddBtn(Integer, const QString& key, const QString& BTip, const QString& BBmp, Integer IsSep,
                       Integer, Integer IsVisible, Integer IsEnabled, Integer, Integer isbmpload) {
    if (!tbar_) return;
    // A separator still takes the key as its object name, so button(key) finds it, but it gets no
    // click handler.
    if (IsSep == QzTrue) {
        QAction* a = tbar_->addSeparator();
        a->setObjectName(key);
        return;
    }
    QString bmp = BBmp;
    const QString resolved = qz_stdfu_mod::ResolvePicturePath(BBmp);
    if (!resolved.isEmpty()) bmp = resolved;
    if (isbmpload != QzTrue && ilist_) {
        const bool absolute = QFileInfo(bmp).isAbsolute();
        // A relative path is read from the program's folder; for example "new.bmp" loads
        // applicationDirPath() + "/new.bmp" but is stored under the key "new.bmp".
        ilist_->add(bmp, absolute ? bmp : QCoreApplication::applicationDirPath() + "/" + bmp);
    }
    // The text is empty, so the button shows its icon and its tooltip only.
    QAction* a = tbar_->addAction(QString());
    a->setObjectName(key);
    a->setData(key);
    if (ilist_ && ilist_->contains(bmp)) a->setIcon(ilist_->icon(bmp));
    a->setToolTip(qzui::withoutMnemonic(BTip));  // a tip shows no accelerator mark
    if (IsEnabled == QzFalse) a->setEnabled(false);
    if (IsVisible == QzFalse) a->setVisible(false);
    // The key is captured by value, and the action is the connection's context, so the handler
    // goes away with the button; with no MainForm instance a click does nothing.
    QObject::connect(a, &QAction::triggered, a, [key] {
        const qzbars::CommandRunning running;  // the command may install another toolbar
        if (auto* m = MainForm::instance()) m->qztbr_ButtonClick(key);
    });
}

QAction* QZToolBar::button(const QString& key) const {
    // An empty key returns null, so actions without an object name are never matched; otherwise
    // the first action with that name wins.
    if (!tbar_ || key.isEmpty()) return nullptr;
    for (QAction* a : tbar_->actions()) {
        if (a->objectName() == key) return a;
    }
    return nullptr;
}

int QZToolBar::buttonCount() const {
    // The count includes the grip spacers and the separators, not just the buttons.
    return tbar_ ? int(tbar_->actions().size()) : 0;
}

void QZToolBar::Enabled(const QString& Id, Integer Status) {
    // Any Status other than QzTrue disables the button; an unknown Id is ignored.
    if (QAction* a = button(Id)) a->setEnabled(Status == QzTrue);
}

void QZToolBar::SetToolTip(const QString& Id, const QString& text) {
    if (QAction* a = button(Id)) a->setToolTip(qzui::withoutMnemonic(text));
}

void QZToolBar::ClearToolBar() {
    if (!tbar_) return;
    // The list is copied first because clear() empties actions().
    const auto actions = tbar_->actions();
    tbar_->clear();
    for (QAction* a : actions) {
        // Only actions the toolbar itself parents are released, which covers those made by
        // addAction, addSeparator and addWidget.
        if (a->parent() == tbar_) qzbars::release(a);
    }
}

void QZToolBar::ChangeToolbar() {
    if (tbar_) tbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
}
