// QZ_AXFUN layout half: sizing from designed client areas, centring, the system colours and
// the walk over a data grid's editable columns.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QGuiApplication>
#include <QTabBar>

#include "platform/grid/DataGrid.h"
#include "runtime/QZ_AXFUN_layout.h"

using namespace QZ_AXFUN;

// OuterSizeTwips adds border and caption to a client size in twips, at 15 twips per pixel: the
// fixed borders add the dialog frame, the sizable ones the resizing frame, on both sides, plus the
// frame twice, the caption and one pixel in height; for vbSizable, 4230 + 2 * 4 * 15 = 4350 wide
// and 3165 + (10 + 18 + 1) * 15 = 3600 high.
TEST(SizeForm, OuterSizeFollowsTheBorderStyleAndCaption) {
    QzScreenMetrics m;
    m.CxFrame = 4;
    m.CyFrame = 5;
    m.CySize = 18;
    m.CxDlgFrame = 3;
    m.CyDlgFrame = 2;
    struct Case {
        int border;
        bool captioned;
        QSize expected;
    };
    const int tp = 15;
    const Case cases[] = {
        {vbFixedDialog, true, QSize(4230 + 2 * 3 * tp, 3165 + (2 * 2 + 18 + 1) * tp)},
        {vbFixedSingle, true, QSize(4230 + 2 * 3 * tp, 3165 + (2 * 2 + 18 + 1) * tp)},
        {vbSizable, true, QSize(4230 + 2 * 4 * tp, 3165 + (2 * 5 + 18 + 1) * tp)},
        {vbSizableToolWindow, true, QSize(4230 + 2 * 4 * tp, 3165 + (2 * 5 + 18 + 1) * tp)},
        {vbBSNone, true, QSize(4230, 3165)},
        // No caption and no control box: two pixels each way, whatever the border.
        {vbFixedDialog, false, QSize(4230 + 2 * tp, 3165 + 2 * tp)},
        {vbBSNone, false, QSize(4230 + 2 * tp, 3165 + 2 * tp)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OuterSizeTwips(c.border, c.captioned, 4230, 3165, m), c.expected)
            << c.border << " " << c.captioned;
    }
}

// Metrics are cached first; then 45 and 420 twips become position (3, 28) and 6330 by 2460 twips a
// client area of 422 by 164 pixels, the MDI frame growing around it.
TEST(SizeForm, AnMdiChildGetsExactlyItsDesignedClientArea) {
    CacheScreenMetrics();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1000, 800);
    main.show();
    auto* form = new QWidget;
    form->setWindowTitle("Form");
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->show();
    SizeForm(form, 45, 420, 6330, 2460);
    EXPECT_EQ(sub->pos(), QPoint(3, 28));
    EXPECT_EQ(form->size(), QSize(422, 164));
    // With the main window as owner, the subwindow is centred in the MDI area's viewport, by
    // integer halves of the spare space.
    CenterForm(form, &main);
    const QSize inner = area->viewport()->size();
    EXPECT_EQ(sub->x(), (inner.width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (inner.height() - sub->height()) / 2);
}

// Without an owner the form is centred on the primary screen; a subwindow larger than its area
// gets negative coordinates, not clamped at zero.
TEST(CenterForm, WithoutOwnerCentresOnTheScreenAndBigFormsGoNegative) {
    QWidget w;
    w.resize(200, 100);
    CenterForm(&w);
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.pos(), QPoint((s.width() - 200) / 2, (s.height() - 100) / 2));

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(300, 200);
    main.show();
    auto* big = new QWidget;
    QMdiSubWindow* sub = area->addSubWindow(big);
    sub->resize(900, 700);
    sub->show();
    CenterForm(big, &main);
    EXPECT_LT(sub->x(), 0);
    EXPECT_LT(sub->y(), 0);
}

