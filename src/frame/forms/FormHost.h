// FormHost: everything the form framework needs from the window that shows the forms (the
// MDI area, the shared menu bar and toolbar, the status bar, the open-form counter). The main
// window implements it and sets itself as the host while it lives; the framework reaches the
// application shell through nothing else, so it includes no header of the shell.
// Invariant: host() is the live main window, or null when there is none; every helper here
// does nothing without a host.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/types/VbTypes.h"

class QMdiArea;
class QWidget;
class QzForm;

// Which menu and toolbar a form installs: the main menu or the default one.
enum class QzMenuKind { Main, Default };

// One of a form's own menu entries, shown under "Qz_actions" when the menu has that popup.
struct QzOwnMenuEntry {
    QString caption;
    QString id;
};

namespace qzforms {

class FormHost {
public:
    virtual ~FormHost() = default;

    // The area the forms are shown in, and the window they are centred in.
    virtual QMdiArea* formArea() const = 0;
    virtual QWidget* hostWindow() = 0;
    // The form of the active child window; null when there is none or it is not a form.
    virtual QzForm* activeForm() const = 0;

    // Status-bar panels 1..3.
    virtual void setPanelText(int panel, const QString& text) = 0;
    virtual void clearPanels() = 0;

    // The menu bar and toolbar: the state of the form that owns the bar now is saved; the
    // command popup is made visible; the menu of `kind` with the form's own entries and its
    // toolbar are installed for `form`; a form's saved entry states are restored.
    virtual void saveMenuState() = 0;
    virtual void showCommandMenu() = 0;
    virtual void installMenus(QzForm& form, QzMenuKind kind, const QList<QzOwnMenuEntry>& own) = 0;
    virtual void restoreMenuState(const QString& formName) = 0;
    // The menu's key hook and its command fallback, for a form's key or unknown command id.
    virtual void menuKey(QzMenuKind kind, Integer& KeyCode, Integer Shift) = 0;
    virtual void menuCommand(QzMenuKind kind, QString& id) = 0;

    // The open-form counter (the run ends when it reaches 0), and whether the end has begun.
    virtual void changeFormCount(Integer delta) = 0;
    virtual bool ending() const = 0;
};

FormHost* host();
void setHost(FormHost* h);

// A status-bar panel's text (1 mode, 2 notes, 3 progress), when there is a host.
void setPanelText(int panel, const QString& text);

// The captions of the forms open in the form area, in the order they were opened, the
// workspace's background left out.
QStringList openFormCaptions();

}  // namespace qzforms
