// DesignedState: what a form's controls show as the form was built (texts, ticks, options, list
// entries and the chosen one, locked, enabled and hidden), taken once and put back at every new
// opening. A form object and its widgets outlive an Unload, so without it a form opened again
// would start from what its last opening left in its controls, and its start would read that
// back. Grids are left to their lists (a new opening makes their scratch tables and loads them
// again), and the tabs of a tab bar to their forms (switching pages is their own code).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAbstractButton;

namespace qzforms {

class DesignedState {
public:
    // Takes the state of every control of `form` (a form built but not yet shown).
    void capture(QWidget& form);
    bool captured() const { return captured_; }
    // Every control captured back to its state; no control's signals fire meanwhile.
    void restore();

private:
    struct Control {
        QPointer<QWidget> widget;
        bool enabled = true;
        bool hidden = false;
        QString text;
        bool readOnly = false;
        bool checked = false;
        QStringList items;
        QList<QVariant> itemData;
        int current = -1;
    };
    QList<Control> controls_;
    bool captured_ = false;
};

// A control the form placed: not a window of its own, nor a part of another control (a combo's
// or a spin box's editor, a scroll area's bars and viewport, a grid's cell editors, a tab bar's
// buttons).
bool isPlacedControl(const QWidget& w, const QWidget& form);

// Ticks or unticks an option or check box; an option of an exclusive group is unticked too,
// which a plain setChecked(false) cannot do.
void setTicked(QAbstractButton& button, bool ticked);

}  // namespace qzforms
