/*
 * Sizes, centres and colours forms, moves through the columns of two kinds of grids, and lays out,
 * shows and hides parts of a form. CacheScreenMetrics fills the shared Qz_Metrics from the current
 * style. OuterSizeTwips adds those frame and caption sizes to an inner size in twips, and SizeForm
 * converts the result to pixels and moves the MDI frame when there is one. The DataGrid helpers
 * look for visible, unlocked columns and either change the current column or send Tab key events;
 * the InputGrid helpers do the same for visible columns that allow input, with GridKeyMove
 * computing a target cell that GridPlaceCell then applies. ProportionalLayout stores each child's
 * geometry as ratios in its Tag property in one call and restores it from there in a later call.
 */
#include "runtime/QZ_AXFUN_layout.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"

// Filled by CacheScreenMetrics from the application style; every field is a pixel count except the
// two twips-per-pixel factors.
QzScreenMetrics Qz_Metrics;

namespace QZ_AXFUN {
namespace {

// The window whose geometry stands for the form: its MDI frame when it has one.
QWidget* frameOf(QWidget* form) {
    // A form inside an MDI area is wrapped by a QMdiSubWindow that carries the title bar and
    // frame, so moving or resizing the form itself would leave that frame where it was.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

// Space in which to centre a child: the viewport of the owner's MDI area when it has one, since
// subwindows are placed in that viewport, else the owner's contents rect.
QSize innerSize(QWidget* owner) {
    // Menus or bars added since the last layout pass change the inner area: settle it first.
    if (owner->layout()) owner->layout()->activate();
    if (auto* area = owner->findChild<QMdiArea*>()) return area->viewport()->size();
    return owner->contentsRect().size();
}

}  // namespace

// Reads the application style, so it needs an existing QApplication; negative style metrics are
// clamped to 0, and borders are fixed at one pixel.
void CacheScreenMetrics() {
    QStyle* style = QApplication::style();
    const int frame = std::max(0, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    const int title = std::max(0, style->pixelMetric(QStyle::PM_TitleBarHeight));
    Qz_Metrics.CxBorder = 1;
    Qz_Metrics.CyBorder = 1;
    Qz_Metrics.CxFrame = Integer(frame);
    Qz_Metrics.CyFrame = Integer(frame);
    Qz_Metrics.CxDlgFrame = Integer(frame);
    Qz_Metrics.CyDlgFrame = Integer(frame);
    // An MDI child's title bar covers its top frame: title + bottom frame = 2 frames + caption + 1.
    Qz_Metrics.CySize = Integer(std::max(0, title - frame - 1));
    Qz_Metrics.CyCaption = Integer(title);
    Qz_Metrics.TwipsPerPixelX = qzui::TwipsPerPixel;
    Qz_Metrics.TwipsPerPixelY = qzui::TwipsPerPixel;
}

// Adds window decoration to a client size given in twips, converting the pixel metrics with
// TwipsPerPixel. With no caption and no control box, one pixel per side is added whatever the
// border style. vbBSNone adds nothing, the fixed single and fixed dialog styles use the dialog
// frame, and every other style, sizable included, uses the sizing frame.
QSize OuterSizeTwips(int border, bool hasCaptionOrControlBox, int width, int height,
                     const QzScreenMetrics& m) {
    const int tp = qzui::TwipsPerPixel;
    // Example, if TwipsPerPixel were 15: 3000 by 2000 twips would become 3030 by 2030.
    if (!hasCaptionOrControlBox) return QSize(width + 2 * tp, height + 2 * tp);
    switch (border) {
        case vbBSNone:
            return QSize(width, height);
        case vbFixedSingle:
        case vbFixedDialog:
            return QSize(width + 2 * m.CxDlgFrame * tp, height + (2 * m.CyDlgFrame + m.CySize + 1) * tp);
        default:
            return QSize(width + 2 * m.CxFrame * tp, height + (2 * m.CyFrame + m.CySize + 1) * tp);
    }
}

// All four values are twips, and width and height are the inner size, so the frame grows by the
// decoration. A form without a BorderStyle property counts as sizable, and one without ControlBox
// counts as having a control box, which makes it captioned.
void SizeForm(QWidget* form, Integer left, Integer top, Integer width, Integer height) {
    if (!form) return;
    const QVariant bs = form->property("BorderStyle");
    const QVariant cb = form->property("ControlBox");
    const int border = bs.isValid() ? bs.toInt() : vbSizable;
    const bool controlBox = cb.isValid() ? cb.toBool() : true;
    const bool captioned = controlBox || !form->windowTitle().isEmpty();
    const QSize outer = OuterSizeTwips(border, captioned, width, height);
    QWidget* w = frameOf(form);
    w->move(qzui::twipsToPixels(left), qzui::twipsToPixels(top));
    w->resize(qzui::twipsToPixels(outer));
}

// Uses the frame's current outer size, so it belongs after SizeForm. Example: an 800 by 600 inner
// area and a 400 by 300 frame give position (200, 150); a frame larger than the area gets negative
// coordinates.
void CenterForm(QWidget* form, QWidget* owner) {
    if (!form) return;
    QWidget* w = frameOf(form);
    if (!owner) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no owner the frame is centred on the primary screen's size, or on a 1024 by 768
        // area when there is no screen.
        const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        w->move((s.width() - w->width()) / 2, (s.height() - w->height()) / 2);
        return;
    }
    const QSize inner = innerSize(owner);
    w->move((inner.width() - w->width()) / 2, (inner.height() - w->height()) / 2);
}

// Index to reference code: 0 to 22 give 0x80000000 plus the index (5 gives 0x80000005), 23 to 26
// take the four-entry table in order, and anything else gives 0.
Long SystemColour(Integer index) {
    if (index < 0 || index > 26) return 0;
    if (index <= 22) return Long(0x80000000u + unsigned(index));
    static const unsigned extra[] = {0x8000000Fu, 0x80000010u, 0x80000017u, 0x80000018u};
    return Long(extra[index - 23]);
}

// Looks only at the low byte of the reference, so the high bit is never checked; a low byte above
// 24 gives an invalid QColor.
QColor SystemColourValue(Long reference) {
    const QPalette p = QApplication::palette();
    switch (unsigned(reference) & 0xFFu) {
        case 0:
            return p.color(QPalette::Window);  // scroll bars
        case 1:
            return p.color(QPalette::Window);  // desktop
        case 2:
            return p.color(QPalette::Highlight);  // active caption
        case 3:
            return p.color(QPalette::Inactive, QPalette::Highlight);
        case 4:
            return p.color(QPalette::Button);  // menu bar
        case 5:
            return p.color(QPalette::Base);  // window background
        case 6:
            return p.color(QPalette::Shadow);  // window frame
        case 7:
            return p.color(QPalette::ButtonText);  // menu text
        case 8:
            return p.color(QPalette::Text);  // window text
        case 9:
            return p.color(QPalette::HighlightedText);  // caption text
        case 10:
            return p.color(QPalette::Mid);  // active border
        case 11:
            return p.color(QPalette::Mid);  // inactive border
        case 12:
            return p.color(QPalette::Dark);  // application workspace
        case 13:
            return p.color(QPalette::Highlight);
        case 14:
            return p.color(QPalette::HighlightedText);
        case 15:
            return p.color(QPalette::Button);  // button face
        case 16:
            return p.color(QPalette::Dark);  // button shadow
        case 17:
            return p.color(QPalette::Disabled, QPalette::Text);
        case 18:
            return p.color(QPalette::ButtonText);
        case 19:
            return p.color(QPalette::Inactive, QPalette::WindowText);
        case 20:
            return p.color(QPalette::Light);  // button highlight
        case 21:
            return p.color(QPalette::Shadow);  // 3-D dark shadow
        case 22:
            return p.color(QPalette::Midlight);  // 3-D light
        case 23:
            return p.color(QPalette::ToolTipText);
        case 24:
            return p.color(QPalette::ToolTipBase);
        default:
            return QColor();
    }
}

// Changing a window flag re-creates the native window, which hides it and may move it; the
// geometry is therefore saved and put back, and a window that was visible is shown again. Only
// QzTrue sets the flag, and any other value clears it.
void SetTopMost(QWidget* window, Integer flag) {
    if (!window) return;
    const QRect g = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, flag == QzTrue);
    window->setGeometry(g);
    if (visible) window->show();
}

// Accepts its arguments and ignores them; a call has no effect.
void SchemaStepHook(Integer, Integer, Long) {}

}  // namespace QZ_AXFUN