// Indexes 0 to 26 give references with the high bit set, but past 22 the low part no longer
// follows the index (23 gives 0x8000000F); outside that range the result is 0.
TEST(SystemColour, TableOfReferences) {
    EXPECT_EQ(quint32(SystemColour(0)), 0x80000000u);
    EXPECT_EQ(quint32(SystemColour(22)), 0x80000016u);
    EXPECT_EQ(quint32(SystemColour(23)), 0x8000000Fu);
    EXPECT_EQ(quint32(SystemColour(24)), 0x80000010u);
    EXPECT_EQ(quint32(SystemColour(25)), 0x80000017u);
    EXPECT_EQ(quint32(SystemColour(26)), 0x80000018u);
    EXPECT_EQ(SystemColour(27), 0);
    EXPECT_EQ(SystemColour(-1), 0);
    EXPECT_TRUE(SystemColourValue(SystemColour(23)).isValid());
}

// Returns the element before the first one that reaches the value, the first element when that one
// is first, and 0 when none reaches it or the list is empty: for 6, 8 is first to reach it, so 5.
TEST(PreviousInList, ElementBeforeTheFirstThatReachesTheValue) {
    const QList<Integer> list = {3, 5, 8};
    struct Case {
        Integer value, expected;
    };
    for (const Case& c : {Case{2, 3}, Case{5, 3}, Case{6, 5}, Case{8, 5}, Case{9, 0}}) {
        EXPECT_EQ(PreviousInList(list, c.value), c.expected) << c.value;
    }
    EXPECT_EQ(PreviousInList({}, 1), 0);
}

namespace {
// Columns: 0 locked, 1 editable, 2 hidden, 3 editable, 4 locked.
void makeColumns(qzgrid::DataGrid& g) {
    g.setColumnCount(5);
    g.Columns(0).setLocked(true);
    g.Columns(2).setVisible(false);
    g.Columns(4).setLocked(true);
    // Three rows with row 1 current, so cell styles set on the current row go to row 1.
    g.setRows(3);
    g.setRow(1);
}
}  // namespace

// An editable column is visible and not locked, which here leaves only columns 1 and 3.
TEST(GridColumns, WalkOverEditableColumns) {
    qzgrid::DataGrid g;
    makeColumns(g);
    EXPECT_EQ(FirstEditableColumn(g), std::optional<Integer>(1));

    g.setCol(1);
    EXPECT_EQ(IsFirstEditableColumn(g), QzTrue);
    EXPECT_EQ(IsLastEditableColumn(g), QzFalse);
    g.setCol(3);
    EXPECT_EQ(IsLastEditableColumn(g), QzTrue);
    EXPECT_EQ(IsFirstEditableColumn(g), QzFalse);

    g.setCol(2);
    NextEditableColumn(g);
    EXPECT_EQ(g.Col(), 3);
    g.setCol(4);
    NextEditableColumn(g);  // none at or after: stays
    EXPECT_EQ(g.Col(), 4);

    PrevEditableColumn(g, 2);
    EXPECT_EQ(g.Col(), 1);
    PrevEditableColumn(g, 0);  // none at or before: the given column
    EXPECT_EQ(g.Col(), 0);
}

TEST(GridColumns, AllLockedOrHiddenHasNoFirstEditableColumn) {
    qzgrid::DataGrid g;
    g.setColumnCount(3);
    g.Columns(0).setLocked(true);
    g.Columns(1).setVisible(false);
    g.Columns(2).setLocked(true);
    EXPECT_FALSE(FirstEditableColumn(g).has_value());
}

// The style set is named by joining the two names; the second call finds REDWHT0 already there and
// keeps its colours, and each call styles only the current row's cell, so row 0 of column 3 stays
// unstyled.
TEST(GridColumns, CellStyleKeepsTheColoursOfAnExistingStyleSet) {
    qzgrid::DataGrid g;
    makeColumns(g);
    SetCellStyle(g, 1, "RED", "WHT0", QColor(128, 0, 0), QColor(255, 255, 255));
    SetCellStyle(g, 3, "RED", "WHT0", QColor(0, 0, 255), QColor(0, 0, 0));
    const qzgrid::StyleSet* s = g.findStyleSet("REDWHT0");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->foreColor, QColor(128, 0, 0));
    EXPECT_EQ(s->backColor, QColor(255, 255, 255));
    EXPECT_EQ(g.Columns(1).CellStyleSet(1), "REDWHT0");
    EXPECT_EQ(g.Columns(3).CellStyleSet(1), "REDWHT0");
    EXPECT_EQ(g.Columns(3).CellStyleSet(0), "");
}

