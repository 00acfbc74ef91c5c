/*
 * Records and puts back a form's designed control state. capture walks every child widget of the
 * form and keeps only those isPlacedControl accepts. For each one it stores the enabled and hidden
 * flags, the text, the lock, the tick and the list entries. restore puts them back with the
 * signals of each control blocked. Widgets are held through QPointer, so a control destroyed since
 * the capture is skipped. capture must run before restore, and captured() tells whether it has.
 */
#include "frame/forms/DesignedState.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace qzforms {
namespace {

// Hidden by the form itself (a child not yet shown with its window is not).
bool hiddenByForm(const QWidget& w) {
    // WA_WState_Hidden alone is also set on a child whose window has not yet been shown, so a
    // capture taken before the first show would read every control as hidden without the explicit
    // test.
    return w.testAttribute(Qt::WA_WState_ExplicitShowHide) && w.testAttribute(Qt::WA_WState_Hidden);
}

// A non-editable combo gives an empty text, since its choice is kept by index instead, and any
// kind not listed gives an empty text.
QString textOf(const QWidget& w) {
    if (auto* line = qobject_cast<const QLineEdit*>(&w)) return line->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(&w)) return rich->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(&w))
        return combo->isEditable() ? combo->currentText() : QString();
    return QString();
}

// Only the three text-editing kinds have a lock; every other control reads as unlocked.
bool readOnlyOf(const QWidget& w) {
    if (auto* line = qobject_cast<const QLineEdit*>(&w)) return line->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) return plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(&w)) return rich->isReadOnly();
    return false;
}

}  // namespace

bool isPlacedControl(const QWidget& w, const QWidget& form) {
    // Qt's own internal widgets carry object names starting with "qt_", so they are never taken as
    // placed controls.
    if (w.isWindow() || w.objectName().startsWith(QLatin1String("qt_"))) return false;
    // The walk climbs from the widget's parent up to the form, and any ancestor that is a window
    // or a composite control rules the widget out.
    for (const QWidget* p = w.parentWidget(); p && p != &form; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QCalendarWidget*>(p))
            return false;
    }
    return true;
}

void setTicked(QAbstractButton& button, bool ticked) {
    // Already in the wanted state: nothing is touched, so no group flag is toggled for nothing.
    if (button.isChecked() == ticked) return;
    QButtonGroup* group = button.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    // An exclusive group or an auto-exclusive button refuses to untick its checked member.
    // Exclusivity is therefore lifted only for the untick and put back right after, in reverse
    // order.
    if (!ticked && groupExclusive) group->setExclusive(false);
    if (!ticked && autoExclusive) button.setAutoExclusive(false);
    button.setChecked(ticked);
    if (!ticked && autoExclusive) button.setAutoExclusive(true);
    if (!ticked && groupExclusive) group->setExclusive(true);
}

void DesignedState::capture(QWidget& form) {
    controls_.clear();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!isPlacedControl(*w, form)) continue;
        Control c;
        c.widget = w;
        // WA_ForceDisabled is set only by setEnabled(false) on the widget itself, so a control
        // disabled only through a disabled parent is captured as enabled.
        c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        c.hidden = hiddenByForm(*w);
        c.text = textOf(*w);
        c.readOnly = readOnlyOf(*w);
        // A button that is not checkable is captured as unticked. A QGroupBox is no
        // QAbstractButton, hence its own test.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            c.checked = button->isCheckable() && button->isChecked();
        if (auto* box = qobject_cast<QGroupBox*>(w)) c.checked = box->isCheckable() && box->isChecked();
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Item data is kept beside the texts, so restore can tell apart a list with the same
            // texts but other data.
            for (int i = 0; i < combo->count(); ++i) {
                c.items << combo->itemText(i);
                c.itemData << combo->itemData(i);
            }
            c.current = combo->currentIndex();
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            // A list widget keeps its texts and current row only; item data and selection are not
            // captured.
            for (int i = 0; i < list->count(); ++i) c.items << list->item(i)->text();
            c.current = list->currentRow();
        }
        controls_.append(c);
    }
    // captured_ is set even when the form has no placed control.
    captured_ = true;
}

void DesignedState::restore() {
    // Unticked first, so that an option ticked next is not unticked again by its group.
    for (bool ticking : {false, true}) {
        for (const Control& c : controls_) {
            auto* button = qobject_cast<QAbstractButton*>(c.widget.data());
            if (!button || !button->isCheckable() || c.checked != ticking) continue;
            // The blocker keeps the form's toggled and clicked handlers from running while ticks
            // are put back.
            const QSignalBlocker quiet(button);
            setTicked(*button, c.checked);
        }
    }
    for (const Control& c : controls_) {
        QWidget* w = c.widget.data();
        if (!w) continue;
        const QSignalBlocker quiet(w);
        // The attribute equalling the captured enabled flag means the two disagree (force-disabled
        // while captured enabled, or the reverse), so setEnabled runs only then.
        if (w->testAttribute(Qt::WA_ForceDisabled) == c.enabled) w->setEnabled(c.enabled);
        // Compared through hiddenByForm, so a control that was never explicitly shown or hidden is
        // not forced visible.
        if (hiddenByForm(*w) != c.hidden) w->setVisible(!c.hidden);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setReadOnly(c.readOnly);
            // Texts are set only when they differ, so an unchanged box keeps its cursor position.
            if (line->text() != c.text) line->setText(c.text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text() != c.text) button->setText(c.text);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text() != c.text) label->setText(c.text);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // A checkable group box's tick is restored here, since the tick passes handle
            // QAbstractButton only.
            if (box->isCheckable()) box->setChecked(c.checked);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->setReadOnly(c.readOnly);
            if (plain->toPlainText() != c.text) plain->setPlainText(c.text);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            rich->setReadOnly(c.readOnly);
            if (rich->toPlainText() != c.text) rich->setPlainText(c.text);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            QList<QVariant> data;
            for (int i = 0; i < combo->count(); ++i) {
                items << combo->itemText(i);
                data << combo->itemData(i);
            }
            // The combo is refilled only when its texts or data differ. The current index is set
            // afterwards either way, -1 leaving no choice.
            if (items != c.items || data != c.itemData) {
                combo->clear();
                for (int i = 0; i < c.items.size(); ++i) combo->addItem(c.items[i], c.itemData[i]);
            }
            combo->setCurrentIndex(c.current);
            // An editable combo then gets its captured edit text, which need not be one of its
            // items.
            if (combo->isEditable() && combo->currentText() != c.text) combo->setEditText(c.text);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
            if (items != c.items) {
                list->clear();
                list->addItems(c.items);
            }
            // Clearing first drops any selection the last opening left before the captured current
            // row is set; -1 leaves no current row.
            list->clearSelection();
            list->setCurrentRow(c.current);
        }
    }
}

}  // namespace qzforms
