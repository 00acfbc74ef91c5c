/*
 * Shows rows that a form supplies on demand as an editable table: `fetchForward` and `fetchToEnd`
 * fill the `GridModel` through `onUnboundReadData`, and `flushChanges` sends a changed row back
 * through `onUnboundWriteData`. Edits, key presses, focus and moves of the current cell reach the
 * form through the `on...` callbacks, which may call back into the grid while they run.
 * `GridColumn` handles reach into the grid's `columns_` and model by their index, and the model's
 * `fetching` and `generation` guard a read against nested reads and against rows dropped during
 * it. Column widths come from `layOutColumns`, which combines designed widths, header hints and
 * measured text, and `layOutLater` queues it. `ensureInitialized` runs `onInitColumnProps` once,
 * before the first read or show.
 */
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QtMath>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyle>

#include "platform/grid/GridModel.h"
#include "platform/system/FontMap.h"

namespace qzgrid {

namespace {

// Holds the model's "reading" mark for the length of one read event, exceptions included.
class FetchGuard {
public:
    // While the mark is set, `fetchForward` and `fetchToEnd` return at once, so a read event that
    // moves the grid cannot start a nested read.
    explicit FetchGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FetchGuard() { flag_ = false; }
    FetchGuard(const FetchGuard&) = delete;
    FetchGuard& operator=(const FetchGuard&) = delete;

private:
    // A reference to the model's flag, so the guard must not outlive the model.
    bool& flag_;
};

// The character a key press carries, as KeyPress sees it; 0 when it carries none.
Integer asciiOf(const QKeyEvent* event) {
    // Shortcuts such as Ctrl+C give 0, so they reach the table view untouched by the form's key
    // handling.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QString text = event->text();
    if (text.size() != 1) return 0;
    const char16_t ch = text.at(0).unicode();
    // Printable characters, Enter, Backspace and Escape are passed, for example 'a' gives 97; Tab
    // and other control characters give 0.
    if (ch >= 32 || ch == 13 || ch == 8 || ch == 27) return static_cast<Integer>(ch);
    return 0;
}

// Turns a character that the form's key handler substituted back into a Qt key code, so the
// substitute event drives the view and editor like a real key. Codes 33 to 126 map to their
// upper-case character, which for letters is the Qt key: 97 ('a') becomes 65, `Qt::Key_A`. Space
// and codes outside that range give `Key_unknown`, while the event text still carries the
// character.
int keyCodeOf(Integer ascii) {
    switch (ascii) {
        case 13:
            return Qt::Key_Return;
        case 8:
            return Qt::Key_Backspace;
        case 27:
            return Qt::Key_Escape;
        case 9:
            return Qt::Key_Tab;
        default:
            return ascii > 32 && ascii < 127 ? static_cast<int>(QChar(ascii).toUpper().unicode())
                                             : static_cast<int>(Qt::Key_unknown);
    }
}

QString htmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Designed widths: kept on the grid as it was given them (GridColumn::setWidth), one per column.
constexpr const char* DesignedWidths = "qzDesignedWidths";
// Records whether the last layout scaled the columns to fit, so the next layout knows to return
// them to their designed widths.
constexpr const char* ScaledToFit = "qzScaledToFit";

// Pads the list with zeros, and zero reads back as "no designed width". For example, setting
// column 3 on an empty list gives [0, 0, 0, pixels].
void setDesignedWidth(DataGrid& grid, int column, int pixels) {
    QVariantList widths = grid.property(DesignedWidths).toList();
    while (widths.size() <= column) widths.append(0);
    widths[column] = pixels;
    grid.setProperty(DesignedWidths, widths);
}

// Inside the frame, with room kept for the vertical scroll bar.
int widthForColumns(const DataGrid& grid) {
    // The scroll bar's room is always subtracted, so the layout does not change when the bar
    // appears or goes.
    return grid.width() - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width();
}

bool scaledToFit(const DataGrid& grid) {
    return grid.property(ScaledToFit).toBool();
}

}  // namespace

// --- GridColumn

QString GridColumn::Caption() const {
    // Every accessor indexes `columns_` with `index_` unchecked, so `index_` must stay below
    // `ColumnCount()`, including after `setColumnCount` shrinks the grid.
    return grid_->columns_[index_].caption;
}
void GridColumn::setCaption(const QString& caption) {
    grid_->columns_[index_].caption = caption;
    // A new caption changes the header's size hint, which `leastWidth` starts from, hence the
    // relayout.
    grid_->model_->refreshHeader(index_);
    grid_->layOutLater();
}
bool GridColumn::Locked() const {
    return grid_->columns_[index_].locked;
}
void GridColumn::setLocked(bool locked) {
    grid_->columns_[index_].locked = locked;
    grid_->model_->refreshColumn(index_);
    // Locking can leave no column that takes input, and that decides whether Tab moves inside the
    // grid.
    grid_->setTabKeyNavigation(grid_->takesInput());
}
bool GridColumn::Visible() const {
    return grid_->columns_[index_].visible;
}
void GridColumn::setVisible(bool visible) {
    grid_->columns_[index_].visible = visible;
    grid_->setColumnHidden(index_, !visible);
    grid_->layOutLater();
}
int GridColumn::FieldLen() const {
    return grid_->columns_[index_].fieldLen;
}
void GridColumn::setFieldLen(int length) {
    // Negative lengths become 0, and `userEdit` treats 0 as no limit.
    grid_->columns_[index_].fieldLen = length < 0 ? 0 : length;
}
int GridColumn::Width() const {
    // The width actually shown, which layout may have scaled away from the designed width.
    return grid_->columnWidth(index_);
}
void GridColumn::setWidth(int pixels) {
    // The designed width is recorded first, so later layouts scale from it rather than from
    // whatever width is current.
    setDesignedWidth(*grid_, index_, pixels);
    grid_->setColumnWidth(index_, pixels);
    grid_->layOutLater();
}
Qt::Alignment GridColumn::Alignment() const {
    return grid_->columns_[index_].alignment;
}
void GridColumn::setAlignment(Qt::Alignment alignment) {
    grid_->columns_[index_].alignment = alignment;
    grid_->model_->refreshColumn(index_);
}
ColumnStyle GridColumn::Style() const {
    return grid_->columns_[index_].style;
}
void GridColumn::setStyle(ColumnStyle style) {
    grid_->columns_[index_].style = style;
    grid_->model_->refreshColumn(index_);
}
QString GridColumn::StyleSet() const {
    return grid_->columns_[index_].styleSet;
}
void GridColumn::setStyleSet(const QString& name) {
    grid_->columns_[index_].styleSet = name;
    grid_->model_->refreshColumn(index_);
}
QStringList GridColumn::WidestValues() const {
    return grid_->columns_[index_].widestValues;
}
void GridColumn::setWidestValues(const QStringList& values) {
    // An unchanged list returns early to spare a relayout. Otherwise the cached width is set to -1
    // so `leastWidth` measures the new values.
    if (grid_->columns_[index_].widestValues == values) return;
    grid_->columns_[index_].widestValues = values;
    grid_->columns_[index_].widestValueWidth = -1;
    grid_->layOutLater();
}
bool GridColumn::WidensToValues() const {
    return grid_->columns_[index_].widensToValues;
}
void GridColumn::setWidensToValues(bool widens) {
    if (grid_->columns_[index_].widensToValues == widens) return;
    grid_->columns_[index_].widensToValues = widens;
    grid_->layOutLater();
}
int GridColumn::LeastWidth() const {
    return grid_->leastWidth(index_);
}
int GridColumn::DesignedWidth() const {
    return grid_->designedWidth(index_);
}

QString GridColumn::Text() const {
    // During `onRowLoaded` this is the row being loaded, otherwise the current row.
    const int row = grid_->cellRow();
    // When the open editor sits on this very cell, its typed but uncommitted text is what the form
    // sees.
    if (grid_->openEditor_ && grid_->editorIndex_.row() == row && grid_->editorIndex_.column() == index_) {
        if (auto* edit = qobject_cast<QLineEdit*>(grid_->openEditor_)) return edit->text();
    }
    return grid_->model_->cell(row, index_);
}

void GridColumn::setText(const QString& text) {
    const int row = grid_->cellRow();
    // With no current row and no row loading, nothing is written.
    if (row < 0) return;
    if (grid_->openEditor_ && grid_->editorIndex_.row() == row && grid_->editorIndex_.column() == index_) {
        // Keeps an open editor on this cell showing the same text as the model.
        if (auto* edit = qobject_cast<QLineEdit*>(grid_->openEditor_)) edit->setText(text);
    }
    grid_->model_->setCell(row, index_, text, true);
}

QString GridColumn::CellStyleSet() const {
    return grid_->model_->cellStyle(grid_->cellRow(), index_);
}
void GridColumn::setCellStyleSet(const QString& name) {
    grid_->model_->setCellStyle(grid_->cellRow(), index_, name);
}
QString GridColumn::CellText(int row) const {
    return grid_->model_->cell(row, index_);
}
QString GridColumn::CellStyleSet(int row) const {
    return grid_->model_->cellStyle(row, index_);
}
void GridColumn::setCellStyleSet(int row, const QString& name) {
    grid_->model_->setCellStyle(row, index_, name);
}

// --- DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    // The model and delegate are created as children of the grid, and the view is built on them.
    model_ = new GridModel(this);
    delegate_ = new GridDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    // The forms' own font, which the designed column widths were laid out for: the system's
    // default sans is wider, and a value that fits the design would be cut in it.
    setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Selection is whole rows, one at a time, which is what `SelBookmarks` reads back.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // `AnyKeyPressed` opens an editor on a typed character, which is why `keyPressEvent` runs the
    // form's filter first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Scrolling per item makes the vertical scroll bar count rows, so `Scroll` adds a row count to
    // its value directly.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Scrolling per pixel makes the horizontal bar count pixels, so `Scroll` moves it by the
    // distance between column positions.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font height plus 6, which `RowHeight` and `pageRows` rely on.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onHeadClick) onHeadClick(column);
    });
    // Watching application-wide focus lets `onGotFocus` fire when focus enters from outside, even
    // when it lands straight on an editor.
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusChanged);
    setTabKeyNavigation(false);  // no column takes input yet
}