// From column 1 no editable column lies to the left, so the call returns -1, moves up a row and
// lands on the last editable column, 3.
TEST(GridColumns, PrevEditableColumnOrRowMovesBackAcrossRows) {
    qzgrid::DataGrid g;
    makeColumns(g);
    g.setCol(4);
    EXPECT_EQ(PrevEditableColumnOrRow(g, 4), 0);  // editable column 3 found: the one after it
    EXPECT_EQ(g.Col(), 4);
    g.setCol(1);
    EXPECT_EQ(PrevEditableColumnOrRow(g, 4), -1);  // nothing left of it: previous row
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 3);
}

namespace {
// Grid double for the InputGrid interface: column 0 is visible but takes no input and column 2 is
// hidden, so only columns 1 and 3 accept input.
class FakeInputGrid : public InputGrid {
public:
    int cols = 4, rows = 3, col = 0, row = 0;
    QList<bool> visible{true, true, false, true}, input{false, true, true, true};
    int Cols() const override { return cols; }
    int Rows() const override { return rows; }
    int Col() const override { return col; }
    void setCol(int c) override { col = c; }
    int Row() const override { return row; }
    void setRow(int r) override { row = r; }
    bool ColVisible(int c) const override { return visible[c]; }
    bool ColAllowInput(int c) const override { return input[c]; }
};
}  // namespace

TEST(InputGrids, SeekAndMove) {
    FakeInputGrid g;
    EXPECT_EQ(FirstInputColumn(g), std::optional<Integer>(1));
    g.col = 2;
    // From column 2, a second argument of 0 finds 3 to the right and 2 finds 1 to the left.
    EXPECT_EQ(SeekInputColumn(g, 0), std::optional<Integer>(3));
    EXPECT_EQ(SeekInputColumn(g, 2), std::optional<Integer>(1));
    g.col = 0;
    EXPECT_EQ(SeekInputColumn(g, 2), std::optional<Integer>(3));  // none at or left: the last column
    Long r = 0, c = 0;
    g.col = 1;
    g.row = 0;
    GridKeyMove(g, 38, r, c);  // up from row 0 stays on row 0
    EXPECT_EQ(r, 0);
    GridKeyMove(g, 39, r, c);
    EXPECT_EQ(c, 3);
    // Row 9 is past the three rows, so the row stays; column 2 is hidden, so the cell lands on the
    // next input column, 3.
    GridPlaceCell(g, 9, 2, 0);  // row out of range keeps the row; column 2 is hidden
    EXPECT_EQ(g.row, 0);
    EXPECT_EQ(g.col, 3);
}

// Tabs are found by their data, not their caption: ShowTab with 0 removes tab "1", with -1 puts it
// back at position 1 with its caption T1.
TEST(Tabs, ShowAndHideByNumberKeepTheCaption) {
    QTabBar tabs;
    tabs.setObjectName("tabs");
    for (int i = 0; i < 3; ++i) tabs.setTabData(tabs.addTab(QString("T%1").arg(i)), QString::number(i));
    EXPECT_EQ(TabExists(&tabs, "1"), 1);
    ShowTab(&tabs, 1, 0);
    EXPECT_EQ(TabExists(&tabs, "1"), 0);
    EXPECT_EQ(tabs.count(), 2);
    ShowTab(&tabs, 1, -1);
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(1), "T1");
}

// The Tag keeps left, top, width and height as fractions of the form with four decimals: 100 /
// 400, 50 / 200, 200 / 400 and 100 / 200; at 800 by 400 those give 200, 100, 400, 200.
TEST(ProportionalLayout, StoresRatiosAndRestoresThem) {
    QWidget form;
    form.resize(400, 200);
    auto* child = new QWidget(&form);
    child->setGeometry(100, 50, 200, 100);
    ProportionalLayout(&form, -1);
    EXPECT_EQ(child->property("Tag").toString(), ".2500.2500.5000.5000");
    form.resize(800, 400);
    ProportionalLayout(&form, 0);
    EXPECT_EQ(child->geometry(), QRect(200, 100, 400, 200));
}
