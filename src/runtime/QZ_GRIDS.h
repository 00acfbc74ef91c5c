// QZ_GRIDS: small helpers over the data grid that the work panels and editable grids share:
// telling a real row change from a column change, returning to a row after a reload, finding
// the next enterable cell, style sets and fonts of columns, and HTML export.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/types/VbTypes.h"

class QWidget;
namespace qzgrid {
class DataGrid;
class RowBuffer;
}  // namespace qzgrid
namespace qzdb {
class Bookmark;
class Recordset;
}  // namespace qzdb

namespace QZ_GRIDS {

// True when a row/column change of the grid moved to another row. With a Null last row or
// current bookmark: when currentRow differs from savedRow, or on the first display (current
// row 0, last column -1); otherwise when the two bookmarks, compared as text, differ.
bool RowChanged(const QVariant& currentBookmark, const QVariant& lastRow, int currentRow, int savedRow,
                int lastColumn);

// Makes the bookmarked row current; when rowTop is 0 or more, scrolls by whole rows so that
// the row stands again at that height (pixels from the top of the rows).
void GoToBookmark(qzgrid::DataGrid& grid, const QVariant& bookmark, int& rowTop);

// For a mouse press at (x, y) twips from the grid's top-left corner, while state is 0: 3 when
// the row there is above the current row; 2 when it is the current row and the column there
// lies left of the current column; state unchanged otherwise.
void ClassifyClick(qzgrid::DataGrid& grid, Integer& state, int x, int y);

// The next (direction 1) or previous (direction 2) enterable cell after the current one.
// Forwards past the last enterable cell of the last row adds a row to the grid and unlocks
// the columns listed. column is -1 when none; direction is reset to 0.
void NextEditableCell(qzgrid::DataGrid& grid, Integer& direction, int& column, int& row,
                      const QList<int>& columnsToUnlock);

// Selects the whole text of a text box, an editable combo box or the grid's active cell.
void SelectAllText(QWidget* control);

// Index of the first style set of that name, or the style-set count when there is none.
int FindStyleSet(qzgrid::DataGrid& grid, const QString& name);

// Font attribute (1 Name, 2 Size, 3 Italic, 4 Bold, 5 Underline, 6 Strikethrough) of the
// column's own style set "SC <n>"; an invalid QVariant (Empty) when the column has none or
// for another attribute.
QVariant GetColumnFont(qzgrid::DataGrid& grid, int column, int attribute);
// Sets that attribute on the column's style set "SC <n>", adding it and giving it to the
// column first when needed. Returns 0.
Integer SetColumnFont(qzgrid::DataGrid& grid, int column, int attribute, const QVariant& value);
// The name of a column's own style set: "SC" and the number as Str writes it ("SC 3").
QString ColumnStyleSetName(int column);

// Fonts here are Unicode: a character set has no effect. Kept for the callers' sake.
void SetCharset(QWidget* control, int charset);

// Exports the rows held by the grid as HTML through the template "qztpl.htm". Returns 0.
Integer ExportHtml(qzgrid::DataGrid& grid, const QString& fileName);

// A scratch-table bookmark as the grid carries it, and back.
QVariant GridBookmark(const qzdb::Bookmark& bookmark);
qzdb::Bookmark RecordBookmark(const QVariant& gridBookmark);

// The copy step of a grid's read event: from the recordset's current row, one grid row per
// scratch row, moving forwards (or backwards), until the buffer is full or the recordset ends.
// setCells fills the cells of buffer row n from the current row; the bookmark is set here.
// Sets and returns the buffer's row count.
int CopyRowsToBuffer(qzgrid::RowBuffer& buffer, qzdb::Recordset& rs, bool backwards,
                     const std::function<void(int row, qzdb::Recordset& rs)>& setCells);

}  // namespace QZ_GRIDS