DataGrid::~DataGrid() = default;

int DataGrid::ColumnCount() const {
    return columns_.size();
}

int DataGrid::AddColumn(const QString& caption) {
    // The new column's index is the old count.
    const int old = columns_.size();
    ColumnData column;
    column.caption = caption;
    columns_.append(column);
    model_->columnsChanged(old, columns_.size());
    setTabKeyNavigation(takesInput());
    layOutLater();
    return old;
}

void DataGrid::setColumnCount(int count) {
    if (count < 0) count = 0;
    const int old = columns_.size();
    if (count == old) return;
    // The editor is committed and the dirty row written before resizing, so the write event still
    // sees every old column.
    closeOpenEditor(true);
    flushChanges();
    columns_.resize(count);
    model_->columnsChanged(old, count);
    setTabKeyNavigation(takesInput());
    layOutLater();
}

// When no column is visible but columns exist, this gives 0; -1 means there are no columns at all.
int DataGrid::firstVisibleColumn() const {
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].visible) return c;
    return columns_.isEmpty() ? -1 : 0;
}

int DataGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setRow(int row) {
    // Clearing the current cell keeps its column in `pendingCol_`, so `Col()` still reports it and
    // a later `setRow` returns to it.
    if (row < 0) {
        const int column = Col();
        setCurrentIndex(QModelIndex());
        pendingCol_ = column;
        return;
    }
    // Reads on until the row is held or the source ends; a row still beyond the end is ignored.
    ensureRow(row);
    if (row >= model_->rows()) return;
    int column = Col();
    if (column < 0 || column >= columns_.size()) column = firstVisibleColumn();
    if (column < 0) return;
    setCurrentIndex(model_->index(row, column));
}

int DataGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : pendingCol_;
}

void DataGrid::setCol(int column) {
    if (column < 0 || column >= columns_.size()) return;
    const int row = Row();
    // With no current row, the column waits in `pendingCol_` for the next `setRow`.
    if (row < 0) {
        pendingCol_ = column;
        return;
    }
    setCurrentIndex(model_->index(row, column));
}

int DataGrid::Rows() const {
    return model_->rows();
}

void DataGrid::setRows(int rows) {
    if (rows < 0) rows = 0;
    // Blank rows carry no bookmark, so `fetchForward` stops reading after them.
    if (rows > model_->rows()) {
        model_->appendBlankRows(rows - model_->rows());
    } else if (rows < model_->rows()) {
        // An editor on a dropped row is closed without commit, and a dirty dropped row is written
        // before it goes.
        if (openEditor_ && editorIndex_.row() >= rows) closeOpenEditor(false);
        if (model_->dirtyRow() >= rows) flushChanges();
        model_->truncate(rows);
    }
}

Bookmark DataGrid::bookmark() const {
    return rowBookmark(Row());
}

Bookmark DataGrid::rowBookmark(int row) const {
    // Out of range gives a null `Bookmark`.
    return row >= 0 && row < model_->rows() ? model_->row(row).bookmark : Bookmark();
}

// Searches the rows held, then reads a page at a time and searches only the new rows, until the
// bookmark is found or reading stops. A null bookmark is never searched for.
bool DataGrid::setBookmark(const Bookmark& wanted) {
    if (wanted.isNull()) return false;
    int from = 0;
    for (;;) {
        for (int r = from; r < model_->rows(); ++r) {
            if (model_->row(r).bookmark == wanted) {
                setRow(r);
                // `Col()` can be -1 when there is no current cell, hence the floor at 0.
                scrollTo(model_->index(r, qMax(Col(), 0)));
                return true;
            }
        }
        from = model_->rows();
        if (!fetchForward(pageRows())) return false;
    }
}

bool DataGrid::atEnd() const {
    return model_->atEnd;
}

int DataGrid::RowTop(int row) const {
    if (row < 0 || row >= model_->rows()) return -1;
    // A viewport position, so it can be negative or past the viewport for rows scrolled out of
    // view.
    return rowViewportPosition(row);
}

