// The data grid of the work panels: an unbound table view that holds no data of its own and
// asks its form for rows, each known by an opaque bookmark.
//
// Rows arrive page by page: ReBind() drops what the grid holds and reads the first page at
// once; further pages are read as the user scrolls down (Qt's fetch-more protocol), and the
// end of the list (Ctrl+End or MoveLast) first tells the form, by a backwards read without a
// start bookmark, that everything is wanted. Rows read so far stay in the grid's cache, in the
// order the form handed them out, until the next ReBind or Reset.
//
// Edits: a cell typed into (or set through GridColumn::setText) marks the current row changed;
// the row is handed back through the write event when the grid leaves it, on Update(), or
// before it is dropped by ReBind/Reset. Only the changed cells carry a value; the others are
// Null. Locked columns take no input from the user.
//
// Row numbers (Row, Rows, RowTop, RowContaining, setRow) count the rows the grid holds,
// from 0 at the top of the list; -1 means none.
//
// Widths: a column is never narrower than its least width: its caption, the widest value its
// field can hold (setWidestValues) and the widest value among the first MeasuredRows rows read,
// each with the cell's margins (a text column that keeps its designed width, WidensToValues
// false, counts its values only up to that width), and never more than the grid shows at once.
// The designed widths (setWidth) of the shown columns, when every one has one and together they
// are wider than the grid, are laid out across its width: a column whose share would be below
// its least width takes that, the others share the rest in their designed proportions, so all
// designed columns show at once wherever their least widths fit together; else each takes its
// least width and the grid scrolls across them. The layout runs when the grid is shown, once
// after a batch of column changes, and when rows read outgrow a column; apart from that layout,
// columns only grow.
// Keys: arrows move inside the grid; Tab and Shift+Tab leave a grid the user cannot type into
// for the next or previous control, and move between the open columns of one that can be
// typed into, leaving it past its last (or before its first) cell.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/grid/RowBuffer.h"
#include "platform/types/VbTypes.h"

namespace qzgrid {

class DataGrid;
class GridModel;
class GridDelegate;

// A named look that columns and single cells can wear.
struct StyleSet {
    QString name;
    QColor foreColor;  // invalid: the grid's own colour
    QColor backColor;
    QFont font;
    bool hasFont = false;          // false: the grid's font
    QPixmap picture;               // null: none
    Qt::Alignment alignment = {};  // 0: the column's own alignment
};

// A check-box column shows its cell ticked for "-1", "True" or any other number but 0; a
// tick the user sets or clears becomes the text "-1" or "0".
enum class ColumnStyle { Edit, CheckBox };

// A handle on one column of a grid; cheap to copy, valid while the column exists.
class GridColumn {
public:
    GridColumn(DataGrid* grid, int index) : grid_(grid), index_(index) {}

    int index() const { return index_; }
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Locked() const;
    void setLocked(bool locked);
    bool Visible() const;
    void setVisible(bool visible);
    int FieldLen() const;  // maximum text length; 0 = no limit
    void setFieldLen(int length);
    int Width() const;  // pixels
    void setWidth(int pixels);
    Qt::Alignment Alignment() const;
    void setAlignment(Qt::Alignment alignment);
    ColumnStyle Style() const;
    void setStyle(ColumnStyle style);
    QString StyleSet() const;  // "" when none
    void setStyleSet(const QString& name);
    // The widest texts the column's field can hold (its picture at its extremes, the longest
    // description of a code): the column is never narrower than the widest of them.
    QStringList WidestValues() const;
    void setWidestValues(const QStringList& values);
    // False: the values read never widen the column beyond its designed width.
    bool WidensToValues() const;
    void setWidensToValues(bool widens);
    // The least width: caption and widest declared value whole, cell margins included.
    int LeastWidth() const;
    int DesignedWidth() const;  // as setWidth gave it; 0 when none

    // The cell of the current row (while the grid fires RowLoaded: of the row being loaded).
    QString Text() const;
    void setText(const QString& text);  // marks the row changed, as typing does
    QString CellStyleSet() const;
    void setCellStyleSet(const QString& name);
    // The same on a given row.
    QString CellText(int row) const;
    QString CellStyleSet(int row) const;
    void setCellStyleSet(int row, const QString& name);

private:
    DataGrid* grid_;
    int index_;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // --- columns
    int ColumnCount() const;
    int AddColumn(const QString& caption);  // returns its index
    void setColumnCount(int count);
    GridColumn Columns(int index) { return GridColumn(this, index); }

    // --- position
    int Row() const;       // current row, -1 when none
    void setRow(int row);  // reads forward as needed; out of range: no change
    int Col() const;       // current column, -1 when none
    void setCol(int column);
    int Rows() const;           // rows the grid holds
    void setRows(int rows);     // extra rows come blank, with a Null bookmark
    Bookmark bookmark() const;  // of the current row; Null when none
    Bookmark rowBookmark(int row) const;
    bool setBookmark(const Bookmark& bookmark);  // moves there, reading forward as needed
    bool atEnd() const;                          // the form has handed out its last row

    // --- geometry, in viewport pixels
    int RowTop(int row) const;  // -1 when the row is not laid out
    int RowHeight() const;
    void Scroll(int columns, int rows);
    int RowContaining(int y) const;  // -1 when no row is there
    int ColContaining(int x) const;  // -1 when no column is there

    // --- data
    void ReBind();        // drop the rows held, read the first page again
    void Update();        // hand the current row's changes to the write event
    void Refresh();       // repaint
    void Reset();         // drop every row and read nothing until the next ReBind
    void MoveLast();      // read to the end of the list and go to its last row
    void MoveNextCell();  // as Tab inside the grid: the next cell, reading on as needed
    void setRedraw(bool on);
    bool Redraw() const { return redraw_; }
    bool DataChanged() const;           // the current row or cell holds a change not yet written
    void setDataChanged(bool changed);  // false drops the typed change

