/*
 * Builds the program's menu bar on a bound main form from numbered entries, and saves and reloads
 * their captions and marks for each form name. Each entry is a popup menu, placed on the bar or
 * inside another popup, or a command item. The entry table is 1-based with slot 0 unused, and an
 * entry counts as created only while its state is 2. A child names its parent popup by that
 * parent's entry number. setItemCount sizes the table, and setTargetForm must follow before AddMnu
 * does anything; ClearMenu undoes both. Command items get running numbers from nextItem_, and a
 * click passes that number to the form's mnuQZItem_Click.
 */
#include "frame/QZMenuBar.h"

#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "frame/BarCommands.h"
#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

using namespace qzui;

// Saved menu states of all forms, shared by every QZMenuBar; each constructor empties them.
QZMenuStates Qz_MenuStates;
QZMenuBar* Qz_MenuBar = nullptr;

namespace {
const QZMenuEntry& emptyEntry() {
    static const QZMenuEntry e;
    return e;
}
}  // namespace

QZMenuBar::QZMenuBar() {
    Qz_MenuStates.count = 0;
    Qz_MenuStates.room = 0;
    Qz_MenuStates.width = 0;
    Qz_MenuStates.forms.clear();
    // Slot 0 is never used, because entries are numbered from 1.
    entries_.resize(1);
}

QZMenuBar::~QZMenuBar() {
    releaseAll();
}

void QZMenuBar::releaseAll() {
    for (auto& e : entries_) {
        // Only created entries own Qt objects. A popup's bar or parent action is not released on
        // its own, only its menu is.
        if (e.state != 2) continue;
        if (e.popupMenu) qzbars::release(e.popupMenu.data());
        if (e.action && !e.popup) qzbars::release(e.action.data());
    }
    entries_.assign(1, QZMenuEntry{});
    items_.clear();
}

QMenuBar* QZMenuBar::bar() const {
    return target_ ? target_->menuBar() : nullptr;
}
QMenu* QZMenuBar::itemMenu() const {
    return target_ ? target_->mnuQZ() : nullptr;
}

bool QZMenuBar::userFormMaximised() const {
    if (!userForm_) return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(userForm_->parentWidget())) return sub->isMaximized();
    return userForm_->isMaximized();
}

const QZMenuEntry& QZMenuBar::entry(Integer index) const {
    // Any number outside the table yields the static empty entry, so callers never read past the
    // table.
    if (index < 1 || index >= Integer(entries_.size())) return emptyEntry();
    return entries_[size_t(index)];
}

// Keeps existing entries and adds or drops slots at the end; a negative count leaves only slot 0.
// Unlike setItemCount, it neither clears the menu nor unbinds.
void QZMenuBar::SetCount(Integer i) {
    entries_.resize(size_t(std::max<Integer>(i, 0)) + 1);
    itemCount_ = i;
}

void QZMenuBar::setItemCount(Integer i) {
    // Entries already on the bar are taken off first. The binding is then dropped, so
    // setTargetForm must run again before entries can be added.
    if (itemCount_ > 0) ClearMenu(QzTrue);
    entries_.assign(size_t(std::max<Integer>(i, 0)) + 1, QZMenuEntry{});
    itemCount_ = i;
    bound_ = false;
}

void QZMenuBar::setTargetForm(MainForm* form) {
    bound_ = false;
    // With no entries sized, the form is not taken and the bar stays unbound.
    if (itemCount_ < 1) return;
    target_ = form;
    nextItem_ = 0;
    bound_ = target_ != nullptr;
}

// The run of captioned top-level items that ends with the last one (the command popup).
// Hidden menus are not on the bar, as with the original's menus.
void QZMenuBar::LastMenu(Long& FIndex, Long& LIndex) {
    FIndex = 0;
    LIndex = 0;
    QMenuBar* b = bar();
    if (!b) return;
    QList<QAction*> visible;
    for (QAction* a : b->actions()) {
        if (a->isVisible()) visible.append(a);
    }
    bool foundLast = false;
    // Walks from the right: LIndex is the last captioned action, and FIndex is the one after the
    // nearest uncaptioned action before it. For visible texts "", "Archivo", "Ver", "QZ" this
    // gives LIndex 3 and FIndex 1. With no uncaptioned action, FIndex stays 0. Both count visible
    // actions only.
    for (int i = int(visible.size()) - 1; i >= 0; --i) {
        const bool captioned = !visible[i]->text().isEmpty();
        if (!foundLast) {
            if (captioned) {
                LIndex = i;
                foundLast = true;
            }
        } else if (!captioned) {
            FIndex = i + 1;
            break;
        }
    }
    lastIndex_ = LIndex;
}