int DataGrid::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void DataGrid::Scroll(int columns, int rows) {
    if (rows > 0) {
        const int top = qMax(rowAt(0), 0);
        // Reads enough rows for the scroll to land a full page past the new top.
        ensureRow(top + rows + pageRows());
        updateGeometries();  // the scroll range must cover the rows just read
    }
    if (rows != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
    if (columns != 0) {
        const int first = qMax(columnAt(0), 0);
        // Clamped to the columns that exist. For example, with the first visible column 2 and
        // `columns` 3, the bar moves by the pixel distance from column 2 to column 5, or to the
        // last column if there are fewer.
        const int target = qBound(0, first + columns, qMax(columns_.size() - 1, 0));
        horizontalScrollBar()->setValue(columnViewportPosition(target) - columnViewportPosition(first) +
                                        horizontalScrollBar()->value());
    }
}

int DataGrid::RowContaining(int y) const {
    return rowAt(y);
}
int DataGrid::ColContaining(int x) const {
    return columnAt(x);
}

// Rows the viewport can show, rounded up, plus one, and never below 10. For example, a 200-pixel
// viewport with 19-pixel rows gives 218 / 19 = 11, plus 1 = 12.
int DataGrid::pageRows() const {
    // Guards the division against a zero row height.
    const int height = qMax(RowHeight(), 1);
    const int visible = (viewport()->height() + height - 1) / height + 1;
    return qMax(visible, 10);
}

void DataGrid::ensureInitialized() {
    if (initialized_) return;
    initialized_ = true;
    if (onInitColumnProps) onInitColumnProps();
}

bool DataGrid::fetchForward(int count) {
    // Also refuses during a read, so callbacks that move the grid cannot nest reads.
    if (model_->atEnd || model_->fetching || count <= 0) return false;
    ensureInitialized();
    const int held = model_->rows();
    Bookmark start;
    // With no rows held, the read event gets a null start.
    if (held > 0) {
        start = model_->row(held - 1).bookmark;
        // A row without a bookmark (a blank row added by setRows) cannot be read on from.
        if (start.isNull()) {
            model_->atEnd = true;
            return false;
        }
    }
    // Room for `count` rows; the event lowers the row count to what it supplied.
    RowBuffer buffer(count, columns_.size());
    // If the generation has changed after the event, the rows were replaced meanwhile and the
    // buffer is not appended.
    const int generation = model_->generation;
    {
        FetchGuard guard(model_->fetching);
        if (onUnboundReadData)
            onUnboundReadData(buffer, start, false);
        else
            buffer.setRowCount(0);
    }
    if (generation != model_->generation) return false;  // the rows were dropped meanwhile
    const int n = buffer.RowCount();
    // Fewer rows than asked for means the source is exhausted. For example, asking 12 and getting
    // 5 sets `atEnd` and still appends the 5.
    if (n < count) model_->atEnd = true;
    if (n == 0) return false;
    const int first = model_->appendRows(buffer);
    // A last row without a bookmark also ends reading, matching the check on blank rows.
    if (model_->row(first + n - 1).bookmark.isNull()) model_->atEnd = true;
    fitColumns(first, first + n);
    if (onRowLoaded) {
        // `loadingRow_` makes `GridColumn::Text` and the cell style calls address each loaded row
        // in turn rather than the current one.
        for (int r = first; r < first + n; ++r) {
            loadingRow_ = r;
            onRowLoaded(model_->row(r).bookmark);
        }
        loadingRow_ = -1;
    }
    return true;
}

void DataGrid::fetchToEnd() {
    if (model_->atEnd || model_->fetching) return;
    ensureInitialized();
    // A backwards read without a start tells the form that the whole list is wanted, so it can
    // prepare every row at once; the rows themselves are then read forward in large steps.
    RowBuffer probe(pageRows(), columns_.size());
    const int generation = model_->generation;
    {
        FetchGuard guard(model_->fetching);
        // The probe buffer is only shown to the event; none of its rows is appended.
        if (onUnboundReadData) onUnboundReadData(probe, Bookmark(), true);
    }
    if (generation != model_->generation) return;
    // Reads `EndReadRows` at a time until `fetchForward` stops: end of source, an empty read, or
    // rows dropped.
    while (fetchForward(EndReadRows)) {}
    updateGeometries();
}

void DataGrid::ensureRow(int row) {
    bool read = false;
    while (row >= model_->rows() && fetchForward(qMax(pageRows(), row - model_->rows() + 1))) read = true;
    if (read) updateGeometries();  // so that scrolling to the new rows is not cut short
}

void DataGrid::flushChanges() {
    const int r = model_->dirtyRow();
    // A dirty mark on a row that no longer exists is dropped without a write.
    if (r < 0 || r >= model_->rows()) {
        model_->forgetDirty();
        return;
    }
    const QBitArray changed = model_->dirtyColumns();
    RowBuffer buffer(1, columns_.size());
    // Only the changed columns get values; the others stay Null, which the existing comment says
    // means "unchanged".
    for (int c = 0; c < columns_.size() && c < changed.size(); ++c) {
        if (!changed.testBit(c)) continue;
        const QString text = model_->cell(r, c);
        // An emptied cell is a change to "", never Null (which would mean "unchanged").
        buffer.setValue(0, c, text.isNull() ? QStringLiteral("") : text);
    }
    const Bookmark where = model_->row(r).bookmark;
    buffer.setBookmark(0, where);
    // Forgotten before the event, so a write event that moves rows or calls back here does not
    // resend the same row.
    model_->forgetDirty();
    // Without a write event the edited text stays in the cells but is no longer marked changed.
    if (!onUnboundWriteData) return;
    onUnboundWriteData(buffer, where);
    // The write event may hand back the text of what it stored (a number with its picture).
    for (int c = 0; c < columns_.size() && c < changed.size(); ++c) {
        // The write event may have truncated the rows, hence the row check on each column.
        if (!changed.testBit(c) || r >= model_->rows()) continue;
        const QVariant shown = buffer.Value(0, c);
        // Passing false here, unlike the user's edits, replaces the cell text with what the event
        // stored.
        if (!shown.isNull() && shown.toString() != model_->cell(r, c))
            model_->setCell(r, c, shown.toString(), false);
    }
}

void DataGrid::commitOpenEditor() {
    // Skipped while `closeEditor` runs `onAfterColUpdate`, so that event cannot commit the closing
    // editor again.
    if (openEditor_ && !closingEditor_) commitData(openEditor_);
}

void DataGrid::closeOpenEditor(bool commit) {
    if (!openEditor_ || closingEditor_) return;
    QWidget* editor = openEditor_;
    if (commit)
        commitData(editor);
    else
        committedColumn_ = -1;
    // Cleared so `closeEditor` really closes the editor instead of keeping it open for a refused
    // value.
    cancelEdit_ = false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::dropRows(bool readable) {
    model_->clear(!readable);
    // Measured value widths are reset, so the columns are sized from the new rows only.
    for (const ColumnData& c : columns_) c.valuesWidth = 0;
    pendingCol_ = -1;
}

// Commits and writes pending edits, drops the rows, reads the first page and puts the current cell
// on row 0 in the remembered column. `onRowColChange` stays silent throughout.
void DataGrid::ReBind() {
    ensureInitialized();
    closeOpenEditor(true);
    flushChanges();
    const int column = Col();
    suppressRowColChange_ = true;
    dropRows(true);
    fetchForward(pageRows());
    if (model_->rows() > 0) {
        const int c = column >= 0 && column < columns_.size() ? column : firstVisibleColumn();
        if (c >= 0) setCurrentIndex(model_->index(0, c));
    }
    suppressRowColChange_ = false;
}

void DataGrid::Update() {
    closeOpenEditor(true);
    flushChanges();
}

void DataGrid::Refresh() {
    viewport()->update();
}

// Like `ReBind`, but no rows are read afterwards.
void DataGrid::Reset() {
    closeOpenEditor(true);
    flushChanges();
    suppressRowColChange_ = true;
    dropRows(false);
    suppressRowColChange_ = false;
}

// Reads the whole list before moving, so the last row is truly the last.
void DataGrid::MoveLast() {
    fetchToEnd();
    if (model_->rows() == 0) return;
    setRow(model_->rows() - 1);
    scrollToBottom();
}

// Updates are stopped on both the viewport and the header; turning them back on repaints once.
void DataGrid::setRedraw(bool on) {
    redraw_ = on;
    viewport()->setUpdatesEnabled(on);
    horizontalHeader()->setUpdatesEnabled(on);
    if (on) viewport()->update();
}

// True when the open editor's text differs from its cell, or when the current row is the dirty
// one.
bool DataGrid::DataChanged() const {
    if (openEditor_ && editorIndex_.isValid()) {
        if (auto* edit = qobject_cast<QLineEdit*>(openEditor_);
            edit && edit->text() != model_->cell(editorIndex_.row(), editorIndex_.column()))
            return true;
    }
    return model_->dirtyRow() >= 0 && model_->dirtyRow() == Row();
}

void DataGrid::setDataChanged(bool changed) {
    if (changed) {
        const int row = Row();
        const int column = Col();
        if (row >= 0 && column >= 0) model_->markDirty(row, column);
        return;
    }
    // The editor is discarded and the current row's changes are reverted; a dirty row elsewhere is
    // left alone.
    closeOpenEditor(false);
    if (model_->dirtyRow() >= 0 && model_->dirtyRow() == Row()) model_->revertDirty();
}

QString DataGrid::ActiveCellText() const {
    // An open line editor on any cell wins over the current cell's stored text.
    if (auto* edit = qobject_cast<QLineEdit*>(openEditor_)) return edit->text();
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->cell(i.row(), i.column()) : QString();
}

int DataGrid::SelStart() const {
    auto* edit = qobject_cast<QLineEdit*>(openEditor_);
    if (!edit) return 0;
    // Without a selection this is the cursor position; without a line editor it is 0.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int DataGrid::SelLength() const {
    auto* edit = qobject_cast<QLineEdit*>(openEditor_);
    return edit ? edit->selectedText().size() : 0;
}

void DataGrid::setActiveCellSelection(int start, int length) {
    if (auto* edit = qobject_cast<QLineEdit*>(openEditor_)) edit->setSelection(start, length);
}

QList<Bookmark> DataGrid::SelBookmarks() const {
    QList<Bookmark> result;
    if (!selectionModel()) return result;
    const QModelIndexList rows = selectionModel()->selectedRows();
    for (const QModelIndex& i : rows) result.append(rowBookmark(i.row()));
    return result;
}

bool DataGrid::AddStyleSet(const QString& name) {
    // Duplicate names are refused with false.
    if (findStyleSet(name)) return false;
    StyleSet set;
    set.name = name;
    styleSets_.append(set);
    return true;
}

const StyleSet* DataGrid::findStyleSet(const QString& name) const {
    // The pointer is into `styleSets_`, so a later `AddStyleSet` can leave it dangling.
    for (const StyleSet& s : styleSets_)
        if (s.name == name) return &s;
    return nullptr;
}

QFont DataGrid::HeadFont() const {
    return horizontalHeader()->font();
}
void DataGrid::setHeadFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

// Only type 1, an HTML table, is written. It holds the visible columns and only the rows read so
// far. The table goes before the last `</body>` of the template, matched without regard to case;
// with no readable template, or one without a `</body>`, a whole document is made.
bool DataGrid::Export(int type, int flags, const QString& file, const QString& templateFile) {
    if (type != 1) return false;
    QString table = QStringLiteral("<table border=\"1\">\n<tr>");
    for (const ColumnData& column : columns_)
        if (column.visible)
            table += QStringLiteral("<th>") + htmlEscaped(column.caption) + QStringLiteral("</th>");
    table += QStringLiteral("</tr>\n");
    for (int r = 0; r < model_->rows(); ++r) {
        table += QStringLiteral("<tr>");
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_[c].visible)
                table += QStringLiteral("<td>") + htmlEscaped(model_->cell(r, c)) + QStringLiteral("</td>");
        table += QStringLiteral("</tr>\n");
    }
    table += QStringLiteral("</table>\n");

    QString document;
    QFile templ(templateFile);
    if (!templateFile.isEmpty() && templ.open(QIODevice::ReadOnly))
        document = QString::fromUtf8(templ.readAll());
    const int body = document.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (body >= 0) {
        document.insert(body, table);
    } else {
        document = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n") +
                   table + QStringLiteral("</body></html>\n");
    }
    // `QSaveFile` replaces the target only when `commit` succeeds, so a failed write leaves the
    // old file in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(document.toUtf8());
    return out.commit();
}

int DataGrid::cellRow() const {
    return loadingRow_ >= 0 ? loadingRow_ : Row();
}

// `onKeyPress` may change `keyAscii`; 0 means the form swallowed the key, and then this returns
// true.
bool DataGrid::filterKey(Integer& keyAscii) {
    if (!onKeyPress) return false;
    onKeyPress(keyAscii);
    return keyAscii == 0;
}

// Returns true when the key was dealt with here: swallowed, or replaced by a new event sent to the
// editor. `forwardingKey_` stops that new event, and keys passed on by `keyPressEvent`, from being
// filtered a second time. For example, a handler that turns 97 into 65 sends `Qt::Key_A` with text
// "A".
bool DataGrid::editorKey(QWidget* editor, QKeyEvent* event) {
    if (forwardingKey_) return false;
    const Integer original = asciiOf(event);
    if (original == 0) return false;
    Integer key = original;
    if (filterKey(key)) return true;
    if (key == original) return false;
    // The substitute is sent without modifiers.
    QKeyEvent changed(QEvent::KeyPress, keyCodeOf(key), Qt::NoModifier, QString(QChar(key)));
    forwardingKey_ = true;
    QCoreApplication::sendEvent(editor, &changed);
    forwardingKey_ = false;
    return true;
}

void DataGrid::editorTextEdited() {
    // Fires on each text edit in the editor, before anything is committed.
    if (onChange) onChange();
}

// Text longer than `fieldLen` is cut first, so with a length of 5 "abcdefg" becomes "abcde". An
// unchanged value is accepted without events. `onBeforeColUpdate` may cancel the edit, with
// `updatingRow_` naming the row meanwhile. An accepted value is stored as a change, and
// `onAfterColUpdate` waits in `committedColumn_` until an open editor closes.
void DataGrid::userEdit(int row, int column, const QString& text, bool& accepted) {
    const QString old = model_->cell(row, column);
    QString value = text;
    const int length = columns_[column].fieldLen;
    if (length > 0 && value.size() > length) value.truncate(length);
    if (value == old) {
        accepted = true;
        return;
    }
    Integer cancel = 0;
    updatingRow_ = row;
    if (onBeforeColUpdate) onBeforeColUpdate(column, old, cancel);
    updatingRow_ = -1;
    if (cancel) {
        accepted = false;
        // Only with an editor open: `closeEditor` then keeps it open on the refused value.
        cancelEdit_ = openEditor_ != nullptr;
        return;
    }
    model_->setCell(row, column, value, true);
    accepted = true;
    if (openEditor_)
        committedColumn_ = column;
    else if (onAfterColUpdate)
        onAfterColUpdate(column);
}

void DataGrid::focusChanged(QWidget* old, QWidget* now) {
    // Only a move from outside the grid into it counts; moves between the grid and its editor do
    // not.
    if (ownsWidget(now) && !ownsWidget(old) && onGotFocus) onGotFocus();
}

bool DataGrid::ownsWidget(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);  // commits an open editor
    // A dirty row is written when the current cell leaves it; moving between columns of the same
    // row keeps it pending.
    if (model_->dirtyRow() >= 0 && model_->dirtyRow() != current.row()) flushChanges();
    if (current.isValid()) pendingCol_ = -1;
    if (suppressRowColChange_ || !onRowColChange) return;
    // The previous row may be gone after truncation, so its bookmark is read only when it still
    // exists.
    const bool hadRow = previous.isValid() && previous.row() < model_->rows();
    onRowColChange(hadRow ? model_->row(previous.row()).bookmark : Bookmark(),
                   hadRow ? previous.column() : -1);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (cancelEdit_) {
        // The form refused the value: the cell stays in edit while it is still the current one.
        cancelEdit_ = false;
        committedColumn_ = -1;
        // The editor stays open only if it is still on the current cell; otherwise it closes like
        // any other.
        if (editor == openEditor_ && editorIndex_ == currentIndex()) {
            editor->setFocus();
            return;
        }
    }
    const int column = committedColumn_;
    committedColumn_ = -1;
    // While `onAfterColUpdate` runs, `commitOpenEditor` and `closeOpenEditor` do nothing.
    closingEditor_ = true;
    if (column >= 0 && onAfterColUpdate) onAfterColUpdate(column);
    closingEditor_ = false;
    QTableView::closeEditor(editor, hint);
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Back from a message (a refused value): the cell still in edit takes the keys again.
    if (event->reason() == Qt::ActiveWindowFocusReason && openEditor_ && !closingEditor_ &&
        editorIndex_ == currentIndex())
        openEditor_->setFocus(Qt::ActiveWindowFocusReason);
}