// ---------------------------------------------------------------- grid columns

namespace QZ_AXFUN {
namespace {

// A column can be entered when it is visible and not locked. The const_cast only lets the Columns
// accessor be reached from a const grid; nothing is changed.
bool editable(const qzgrid::DataGrid& grid, int c) {
    auto& g = const_cast<qzgrid::DataGrid&>(grid);
    return g.Columns(c).Visible() && !g.Columns(c).Locked();
}

// The events are stack objects, so they must be delivered synchronously with sendEvent; the grid
// has handled both before this returns.
void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods) {
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

}  // namespace

// Lowest index of a visible, unlocked column, or no value when there is none.
std::optional<Integer> FirstEditableColumn(const qzgrid::DataGrid& grid) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (editable(grid, c)) return Integer(c);
    }
    return std::nullopt;
}

// Checks only the columns to the right of the current one, so the last column, or a current column
// with nothing enterable after it, gives QzTrue; with Col() at -1 every column is scanned.
Integer IsLastEditableColumn(const qzgrid::DataGrid& grid) {
    for (int c = grid.Col() + 1; c < grid.ColumnCount(); ++c) {
        if (editable(grid, c)) return QzFalse;
    }
    return QzTrue;
}

// The mirror of IsLastEditableColumn: only the columns to the left of the current one are scanned.
Integer IsFirstEditableColumn(const qzgrid::DataGrid& grid) {
    for (int c = grid.Col() - 1; c >= 0; --c) {
        if (editable(grid, c)) return QzFalse;
    }
    return QzTrue;
}