void QZMenuBar::Refresh() {
    if (itemCount_ > 0 && bound_ && bar()) bar()->update();
}

void QZMenuBar::AddMnu(Integer Level, Integer QZIndex, const QString& Caption, const QString& QZId,
                       Integer IsPopUp, Integer IsVisible, Integer IsEnabled, Integer IsChecked,
                       Integer IsSep, const QString& sKey) {
    // Out-of-range numbers, an unbound bar and an already created entry are ignored, so adding the
    // same entry twice changes nothing.
    if (QZIndex > itemCount_ || QZIndex < 1 || !bound_) return;
    QZMenuEntry& e = entries_[size_t(QZIndex)];
    if (e.state == 2) return;

    QString caption = Caption;
    // The key text goes after a tab, which QMenu shows in its shortcut column. SetCaption later
    // replaces the whole text, key included.
    if (!sKey.isEmpty()) caption += '\t' + sKey;

    Long FIndex = 0, LIndex = 0;
    LastMenu(FIndex, LIndex);
    QMenuBar* b = bar();

    QZMenuEntry made;
    made.caption = caption;
    made.id = QZId;
    made.enabled = IsEnabled == QzTrue ? QzTrue : QzFalse;
    made.checked = IsChecked == QzTrue ? QzTrue : QzFalse;
    made.visible = IsVisible;
    made.separator = IsSep == QzTrue ? QzTrue : QzFalse;

    if (Level == 0) {
        QList<QAction*> visible;
        for (QAction* a : b->actions()) {
            if (a->isVisible()) visible.append(a);
        }
        auto* menu = new QMenu(caption, b);
        // A new top menu goes before the last captioned one, so that one stays rightmost. With no
        // such action, insertMenu gets null and appends.
        QAction* before = LIndex < visible.size() ? visible[LIndex] : nullptr;
        made.action = b->insertMenu(before, menu);
        made.popupMenu = menu;
        made.parentMenu = nullptr;
        made.popup = QzTrue;
        made.place = LIndex - FIndex;
        made.itemIndex = -1;
    } else {
        const QZMenuEntry& parent = entry(Level);
        // Level is the parent's entry number here, and the parent must already be a created popup,
        // so parents are added before their children.
        if (parent.state != 2 || !parent.popupMenu) {
            MsgBox("Error While Creating Menubar Entry ", vbOKOnly + vbExclamation, "Windows API Error");
            return;
        }
        QMenu* parentMenu = parent.popupMenu;
        if (IsPopUp == QzTrue) {
            auto* menu = new QMenu(caption, b);
            // Records the position among the parent's actions before this one is added.
            made.place = Long(parentMenu->actions().size());
            made.action = parentMenu->addMenu(menu);
            made.popupMenu = menu;
            made.popup = QzTrue;
            made.itemIndex = -1;
        } else {
            const Integer n = nextItem_;
            // A number already in use is reported, but the new action still takes its slot in
            // items_.
            if (n > 0 && items_.contains(n) && items_.value(n)) {
                MsgBox("Error loading menu entry \"" + Caption + "\"");
            }
            QAction* a = made.separator ? parentMenu->addSeparator() : parentMenu->addAction(caption);
            a->setMenuRole(QAction::NoRole);
            items_.insert(n, a);
            nextItem_ = Integer(n + 1);
            // n is captured by value, so each action reports the number it was created with even
            // after nextItem_ moves on.
            QObject::connect(a, &QAction::triggered, a, [this, n, a] {
                // A click never toggles the mark; only Check does.
                const Integer lvl = this->Level(n);
                if (lvl > 0) a->setChecked(entries_[size_t(lvl)].checked == QzTrue);
                // The menu holding this item may be dropped by what the command opens.
                const qzbars::CommandRunning running;
                if (target_) target_->mnuQZItem_Click(n);
            });
            made.action = a;
            made.popup = QzFalse;
            made.place = n;
            made.itemIndex = n;
        }
        made.parentMenu = parentMenu;
    }

    if (made.action) {
        made.action->setEnabled(made.enabled == QzTrue);
        // An action becomes checkable only when it is created checked; Check makes it checkable
        // later when needed.
        if (made.checked == QzTrue) {
            made.action->setCheckable(true);
            made.action->setChecked(true);
        }
    }
    // Level, Check, Enable, SetCaption, DelMnu and releaseAll act only on entries in state 2.
    made.state = 2;
    e = made;
}