// Reads more rows before the view computes the move, so the move can land on rows just read.
// Ctrl+End reads everything, and Down, Next or Page Down near the last held row reads a page.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (!model_->atEnd) {
        const int current = currentIndex().row();
        if (action == MoveEnd && (modifiers & Qt::ControlModifier)) {
            fetchToEnd();
        } else if ((action == MoveDown || action == MoveNext) && current >= model_->rows() - 1) {
            fetchForward(pageRows());
        } else if (action == MovePageDown && current + pageRows() >= model_->rows()) {
            fetchForward(pageRows());
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    const Integer original = asciiOf(event);
    if (original == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    Integer key = original;
    if (filterKey(key)) {
        event->accept();
        return;
    }
    // Set while the view handles the key, so an editor opened by it does not run `onKeyPress`
    // again through `editorKey`.
    forwardingKey_ = true;
    if (key == original) {
        QTableView::keyPressEvent(event);
    } else {
        QKeyEvent changed(QEvent::KeyPress, keyCodeOf(key), event->modifiers(), QString(QChar(key)));
        QTableView::keyPressEvent(&changed);
        // Acceptance is copied back, so a key the view ignored still propagates.
        event->setAccepted(changed.isAccepted());
    }
    forwardingKey_ = false;
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (onDblClick) onDblClick();
}

void DataGrid::showEvent(QShowEvent* event) {
    // The form's column setup runs before the first show, so the layout on show sees it.
    ensureInitialized();
    QTableView::showEvent(event);
    layOutColumns();
}

void DataGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A font change makes every cached text width stale, so all of them are cleared and the first
    // `MeasuredRows` rows are measured again.
    if (event->type() != QEvent::FontChange) return;
    for (const ColumnData& c : columns_) c.widestValueWidth = -1;
    for (const ColumnData& c : columns_) c.valuesWidth = 0;
    measureValues(0, Rows());
    layOutColumns();
}

