// ListGrid: one list of a form, a grid over a scratch table of the form's own. A form holds
// one (a work panel) or several (the tabs of a sheet); each declares its source, its columns,
// whether it pages, and through the hooks its seeks per row, per-row rule and row change.
//
// How rows reach the grid: the grid never reads the data file. The loader copies the source
// rows that pass the rule into a table in the scratch database ("_qz" + digits: "QZ SF LINE",
// then one field per column, index "QZ KEY"), and the grid reads that table page by page
// through its unbound read event, each row known by its scratch-row bookmark.
//
// Invariants:
// - "QZ SF LINE" numbers the scratch rows 0..lastLine() in display order, so lastLine() + 1
//   rows have been loaded. A header click renumbers the rows loaded so far (QZSUBOR) without
//   reading the data file; rows a paged grid loads later follow them in the source's order.
//   A paged list that sorts whole (setSortsWholeList) first loads the rest of its rows, so the
//   click orders them all, as an unpaged list's does.
// - A paged grid holds only the rows loaded so far: the first load copies one page and one
//   row (101 rows), each later read copies about a page beyond what the grid asked for, and a
//   read of the end of the list copies everything (however many rows that is).
// - The row variables hold the grid's current row after readCurrentRow() (blank when the list
//   is empty); they come from the scratch row itself, so what is handed on is what was stored.
//   A value typed into a cell and not yet left is written into the scratch row first. A later
//   page loaded as the grid scrolls leaves them as they were: the current row's.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RowBuffer.h"
#include "platform/types/VbTypes.h"
#include "runtime/FieldValue.h"
#include "runtime/QZSUBOR.h"

class QZDCJET;
class QzForm;
namespace qzdb {
class Recordset;
}

// One grid column of a list, and the scratch field behind it.
struct PanelColumn {
    QString field;  // scratch field; also the source field read
    QString caption;
    qzfield::ValueSpec valueSpec;  // kind, size, decimals, display picture; a text's code
    int width = 0;                 // twips; 0 leaves the grid's default
    QString attribute;             // current field name while the column is current
    QZDCJET* source = nullptr;     // coded column: code stored, text shown
    bool locked = true;
    bool upperCase = false;  // an open text column: typed in upper case, kept right-trimmed
    QString checkedWhen{};   // not empty: a check box, ticked when the value (right-trimmed) is this
};

class ListGrid : public QObject {
    Q_OBJECT
public:
    // Page size of a paged grid: rows copied beyond what the grid asked for.
    static constexpr int PageSize = 100;
    // The end of the list, as the grid's backwards read without a start asks for it.
    static constexpr Long AllRows = 100000;

    explicit ListGrid(QzForm& owner);
    ~ListGrid() override;

    // ---- declarations
    void setSource(const QString& table, const QString& index);
    // A list of one key's rows: at each load the source is sought ">=" on the leading fields
    // of its index with the values `prefix` gives then, and the list ends at the first row
    // whose leading fields differ. The default positionSource/rowInRange follow it.
    void setKeyPrefix(std::function<QList<qzdb::Value>()> prefix);
    void setGrid(qzgrid::DataGrid* grid, const QList<PanelColumn>& columns, bool paged);
    // F1 while the grid has the focus and one of these columns is current asks for help.
    void setHelpColumns(const QList<int>& columns) { helpColumns_ = columns; }
    // Cells typed into: a number column takes only the keys a number box takes, and a date
    // column refuses a text that is no date with "Fecha inválida" under `invalidDateTitle`,
    // the cell staying in edit.
    void setTypedCellChecks(const QString& invalidDateTitle);
    // A header click on a paged list orders every row of the list, not only those loaded.
    void setSortsWholeList() { sortsWholeList_ = true; }

    // ---- the owning form's lifecycle
    void createScratchTable();  // its display's load: on failure the list stays empty
    void bindSorter();          // after the scratch table exists
    void openSource();          // the start: an empty table is fine, any other error is raised
    void close();               // its unload: source closed, scratch table dropped

    // ---- loading
    // Empties the scratch table, copies the first page (or everything) and rebinds the grid.
    // Holding the place: the current line is loaded again (at least up to it) and made
    // current at the same height on the screen.
    void loadFirstPage(bool holdPlace = false);
    // Binds the grid again to the scratch rows as they stand, nothing reloaded: the row that was
    // current stays current, at the same height on the screen.
    void rebindHoldingPlace();
    bool isLoading() const { return loading_; }