// Level is the entry's own number here, not its parent's.
void QZMenuBar::DelMnu(Integer Level, Long First) {
    if (Level > itemCount_ || Level < 1 || !bound_) return;
    QZMenuEntry& e = entries_[size_t(Level)];
    if (e.state != 2) return;
    // The popup's action is taken off the bar or its parent menu before the menu itself is
    // released.
    if (e.popup == QzTrue) {
        if (e.popupMenu) {
            if (e.action) {
                if (e.parentMenu)
                    e.parentMenu->removeAction(e.action);
                else if (bar())
                    bar()->removeAction(e.action);
            }
            qzbars::release(e.popupMenu.data());
        }
    } else {
        if (e.action) {
            if (e.parentMenu) e.parentMenu->removeAction(e.action);
            qzbars::release(e.action.data());
        }
        if (e.itemIndex > 0) items_.remove(e.itemIndex);
        // The item counter goes back by one for each deleted item, whatever its number. Deleting
        // the last-added item therefore lets the next AddMnu reuse its number.
        nextItem_ = Integer(nextItem_ - 1);
    }
    (void)First;
    // The entry returns to "not created" and can be added again with AddMnu.
    e.state = 0;
    e.popup = QzFalse;
    e.place = 0;
    e.itemIndex = -1;
    e.action = nullptr;
    e.popupMenu = nullptr;
    e.parentMenu = nullptr;
}

void QZMenuBar::ClearMenu(Integer rfr) {
    if (itemCount_ <= 0 || !bound_) return;
    Long FIndex = 0, LIndex = 0;
    LastMenu(FIndex, LIndex);
    // Items go first and popups second, each from the highest number down, so every item leaves
    // its parent menu while that menu still exists.
    for (Integer i = itemCount_; i >= 1; --i) {
        if (entries_[size_t(i)].state == 2 && entries_[size_t(i)].popup != QzTrue) DelMnu(i, FIndex);
    }
    for (Integer i = itemCount_; i >= 1; --i) {
        if (entries_[size_t(i)].state == 2 && entries_[size_t(i)].popup == QzTrue) DelMnu(i, FIndex);
    }
    items_.clear();
    if (rfr == QzTrue && bar()) bar()->update();
    // setItemCount and setTargetForm must run again before a new menu is built.
    itemCount_ = 0;
    itemTotal_ = 0;
    nextItem_ = 0;
    bound_ = false;
    target_ = nullptr;
}

void QZMenuBar::ClearOptions() {
    // Removes only command items numbered above itemTotal_, leaving popups and lower items in
    // place.
    for (Integer i = itemCount_; i > itemTotal_; --i) {
        const QZMenuEntry& e = entries_[size_t(i)];
        if (e.state == 2 && e.popup != QzTrue) DelMnu(i, 0);
    }
}

void QZMenuBar::showPopup(const QString& IdMenu, Long X, Long Y) {
    QMenu* m = GetHandle(IdMenu);
    if (!m) return;
    // X and Y are in twips. They are taken relative to the user form when one is set, otherwise as
    // screen coordinates.
    QPoint at(twipsToPixels(X), twipsToPixels(Y));
    if (userForm_) at = userForm_->mapToGlobal(at);
    m->popup(at);
}

QMenu* QZMenuBar::GetHandle(const QString& QZId) const {
    const Integer lvl = GetLevel(QZId);
    if (lvl < 1) return nullptr;
    const QZMenuEntry& e = entries_[size_t(lvl)];
    // Command items have no menu of their own, so only popups give a handle.
    return e.popup == QzTrue ? e.popupMenu.data() : nullptr;
}

Integer QZMenuBar::GetLevel(const QString& QZId) const {
    // Returns the first entry with that id, created or not; 0 means none was found.
    for (Integer i = 1; i <= itemCount_ && i < Integer(entries_.size()); ++i) {
        if (entries_[size_t(i)].id == QZId) return i;
    }
    return 0;
}