void DataGrid::MoveNextCell() {
    // Going through `moveCursor` also reads further rows at the end of those held.
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    if (next.isValid()) setCurrentIndex(next);
}

int DataGrid::cellMargin() const {
    // The item view's text margin on each side (QCommonStyle: the focus frame's margin and one),
    // and the grid line drawn inside the cell.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
}

int DataGrid::widestShown() const {
    // Caps `leastWidth`, so a single column never needs more than the whole grid.
    return qMax(viewport()->width(), width() - 2 * frameWidth());
}

// Whole pixels that hold the text as it is laid out: its advance has fractions, and a cell one
// fraction too narrow shows the text cut with an ellipsis.
int DataGrid::textWidth(const QString& text) const {
    return qCeil(QFontMetricsF(font()).horizontalAdvance(text));
}

int DataGrid::designedWidth(int column) const {
    const QVariantList widths = property(DesignedWidths).toList();
    // Columns never given a width read 0.
    return column < widths.size() ? widths[column].toInt() : 0;
}

// Starts from the header's hint. For `Edit` columns it also takes the widest listed value (cached)
// and the widest value read, the latter capped at the designed width unless the column widens to
// values or has no designed width. For example, with a header of 40, values of 120 and a designed
// width of 80, this gives 80, or 120 when widening. The result is capped at `widestShown`.
int DataGrid::leastWidth(int column) const {
    const ColumnData& c = columns_[column];
    int need = horizontalHeader()->sectionSizeHint(column);
    if (c.style == ColumnStyle::Edit) {
        if (!c.widestValues.isEmpty()) {
            // -1 means "measure again", as set by `setWidestValues` and font changes.
            if (c.widestValueWidth < 0) {
                c.widestValueWidth = 0;
                for (const QString& value : c.widestValues)
                    c.widestValueWidth = qMax(c.widestValueWidth, textWidth(value));
            }
            need = qMax(need, c.widestValueWidth + cellMargin());
        }
        // The values read show whole; a text that keeps its designed width is cut only past it.
        const int designed = designedWidth(column);
        need = qMax(need, c.widensToValues || designed <= 0 ? c.valuesWidth : qMin(c.valuesWidth, designed));
    }
    return qMin(need, widestShown());
}

