// The grid helpers on a real grid fed from memory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "runtime/QZ_GRIDS.h"

namespace {

// A grid of `rows` rows and `columns` columns whose bookmarks are the row numbers.
class GridHelpersTest : public ::testing::Test {
protected:
    void setUpGrid(int rows, int columns) {
        for (int c = 0; c < columns; ++c) grid.AddColumn(QStringLiteral("C%1").arg(c));
        // The callback fills rows from start: a null bookmark means the first row, or the last
        // when reading backwards, and any other bookmark means the row after or before it. Filling
        // stops when the buffer is full or the rows run out. setRowCount reports how many rows
        // were filled, which is 0 past either end. For example, forwards from bookmark 5 with a
        // ten-row buffer fills rows 6 to 15.
        grid.onUnboundReadData = [rows](qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool back) {
            int pos = start.isNull() ? (back ? rows - 1 : 0) : start.toInt() + (back ? -1 : 1);
            int n = 0;
            while (n < buffer.RowCount() && pos >= 0 && pos < rows) {
                for (int c = 0; c < buffer.ColumnCount(); ++c)
                    buffer.setValue(n, c, QStringLiteral("%1/%2").arg(pos).arg(c));
                buffer.setBookmark(n, pos);
                ++n;
                pos += back ? -1 : 1;
            }
            buffer.setRowCount(n);
        };
        grid.resize(400, 200);
        // ReBind comes after the callback and the size are set, so the first read can use both.
        grid.ReBind();
    }

    qzgrid::DataGrid grid;
};

TEST(RowChanged, TellsARowMoveFromAColumnMove) {
    struct Case {
        QVariant current, last;
        int currentRow, savedRow, lastColumn;
        bool changed;
    };
    const QVariant null;
    // The rows and last column matter only while the last bookmark is null. When both bookmarks
    // are set, as in the last three cases, only the bookmarks decide.
    const Case cases[] = {
        {null, null, 0, 0, -1, true},  // the first display of a grid
        {QVariant(5), null, 0, 0, -1, true},
        {QVariant(5), null, 0, 0, 2, false},
        {QVariant(5), null, 3, 2, 1, true},
        {null, QVariant(5), 2, 2, 1, false},
        {QVariant(5), QVariant(5), 7, 1, 0, false},  // same bookmark: only the column moved
        {QVariant(5), QVariant(6), 1, 1, 0, true},
        {QVariant(qlonglong(12)), QVariant(QStringLiteral("12")), 0, 9, 0, false},  // compared as text
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.changed, QZ_GRIDS::RowChanged(c.current, c.last, c.currentRow, c.savedRow, c.lastColumn))
            << c.current.toString().toStdString() << " / " << c.last.toString().toStdString() << " rows "
            << c.currentRow << "," << c.savedRow << " col " << c.lastColumn;
}

TEST_F(GridHelpersTest, GoToBookmarkKeepsTheRowWhereItWasOnScreen) {
    setUpGrid(300, 2);
    grid.show();
    const int h = grid.RowHeight();
    int rowTop = 3 * h;
    // The row top is given in the same units as RowTop, so row 120 lands three rows below the top.
    QZ_GRIDS::GoToBookmark(grid, QVariant(120), rowTop);
    EXPECT_EQ(120, grid.Row());
    EXPECT_EQ(3 * h, grid.RowTop(120));

    int noScroll = -1;
    // With -1 the grid does not scroll, so row 121 shows directly under 120, at 4 row heights.
    QZ_GRIDS::GoToBookmark(grid, QVariant(121), noScroll);
    EXPECT_EQ(121, grid.Row());
    EXPECT_EQ(4 * h, grid.RowTop(121));
}

TEST_F(GridHelpersTest, NextEditableCellWalksTheEnterableColumns) {
    setUpGrid(3, 5);
    grid.Columns(0).setLocked(true);
    grid.Columns(2).setVisible(false);
    grid.Columns(4).setLocked(true);
    struct Case {
        int fromRow, fromColumn;
        Integer direction;
        int column, row;
    };
    // With columns 0 and 4 locked and 2 hidden, only columns 1 and 3 can take input. Direction 1
    // moves forwards and 2 moves backwards.
    const Case cases[] = {
        {0, 1, 1, 3, 0},   // forwards skips the hidden column
        {1, 3, 1, 1, 2},   // past the last enterable column: the first one, next row
        {1, 3, 2, 1, 1},   // backwards skips the hidden column
        {1, 1, 2, 3, 0},   // before the first: the last one, previous row
        {0, 1, 2, 3, -1},  // ... and on row 0 the row becomes -1
        {1, 1, 0, -1, 1},  // no direction: nothing
    };
    for (const Case& c : cases) {
        grid.setRow(c.fromRow);
        grid.setCol(c.fromColumn);
        Integer direction = c.direction;
        // Starting the outputs at 99 shows that each call writes both of them.
        int column = 99, row = 99;
        QZ_GRIDS::NextEditableCell(grid, direction, column, row, {});
        EXPECT_EQ(c.column, column) << c.fromRow << "," << c.fromColumn << " dir " << c.direction;
        EXPECT_EQ(c.row, row) << c.fromRow << "," << c.fromColumn << " dir " << c.direction;
        EXPECT_EQ(0, direction);
    }
    // No case moves forwards past the last row, so no row is added.
    EXPECT_EQ(3, grid.Rows());
}

TEST_F(GridHelpersTest, ForwardsFromTheLastCellOfTheLastRowAddsARowAndUnlocks) {
    setUpGrid(3, 3);
    grid.Columns(0).setLocked(true);
    grid.Columns(2).setLocked(true);
    grid.setRow(2);
    grid.setCol(1);
    Integer direction = 1;
    int column = -5, row = -5;
    // The braced list names the columns to unlock when a row is added. That is why the new row 3
    // starts at column 0, which was locked before.
    QZ_GRIDS::NextEditableCell(grid, direction, column, row, {0, 2});
    EXPECT_EQ(4, grid.Rows());
    EXPECT_FALSE(grid.Columns(0).Locked());
    EXPECT_FALSE(grid.Columns(2).Locked());
    EXPECT_EQ(0, column);
    EXPECT_EQ(3, row);
}

TEST_F(GridHelpersTest, ClassifyClickComparesThePointerWithTheCurrentCell) {
    setUpGrid(20, 3);
    grid.show();
    grid.setRow(5);
    grid.setCol(2);
    const QRect area = grid.viewport()->geometry();
    const auto twipsAt = [&](int row, int column) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        // The cell centre is moved from viewport to grid coordinates and then multiplied by 15 to
        // give twips.
        return QPoint((cell.center().x() + area.left()) * 15, (cell.center().y() + area.top()) * 15);
    };
    struct Case {
        int row, column;
        Integer start, expected;
    };
    // Going by the expected states: another row and column gives 3, the current row gives 2, and
    // the current cell keeps 0. A state that is already 1 is left unchanged.
    const Case cases[] = {{2, 1, 0, 3}, {5, 0, 0, 2}, {5, 2, 0, 0}, {8, 0, 0, 0}, {2, 1, 1, 1}};
    for (const Case& c : cases) {
        Integer state = c.start;
        const QPoint at = twipsAt(c.row, c.column);
        QZ_GRIDS::ClassifyClick(grid, state, at.x(), at.y());
        EXPECT_EQ(c.expected, state) << c.row << "," << c.column;
    }
    Integer state = 0;
    QZ_GRIDS::ClassifyClick(grid, state, 15, (area.bottom() + 50) * 15);  // below the grid
    EXPECT_EQ(0, state);
}