// The current column counts, so an enterable current column stays selected; a negative current
// column starts the search at 0. When nothing can be entered, the column is left as it is.
void NextEditableColumn(qzgrid::DataGrid& grid) {
    for (int c = std::max(grid.Col(), 0); c < grid.ColumnCount(); ++c) {
        if (editable(grid, c)) {
            grid.setCol(c);
            return;
        }
    }
}

// Searches backward from column, clamped to the last column; if no column at or before it can be
// entered, the grid is still set to column as given.
void PrevEditableColumn(qzgrid::DataGrid& grid, Integer column) {
    for (int c = std::min<int>(column, grid.ColumnCount() - 1); c >= 0; --c) {
        if (editable(grid, c)) {
            grid.setCol(c);
            return;
        }
    }
    grid.setCol(column);
}

// Returns the element just before the first element that is at least value. Example with {2,5,9}:
// 6 gives 5 and 5 gives 2, while 10, or a list of fewer than two elements, gives 0.
Integer PreviousInList(const QList<Integer>& list, Integer value) {
    for (int i = 1; i < list.size(); ++i) {
        if (list[i] >= value) return list[i - 1];
    }
    return 0;
}

// The style is applied only to the cell in the current row of column. Colours are written only
// when AddStyleSet returns true; otherwise the cell takes whatever set already carries that name.
void SetCellStyle(qzgrid::DataGrid& grid, Integer column, const QString& prefix, const QString& suffix,
                  const QColor& fore, const QColor& back) {
    const QString name = prefix + suffix;
    const int row = grid.Row();
    if (grid.AddStyleSet(name)) {
        for (int i = 0; i < grid.StyleSetCount(); ++i) {
            if (grid.StyleSetAt(i).name == name) {
                grid.StyleSetAt(i).foreColor = fore;
                grid.StyleSetAt(i).backColor = back;
            }
        }
    }
    grid.Columns(column).setCellStyleSet(row, name);
}