void DataGrid::layOutLater() {
    // Many changes in one pass of the event loop end in a single layout.
    if (!isVisible() || layoutQueued_) return;  // a hidden grid is laid out when shown
    layoutQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct `layOutColumns` in between clears the flag, making this queued call a
            // no-op.
            if (layoutQueued_) layOutColumns();
        },
        Qt::QueuedConnection);
}

// Every shown column gets at least its least width. When every one has a designed width and
// together they are wider than the grid, they are laid out across its width: a column whose
// share would be below its least width takes that, the others share the rest in their designed
// proportions. When even the least widths cannot fit, each column takes its least width and the
// grid scrolls across them. Without designed widths for all, columns keep their widths, only
// growing to their least.
void DataGrid::layOutColumns() {
    layoutQueued_ = false;
    if (!isVisible()) {
        // Laid out across its width when shown, at its size then; meanwhile each column only grows.
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_[c].visible && leastWidth(c) > columnWidth(c)) setColumnWidth(c, leastWidth(c));
        return;
    }
    const int room = widthForColumns(*this);
    QList<int> shown;
    QVector<int> least(columns_.size());
    qint64 total = 0, wanted = 0, leastTotal = 0;
    bool allDesigned = true;
    for (int c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].visible) continue;
        shown << c;
        least[c] = leastWidth(c);
        const int designed = designedWidth(c);
        if (designed <= 0) allDesigned = false;
        total += designed;
        wanted += qMax(designed, least[c]);
        leastTotal += least[c];
    }
    // For example, with room 300 and designed widths 100, 100 and 200, the wanted total of 400
    // exceeds the room, so the columns are scaled.
    const bool scaled = allDesigned && room > 0 && wanted > room;
    const bool wasScaled = scaledToFit(*this);
    setProperty(ScaledToFit, scaled);
    if (!scaled) {
        for (int c : shown) {
            // Room enough again: as designed.
            const int width = wasScaled ? qMax(designedWidth(c), least[c]) : qMax(columnWidth(c), least[c]);
            if (width != columnWidth(c)) setColumnWidth(c, width);
        }
        return;
    }
    // Even the least widths overflow, so each column takes its least width and the grid scrolls
    // across them.
    if (leastTotal >= room) {
        for (int c : shown) setColumnWidth(c, least[c]);
        return;
    }
    QList<int> atLeast;  // the columns held at their least width
    qint64 rest = room, restDesigned = total;
    // Repeats because holding a column at its least width shrinks `rest` and changes the other
    // shares. With least widths 90, 30 and 30 in the example above, the shares are 75, 75 and 150,
    // so column 0 is held at 90. The rest is then 210 over 300 designed, giving 70 and 140, for 90
    // + 70 + 140 = 300.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c : shown) {
            if (atLeast.contains(c)) continue;
            const qint64 share = designedWidth(c) * rest / restDesigned;
            if (share >= least[c]) continue;
            atLeast << c;
            rest -= least[c];
            restDesigned -= designedWidth(c);
            changed = true;
        }
    }
    for (int c : shown)
        setColumnWidth(c, atLeast.contains(c) ? least[c] : int(designedWidth(c) * rest / restDesigned));
}

