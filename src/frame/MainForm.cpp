/*
 * Builds the main window: the MDI area, a hidden command menu, a dockable toolbar and a
 * three-panel status bar. It registers itself as the forms' host and as the sink for import
 * progress. Every menu and toolbar click goes through routeCommand, which sends ids starting with
 * QZ to the built-in command module and every other id to the active form. When the active
 * sub-window changes, the previous form is deactivated and the new one activated. The cascade and
 * tile commands first bring panels back to normal, and closing unloads forms from the newest back,
 * stopping if any form refuses.
 */
#include "frame/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "frame/ProgramSetup.h"
#include "frame/BMNUBAR_MOD.h"
#include "frame/BQZM_MOD.h"
#include "frame/QZMenuBar.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "runtime/ImportEngine.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "platform/forms/Twips.h"

namespace {
// The window registered by the constructor. instance() and the import progress sink read it, and
// the destructor clears it only while it still points here.
MainForm* g_main = nullptr;
// Length of the toolbar's drag grip in twips, measured from the bar's leading edge along the bar.
constexpr int GripTwips = 125;

// Imports show their running count in status panel 3.
struct StatusPanelProgress : qzimport::ProgressSink {
    // With no main window the text is dropped.
    void showProgress(const QString& text) override {
        if (g_main) g_main->setPanelText(3, text);
    }
} g_importProgress;
}  // namespace

MainForm::MainForm() {
    g_main = this;
    qzforms::setHost(this);
    qzimport::setProgressSink(&g_importProgress);
    setObjectName("MainForm");
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    // The starting geometry is given in twips and converted to pixels; showMaximised later
    // replaces it.
    setGeometry(qzui::twipsToPixels(QRect(1095, 2190, 9465, 5100)));

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setBackground(QApplication::palette().brush(QPalette::Dark));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainForm::onSubWindowActivated);

    // The command popup: always the last menu of the bar; new menus go before it.
    mnuQZ_ = new QMenu(" ", this);
    mnuQZ_->setObjectName("mnuQZ");
    menuBar()->addMenu(mnuQZ_);
    // Starts disabled and hidden; showCommandMenu only makes it visible.
    mnuQZ_->menuAction()->setEnabled(false);
    mnuQZ_->menuAction()->setVisible(false);

    qztbr_ = new QToolBar(this);
    qztbr_->setObjectName("qztbr");
    qztbr_->setMovable(false);
    // The height is fixed at 600 twips while the bar is horizontal; dockToolbarAt sets this height
    // again whenever the bar returns to a horizontal edge.
    qztbr_->setFixedHeight(qzui::twipsToPixels(600));
    qztbr_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, qztbr_);
    qztbr_->hide();
    // Through this filter, a press on the grip starts a drag and the release docks the bar (see
    // eventFilter).
    qztbr_->installEventFilter(this);
    panMessage_ = new QLabel(qztbr_);
    panMessage_->setObjectName("PanMessage");
    panMessage_->hide();

    auto* sb = new QStatusBar(this);
    sb->setObjectName("QzStatusBar");
    sb->setFixedHeight(qzui::twipsToPixels(270) + 4);
    sb->setSizeGripEnabled(false);
    // These are stretch factors that add up to 6: panel 1 gets a sixth of the width, panel 2 a
    // third and panel 3 half.
    const int widths[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(sb);
        panels_[i]->setObjectName(QString("QzStatusBarPanel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sb->addWidget(panels_[i], widths[i]);
    }
    setStatusBar(sb);

    // Clearing the installed menu and toolbar names makes the first InstallMenu and InstallToolBar
    // call build from scratch, and resetting the pictures flag makes the toolbar pictures load
    // again.
    Qz_MenuName.clear();
    Qz_ToolName.clear();
    BQZM_MOD::ResetPicturesLoaded();
    Qz_MenuBar = new QZMenuBar;
    Qz_ToolBar = new QZToolBar;
}

// Deletes the shared bars the constructor made and clears their names. It unregisters itself only
// where it is still the registered window or host, so another window registered since keeps its
// place.
MainForm::~MainForm() {
    delete Qz_MenuBar;
    Qz_MenuBar = nullptr;
    delete Qz_ToolBar;
    Qz_ToolBar = nullptr;
    Qz_MenuName.clear();
    Qz_ToolName.clear();
    if (g_main == this) g_main = nullptr;
    if (qzforms::host() == this) qzforms::setHost(nullptr);
}

MainForm* MainForm::instance() {
    return g_main;
}

// The geometry is set to the primary screen's available area before the maximise request, so the
// window has that size even where the request is ignored.
void MainForm::showMaximised() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void MainForm::showCommandMenu() {
    mnuQZ_->menuAction()->setVisible(true);
}

QStatusBar* MainForm::QzStatusBar() const {
    return statusBar();
}

void MainForm::setPanelText(int panel, const QString& text) {
    // Panel numbers start at 1; any other number, such as 0 or 4, is ignored.
    if (panel >= 1 && panel <= 3) panels_[panel - 1]->setText(text);
}

QString MainForm::panelText(int panel) const {
    return (panel >= 1 && panel <= 3) ? panels_[panel - 1]->text() : QString();
}

void MainForm::clearPanels() {
    for (auto* p : panels_) p->clear();
}

QWidget* MainForm::activeChild() const {
    QMdiSubWindow* s = mdi_->currentSubWindow();
    // This may be any widget; activeForm narrows it to a QzForm.
    return s ? s->widget() : nullptr;
}

QzForm* MainForm::activeForm() const {
    return qobject_cast<QzForm*>(activeChild());
}

QList<QzForm*> MainForm::loadedForms() const {
    QList<QzForm*> forms;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* f = qobject_cast<QzForm*>(s->widget())) forms.append(f);
    }
    return forms;
}

