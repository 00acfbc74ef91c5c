// MainForm: the one main window. It holds the MDI area in which every form is shown, the
// shared menu bar (Qz_MenuBar), toolbar (qztbr, Qz_ToolBar) and the status bar QzStatusBar,
// and it is the single receiver of menu and toolbar clicks: a command id that begins with
// "QZ" (any case) runs a built-in command, any other goes to the active form's QZDspMnu.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "frame/QZToolBar.h"
#include "platform/types/VbTypes.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QzForm;

class MainForm : public QMainWindow {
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
    void showCommandMenu();  // makes mnuQZ visible
    QToolBar* qztbr() const { return qztbr_; }
    QzImageList* qzImL() { return &qzImL_; }
    QStatusBar* QzStatusBar() const;

    // Status-bar panels 1..3.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void clearPanels();

    // The active child window's form; null when there is none or it is not one of ours.
    QWidget* activeChild() const;
    QzForm* activeForm() const;
    // Every loaded form, in the MDI area's creation order.
    QList<QzForm*> loadedForms() const;

    // Command routing.
    void mnuQZItem_Click(Integer Index);
    void qztbr_ButtonClick(const QString& key);
    void routeCommand(QString id);

    // Toolbar docking: the edge for a drop at x, y (twips) in a window width x height.
    static Integer DockEdge(double x, double y, double width, double height);
    // Docks the toolbar at the edge for a drop at `pos` (main-window pixels).
    void dockToolbarAt(const QPoint& pos);
    Qt::ToolBarArea toolbarArea() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onSubWindowActivated(QMdiSubWindow* w);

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