// The picture's file path doubles as the style name. A file that fails to load leaves the set with
// the alignment but no picture.
void SetCellPicture(qzgrid::DataGrid& grid, Integer column, const QString& picturePath,
                    Qt::Alignment alignment) {
    const int row = grid.Row();
    if (grid.AddStyleSet(picturePath)) {
        for (int i = 0; i < grid.StyleSetCount(); ++i) {
            if (grid.StyleSetAt(i).name == picturePath) {
                grid.StyleSetAt(i).alignment = alignment;
                QPixmap pm;
                if (pm.load(picturePath)) grid.StyleSetAt(i).picture = pm;
            }
        }
    }
    grid.Columns(column).setCellStyleSet(row, picturePath);
}

// When some column can be entered and the current column is 0, a Tab key is sent to the grid
// instead of changing the column. Otherwise the first enterable column at or after the current one
// is selected, and nothing happens when there is none.
void NextEditableColumnOrTab(qzgrid::DataGrid& grid) {
    for (int c = std::max(grid.Col(), 0); c < grid.ColumnCount(); ++c) {
        if (editable(grid, c)) {
            if (grid.Col() == 0)
                sendKey(&grid, Qt::Key_Tab, Qt::NoModifier);
            else
                grid.setCol(c);
            return;
        }
    }
}

// Returns 0 when an enterable column at index 1 or more lies before the current one, and -1
// otherwise.
Integer PrevEditableColumnOrRow(qzgrid::DataGrid& grid, Integer lastColumn) {
    int found = -1;
    for (int c = grid.Col() - 1; c >= 0; --c) {
        if (editable(grid, c)) {
            found = c;
            break;
        }
    }
    if (found >= 1) {
        grid.setCol(found + 1);
        return 0;
    }
    // On the top row the grid scrolls one row up instead. Otherwise it moves up a row and to the
    // last enterable column at or before lastColumn; column 0 is never chosen there.
    if (grid.Row() <= 0) {
        grid.Scroll(0, -1);
    } else {
        grid.setRow(grid.Row() - 1);
        int target = -1;
        for (int c = std::min<int>(lastColumn, grid.ColumnCount() - 1); c >= 0; --c) {
            if (editable(grid, c)) {
                target = c;
                break;
            }
        }
        if (target > 0) grid.setCol(target);
    }
    return -1;
}

// Acts only on key code 9 and only when the current column is locked: the grid then receives Tab,
// or Backtab with Shift when shift is QzTrue. Other keys, an unlocked column or no current column
// do nothing.
void GridTabKey(qzgrid::DataGrid& grid, Integer keyCode, Integer shift) {
    if (keyCode != 9 || grid.Col() < 0) return;
    if (!grid.Columns(grid.Col()).Locked()) return;
    sendKey(&grid, shift == QzTrue ? Qt::Key_Backtab : Qt::Key_Tab,
            shift == QzTrue ? Qt::ShiftModifier : Qt::NoModifier);
}

// ---------------------------------------------------------------- grids of the second kind

std::optional<Integer> FirstInputColumn(const InputGrid& grid) {
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.ColVisible(c) && grid.ColAllowInput(c)) return Integer(c);
    }
    return std::nullopt;
}

// A direction below 2 searches forward from the current column (negative becomes 0) and gives no
// value when none is found. A direction of 2 or more searches backward and falls back to the last
// column index, which is -1 for a grid with no columns.
std::optional<Integer> SeekInputColumn(const InputGrid& grid, Integer direction) {
    if (direction < 2) {
        for (int c = std::max(grid.Col(), 0); c < grid.Cols(); ++c) {
            if (grid.ColVisible(c) && grid.ColAllowInput(c)) return Integer(c);
        }
        return std::nullopt;
    }
    for (int c = std::min(grid.Col(), grid.Cols() - 1); c >= 0; --c) {
        if (grid.ColVisible(c) && grid.ColAllowInput(c)) return Integer(c);
    }
    return Integer(grid.Cols() - 1);
}