void MainForm::onSubWindowActivated(QMdiSubWindow* w) {
    // The application losing the focus is no change of the active form.
    if (!w) return;
    auto* form = qobject_cast<QzForm*>(w->widget());
    // Activating the same form again does nothing, so a form gets no second Activate while it
    // stays active.
    if (form == lastActive_) return;
    // A guarded pointer, so a previous form that is already destroyed is skipped, and one that is
    // alive but no longer loaded gets no Deactivate.
    QPointer<QzForm> previous = lastActive_;
    lastActive_ = form;
    if (previous && previous->isLoaded()) previous->Deactivate();
    if (form) form->Activate();
}

// ---------------------------------------------------------------- window arrangements

namespace {

// The size a panel is grown to: the form's designed frame size when it is valid, otherwise the
// sub-window's minimum size.
QSize designedSize(QMdiSubWindow* frame) {
    auto* form = qobject_cast<QzForm*>(frame->widget());
    return form && form->designedFrameSize().isValid() ? form->designedFrameSize() : frame->minimumSize();
}

// Only a QzForm can be fixed-size; any other widget counts as sizable.
bool fixedSize(QMdiSubWindow* frame) {
    auto* form = qobject_cast<QzForm*>(frame->widget());
    return form && form->isFixedSize();
}

}  // namespace

// Collects windows in stacking order, back to front, skipping hidden windows and forms that keep
// at back.
QList<QMdiSubWindow*> MainForm::normalPanels() const {
    QList<QMdiSubWindow*> panels;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        auto* form = qobject_cast<QzForm*>(s->widget());
        if (s->isVisible() && !(form && form->keepsAtBack())) panels.append(s);
    }
    // Maximised ones first: a window restored while another is maximised comes back maximised.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    for (QMdiSubWindow* s : panels) {
        if (s->isMaximized()) s->showNormal();
    }
    for (QMdiSubWindow* s : panels) {
        if (s->isMinimized()) s->showNormal();
    }
    if (active) mdi_->setActiveSubWindow(active);
    return panels;
}

