/*
 * Implements WorkPanel over a private ListGrid subclass, PanelList, whose hooks call back into the
 * panel's own events, so the list's loader drives the panel's row filter, counters and display.
 * Each filter box is a BoundBox. Reading a box sets filterChanged_ and refreshRequested_ when its
 * value differs. reload() copies rows only when refreshNeeded_, refreshRequested_ or
 * filterChanged_ is set, and clears all three first. The start routine, Enter, the menu, the
 * grid's focus and callForm all go through reload(), which runs under refreshGuard_ and
 * actionFlag. A close requested by startEvent or beforeLoad stops the load.
 */
#include "frame/forms/WorkPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"
#include "runtime/FieldWidth.h"
#include "runtime/Globals.h"
#include "runtime/QZDCJET.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "runtime/FieldPopups.h"
#include "platform/forms/MsgBox.h"
#include "runtime/qz_strf_mod.h"

using qzforms::Restore;

// The panel's one list: its hooks are the panel's own events.
class WorkPanel::PanelList : public ListGrid {
public:
    explicit PanelList(WorkPanel& panel) : ListGrid(panel), panel_(panel) {}

protected:
    // The panel's default loadRowVariables calls back into defaultRowVariables, so a panel that
    // does not override it still gets ListGrid's copy by field name.
    void loadRowVariables(const qzdb::Recordset& source) override { panel_.loadRowVariables(source); }
    bool rowPasses() override { return panel_.rowPasses(); }
    void rowAdded() override { panel_.rowAdded(); }
    void rowChanged() override { panel_.rowChanged(); }
    void afterRead() override { panel_.DSV(); }
    void beforeRowRead() override { panel_.readFilters(); }
    void afterCellMove() override { panel_.DSV(); }
    // Entering the grid reloads only if a filter changed or a refresh is due; otherwise reload()
    // just resets the mouse pointer.
    void onGridFocus() override { panel_.reload(); }
    // The current row is taken before the confirm, as for every button and command.
    void onConfirm() override {
        panel_.beforeAction();
        Integer all = QzTrue;
        panel_.Qz_Enter_exec(all);
    }

private:
    friend class WorkPanel;
    // Calls the ListGrid version by qualified name; going through the virtual would come back to
    // the panel's default and loop.
    void defaultRowVariables(const qzdb::Recordset& source) { ListGrid::loadRowVariables(source); }
    WorkPanel& panel_;
};

WorkPanel::WorkPanel(const QString& name) : QzForm(name), list_(new PanelList(*this)) {}

WorkPanel::~WorkPanel() = default;

// ---------------------------------------------------------------- declarations

void WorkPanel::setSource(const QString& table, const QString& index) {
    list_->setSource(table, index);
}

void WorkPanel::setKeyPrefix(std::function<QList<qzdb::Value>()> prefix) {
    list_->setKeyPrefix(std::move(prefix));
}

void WorkPanel::setGrid(qzgrid::DataGrid* grid, const QList<PanelColumn>& columns, bool paged) {
    list_->setGrid(grid, columns, paged);
}

void WorkPanel::setHelpColumn(int column) {
    list_->setHelpColumns({column});
}

void WorkPanel::setHelpColumns(const QList<int>& columns) {
    list_->setHelpColumns(columns);
}

void WorkPanel::setTypedCellChecks(const QString& invalidDateTitle) {
    list_->setTypedCellChecks(invalidDateTitle);
}

void WorkPanel::addFilter(QLineEdit* box, QString& variable, const QString& fieldName) {
    // A plain text filter: a text spec of size 0 bound to the variable's address.
    addFilter(box, qzfield::text(0), &variable, fieldName);
}

void WorkPanel::addFilter(QLineEdit* box, const qzfield::ValueSpec& valueSpec, qzfield::VarRef variable,
                          const QString& fieldName) {
    filters_.append(Filter{qzforms::BoundBox(box, valueSpec, variable), fieldName});
    // The reference is taken after the append, from the element now stored in filters_.
    qzforms::BoundBox& bound = filters_.last().bound;
    // The panel watches the box's focus changes (see eventFilter); the base's filtering still runs
    // after them.
    box->installEventFilter(this);
    bound.limitTyping(valueSpec.size);
    FieldPopups::AttachForValue(box, valueSpec, popupHooks());
    // Only text filters are capitalised as typed; number and date boxes are shown with their
    // picture instead.
    if (bound.isText()) bound.typeInCapitals();
}

// ---------------------------------------------------------------- row variables

const qzdb::Value& WorkPanel::rowValue(int column) const {
    return list_->rowValue(column);
}