// Computes a target cell without moving the grid, for GridPlaceCell to apply. Example with input
// columns 1 and 3 of five: right from column 3 finds nothing after it, so row goes up by one and
// column becomes 1. On return row is at least 0 but is not capped at the row count, and keys not
// listed keep the current cell.
void GridKeyMove(const InputGrid& grid, Integer keyCode, Long& row, Long& column) {
    row = grid.Row();
    column = grid.Col();
    // First visible input column starting at from and stepping by step, or -1 once the scan leaves
    // the grid.
    auto inputAt = [&](int from, int step) -> int {
        for (int c = from; c >= 0 && c < grid.Cols(); c += step) {
            if (grid.ColVisible(c) && grid.ColAllowInput(c)) return c;
        }
        return -1;
    };
    switch (keyCode) {
        case 37: {  // left
            const int c = inputAt(int(column) - 1, -1);
            // Left from the first input column of row 0 finds no column and leaves the cell
            // unchanged.
            if (c >= 0)
                column = c;
            else if (row > 0) {
                --row;
                const int last = inputAt(grid.Cols() - 1, -1);
                if (last >= 0) column = last;
            }
            break;
        }
        case 9:
        case 13:
        case 39: {  // tab, enter, right
            const int c = inputAt(int(column) + 1, 1);
            if (c >= 0)
                column = c;
            else {
                ++row;
                const int first = inputAt(0, 1);
                if (first >= 0) column = first;
            }
            break;
        }
        case 38:
            --row;
            break;  // up
        case 40:
            ++row;
            break;  // down
        // Keys 36 and 35 stay in the row and go to its first or its last input column.
        case 36: {
            const int f = inputAt(0, 1);
            if (f >= 0) column = f;
            break;
        }
        case 35: {
            const int l = inputAt(grid.Cols() - 1, -1);
            if (l >= 0) column = l;
            break;
        }
        default:
            break;
    }
    if (row < 0) row = 0;
}

// A row outside 0..Rows()-1 keeps the current row, and the last argument is ignored. A column that
// is in range, visible and open to input is taken as it is; otherwise the grid is first set to it
// and then moved forward to the next input column from there, if there is one.
void GridPlaceCell(InputGrid& grid, Long row, Long column, Integer) {
    grid.setRow(row >= 0 && row < grid.Rows() ? int(row) : grid.Row());
    if (column >= 0 && column < grid.Cols() && grid.ColVisible(int(column)) &&
        grid.ColAllowInput(int(column))) {
        grid.setCol(int(column));
        return;
    }
    grid.setCol(int(column));
    if (auto c = SeekInputColumn(grid, 0)) grid.setCol(*c);
}

// ---------------------------------------------------------------- layout helpers

void ProportionalLayout(QWidget* form, Integer mode) {
    // QzTrue records and any other mode restores, both using the form's current contents size, so
    // restoring after a resize scales each direct child. Example: x 200 in an 800-wide area is
    // stored as ".2500" and comes back as 250 once the area is 1000 wide.
    if (!form) return;
    const QSize inner = form->contentsRect().size();
    if (inner.width() <= 0 || inner.height() <= 0) return;
    // Keeps the five characters after the leading 0 of "%.4f": the point and four digits.
    auto fmt = [](double v) { return QString::asprintf("%.4f", v).mid(1, 5).leftJustified(5, '0'); };
    for (QWidget* c : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (mode == QzTrue) {
            const QRect g = c->geometry();
            // Clamping keeps every field at five characters, because a ratio of 1 or more would
            // print as "1.0000" and a negative one would gain a sign, and either would shift every
            // later field.
            auto ratio = [](int a, int b) { return std::clamp(double(a) / b, 0.0, 0.9999); };
            c->setProperty("Tag", fmt(ratio(g.x(), inner.width())) + fmt(ratio(g.y(), inner.height())) +
                                      fmt(ratio(g.width(), inner.width())) +
                                      fmt(ratio(g.height(), inner.height())));
        } else {
            const QString tag = c->property("Tag").toString();
            // A Tag shorter than 20 characters was not written by this function, so that child
            // keeps its geometry.
            if (tag.size() < 20) continue;
            auto part = [&](int i) { return ("0" + tag.mid(i * 5, 5)).toDouble(); };
            c->setGeometry(int(part(0) * inner.width()), int(part(1) * inner.height()),
                           int(part(2) * inner.width()), int(part(3) * inner.height()));
        }
    }
}