// The widest value of each column among the rows [fromRow, toRow) read, within the first
// MeasuredRows; true when a column's least width grew past its width.
bool DataGrid::measureValues(int fromRow, int toRow) {
    // Only the first `MeasuredRows` rows are measured, and `valuesWidth` only grows.
    toRow = qMin(toRow, MeasuredRows);
    if (fromRow >= toRow) return false;
    bool outgrown = false;
    for (int c = 0; c < columns_.size(); ++c) {
        const ColumnData& column = columns_[c];
        if (!column.visible || column.style != ColumnStyle::Edit) continue;
        int need = 0;
        for (int r = fromRow; r < toRow; ++r) need = qMax(need, textWidth(model_->cell(r, c)) + cellMargin());
        if (need <= column.valuesWidth) continue;
        column.valuesWidth = need;
        // The column is reported when its least width now exceeds its shown width, prompting
        // `fitColumns` to relayout.
        if (leastWidth(c) > columnWidth(c)) outgrown = true;
    }
    return outgrown;
}

void DataGrid::fitColumns(int fromRow, int toRow) {
    if (measureValues(fromRow, toRow)) layOutColumns();
}

// True when some visible column is unlocked; this drives Tab navigation.
bool DataGrid::takesInput() const {
    for (const ColumnData& c : columns_)
        if (c.visible && !c.locked) return true;
    return false;
}

bool DataGrid::tabStaysInside(bool next) const {
    if (!takesInput()) return false;
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return false;
    // Another open column further along this row, or another row to go to.
    for (int c = i.column() + (next ? 1 : -1); c >= 0 && c < columns_.size(); c += next ? 1 : -1)
        if (columns_[c].visible && !columns_[c].locked) return true;
    // Going forward, rows not yet read also count, since moving there reads them.
    return next ? (i.row() < model_->rows() - 1 || !model_->atEnd) : i.row() > 0;
}

bool DataGrid::focusNextPrevChild(bool next) {
    // A list is one stop of the Tab chain: Tab goes on to the next control.
    if (!tabStaysInside(next)) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::keyboardSearch(const QString&) {
    // Typing in a locked cell goes to the form's key handling, never to a jump by first letter.
}

}  // namespace qzgrid