TEST_F(GridHelpersTest, StyleSetsAndColumnFonts) {
    setUpGrid(2, 4);
    EXPECT_EQ(QStringLiteral("SC 3"), QZ_GRIDS::ColumnStyleSetName(3));
    // When no style set matches, the result is the current count of style sets: 0 with none, and 2
    // with X and Y.
    EXPECT_EQ(0, QZ_GRIDS::FindStyleSet(grid, QStringLiteral("X")));
    grid.AddStyleSet(QStringLiteral("X"));
    grid.AddStyleSet(QStringLiteral("Y"));
    EXPECT_EQ(1, QZ_GRIDS::FindStyleSet(grid, QStringLiteral("Y")));
    EXPECT_EQ(2, QZ_GRIDS::FindStyleSet(grid, QStringLiteral("Z")));

    EXPECT_FALSE(QZ_GRIDS::GetColumnFont(grid, 3, 4).isValid());
    // The first change to column 3 creates the style set "SC 3" and assigns it. Later changes
    // reuse it, so the count stays at three.
    EXPECT_EQ(0, QZ_GRIDS::SetColumnFont(grid, 3, 4, true));
    EXPECT_EQ(QStringLiteral("SC 3"), grid.Columns(3).StyleSet());
    EXPECT_TRUE(QZ_GRIDS::GetColumnFont(grid, 3, 4).toBool());
    EXPECT_FALSE(QZ_GRIDS::GetColumnFont(grid, 3, 3).toBool());
    QZ_GRIDS::SetColumnFont(grid, 3, 2, 14.0);
    EXPECT_EQ(14.0, QZ_GRIDS::GetColumnFont(grid, 3, 2).toDouble());
    EXPECT_EQ(3, grid.StyleSetCount());  // made once
    EXPECT_FALSE(QZ_GRIDS::GetColumnFont(grid, 3, 9).isValid());
    // An attribute that is not applied still assigns the column's style set, and it returns 0.
    EXPECT_EQ(0, QZ_GRIDS::SetColumnFont(grid, 1, 9, 1));  // another attribute: only the style set
    EXPECT_EQ(QStringLiteral("SC 1"), grid.Columns(1).StyleSet());
    const QVariant bold = grid.model()->data(grid.model()->index(0, 3), Qt::FontRole);
    // The attribute 4 value set on column 3 above reaches the model as a bold font.
    EXPECT_TRUE(bold.value<QFont>().bold());
}

TEST(SelectAllText, SelectsTheWholeTextOfABoxAndIgnoresNothing) {
    QLineEdit box(QStringLiteral("HELLO"));
    box.setCursorPosition(2);
    // The whole text is selected from 0, wherever the cursor was. A null box is accepted and does
    // nothing.
    QZ_GRIDS::SelectAllText(&box);
    EXPECT_EQ(0, box.selectionStart());
    EXPECT_EQ(QStringLiteral("HELLO"), box.selectedText());
    QZ_GRIDS::SelectAllText(nullptr);
}

TEST(GridBookmark, RoundTripsAndKeepsNull) {
    const qzdb::Bookmark b = qzdb::Bookmark::fromRowId(77);
    // A row-id bookmark survives the trip to a grid value and back, and a null stays null in both
    // directions.
    EXPECT_EQ(b, QZ_GRIDS::RecordBookmark(QZ_GRIDS::GridBookmark(b)));
    EXPECT_TRUE(QZ_GRIDS::GridBookmark(qzdb::Bookmark()).isNull());
    EXPECT_TRUE(QZ_GRIDS::RecordBookmark(QVariant()).isNull());
}

}  // namespace