// Only resizes the main window by the status bar's current height; any nonzero show grows it and 0
// shrinks it, and the bar's visibility is not changed here.
void ShowStatusBar(Integer show, QMainWindow* mainForm) {
    if (!mainForm || !mainForm->statusBar()) return;
    const int h = mainForm->statusBar()->height();
    mainForm->resize(mainForm->width(), mainForm->height() + (show ? h : -h));
}

// Resizes by the first toolbar's height and shifts every other direct child by the same amount,
// leaving the toolbar, status bar, menu widget and central widget in place; the toolbar's
// visibility is not changed.
void ShowToolBar(Integer show, QMainWindow* mainForm) {
    if (!mainForm) return;
    auto* tb = mainForm->findChild<QToolBar*>();
    if (!tb) return;
    const int h = show ? tb->height() : -tb->height();
    mainForm->resize(mainForm->width(), mainForm->height() + h);
    for (QWidget* c : mainForm->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == tb || c == mainForm->statusBar() || c == mainForm->menuWidget() ||
            c == mainForm->centralWidget())
            continue;
        c->move(c->x(), c->y() + h);
    }
}

// Deletes the actions of arrays QZMnu0 to QZMnu6 except element (0) of each. The child list is
// fetched again for every array, so no list holds actions deleted for an earlier array.
void UnloadMenuArrays(QWidget* form) {
    if (!form) return;
    for (int k = 0; k <= 6; ++k) {
        const QString array = QString("QZMnu%1").arg(k);
        const auto actions = form->findChildren<QAction*>();
        for (QAction* a : actions) {
            const QString n = a->objectName();
            if (n.startsWith(array + "(") && !n.endsWith("(0)")) delete a;
        }
    }
}

// Tabs are found by the tab number stored as text in their data, not by position; returns 1 when
// found, else 0.
Integer TabExists(const QTabBar* tabs, const QString& tag) {
    if (!tabs) return 0;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString() == tag) return 1;
    }
    return 0;
}

// Hiding removes the tab with that number and saves the text at position tabNumber (or the last
// position) in a table shared by every strip, keyed by the strip's object name plus the number.
// Showing inserts a tab at tabNumber, or at the end when fewer tabs remain, with the saved caption
// (empty when none), then drops the entry. Showing a present tab or hiding a missing one does
// nothing.
void ShowTab(QTabBar* tabs, Integer tabNumber, Integer show) {
    if (!tabs) return;
    static QHash<QString, QString> saved;  // captions of hidden tabs, by strip name + number
    const QString tag = QString::number(tabNumber);
    const QString key = tabs->objectName() + tag;
    if (show) {
        if (TabExists(tabs, tag)) return;
        const int at = tabs->insertTab(std::min<int>(tabNumber, tabs->count()), saved.value(key));
        tabs->setTabData(at, tag);
        saved.remove(key);
    } else {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabData(i).toString() == tag) {
                saved.insert(key, tabs->tabText(std::min<int>(tabNumber, tabs->count() - 1)));
                tabs->removeTab(i);
                return;
            }
        }
    }
}

// Without a PauseMsg label nothing is shown, result is left untouched and false is returned.
// Otherwise the label shows message and a nested event loop keeps the interface running until the
// label is hidden. If the label was disabled at any poll before then, result is QzTrue and true is
// returned, else QzFalse and false.
bool WaitPauseMessage(QWidget* form, const QString& message, Integer& result) {
    auto* pause = form ? form->findChild<QLabel*>("PauseMsg") : nullptr;
    if (!pause) return false;
    pause->setEnabled(true);
    pause->setText(message);
    pause->show();
    bool disabled = false;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!pause->isEnabled()) disabled = true;
        if (!pause->isVisible()) loop.quit();
    });
    // Checks every 5 ms. The disabled test runs before the hidden test, so a label that is both
    // disabled and hidden at the same poll still counts as disabled.
    poll.start(5);
    loop.exec();
    result = disabled ? QzTrue : QzFalse;
    return disabled;
}

}  // namespace QZ_AXFUN
