// QZMenuBar: the one menu bar of the main window, built entry by entry at run time.
//
// Entries are numbered 1..ItemCount; 1..ItemTotal are the fixed menu of BMNUBAR_MOD or
// BQZM_MOD, the slots after it a form's own entries. A leaf entry gets an item index n, and a
// click on it reaches MainForm::mnuQZItem_Click(n); QZMnuId(n) turns n back into the
// entry's command id. Entries are only created while the bar is bound to its target form
// (TargetForm); ItemCount and ClearMenu unbind it.
//
// The per-form states (Qz_MenuStates) keep, for each form name, the caption, check mark,
// enabled, visible and separator values of every entry, so that a form finds its menu as
// it left it when it becomes active again.
#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/types/VbTypes.h"

#include <QAction>
#include <QMenu>
class QMenuBar;
class QWidget;
class MainForm;

struct QZMenuEntry {
    quint8 state = 0;  // 2 created on the menu bar, 0 free
    QString caption;   // as shown, with a tab and the shortcut text when one was given
    QString id;        // the command id; kept after the entry is deleted
    Integer enabled = QzFalse;
    Integer checked = QzFalse;
    Integer visible = QzFalse;
    Integer separator = QzFalse;
    Integer popup = QzFalse;
    Long place =
        0;  // top level: index among the captioned top-level menus; submenu: index in its parent; leaf: item index
    QPointer<QMenu> popupMenu;   // the entry's own menu (popups)
    QPointer<QMenu> parentMenu;  // the menu holding the entry; null for a top-level menu
    QPointer<QAction> action;    // the entry's item in its parent
    Integer itemIndex = -1;      // leaf: n of mnuQZItem(n); -1 for popups and freed entries
};

struct QZSavedEntry {
    QString id;
    QString caption;
    Integer enabled = QzFalse;
    Integer checked = QzFalse;
    Integer visible = QzFalse;
    Integer separator = QzFalse;
};

struct QZMenuState {
    QString name;
    std::vector<QZSavedEntry> entries;
};

// The saved states of every form; shared by all menu bars, reset when one is created.
struct QZMenuStates {
    Integer count = 0;
    Integer room = 0;
    Integer width = 0;
    std::vector<QZMenuState> forms;
};
extern QZMenuStates Qz_MenuStates;

class QZMenuBar {
public:
    QZMenuBar();
    ~QZMenuBar();
    QZMenuBar(const QZMenuBar&) = delete;
    QZMenuBar& operator=(const QZMenuBar&) = delete;

    QString CurrentForm;

    void SetCount(Integer i);
    void setItemCount(Integer i);
    Integer ItemCount() const { return itemCount_; }
    Integer ItemTotal() const { return itemTotal_; }
    void setItemTotal(Integer i) { itemTotal_ = i; }
    QWidget* EventsForm() const { return eventsForm_; }
    void setEventsForm(QWidget* f) { eventsForm_ = f; }
    QWidget* UserForm() const { return userForm_; }
    void setUserForm(QWidget* f) { userForm_ = f; }
    void setTargetForm(MainForm* form);
    bool bound() const { return bound_; }
    Integer nextItem() const { return nextItem_; }

    void LastMenu(Long& FIndex, Long& LIndex);
    void Refresh();
    void AddMnu(Integer Level, Integer QZIndex, const QString& Caption, const QString& QZId, Integer IsPopUp,
                Integer IsVisible, Integer IsEnabled, Integer IsChecked, Integer IsSep, const QString& sKey);
    void ClearMenu(Integer rfr);
    void ClearOptions();
    void DelMnu(Integer Level, Long First);
    void showPopup(const QString& IdMenu, Long X, Long Y);
    QMenu* GetHandle(const QString& QZId) const;
    Integer GetLevel(const QString& QZId) const;
    Integer Level(Integer pid) const;
    QString QZMnuId(Integer pid) const;
    void SetCaption(const QString& IdMenu, const QString& caption);
    void Check(const QString& IdMenu, Integer Status);
    void Enable(const QString& IdMenu, Integer Status);
    void setCaption(const QString& IdMenu, const QString& v) { SetCaption(IdMenu, v); }
    void setChecked(const QString& IdMenu, Integer v) { Check(IdMenu, v); }
    void setEnabled(const QString& IdMenu, Integer v) { Enable(IdMenu, v); }
    void SaveStatus(const QString& Name);
    void LoadStatus(const QString& Name);

    // Read access for the frame and tests.
    const QZMenuEntry& entry(Integer index) const;
    QAction* itemAction(Integer n) const { return items_.value(n); }

private:
    bool userFormMaximised() const;
    QMenuBar* bar() const;
    QMenu* itemMenu() const;
    void releaseAll();

    std::vector<QZMenuEntry> entries_;  // index 0 unused
    Integer itemCount_ = 0;
    Integer itemTotal_ = 0;
    Integer nextItem_ = 0;
    bool bound_ = false;
    QPointer<MainForm> target_;
    QPointer<QWidget> eventsForm_;
    QPointer<QWidget> userForm_;
    QMap<Integer, QPointer<QAction>> items_;  // loaded elements of mnuQZItem
    Long lastIndex_ = 0;
};

// The one menu bar; created with the main window.
extern QZMenuBar* Qz_MenuBar;