void MainForm::cascadePanels() {
    const QList<QMdiSubWindow*> panels = normalPanels();
    const QSize area = mdi_->viewport()->size();
    int step = 0;
    for (QMdiSubWindow* s : panels) {
        // A fixed-size panel keeps its size; any other panel grows to at least its designed size
        // and never shrinks.
        const QSize size = fixedSize(s) ? s->size() : s->size().expandedTo(designedSize(s));
        const int titleBar = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
        // The offset grows by one title-bar height in both x and y: with a 24-pixel title bar, the
        // third panel (step 2) sits at 48,48.
        int offset = step * titleBar;
        // When a panel would run past the viewport's bottom or right edge, the cascade starts
        // again at 0,0. The first panel always goes at the origin, whatever its size.
        if (step > 0 && (offset + size.height() > area.height() || offset + size.width() > area.width())) {
            step = 0;
            offset = 0;
        }
        s->setGeometry(QRect(QPoint(offset, offset), size));
        s->raise();  // each one over the one before, so every title bar shows
        ++step;
    }
}

void MainForm::tilePanels() {
    const QList<QMdiSubWindow*> panels = normalPanels();
    if (panels.isEmpty()) return;
    const QSize area = mdi_->viewport()->size();
    // Fixed-size panels take their own height; the others share what is left.
    int fixedHeight = 0, sizable = 0;
    for (QMdiSubWindow* s : panels) {
        if (fixedSize(s))
            fixedHeight += s->height();
        else
            ++sizable;
    }
    // Example: in a viewport 600 high with one fixed panel 100 high and two sizable panels, each
    // sizable panel gets (600-100)/2 = 250. When the fixed panels fill the height, the share is 0.
    const int share = sizable > 0 ? std::max(0, area.height() - fixedHeight) / sizable : 0;
    int top = 0;
    for (QMdiSubWindow* s : panels) {
        // Sizable panels span the full width. A designed size larger than the share wins, so the
        // stack can run past the bottom.
        const QSize size = fixedSize(s) ? s->size() : QSize(area.width(), share).expandedTo(designedSize(s));
        s->setGeometry(QRect(QPoint(0, top), size));
        // Panels stack from the top in back-to-front order, each one starting where the previous
        // one ended.
        top += size.height();
    }
}

// ---------------------------------------------------------------- command routing

void MainForm::mnuQZItem_Click(Integer Index) {
    // The menu bar turns the index into a command id; with no menu bar the click is ignored.
    if (!Qz_MenuBar) return;
    routeCommand(Qz_MenuBar->QZMnuId(Index));
}

void MainForm::qztbr_ButtonClick(const QString& key) {
    routeCommand(key);
}

void MainForm::routeCommand(QString id) {
    // A command that fails ends where it failed and the window stays usable; the failure is
    // shown rather than dropped, so that nothing the user asked for fails unseen.
    try {
        // The prefix test ignores letter case, so qz, Qz and QZ all select the built-in commands.
        if (id.left(2).toUpper() == "QZ") {
            QZMenuBar* mbr = Qz_MenuBar;
            BQZM_MOD::ExecCommand(this, mbr, id);
            return;
        }
        QWidget* child = activeChild();
        // With no active child, the command is dropped without a message; a child that is not a
        // QzForm gets a message box instead.
        if (!child) return;
        QzForm* form = qobject_cast<QzForm*>(child);
        if (!form) {
            qzui::MsgBox("Opcion no disponible", qzui::vbOKOnly);
            return;
        }
        form->QZDspMnu(id);
    } catch (const std::exception& e) {
        // Only std::exception failures are shown here; anything else thrown leaves this method.
        QZ_LOCFU_MOD::ShowFailure(e);
    }
}

// ---------------------------------------------------------------- the forms' host

void MainForm::saveMenuState() {
    // Saves the menu state under the name of the form the menu was last installed for.
    if (Qz_MenuBar) Qz_MenuBar->SaveStatus(Qz_MenuBar->CurrentForm);
}

