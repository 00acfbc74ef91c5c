/*
 * Helpers that read and drive a DataGrid through its current Row and Col, its bookmarks and its
 * style sets; none of them keeps state of its own between calls. Bookmarks pass between the
 * recordset and the grid as row ids held in a QVariant (GridBookmark, RecordBookmark), and
 * CopyRowsToBuffer stamps each buffer row with one. Column fonts live in per-column style sets
 * named by ColumnStyleSetName and looked up by FindStyleSet: SetColumnFont creates the set on
 * first use, while GetColumnFont only reads it. NextEditableCell and ClassifyClick both work
 * relative to the grid's current cell.
 */
#include "runtime/QZ_GRIDS.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RowBuffer.h"

namespace QZ_GRIDS {

namespace {

// Hidden or locked columns count as not enterable, so NextEditableCell steps over them.
bool isEditable(qzgrid::DataGrid& grid, int column) {
    auto c = grid.Columns(column);
    return c.Visible() && !c.Locked();
}

}  // namespace

bool RowChanged(const QVariant& currentBookmark, const QVariant& lastRow, int currentRow, int savedRow,
                int lastColumn) {
    // Falls back to comparing row indexes when either bookmark is missing; e.g. currentRow 0,
    // savedRow 0, lastColumn -1 gives true, while lastColumn 2 gives false.
    if (!lastRow.isValid() || lastRow.isNull() || !currentBookmark.isValid() || currentBookmark.isNull())
        return currentRow != savedRow || (currentRow == 0 && lastColumn == -1);
    // Compared as text, so a bookmark held as the number 42 equals one held as "42".
    return currentBookmark.toString() != lastRow.toString();
}

void GoToBookmark(qzgrid::DataGrid& grid, const QVariant& bookmark, int& rowTop) {
    grid.setBookmark(bookmark);
    // A negative rowTop asks for no scrolling: only the bookmark is set.
    if (rowTop < 0) return;
    const int height = grid.RowHeight();
    // Guards the division below against a zero row height and the lookup against having no current
    // row.
    if (height <= 0 || grid.Row() < 0) return;
    // Whole rows, rounded half to even as the original's integer conversion did.
    const int rows = static_cast<int>(std::nearbyint(double(grid.RowTop(grid.Row()) - rowTop) / height));
    // Example: row top at 80 px, wanted 30, height 20 gives 2.5 rows, rounded to 2.
    if (rows != 0) grid.Scroll(0, rows);
}

void ClassifyClick(qzgrid::DataGrid& grid, Integer& state, int x, int y) {
    // A state already set by an earlier press is kept.
    if (state != 0) return;
    const QRect area = grid.viewport()->geometry();
    // Twips become pixels by integer division, then are shifted into the viewport's coordinates.
    const int px = x / qzui::TwipsPerPixel - area.left();
    const int py = y / qzui::TwipsPerPixel - area.top();
    const int row = grid.RowContaining(py);
    // A press below the last row or outside the rows leaves state as it was.
    if (row < 0) return;
    if (row < grid.Row())
        state = 3;
    else if (row == grid.Row() && grid.ColContaining(px) < grid.Col())
        state = 2;
}

void NextEditableCell(qzgrid::DataGrid& grid, Integer& direction, int& column, int& row,
                      const QList<int>& columnsToUnlock) {
    const int count = grid.ColumnCount();
    // A negative Col() counts as column 0.
    const int current = grid.Col() < 0 ? 0 : grid.Col();
    row = grid.Row();
    column = -1;
    if (direction == 1) {
        for (int c = current + 1; c < count; ++c) {
            if (isEditable(grid, c)) {
                column = c;
                break;
            }
        }
        if (column < 0) {
            // Only from the grid's last row does moving forward add a row; unlock entries outside
            // 0..count-1 are ignored.
            if (row >= grid.Rows() - 1) {
                grid.setRows(grid.Rows() + 1);
                for (int c : columnsToUnlock)
                    if (c >= 0 && c < count) grid.Columns(c).setLocked(false);
            }
            for (int c = 0; c < count; ++c) {
                if (isEditable(grid, c)) {
                    column = c;
                    break;
                }
            }
            // Wraps to the first enterable column of the next row.
            ++row;
        }
    } else if (direction == 2) {
        for (int c = current - 1; c >= 0; --c) {
            if (isEditable(grid, c)) {
                column = c;
                break;
            }
        }
        if (column < 0) {
            for (int c = count - 1; c >= 0; --c) {
                if (isEditable(grid, c)) {
                    column = c;
                    break;
                }
            }
            // Wraps to the last enterable column of the previous row; from row 0 the row becomes
            // -1.
            row = row > 0 ? row - 1 : -1;
        }
    }
    // The request is consumed: a call with direction 0 only reports the current row and column -1.
    direction = 0;
}

void SelectAllText(QWidget* control) {
    if (!control) return;
    if (auto* grid = qobject_cast<qzgrid::DataGrid*>(control)) {
        grid->setActiveCellSelection(0, grid->ActiveCellText().size());
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setSelection(0, edit->text().size());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit()) combo->lineEdit()->setSelection(0, combo->lineEdit()->text().size());
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->selectAll();
    }
}

