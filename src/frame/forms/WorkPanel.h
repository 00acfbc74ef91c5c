// WorkPanel: the base of every work panel that lists rows in a grid. It carries the pattern
// once: a panel only declares its source table and index, its columns, its filter boxes,
// whether its grid pages, its per-row filter and its own events.
//
// The list itself (scratch table, paged loader, row variables, sort, row change) is a
// ListGrid; the panel adds the filters, the reload rules and its buttons over it.
//
// Invariants:
// - A reload runs under the refresh guard (never inside another) and the action flag (the
//   panel cannot be closed meanwhile); a button that opens another form keeps the action flag
//   set while that form is open, so closing the panel is refused until it returns.
// - The row variables always hold the grid's current row (blank when the list is empty), and
//   every button, command and confirm takes that row again before it acts.
//
// A panel:
//     class WSAMPLE : public WorkPanel {
//         WSAMPLE() : WorkPanel("WSAMPLE") {
//             ... make the boxes, grid and buttons ...
//             setSource("TABLE", "IINDEX");
//             setGrid(grid, {{"Code", "Código", qzfield::count(4), 900, "A1Code"},
//                            {"Name", "Nombre", qzfield::text(30), 3000, "A2Name"}}, true);
//             addFilter(edtName, AV10Name, "AV10Name");
//             addFilter(edtYear, qzfield::integer(4), &AV11Year, "AV11Year");
//             addButton(btnNew, [this] { callForm([this] { TSAMPLE::QZObjDsp(mode, code); }); });
//         }
//         bool rowPasses() override { return rowValue(1).toText().contains(AV10Name); }
//     };
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "frame/forms/BoundBox.h"
#include "frame/forms/ListGrid.h"
#include "frame/forms/QzForm.h"
#include "platform/db/Value.h"
#include "runtime/FieldValue.h"

class QZDCJET;
namespace qzdb {
class Recordset;
}

class WorkPanel : public QzForm {
    Q_OBJECT
public:
    // Page size of a paged grid: rows copied beyond what the grid asked for.
    static constexpr int PageSize = ListGrid::PageSize;
    // The end of the list, as the grid's backwards read without a start asks for it.
    static constexpr Long AllRows = ListGrid::AllRows;

    // Enter in a filter box, a double click on the grid and the menu's confirm: the reload.
    void Qz_Enter_exec(Integer& ValCurrCell) override;
    // 4: refresh and reload; 7: as Enter.
    void QZMoveMnu(Integer Index) override;

    // For tests and the benchmark.
    qzgrid::DataGrid* grid() const;
    QString scratchTableName() const;
    Long lastLine() const;
    bool exhausted() const;
    Long scratchRowCount() const;

protected:
    explicit WorkPanel(const QString& name);
    ~WorkPanel() override;

    // ---- what a panel declares, in its constructor
    void setSource(const QString& table, const QString& index);
    // The rows of one key prefix only (see ListGrid::setKeyPrefix).
    void setKeyPrefix(std::function<QList<qzdb::Value>()> prefix);
    void setGrid(qzgrid::DataGrid* grid, const QList<PanelColumn>& columns, bool paged);
    // A filter box bound to its variable; fieldName is the current field name while it has
    // the focus. A text box upper-cases what is typed. A number or date box is read with the
    // description when it is left or the list reloads, and shows the value with its picture; a text
    // that is no date is refused with "Fecha inválida" and the variable keeps its value.
    void addFilter(QLineEdit* box, QString& variable, const QString& fieldName);
    void addFilter(QLineEdit* box, const qzfield::ValueSpec& valueSpec, qzfield::VarRef variable,
                   const QString& fieldName);
    // Writes every number and date filter's variable into its box (after the panel set them).
    void showFilters();
    // F1 while the grid has the focus and this column is current opens the panel's topic.
    void setHelpColumn(int column);
    void setHelpColumns(const QList<int>& columns);
    // An open column's typed cells checked as ListGrid::setTypedCellChecks says.
    void setTypedCellChecks(const QString& invalidDateTitle);
    // Enter without Shift anywhere on the panel confirms (Qz_Enter_exec) after its own handling.
    void setEnterConfirmsAnywhere() { enterConfirmsAnywhere_ = true; }
    // "Fecha inválida" of the date filters under `title` instead of the caption; the box keeps
    // what was typed (selected) and stays the pending box, read again at the next action.
    void setInvalidDateTitle(const QString& title) { invalidDateTitle_ = title; }
    // Whether every date filter box holds a readable date (a blank box is the empty date).
    bool dateFiltersReadable() const;

