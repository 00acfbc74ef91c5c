// QZ_AXFUN, the layout half: the screen metrics cached at start-up, placing and sizing a
// form from its designed client area (twips), centring it in the main window, the system
// colour table, the walk over a data grid's editable columns (visible and not locked),
// colouring single grid cells through named style sets, and a few layout helpers.
#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

#include "platform/types/VbTypes.h"

class QWidget;
class QTabBar;
class QMainWindow;
namespace qzgrid {
class DataGrid;
}

struct QzScreenMetrics {
    Integer CxBorder = 1;
    Integer CxFrame = 4;
    Integer CyBorder = 1;
    Integer CyFrame = 4;
    Integer CySize = 18;
    Integer CxDlgFrame = 4;
    Integer CyDlgFrame = 4;
    Integer CyCaption = 23;
    Integer TwipsPerPixelX = 15;
    Integer TwipsPerPixelY = 15;
};

extern QzScreenMetrics Qz_Metrics;

namespace QZ_AXFUN {

// Border styles of a form, as its designer sets them.
enum BorderStyle : int {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
    vbFixedToolWindow = 4,
    vbSizableToolWindow = 5
};

// Fills Qz_Metrics from the running style: the frame and title-bar sizes of an MDI child,
// so that a form sized from its client area gets exactly that client area.
void CacheScreenMetrics();

// The outer size (twips) that a client area of width x height twips needs.
QSize OuterSizeTwips(int borderStyle, bool hasCaptionOrControlBox, int width, int height,
                     const QzScreenMetrics& m = Qz_Metrics);

// A form's border style and whether it has a caption or control box are read from the
// widget's properties "BorderStyle" (int, default sizable) and "ControlBox" (bool, default
// true) and its window title.
void SizeForm(QWidget* form, Integer left, Integer top, Integer width, Integer height);

// Centres the form in the owner's inner area (the main window's client area for MDI
// children), or on the screen when there is no owner. A form larger than the area gets a
// negative left or top.
void CenterForm(QWidget* form, QWidget* owner = nullptr);

// The system colour of the table (0 for an index outside 0..26), as the original's
// reference value &H80000000 + index, and the colour it stands for in the running style.
Long SystemColour(Integer index);
QColor SystemColourValue(Long reference);

// Flag -1 keeps the window above all others; any other value releases it.
void SetTopMost(QWidget* window, Integer flag);

// No effect; the schema helpers call it after each field or index they append.
void SchemaStepHook(Integer a, Integer b, Long c);

// ---- grid columns (columns count from 0; an editable column is visible and not locked)
// The first editable column; empty when there is none.
std::optional<Integer> FirstEditableColumn(const qzgrid::DataGrid& grid);
// -1 when no editable column follows the current column.
Integer IsLastEditableColumn(const qzgrid::DataGrid& grid);
// -1 when no editable column precedes the current column.
Integer IsFirstEditableColumn(const qzgrid::DataGrid& grid);
// Moves the current column to the first editable column at or after it; stays when none.
void NextEditableColumn(qzgrid::DataGrid& grid);
// Makes the nearest editable column at or before `column` current; `column` when none.
void PrevEditableColumn(qzgrid::DataGrid& grid, Integer column);
// For ascending column numbers: the element before the first element (from the second
// on) that is not below `value`; 0 when none from the second on reaches it.
Integer PreviousInList(const QList<Integer>& list, Integer value);
// Colours the cell of `column` in the current row with the style set prefix + suffix; a
// style set that exists already keeps its colours.
void SetCellStyle(qzgrid::DataGrid& grid, Integer column, const QString& prefix, const QString& suffix,
                  const QColor& fore, const QColor& back);
// As SetCellStyle, with a style set named by the picture path holding that picture.
void SetCellPicture(qzgrid::DataGrid& grid, Integer column, const QString& picturePath,
                    Qt::Alignment alignment);
// As NextEditableColumn; when an editable column is found and the current column is 0, a
// Tab key is sent instead of moving.
void NextEditableColumnOrTab(qzgrid::DataGrid& grid);
// Looks left of the current column for an editable one: found at column 1 or beyond: the
// column after it becomes current, 0; otherwise on row 0 the grid scrolls one row up, on a
// later row it moves to the previous row and to the nearest editable column at or before
// `lastColumn` (only when that is beyond 0), -1.
Integer PrevEditableColumnOrRow(qzgrid::DataGrid& grid, Integer lastColumn);
// Tab (9) in a locked column sends Tab again (Shift+Tab when shift is -1).
void GridTabKey(qzgrid::DataGrid& grid, Integer keyCode, Integer shift);

// ---- grids of the second kind (rows and columns with input flags); no form has one.
class InputGrid {
public:
    virtual ~InputGrid() = default;
    virtual int Cols() const = 0;
    virtual int Rows() const = 0;
    virtual int Col() const = 0;
    virtual void setCol(int c) = 0;
    virtual int Row() const = 0;
    virtual void setRow(int r) = 0;
    virtual bool ColVisible(int c) const = 0;
    virtual bool ColAllowInput(int c) const = 0;
};
std::optional<Integer> FirstInputColumn(const InputGrid& grid);
// direction < 2: first visible input column at or right of the current one (empty when
// none); otherwise at or left of it (the last column when none).
std::optional<Integer> SeekInputColumn(const InputGrid& grid, Integer direction);
// The row and column to go to after a key (Left, Right, Up, Down, Tab, Enter, Home, End);
// never a row below 0.
void GridKeyMove(const InputGrid& grid, Integer keyCode, Long& row, Long& column);
// Puts the current cell on `row` (the current row when out of range) and a visible input column.
void GridPlaceCell(InputGrid& grid, Long row, Long column, Integer flags);

// ---- layout helpers
// mode -1 stores each control's place and size as ratios of the form's inner size in its
// "Tag" property (".0000" x 4); any other mode moves the controls back to those ratios.
void ProportionalLayout(QWidget* form, Integer mode);
void ShowStatusBar(Integer show, QMainWindow* mainForm);
void ShowToolBar(Integer show, QMainWindow* mainForm);
void UnloadMenuArrays(QWidget* form);
Integer TabExists(const QTabBar* tabs, const QString& tag);
void ShowTab(QTabBar* tabs, Integer tabNumber, Integer show);
// Shows the form's control "PauseMsg" with the message and waits while it is visible;
// true when it was disabled meanwhile.
bool WaitPauseMessage(QWidget* form, const QString& message, Integer& result);

}  // namespace QZ_AXFUN