// Maps a command item's number, as passed to mnuQZItem_Click, back to its created entry; 0 when
// there is none.
Integer QZMenuBar::Level(Integer pid) const {
    for (Integer i = 1; i <= itemCount_ && i < Integer(entries_.size()); ++i) {
        const QZMenuEntry& e = entries_[size_t(i)];
        if (e.state == 2 && e.itemIndex == pid) return i;
    }
    return 0;
}

QString QZMenuBar::QZMnuId(Integer pid) const {
    const Integer lvl = Level(pid);
    return lvl > 0 ? entries_[size_t(lvl)].id : QString();
}

void QZMenuBar::SetCaption(const QString& IdMenu, const QString& caption) {
    const Integer lvl = GetLevel(IdMenu);
    if (lvl < 1) return;
    QZMenuEntry& e = entries_[size_t(lvl)];
    if (e.state != 2) return;
    e.caption = caption;
    // A separator keeps no text, but the stored caption changes either way.
    if (e.popupMenu)
        e.popupMenu->setTitle(caption);
    else if (e.action && e.separator != QzTrue)
        e.action->setText(caption);
}

void QZMenuBar::Check(const QString& IdMenu, Integer Status) {
    const Integer lvl = GetLevel(IdMenu);
    if (lvl < 1) return;
    QZMenuEntry& e = entries_[size_t(lvl)];
    if (e.state != 2) return;
    e.checked = Status == QzTrue ? QzTrue : QzFalse;
    // Popups only store the mark. Unchecking leaves an action checkable but unmarked.
    if (e.action && e.popup != QzTrue) {
        if (e.checked == QzTrue) e.action->setCheckable(true);
        e.action->setChecked(e.checked == QzTrue);
    }
}

void QZMenuBar::Enable(const QString& IdMenu, Integer Status) {
    const Integer lvl = GetLevel(IdMenu);
    if (lvl < 1) return;
    QZMenuEntry& e = entries_[size_t(lvl)];
    if (e.state != 2) return;
    e.enabled = Status == QzTrue ? QzTrue : QzFalse;
    if (e.action) e.action->setEnabled(e.enabled == QzTrue);
}

void QZMenuBar::SaveStatus(const QString& Name) {
    if (Name.isEmpty()) return;
    auto& st = Qz_MenuStates;
    QZMenuState* rec = nullptr;
    for (auto& f : st.forms) {
        if (f.name == Name) rec = &f;
    }
    if (!rec) {
        // room is a count of reserved records that grows in steps of 10, for example from 10 to 20
        // at count 9; the vector grows by itself.
        if (st.count + 1 >= st.room) st.room = Integer(st.room + 10);
        st.forms.push_back({});
        st.count = Integer(st.count + 1);
        rec = &st.forms.back();
    }
    // width is the largest entry count ever saved, and each record saved is sized to it plus slot
    // 0.
    if (itemCount_ > st.width) st.width = itemCount_;
    if (rec->entries.size() < size_t(st.width) + 1) rec->entries.resize(size_t(st.width) + 1);
    for (Integer i = 1; i <= itemCount_; ++i) {
        const QZMenuEntry& e = entries_[size_t(i)];
        QZSavedEntry& s = rec->entries[size_t(i)];
        s.id = e.id;
        s.caption = e.caption;
        s.enabled = e.enabled;
        s.checked = e.checked;
        s.visible = e.visible;
        s.separator = e.separator;
    }
    rec->name = Name;
}

void QZMenuBar::LoadStatus(const QString& Name) {
    // While the user form is maximised, the menu stays as it is.
    if (userFormMaximised() || Name.isEmpty()) return;
    const QZMenuState* rec = nullptr;
    for (const auto& f : Qz_MenuStates.forms) {
        if (f.name == Name) rec = &f;
    }
    if (!rec) return;
    for (Integer i = 1; i <= itemCount_; ++i) {
        // Entries past the end of the saved record compare with an empty saved entry.
        const QZSavedEntry saved = size_t(i) < rec->entries.size() ? rec->entries[size_t(i)] : QZSavedEntry{};
        QZMenuEntry& e = entries_[size_t(i)];
        // An entry is restored only when the saved id at the same number matches. Each mismatch
        // shows a message and skips that entry.
        if (saved.id != e.id) {
            MsgBox("Menu Bar exception: No matching data");
            continue;
        }
        SetCaption(saved.id, saved.caption);
        Check(saved.id, saved.checked);
        Enable(saved.id, saved.enabled);
        e.visible = saved.visible;
        e.separator = saved.separator;
    }
}