    // ---- routines a panel's events call
    // Opens another form: the action flag stays set while it is open (the panel refuses to
    // close), and the list is reloaded when it returns, so it shows what that form changed.
    void callForm(const std::function<void()>& call);
    // The refresh button, F5 and the menu's refresh: a reload whatever the filters say.
    void requestRefresh();
    // The refresh routine: reloads when a reload is due (start, filter changed, requested).
    void reload();
    // The next load returns to the current line (ListGrid::loadFirstPage).
    void holdPlaceAtNextLoad() { holdPlace_ = true; }
    // The grid bound again to the rows loaded, its current row kept (ListGrid::rebindHoldingPlace).
    void rebindHoldingPlace();
    // Reads every filter box into its variable (a box not yet left included).
    void readBoxes() { readFilters(); }
    // Asks the panel to close at the end of the running event.
    void requestClose() { closeRequest = QzTrue; }

    // The row variables: the values of the grid's current row, or of the row being loaded.
    const qzdb::Value& rowValue(int column) const;
    void setRowValue(int column, const qzdb::Value& value);
    // A row held by an action, taken again and written again (ListGrid::HeldRow).
    ListGrid::HeldRow holdCurrentRow() const;
    bool readRow(const ListGrid::HeldRow& held);
    bool rewriteRow(const ListGrid::HeldRow& held);
    bool listEmpty() const;

    // ---- a panel's own events
    virtual void SAV() {}         // clear the work variables (start, each reload), not the filters
    virtual void DSV() {}         // show the variables in their boxes
    virtual void startEvent() {}  // once at the start, before the first load
    virtual void beforeLoad() {}  // before each reload copies rows
    virtual bool rowPasses() { return true; }  // the per-row filter, on the row variables
    virtual void rowAdded() {}                 // a row went into the scratch table (counters)
    virtual void rowChanged() {}               // the grid's current row is another one
    // Copies the source's current row into the row variables; by default each column from
    // the source field of the same name (Null gives the empty value).
    virtual void loadRowVariables(const qzdb::Recordset& source);

    // ---- QzForm hooks the pattern fills in; a panel that overrides one calls this one too
    void onLoad() override;
    void prepareControls() override;
    void startRoutine() override;
    void onUnload() override;
    void dropLists() override;
    void onHelpKey(Integer& KeyCode) override;
    bool onRefreshKey() override;
    // Every button, command and confirm works on the grid's current row.
    void beforeAction() override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PanelList;
    void readFilters();
    // leaving: the box is being left, and shows its value with the picture whatever it held.
    void readFilter(int index, bool leaving = false);
    void showFilter(int index);

    struct Filter {
        qzforms::BoundBox bound;
        QString fieldName;
    };

    PanelList* list_;
    QList<Filter> filters_;

    bool refreshNeeded_ = false;
    bool refreshRequested_ = false;
    bool filterChanged_ = false;
    bool refreshGuard_ = false;
    bool firstReload_ = false;  // the start routine's reload: no SAV before it
    bool enterConfirmsAnywhere_ = false;
    bool holdPlace_ = false;
    QString invalidDateTitle_;       // empty: the caption, and the box shows its value again
    bool invalidDateShown_ = false;  // the message is up: its focus change reads nothing
    bool dateRefused_ = false;       // a date filter was refused since the last Enter
};
