// MainForm: the one main window. It holds the MDI area in which every form is shown, the
// shared menu bar (Qz_MenuBar), toolbar (qztbr, Qz_ToolBar) and the status bar QzStatusBar,
// and it is the single receiver of menu and toolbar clicks: a command id that begins with
// "QZ" (any case) runs a built-in command, any other goes to the active form's QZDspMnu.
// It is the forms' host: the form framework reaches the window, menus, toolbar and status
// bar through the FormHost interface only.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "frame/QZToolBar.h"
#include "frame/forms/FormHost.h"
#include "platform/types/VbTypes.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QzForm;

class MainForm : public QMainWindow, public qzforms::FormHost {
    Q_OBJECT
public:
    MainForm();
    ~MainForm() override;

    // The main window of the run; null before it is made and after it is gone.
    static MainForm* instance();

    // Maximised on its screen; where no window manager maximises, it takes the screen's
    // available area itself.
    void showMaximised();

    QMdiArea* mdiArea() const { return mdi_; }
    QMenu* mnuQZ() const { return mnuQZ_; }
    void showCommandMenu() override;  // makes mnuQZ visible
    QToolBar* qztbr() const { return qztbr_; }
    QzImageList* qzImL() { return &qzImL_; }
    QStatusBar* QzStatusBar() const;

    // Status-bar panels 1..3.
    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const;
    void clearPanels() override;

    // The active child window's form; null when there is none or it is not one of ours.
    QWidget* activeChild() const;
    QzForm* activeForm() const override;
    // Every loaded form, in the MDI area's creation order.
    QList<QzForm*> loadedForms() const;

    // The window commands. Both bring minimised and maximised panels back to normal, leave
    // every panel at least its designed size (a fixed-size one at exactly that) and the
    // workspace's background filling the form area. Cascade: each panel one title bar below
    // and right of, and over, the one behind it (the front one last), starting again at the
    // top when the next would not fit.
    // Tile: the panels one above the other across the whole width, sharing the height.
    void cascadePanels();
    void tilePanels();

    // Command routing.
    void mnuQZItem_Click(Integer Index);
    void qztbr_ButtonClick(const QString& key);
    void routeCommand(QString id);

    // Toolbar docking: the edge for a drop at x, y (twips) in a window width x height.
    static Integer DockEdge(double x, double y, double width, double height);
    // Docks the toolbar at the edge for a drop at `pos` (main-window pixels).
    void dockToolbarAt(const QPoint& pos);
    Qt::ToolBarArea toolbarArea() const;

    // ---- FormHost
    QMdiArea* formArea() const override { return mdi_; }
    QWidget* hostWindow() override { return this; }
    void saveMenuState() override;
    void installMenus(QzForm& form, QzMenuKind kind, const QList<QzOwnMenuEntry>& own) override;
    void restoreMenuState(const QString& formName) override;
    void menuKey(QzMenuKind kind, Integer& KeyCode, Integer Shift) override;
    void menuCommand(QzMenuKind kind, QString& id) override;
    void changeFormCount(Integer delta) override;
    bool ending() const override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onSubWindowActivated(QMdiSubWindow* w);
    // The default menu's check marks for the toolbar and the status bar show whether the bars
    // are shown, whatever the menu was built or restored with.
    void showBarChecks();
    // The visible windows other than the background, from the back to the front, each back
    // to normal.
    QList<QMdiSubWindow*> normalPanels() const;

    QMdiArea* mdi_ = nullptr;
    QMenu* mnuQZ_ = nullptr;
    QToolBar* qztbr_ = nullptr;
    QLabel* panMessage_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QzImageList qzImL_;
    QPointer<QzForm> lastActive_;
    bool draggingToolbar_ = false;
    bool closing_ = false;
};