// A linear search that takes the first match; callers test for absence with i >= StyleSetCount().
int FindStyleSet(qzgrid::DataGrid& grid, const QString& name) {
    int i = 0;
    while (i < grid.StyleSetCount()) {
        if (grid.StyleSetAt(i).name == name) break;
        ++i;
    }
    return i;
}

QString ColumnStyleSetName(int column) {
    // Str() writes a blank in front of a number that is not negative.
    return QStringLiteral("SC") + (column >= 0 ? QStringLiteral(" ") : QString()) + QString::number(column);
}

QVariant GetColumnFont(qzgrid::DataGrid& grid, int column, int attribute) {
    // A column with no style set returns Empty even when a set named "SC n" exists.
    if (grid.Columns(column).StyleSet().isEmpty()) return {};
    const int i = FindStyleSet(grid, ColumnStyleSetName(column));
    if (i >= grid.StyleSetCount()) return {};
    const qzgrid::StyleSet& set = grid.StyleSetAt(i);
    // A set without a font of its own reports the grid's font.
    const QFont font = set.hasFont ? set.font : grid.font();
    switch (attribute) {
        case 1:
            return font.family();
        case 2:
            return font.pointSizeF();
        case 3:
            return font.italic();
        case 4:
            return font.bold();
        case 5:
            return font.underline();
        case 6:
            return font.strikeOut();
        default:
            return {};
    }
}

Integer SetColumnFont(qzgrid::DataGrid& grid, int column, int attribute, const QVariant& value) {
    const QString name = ColumnStyleSetName(column);
    // FindStyleSet below picks the first set of that name.
    if (grid.Columns(column).StyleSet().isEmpty()) grid.AddStyleSet(name);
    int i = FindStyleSet(grid, name);
    // Covers a column whose style set has another name: the "SC n" set is added.
    if (i >= grid.StyleSetCount()) {
        grid.AddStyleSet(name);
        i = FindStyleSet(grid, name);
    }
    qzgrid::StyleSet& set = grid.StyleSetAt(i);
    if (attribute >= 1 && attribute <= 6) {
        // The first font change copies the grid's font, so attributes not set here keep the grid's
        // values.
        if (!set.hasFont) {
            set.font = grid.font();
            set.hasFont = true;
        }
        switch (attribute) {
            case 1:
                set.font.setFamily(value.toString());
                break;
            case 2:
                set.font.setPointSizeF(value.toDouble());
                break;
            case 3:
                set.font.setItalic(value.toBool());
                break;
            case 4:
                set.font.setBold(value.toBool());
                break;
            case 5:
                set.font.setUnderline(value.toBool());
                break;
            case 6:
                set.font.setStrikeOut(value.toBool());
                break;
            default:
                break;
        }
    }
    // Done for any attribute, so one outside 1..6 still attaches the set to the column.
    grid.Columns(column).setStyleSet(name);
    return 0;
}

void SetCharset(QWidget*, int) {}

Integer ExportHtml(qzgrid::DataGrid& grid, const QString& fileName) {
    grid.Export(1, 2, fileName, QStringLiteral("qztpl.htm"));
    return 0;
}

QVariant GridBookmark(const qzdb::Bookmark& bookmark) {
    // A null bookmark becomes an invalid QVariant, which RecordBookmark maps back to a null
    // bookmark.
    return bookmark.isNull() ? QVariant() : QVariant(static_cast<qlonglong>(bookmark.rowId()));
}

qzdb::Bookmark RecordBookmark(const QVariant& gridBookmark) {
    if (!gridBookmark.isValid() || gridBookmark.isNull()) return qzdb::Bookmark();
    bool ok = false;
    // A value that does not convert to a number also gives a null bookmark.
    const qlonglong id = gridBookmark.toLongLong(&ok);
    return ok ? qzdb::Bookmark::fromRowId(id) : qzdb::Bookmark();
}

int CopyRowsToBuffer(qzgrid::RowBuffer& buffer, qzdb::Recordset& rs, bool backwards,
                     const std::function<void(int row, qzdb::Recordset& rs)>& setCells) {
    const int wanted = buffer.RowCount();
    int n = 0;
    // BOF ends a backward read just as EOF ends a forward one.
    while (n < wanted && !rs.isEOF() && !rs.isBOF()) {
        setCells(n, rs);
        // Taken before the move, so the bookmark belongs to the row just copied into n.
        buffer.setBookmark(n, GridBookmark(rs.GetBookmark()));
        ++n;
        if (backwards)
            rs.MovePrevious();
        else
            rs.MoveNext();
    }
    // Shrinks the buffer to the rows filled: a 10-row buffer with 4 records left holds 4.
    buffer.setRowCount(n);
    return n;
}

}  // namespace QZ_GRIDS