void MainForm::installMenus(QzForm& form, QzMenuKind kind, const QList<QzOwnMenuEntry>& own) {
    if (!Qz_MenuBar || !Qz_ToolBar) return;
    const Integer n = Integer(own.size());
    if (kind == QzMenuKind::Main)
        BMNUBAR_MOD::BuildMenu(*Qz_MenuBar, *this, n);
    else
        BQZM_MOD::BuildMenu(*Qz_MenuBar, *this, n);
    // This runs after the build step for both kinds of menu, before this form's own entries are
    // added.
    Qz_MenuBar->ClearOptions();
    // Own entries go under the Qz_actions popup and are numbered after the bar's items: with
    // ItemTotal 40 they get 41, 42 and so on. When there is no such popup (level 0), they are not
    // added.
    if (const Integer parent = Qz_MenuBar->GetLevel("Qz_actions"); parent > 0) {
        for (int i = 0; i < own.size(); ++i) {
            Qz_MenuBar->AddMnu(parent, Integer(Qz_MenuBar->ItemTotal() + 1 + i), own[i].caption, own[i].id,
                               QzFalse, QzTrue, QzTrue, QzFalse, QzFalse, QString());
        }
    }
    // Recorded so that saveMenuState later saves under this form's name.
    Qz_MenuBar->CurrentForm = form.formName();
    Qz_MenuBar->setEventsForm(&form);
    Qz_MenuBar->setUserForm(&form);

    // Repainting is suspended while the toolbar is rebuilt and turned back on afterwards.
    setUpdatesEnabled(false);
    if (kind == QzMenuKind::Main)
        BMNUBAR_MOD::BuildToolBar(*Qz_ToolBar, qztbr_, &qzImL_);
    else
        BQZM_MOD::BuildToolBar(*Qz_ToolBar, qztbr_, &qzImL_);
    setUpdatesEnabled(true);
    // The check marks are set only after both bars are in place.
    showBarChecks();
}

void MainForm::restoreMenuState(const QString& formName) {
    if (!Qz_MenuBar) return;
    Qz_MenuBar->LoadStatus(formName);
    showBarChecks();
}

void MainForm::showBarChecks() {
    // Either bar may have been switched under another form since this menu's entries were made
    // or saved. Entries the installed menu lacks are left alone.
    Qz_MenuBar->Check(QStringLiteral("Qz_toolbar"), qztbr_->isHidden() ? QzFalse : QzTrue);
    Qz_MenuBar->Check(QStringLiteral("Qz_statusbar"), QzStatusBar()->isHidden() ? QzFalse : QzTrue);
}

void MainForm::menuKey(QzMenuKind kind, Integer& KeyCode, Integer Shift) {
    // Shift is copied because the handlers take it by reference, so a change they make to it does
    // not reach the caller. KeyCode is passed through unchanged, so a handler can alter the
    // caller's key.
    Integer shift = Shift;
    if (kind == QzMenuKind::Main)
        BMNUBAR_MOD::HandleKeyDown(KeyCode, shift, this, Qz_MenuBar);
    else
        BQZM_MOD::HandleKeyDown(KeyCode, shift, this, Qz_MenuBar);
}

// id is passed by reference, so the command module can change the caller's string.
void MainForm::menuCommand(QzMenuKind kind, QString& id) {
    if (kind == QzMenuKind::Main)
        BMNUBAR_MOD::ExecCommand(this, Qz_MenuBar, id);
    else
        BQZM_MOD::ExecCommand(this, Qz_MenuBar, id);
}

void MainForm::changeFormCount(Integer delta) {
    QZ_DISP_MOD::ChangeFormCount(delta);
}

bool MainForm::ending() const {
    return QZ_DISP_MOD::Ending();
}

// ---------------------------------------------------------------- toolbar docking

Integer MainForm::DockEdge(double x, double y, double width, double height) {
    // The tests run in order top, bottom, left, right, each against a 2000-twip band. For example,
    // y 1500 gives 1 even at x 100, and a drop outside every band gives 0. In a window under 4000
    // twips high, every drop lands in the top or bottom band.
    if (y < 2000) return 1;
    if (y + 2000 > height) return 2;
    if (x < 2000) return 3;
    if (x + 2000 > width) return 4;
    return 0;
}