    // --- the cell being edited
    QString ActiveCellText() const;
    // While BeforeColUpdate runs: the row of the cell being updated (the current row may have
    // moved on already, Enter acting as Tab); otherwise the current row.
    int UpdatingRow() const { return updatingRow_ >= 0 ? updatingRow_ : Row(); }
    int SelStart() const;
    int SelLength() const;
    void setActiveCellSelection(int start, int length);

    // --- selection, style sets, fonts, export
    QList<Bookmark> SelBookmarks() const;
    int StyleSetCount() const { return styleSets_.size(); }
    bool AddStyleSet(const QString& name);  // false when the name exists already
    StyleSet& StyleSetAt(int index) { return styleSets_[index]; }
    const StyleSet& StyleSetAt(int index) const { return styleSets_[index]; }
    const StyleSet* findStyleSet(const QString& name) const;
    QFont HeadFont() const;
    void setHeadFont(const QFont& font);
    // type 1 writes the rows held as an HTML table; a template file, when it exists and holds
    // "</body>", receives the table in front of it. Returns false when the file cannot be written.
    bool Export(int type, int flags, const QString& file, const QString& templateFile);

    // --- events; each may be left empty
    std::function<void()> onInitColumnProps;  // once, before the first read
    std::function<void()> onDblClick;
    std::function<void(Integer& keyAscii)> onKeyPress;  // 0 drops the key
    std::function<void(int column)> onHeadClick;
    std::function<void(const Bookmark& lastRow, int lastColumn)> onRowColChange;
    std::function<void()> onChange;  // text typed in a cell
    std::function<void(RowBuffer& buffer, const Bookmark& start, bool readPriorRows)> onUnboundReadData;
    // A changed row to write; a cell text it sets in the buffer is what the cell then shows.
    std::function<void(RowBuffer& buffer, const Bookmark& writeBookmark)> onUnboundWriteData;
    std::function<void()> onGotFocus;
    std::function<void(int column, const QString& oldText, Integer& cancel)> onBeforeColUpdate;
    std::function<void(int column)> onAfterColUpdate;
    std::function<void(const Bookmark& bookmark)> onRowLoaded;  // a row entered the grid

    // Rows asked for per page: what the viewport shows plus one, and never fewer than 10.
    int pageRows() const;
    // Rows asked for per read while going to the end of the list.
    static constexpr int EndReadRows = 4096;
    // Rows whose values a column widens to fit; the rest would cost a measure each.
    static constexpr int MeasuredRows = 1000;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyboardSearch(const QString& search) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class GridColumn;
    friend class GridModel;
    friend class GridDelegate;

    struct ColumnData {
        QString caption;
        bool locked = false;
        bool visible = true;
        int fieldLen = 0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        ColumnStyle style = ColumnStyle::Edit;
        QString styleSet;
        QStringList widestValues;
        mutable int widestValueWidth = -1;  // measured in the grid's font; -1: not yet
        mutable int valuesWidth = 0;        // the widest value read, with the cell's margins
        bool widensToValues = true;
    };

    void ensureInitialized();
    bool fetchForward(int count);  // false when nothing more came
    void fetchToEnd();
    void ensureRow(int row);  // read forward until row is held or the list ends
    void flushChanges();      // write the changed row, if any
    void commitOpenEditor();
    void closeOpenEditor(bool commit);
    void dropRows(bool readable);
    int cellRow() const;                                // the row GridColumn's cell calls address
    bool filterKey(Integer& keyAscii);                  // runs KeyPress; true when the key is dropped
    bool editorKey(QWidget* editor, QKeyEvent* event);  // from the delegate
    void editorTextEdited();
    void userEdit(int row, int column, const QString& text, bool& accepted);
    void focusChanged(QWidget* old, QWidget* now);
    int firstVisibleColumn() const;
    void fitColumns(int fromRow, int toRow);  // the values of rows [fromRow, toRow) read
    bool measureValues(int fromRow, int toRow);
    void layOutColumns();
    void layOutLater();  // once, after the column changes made meanwhile
    int designedWidth(int column) const;
    int textWidth(const QString& text) const;
    int leastWidth(int column) const;
    int cellMargin() const;                // both sides of a cell's text
    int widestShown() const;               // the most a column is widened to
    bool takesInput() const;               // a visible column is open to typing
    bool tabStaysInside(bool next) const;  // Tab moves to another cell rather than out
    bool ownsWidget(const QWidget* widget) const;

    GridModel* model_;
    GridDelegate* delegate_;
    QVector<ColumnData> columns_;
    QVector<StyleSet> styleSets_;
    bool initialized_ = false;
    bool redraw_ = true;
    bool suppressRowColChange_ = false;
    int loadingRow_ = -1;       // the row RowLoaded is about
    bool cancelEdit_ = false;   // BeforeColUpdate cancelled: keep the editor open
    int committedColumn_ = -1;  // column whose edit closes next: AfterColUpdate
    int updatingRow_ = -1;      // row of the cell in BeforeColUpdate
    QWidget* openEditor_ = nullptr;
    QPersistentModelIndex editorIndex_;
    int pendingCol_ = -1;  // a column chosen while no row is current
    bool closingEditor_ = false;
    bool forwardingKey_ = false;  // a key already run through KeyPress goes to the editor
    bool layoutQueued_ = false;
};

}  // namespace qzgrid