void WorkPanel::setRowValue(int column, const qzdb::Value& value) {
    list_->setRowValue(column, value);
}

void WorkPanel::loadRowVariables(const qzdb::Recordset& source) {
    list_->defaultRowVariables(source);
}

void WorkPanel::rebindHoldingPlace() {
    list_->rebindHoldingPlace();
}

ListGrid::HeldRow WorkPanel::holdCurrentRow() const {
    return list_->holdCurrentRow();
}

bool WorkPanel::readRow(const ListGrid::HeldRow& held) {
    return list_->readRow(held);
}

bool WorkPanel::rewriteRow(const ListGrid::HeldRow& held) {
    return list_->rewriteRow(held);
}

bool WorkPanel::listEmpty() const {
    return list_->listEmpty();
}

qzgrid::DataGrid* WorkPanel::grid() const {
    return list_->grid();
}

QString WorkPanel::scratchTableName() const {
    return list_->scratchTableName();
}

Long WorkPanel::lastLine() const {
    return list_->lastLine();
}

bool WorkPanel::exhausted() const {
    return list_->exhausted();
}

Long WorkPanel::scratchRowCount() const {
    return list_->scratchRowCount();
}

// ---------------------------------------------------------------- lifecycle

void WorkPanel::onLoad() {
    list_->createScratchTable();
}

void WorkPanel::prepareControls() {
    list_->bindSorter();
}

void WorkPanel::startRoutine() {
    for (const Filter& f : filters_)
        if (f.bound.box()) f.bound.box()->setEnabled(true);
    // Clears any close left from an earlier display, so only this start's events can stop it.
    closeRequest = QzFalse;
    refreshNeeded_ = refreshRequested_ = filterChanged_ = false;
    list_->openSource();

    // SAV runs here, before the filters are shown and startEvent runs; the first reload therefore
    // skips its own SAV.
    SAV();
    showFilters();
    startEvent();
    // startEvent may ask to close; the panel then unloads without loading any rows.
    if (!closeRequest) {
        refreshNeeded_ = true;
        {
            // firstReload_ is restored to false when this block ends, so later reloads call SAV
            // again.
            Restore<bool> first(firstReload_, true);
            reload();
        }
        if (!closeRequest) {
            DSV();
            return;
        }
    }
    // Reached when startEvent or the first load's beforeLoad asked to close.
    shownFlag = QzTrue;
    UnloadForm();
}

void WorkPanel::onUnload() {
    dropLists();
}

void WorkPanel::dropLists() {
    list_->close();
}

// ---------------------------------------------------------------- reload and loader

void WorkPanel::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    reload();
}