Qt::ToolBarArea MainForm::toolbarArea() const {
    return QMainWindow::toolBarArea(qztbr_);
}

void MainForm::dockToolbarAt(const QPoint& pos) {
    // Position and sizes are converted to twips so that DockEdge's 2000-twip bands apply.
    const Integer edge = DockEdge(qzui::pixelsToTwips(pos.x()), qzui::pixelsToTwips(pos.y()),
                                  qzui::pixelsToTwips(width()), qzui::pixelsToTwips(height()));
    // A drop away from every edge leaves the toolbar where it is.
    if (edge == 0) return;
    const Qt::ToolBarArea before = toolbarArea();
    const bool wasHorizontal = before == Qt::TopToolBarArea || before == Qt::BottomToolBarArea;
    const int oldHeight = qztbr_->height();
    // Indexed by edge - 1: 1 is top, 2 bottom, 3 left and 4 right.
    static const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                            Qt::RightToolBarArea};
    // removeToolBar hides the bar, so its visibility is read first and put back at the end; a
    // hidden toolbar stays hidden.
    const bool visible = qztbr_->isVisible();
    removeToolBar(qztbr_);
    addToolBar(areas[edge - 1], qztbr_);
    const bool nowVertical = edge > 2;
    if (nowVertical) {
        qztbr_->setOrientation(Qt::Vertical);
        qztbr_->setMinimumHeight(0);
        qztbr_->setMaximumHeight(QWIDGETSIZE_MAX);
        // When a horizontal bar turns vertical, its old height becomes its fixed width; a bar
        // moved from one vertical edge to another keeps its width.
        if (wasHorizontal) qztbr_->setFixedWidth(oldHeight);
    } else {
        qztbr_->setOrientation(Qt::Horizontal);
        qztbr_->setMinimumWidth(0);
        qztbr_->setMaximumWidth(QWIDGETSIZE_MAX);
        // Back on a horizontal edge the bar gets its fixed 600-twip height again.
        qztbr_->setFixedHeight(qzui::twipsToPixels(600));
    }
    qztbr_->setVisible(visible);
}

bool MainForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qztbr_) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const Qt::ToolBarArea area = toolbarArea();
            const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
            // The grip is measured along the bar: x for a horizontal bar, y for a vertical one.
            const int along = horizontal ? int(me->position().x()) : int(me->position().y());
            // Only a left press within the grip starts a drag, and that press is consumed; presses
            // elsewhere reach the buttons.
            if (me->button() == Qt::LeftButton && qzui::pixelsToTwips(along) < GripTwips) {
                draggingToolbar_ = true;
                qztbr_->setCursor(Qt::SizeAllCursor);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease && draggingToolbar_) {
            // Handled only after a grip press. The global position is mapped to this window's
            // coordinates for docking.
            auto* me = static_cast<QMouseEvent*>(e);
            draggingToolbar_ = false;
            qztbr_->unsetCursor();
            dockToolbarAt(mapFromGlobal(me->globalPosition().toPoint()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- closing

void MainForm::closeEvent(QCloseEvent* e) {
    // A close that arrives while this one is still in progress is accepted at once.
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    // The children first, each seeing the closing of its MDI parent; one that refuses keeps
    // the whole program open.
    const QList<QzForm*> forms = loadedForms();
    // Forms are unloaded from the newest to the oldest, and the loop stops once the dispatcher is
    // ending.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (QZ_DISP_MOD::Ending()) break;
        // A form destroyed during an earlier unload is skipped.
        QPointer<QzForm> f = *it;
        // vbFormMDIForm tells the form the unload comes from its MDI parent. A false return
        // cancels the close and clears the flag, so a later close tries again.
        if (f && f->isLoaded() && !f->UnloadForm(vbFormMDIForm)) {
            closing_ = false;
            e->ignore();
            return;
        }
    }
    // Other child windows go with the main window.
    if (!QZ_DISP_MOD::Ending()) QZ_DISP_MOD::EndAtOnce();
    closing_ = false;
    e->accept();
}