    // ---- row variables
    const qzdb::Value& rowValue(int column) const;
    void setRowValue(int column, const qzdb::Value& value);
    void blankRowVariables();
    // Takes the grid's current row into the row variables (a typed cell written back first).
    void readCurrentRow();
    // The row an action works on: the current row's cell being typed written back, then the
    // row taken into the row variables; nothing else of the form read. False without a row.
    bool takeCurrentRow();
    // Reads the current row and runs the row-change step, as after a load.
    void runRowChange();
    // A row as an action takes it before it opens another form: its scratch row, the load that
    // copied it and its height on the screen. Whatever the grid does while that form is open
    // (bound again, moved to another row), the action goes back to this row, not the current one.
    struct HeldRow {
        qzgrid::Bookmark row;
        Long load = -1;
        int rowTop = -1;
    };
    HeldRow holdCurrentRow() const;
    // Takes the held row into the row variables. False when the list has been loaded again
    // since (its scratch rows are others now), and the variables are left as they were.
    bool readRow(const HeldRow& held);
    // Writes the row variables into the held row, which becomes the current row at the height
    // it had and shows them as a load does: they go into its scratch row and the grid reads its
    // rows again. False, and nothing written, when the list has been loaded again since.
    bool rewriteRow(const HeldRow& held);
    bool listEmpty() const { return empty_; }
    bool hasCurrentRow() const;

    // True when F1 now belongs to this list.
    bool wantsHelp() const;

    // ---- for tests and the benchmark
    qzgrid::DataGrid* grid() const { return grid_; }
    QString scratchTableName() const { return scratchName_; }
    Long lastLine() const { return lastLine_; }
    bool exhausted() const { return exhausted_; }
    Long scratchRowCount() const;
    const QList<PanelColumn>& columns() const { return columns_; }
    // Shows the rows a test wrote into the scratch table, as if the load had copied them.
    void showScratchRows();

protected:
    QzForm& owner() const { return owner_; }

    // ---- hooks
    // Puts the source on its first row; false when the list has none. Default: the index's
    // first row. A list of one key's rows seeks here and ends with rowInRange().
    virtual bool positionSource(qzdb::Recordset& source);
    // Whether the source's current row still belongs to the list (read before each row).
    virtual bool rowInRange(const qzdb::Recordset& source);
    // Copies the source's current row into the row variables; by default each column from the
    // source field of the same name (Null gives the empty value). Other tables may be sought here.
    virtual void loadRowVariables(const qzdb::Recordset& source);
    virtual bool rowPasses() { return true; }  // the per-row rule, on the row variables
    virtual void rowAdded() {}                 // a row went into the scratch table
    virtual void rowChanged() {}               // the grid's current row is another one
    virtual void afterRead() {}                // after each read of the source (counters shown)
    virtual void beforeRowRead() {}            // before the current row is read (the form's boxes)
    virtual void afterCellMove() {}            // the current cell moved (the form redisplays)
    virtual void onGridFocus() {}              // the grid gets the focus, before the first cell is set
    virtual void onConfirm() {}                // a double click on the grid

private:
    // Binds the grid again, `row` (when given) made current at the height `rowTop`.
    void rebindOn(const qzgrid::Bookmark& row, int rowTop);
    void loadPage(int mode, Long upTo);
    // A coded column is never narrower than its longest description.
    void declareCodeWidths();
    // A value as the scratch table holds it: a text longer than any field cut to the longest.
    static qzdb::Value listed(const qzdb::Value& value);
    void addScratchRow();
    qzdb::Value emptyValue(int column) const;

    void unboundRead(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards);
    void unboundWrite(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& where);
    void initColumns();
    void rowColChange(const qzgrid::Bookmark& lastRow, int lastColumn);
    void headClick(int column);
    void gridKeyPress(Integer& keyAscii);
    void beforeCellUpdate(int column, Integer& cancel);
    // A typed date that cannot be read: the message shown, true.
    bool cellRefused(int column);
    void gridChange();
    void gridGotFocus();
    QString cellText(int column, const qzdb::Value& value) const;
    qzdb::Value cellValue(int column, const QString& text) const;
    bool closing() const;

    QzForm& owner_;
    QString sourceTable_, sourceIndex_;
    std::function<QList<qzdb::Value>()> keyPrefix_;
    QList<qzdb::Value> prefixValues_;  // the prefix of the running load
    QStringList prefixFields_;
    std::unique_ptr<qzdb::Recordset> source_;
    QPointer<qzgrid::DataGrid> grid_;
    QList<PanelColumn> columns_;
    bool paged_ = true;
    QList<int> helpColumns_;
    bool typedCellChecks_ = false;
    bool sortsWholeList_ = false;
    QString invalidDateTitle_;
    bool tellingRefusal_ = false;  // a cell's refusal is on the screen

    QString scratchName_;
    std::unique_ptr<qzdb::Recordset> scratch_;
    QZSUBOR sorter_;
    QList<qzdb::Value> row_;

    Long loads_ = 0;  // loads that emptied the scratch table: a held row belongs to one
    Long lastLine_ = -1;
    bool exhausted_ = true;
    bool empty_ = true;
    int lastRowSeen_ = -1;
    bool loading_ = false;
    Long heldLine_ = -1;  // the line whose place a load keeps, and its scratch row once loaded
    qzdb::Bookmark heldRow_;
    bool heldFound_ = false;
};