void WorkPanel::QZMoveMnu(Integer Index) {
    if (Index == 4) {
        requestRefresh();
    } else if (Index == 7) {
        beforeAction();
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

void WorkPanel::requestRefresh() {
    refreshRequested_ = true;
    reload();
}

void WorkPanel::callForm(const std::function<void()>& call) {
    {
        Restore<Integer> busy(actionFlag, QzTrue);
        call();
    }
    refreshRequested_ = true;
    refreshNeeded_ = true;
    reload();
}

void WorkPanel::reload() {
    // Nested calls (for example a grid focus event during a load) and calls before the form is
    // loaded do nothing.
    if (refreshGuard_ || !isLoaded()) return;
    {
        Restore<bool> guard(refreshGuard_, true);
        Restore<Integer> busy(actionFlag, QzTrue);
        readFilters();
        if (refreshNeeded_ || refreshRequested_ || filterChanged_) {
            // The flags are cleared before loading, so a request raised during the load asks for
            // another reload.
            refreshNeeded_ = refreshRequested_ = filterChanged_ = false;
            if (!firstReload_) SAV();
            beforeLoad();
            if (!closeRequest) {
                list_->loadFirstPage(holdPlace_);
                // Holding the place applies to one load only.
                holdPlace_ = false;
                // The row variables are blanked and shown before runRowChange fills them from the
                // grid's current row.
                list_->blankRowVariables();
                DSV();
                list_->runRowChange();
            }
        }
    }
    // Runs whether or not rows were loaded.
    qzui::SetScreenMousePointer(qzui::vbDefault);
}

// ---------------------------------------------------------------- filters

void WorkPanel::readFilters() {
    for (int i = 0; i < filters_.size(); ++i) readFilter(i);
}

void WorkPanel::readFilter(int index, bool leaving) {
    qzforms::BoundBox& f = filters_[index].bound;
    QLineEdit* box = f.box();
    if (!box) return;
    const QString text = box->text();
    if (f.isText()) {
        QString& variable = *std::get<QString*>(f.variable());
        // Trailing spaces are ignored in the comparison: "ABC " against "ABC" is no change and
        // causes no reload.
        if (qz_strf_mod::RTrim(text) != qz_strf_mod::RTrim(variable)) {
            filterChanged_ = true;
            refreshRequested_ = true;
        }
        variable = text;
        const QString upper = text.toUpper();
        if (upper != text) box->setText(upper);
        f.keepText();
        return;
    }
    // A number or date box is read only once edited or when it is being left, so an untouched box
    // keeps the picture shown in it.
    if (!f.edited() && !leaving) return;
    switch (f.readIntoVariable()) {
        case qzforms::BoundBox::Outcome::BadDate:
            // Tells KeyDown that Enter must not move the focus away from this box.
            dateRefused_ = true;
            // The focus change caused by the message box itself must not read the box a second
            // time.
            if (invalidDateShown_) return;
            if (invalidDateTitle_.isEmpty()) {
                // The variable keeps its value, and the box shows it again.
                f.show();
                qzforms::BoundBox::tellBadDate(windowTitle());
            } else {
                Restore<bool> shown(invalidDateShown_, true);
                qzforms::BoundBox::tellBadDate(invalidDateTitle_);
            }
            // The focus returns to the refused box, as if it had never been left.
            QZ_AXFUN::FocusControl(this, box);
            if (!invalidDateTitle_.isEmpty() && f.box()) f.box()->selectAll();
            return;
        case qzforms::BoundBox::Outcome::Changed:
            filterChanged_ = true;
            refreshRequested_ = true;
            break;
        case qzforms::BoundBox::Outcome::Same:
            // On an Enter or reload, an unchanged value leaves the box as typed; only leaving it
            // rewrites it with the picture.
            if (!leaving) {
                // Unchanged: the box keeps what the user typed (a blank box stays blank) until left.
                f.keepText();
                return;
            }
            break;
    }
    f.show();
}

bool WorkPanel::dateFiltersReadable() const {
    for (const Filter& f : filters_)
        if (!f.bound.dateReadable()) return false;
    return true;
}

void WorkPanel::showFilter(int index) {
    qzforms::BoundBox& f = filters_[index].bound;
    // A text filter's variable follows its box, never the other way round.
    if (f.box() && !f.isText()) f.show();
}

void WorkPanel::showFilters() {
    for (int i = 0; i < filters_.size(); ++i) showFilter(i);
}

bool WorkPanel::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < filters_.size(); ++i) {
        QLineEdit* box = filters_[i].bound.box();
        if (!box || box != watched) continue;
        if (event->type() == QEvent::FocusIn && !popupFlag) {
            // Filters are numbered from 1 in the order they were added. Focus moves during a
            // pop-up leave the current field alone.
            currentFieldNumber = Integer(i + 1);
            currentFieldName = filters_[i].fieldName;
            // Deferred to the event loop so the selection is made after the focus event has been
            // handled.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving a box reads it whether or not it was edited.
            readFilter(i, true);
        }
        break;
    }
    return QzForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys and help

void WorkPanel::KeyDown(Integer& KeyCode, Integer Shift) {
    // Decided before the filter handling below sets eventGuard; any key handler that clears
    // KeyCode also cancels the confirm.
    const bool confirm = enterConfirmsAnywhere_ && KeyCode == qzui::vbKeyReturn && Shift == 0 && !eventGuard;
    if (KeyCode == qzui::vbKeyReturn && !eventGuard && Shift == 0) {
        QWidget* focus = focusWidget();
        for (const Filter& f : filters_) {
            if (f.bound.box() && f.bound.box() == focus) {
                // Enter in a filter box applies the filters, then moves on as Tab does; a
                // refused date keeps the focus in its box, as leaving it would.
                Restore<Integer> guard(eventGuard, QzTrue);
                dateRefused_ = false;
                Integer all = QzTrue;
                Qz_Enter_exec(all);
                // Clearing the key keeps the base's Tab-like move from leaving the refused date
                // box, and skips the confirm below.
                if (dateRefused_) KeyCode = 0;
                break;
            }
        }
    }
    QzForm::KeyDown(KeyCode, Shift);
    // The panel may have unloaded during the base's handling; then nothing more runs.
    if (confirm && KeyCode != 0 && isLoaded()) {
        beforeAction();
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

void WorkPanel::beforeAction() {
    list_->takeCurrentRow();
}

bool WorkPanel::onRefreshKey() {
    requestRefresh();
    return true;
}

void WorkPanel::onHelpKey(Integer& KeyCode) {
    if (!list_->wantsHelp()) return;
    // The key is swallowed only when the list wants help for the current column.
    KeyCode = 0;
    openHelpTopic();
}
