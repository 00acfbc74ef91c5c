/*
 * Serves the data grid's cached rows to Qt's table view and takes the user's edits back to the
 * grid. data() reads cell text from the row cache and picks each cell's look through
 * effectiveStyle, while setData turns typed text or a tick into text and leaves it to the grid's
 * userEdit to accept. Rows enter through appendRows or appendBlankRows and leave through truncate
 * or clear, each inside the model's begin/end notifications so the view stays in step. markDirty
 * keeps at most one changed row pending, with its former cells kept so revertDirty can restore
 * them. The delegate gives each editable cell a frameless line editor, records it with the grid as
 * the open editor and sends its key presses to the grid first.
 */
#include "platform/grid/GridModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/grid/DataGrid.h"

namespace qzgrid {

GridModel::GridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

// The table is flat: any valid parent is a cell, and a cell has no child rows.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_->columns_.size();
}

// A cell's own style-set name wins only when a set of that name exists; an unknown cell name falls
// back to the column's set. An empty or unknown column name gives null, which means the grid's own
// colours, font and alignment.
const StyleSet* GridModel::effectiveStyle(int r, int c) const {
    const QString name = cellStyle(r, c);
    if (!name.isEmpty()) {
        if (const StyleSet* s = grid_->findStyleSet(name)) return s;
    }
    const QString& columnStyle = grid_->columns_[c].styleSet;
    return columnStyle.isEmpty() ? nullptr : grid_->findStyleSet(columnStyle);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // A view may still ask about a row or column just removed; such an index gets an empty
    // QVariant rather than an out-of-range read.
    if (!index.isValid() || index.row() >= rows() || index.column() >= grid_->columns_.size()) return {};
    const int r = index.row();
    const int c = index.column();
    const auto& column = grid_->columns_[c];
    const bool checkBox = column.style == ColumnStyle::CheckBox;
    switch (role) {
        case Qt::DisplayRole:
            // A check-box column draws only its check state; showing the text as well would put
            // "-1" beside the tick.
            return checkBox ? QVariant() : QVariant(cell(r, c));
        case Qt::EditRole:
            return cell(r, c);
        case Qt::CheckStateRole:
            if (!checkBox) return {};
            return isTicked(cell(r, c)) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            const StyleSet* s = effectiveStyle(r, c);
            // A style set's alignment of 0 means it sets none, so the column's own alignment
            // applies.
            return static_cast<int>(s && s->alignment ? s->alignment : column.alignment);
        }
        case Qt::ForegroundRole:
            if (const StyleSet* s = effectiveStyle(r, c); s && s->foreColor.isValid()) return s->foreColor;
            return {};
        case Qt::BackgroundRole:
            if (const StyleSet* s = effectiveStyle(r, c); s && s->backColor.isValid()) return s->backColor;
            return {};
        case Qt::FontRole:
            if (const StyleSet* s = effectiveStyle(r, c); s && s->hasFont) return s->font;
            return {};
        case Qt::DecorationRole:
            if (const StyleSet* s = effectiveStyle(r, c); s && !s->picture.isNull()) return s->picture;
            return {};
        default:
            return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The cache is not written here: userEdit stores the text or refuses it, and its accepted flag
    // is what the view gets back. Locked columns and roles other than text and ticks are refused
    // at once.
    if (!index.isValid() || index.row() >= rows()) return false;
    const int c = index.column();
    if (grid_->columns_[c].locked) return false;
    QString text;
    if (role == Qt::EditRole) {
        text = value.toString();
    } else if (role == Qt::CheckStateRole && grid_->columns_[c].style == ColumnStyle::CheckBox) {
        // The texts match what isTicked reads back, so a tick set here shows ticked again after
        // the next repaint.
        text = value.toInt() == Qt::Checked ? QStringLiteral("-1") : QStringLiteral("0");
    } else {
        return false;
    }
    bool accepted = false;
    grid_->userEdit(index.row(), c, text, accepted);
    return accepted;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const auto& column = grid_->columns_[index.column()];
    if (!column.locked)
        f |= column.style == ColumnStyle::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < grid_->columns_.size())
        return grid_->columns_[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
    // fetching blocks a second page read while one is under way, and atEnd stops the asking once
    // the form has handed out its last row.
    return !parent.isValid() && !atEnd && !fetching;
}

void GridModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) grid_->fetchForward(grid_->pageRows());
}

void GridModel::clear(bool endReached) {
    // forgetDirty drops any pending change without handing it to the write event. Raising
    // generation lets a read started for the old rows tell that they are gone.
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    atEnd = endReached;
    ++generation;
    forgetDirty();
    endResetModel();
}

QString GridModel::cellText(const QVariant& value) {
    // A null value becomes a null string, the empty cell. A bool becomes "-1" or "0", the same
    // texts a check-box column writes.
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return value.toString();
}

bool GridModel::isTicked(const QString& text) {
    // For example "-1", " 2.5 " and "TRUE" tick; "0", "0.0", "" and "abc" do not.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

int GridModel::appendRows(const RowBuffer& buffer) {
    // With nothing to add, the returned index is rows(), where a new row would have gone.
    const int first = rows();
    const int n = buffer.RowCount();
    if (n <= 0) return first;
    const int columns = columnCount();
    beginInsertRows(QModelIndex(), first, first + n - 1);
    // Doubling, not the exact rows added: a roll read in chunks would otherwise move every row
    // already held at each chunk.
    const size_t needed = rows_.size() + size_t(n);
    // For example, with 100 rows held in a capacity of 100, adding 10 reserves room for 200 rather
    // than 110.
    if (needed > rows_.capacity()) rows_.reserve(std::max(needed, 2 * rows_.capacity()));
    for (int i = 0; i < n; ++i) {
        CachedRow row;
        row.cells.resize(columns);
        // Each row gets exactly the grid's column count: buffer columns past it are ignored and
        // columns the buffer lacks stay null.
        for (int c = 0; c < columns && c < buffer.ColumnCount(); ++c)
            row.cells[c] = cellText(buffer.Value(i, c));
        row.bookmark = buffer.bookmark(i);
        rows_.push_back(std::move(row));
    }
    endInsertRows();
    return first;
}

void GridModel::appendBlankRows(int count) {
    if (count <= 0) return;
    const int first = rows();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) {
        CachedRow row;
        // Blank rows hold null cells and a Null bookmark.
        row.cells.resize(columnCount());
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

void GridModel::truncate(int count) {
    if (count < 0) count = 0;
    if (count >= rows()) return;
    // A pending change on a row being removed is forgotten without being written.
    if (dirtyRow_ >= count) forgetDirty();
    beginRemoveRows(QModelIndex(), count, rows() - 1);
    rows_.resize(count);
    endRemoveRows();
}

QString GridModel::cell(int r, int c) const {
    // An out-of-range row or column reads as a null string, the same as an empty cell.
    if (r < 0 || r >= rows()) return QString();
    const auto& cells = rows_[r].cells;
    return c >= 0 && c < cells.size() ? cells[c] : QString();
}

void GridModel::setCell(int r, int c, const QString& text, bool markChanged) {
    if (r < 0 || r >= rows() || c < 0 || c >= columnCount()) return;
    // Marking comes before the comparison below, so setting a cell to the text it already holds
    // still marks the row changed.
    if (markChanged) markDirty(r, c);
    auto& cells = rows_[r].cells;
    if (cells.size() < columnCount()) cells.resize(columnCount());
    // Nullness counts as well as text: turning "" into a null string is a change and repaints the
    // cell, while identical text emits nothing.
    if (cells[c] == text && cells[c].isNull() == text.isNull()) return;
    cells[c] = text;
    const QModelIndex i = index(r, c);
    Q_EMIT dataChanged(i, i);
}

QString GridModel::cellStyle(int r, int c) const {
    if (r < 0 || r >= rows()) return QString();
    const auto& styles = rows_[r].styles;
    return c >= 0 && c < styles.size() ? styles[c] : QString();
}

void GridModel::setCellStyle(int r, int c, const QString& name) {
    if (r < 0 || r >= rows() || c < 0 || c >= columnCount()) return;
    auto& styles = rows_[r].styles;
    // A row with no per-cell styles gets no style vector for an empty name, so clearing styles
    // never allocates.
    if (styles.size() < columnCount()) {
        if (name.isEmpty()) return;
        styles.resize(columnCount());
    }
    if (styles[c] == name) return;
    styles[c] = name;
    const QModelIndex i = index(r, c);
    Q_EMIT dataChanged(i, i);
}

void GridModel::columnsChanged(int oldCount, int newCount) {
    if (newCount > oldCount) {
        beginInsertColumns(QModelIndex(), oldCount, newCount - 1);
        for (auto& row : rows_) row.cells.resize(newCount);
        endInsertColumns();
    } else if (newCount < oldCount) {
        beginRemoveColumns(QModelIndex(), newCount, oldCount - 1);
        for (auto& row : rows_) {
            row.cells.resize(newCount);
            if (row.styles.size() > newCount) row.styles.resize(newCount);
        }
        endRemoveColumns();
        // After columns are removed, the pending change's column bits and saved cells no longer
        // match the row width, so it is dropped.
        forgetDirty();
    }
}

void GridModel::refreshColumn(int c) {
    if (rows() > 0) Q_EMIT dataChanged(index(0, c), index(rows() - 1, c));
}

void GridModel::refreshHeader(int c) {
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

void GridModel::markDirty(int r, int c) {
    // flushChanges is asked to write the other row first, which keeps at most one row pending.
    if (dirtyRow_ >= 0 && dirtyRow_ != r) grid_->flushChanges();
    if (dirtyRow_ != r) {
        dirtyRow_ = r;
        dirtyColumns_ = QBitArray(columnCount());
        // The snapshot is taken before setCell writes the new text, so it holds the row as it was
        // before its first change.
        dirtyOriginal_ = rows_[r].cells;
    }
    // Columns added since the row became changed would otherwise fall outside the bit array.
    if (dirtyColumns_.size() < columnCount()) dirtyColumns_.resize(columnCount());
    dirtyColumns_.setBit(c);
}

void GridModel::forgetDirty() {
    dirtyRow_ = -1;
    dirtyColumns_.clear();
    dirtyOriginal_.clear();
}

void GridModel::revertDirty() {
    if (dirtyRow_ < 0) return;
    const int r = dirtyRow_;
    // The saved cells are copied before forgetDirty clears them. Cells are written directly rather
    // than through setCell, so the restored row is not marked changed again.
    const QVector<QString> original = dirtyOriginal_;
    forgetDirty();
    auto& cells = rows_[r].cells;
    for (int c = 0; c < original.size() && c < cells.size(); ++c) cells[c] = original[c];
    if (columnCount() > 0) Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

// --- delegate

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // The editor takes the column's field length as its limit (0 leaves none) and the column's
    // alignment. textEdited fires only for the user's typing, not for text set by code.
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const int length = grid_->columns_[index.column()].fieldLen;
    if (length > 0) editor->setMaxLength(length);
    editor->setAlignment(grid_->columns_[index.column()].alignment);
    connect(editor, &QLineEdit::textEdited, grid_, [g = grid_] { g->editorTextEdited(); });
    grid_->openEditor_ = editor;
    grid_->editorIndex_ = index;
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the editor still recorded is forgotten, so destroying an older editor after a new one
    // opened leaves the new one in place.
    if (grid_->openEditor_ == editor) {
        grid_->openEditor_ = nullptr;
        grid_->editorIndex_ = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QWidget*>(object);
        // The grid sees the key before the base filter's own handling of Tab, Enter and Escape; a
        // true result swallows it.
        if (editor && grid_->editorKey(editor, static_cast<QKeyEvent*>(event))) return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace qzgrid
