// The data grid driven through its real widget by a small form that holds rows in memory and
// hands them out by bookmark (the row's index), as a work panel does from its scratch table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/grid/DataGrid.h"

using qzgrid::DataGrid;
using qzgrid::RowBuffer;

namespace {

struct Read {
    qzgrid::Bookmark start;
    bool backwards;
    int asked;
    int given;
};

struct Write {
    qzgrid::Bookmark where;
    QVector<QVariant> cells;
};

// The form: rows of texts, bookmarks are row indexes.
struct MemoryForm {
    QVector<QStringList> rows;
    QVector<Read> reads;
    QVector<Write> writes;

    void fill(int count) {
        rows.clear();
        for (int i = 0; i < count; ++i)
            rows.append(
                {QString::number(i), QStringLiteral("NAME %1").arg(i), QStringLiteral("P%1").arg(i % 7)});
    }

    void attach(DataGrid& grid) {
        grid.onUnboundReadData = [this](RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
            // A null start means reading from an end: the last row when going backwards, the first
            // when going forwards. Otherwise reading resumes one step past the start bookmark, so
            // that row is not handed out twice. For example, start 49 going forwards begins at row
            // 50, and start 49 going backwards begins at row 48.
            int pos =
                start.isNull() ? (backwards ? rows.size() - 1 : 0) : start.toInt() + (backwards ? -1 : 1);
            int n = 0;
            // Fills at most as many rows as the buffer offers and stops at either end of `rows`.
            // Buffer columns beyond a row's three texts are left as the grid set them.
            while (n < buffer.RowCount() && pos >= 0 && pos < rows.size()) {
                for (int c = 0; c < buffer.ColumnCount() && c < rows[pos].size(); ++c)
                    buffer.setValue(n, c, rows[pos][c]);
                // The bookmark is the row index, which the write handler later uses directly as an
                // index into `rows`.
                buffer.setBookmark(n, pos);
                ++n;
                pos += backwards ? -1 : 1;
            }
            // Recorded before the buffer is shrunk, so `asked` keeps the number of rows the grid
            // offered and `given` the number filled.
            reads.append({start, backwards, buffer.RowCount(), n});
            // Shrinking the buffer to n tells the grid how many rows came back. The tests treat a
            // count below what was asked as the end of the data.
            buffer.setRowCount(n);
        };
        grid.onUnboundWriteData = [this](RowBuffer& buffer, const qzgrid::Bookmark& where) {
            // Each cell of buffer row 0 is copied before anything is applied, so the tests can see
            // exactly what the grid sent, including the cells it left null.
            Write w{where, {}};
            for (int c = 0; c < buffer.ColumnCount(); ++c) w.cells.append(buffer.Value(0, c));
            writes.append(w);
            const int r = where.toInt();
            // Only non-null cells overwrite the held text. A null cell keeps the form's value,
            // while an empty string clears it.
            for (int c = 0; c < buffer.ColumnCount(); ++c)
                if (!buffer.Value(0, c).isNull()) rows[r][c] = buffer.Value(0, c).toString();
        };
    }
};

// Each test gets a new window holding a line edit above the grid, three columns (Code, Name, Post)
// and the memory form attached. The line edit gives the focus somewhere outside the grid to come
// from.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        // The layout, line edit and grid are parented to the window, so destroying the window
        // deletes them. The unique_ptr owns only the window.
        auto* layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        grid = new DataGrid(window.get());
        layout->addWidget(other);
        layout->addWidget(grid);
        grid->AddColumn(QStringLiteral("Code"));
        grid->AddColumn(QStringLiteral("Name"));
        grid->AddColumn(QStringLiteral("Post"));
        // Nothing is read until a test calls ReBind, so tests can change the form's rows and the
        // grid's columns in between.
        form.attach(*grid);
        window->resize(500, 300);
    }

    // Key and mouse tests need the window shown and active, or focus and key events do not reach
    // the grid. A failed ASSERT inside this void helper returns from the helper only, not from the
    // test.
    void showAndActivate() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Types as a user does: each key goes to whatever has the focus (the cell editor, once open).
    static void type(const QString& text) {
        // The focused widget is looked up for every key because the first key typed into a cell
        // opens an editor that takes the focus. Each character is sent as its Latin-1 key code.
        for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    // Reads the DisplayRole through the model, that is, what the cell shows rather than what the
    // form holds.
    QString shown(int row, int column) const {
        return grid->model()->data(grid->model()->index(row, column), Qt::DisplayRole).toString();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
    DataGrid* grid = nullptr;
    MemoryForm form;
};

// onInitColumnProps runs once across two ReBinds and before any read. Each ReBind reads one page
// from the top: null start, going forwards.
TEST_F(DataGridTest, ReBindReadsOnePageFromTheTopAfterInitialisingColumnsOnce) {
    form.fill(1000);
    int inits = 0;
    int readsAtInit = -1;
    grid->onInitColumnProps = [&] {
        ++inits;
        readsAtInit = form.reads.size();
        grid->Columns(0).setLocked(true);
    };
    grid->ReBind();
    grid->ReBind();

    EXPECT_EQ(1, inits);
    EXPECT_EQ(0, readsAtInit);
    // Two reads, one per ReBind. A thousand rows fill each page without reaching the end, so no
    // further read is asked.
    ASSERT_EQ(2, form.reads.size());
    EXPECT_TRUE(form.reads[0].start.isNull());
    EXPECT_FALSE(form.reads[0].backwards);
    // The grid asks for pageRows rows and the form gives them all, so exactly one page is held.
    EXPECT_EQ(grid->pageRows(), grid->Rows());
    EXPECT_EQ(0, grid->Row());
    EXPECT_EQ(QStringLiteral("NAME 0"), shown(0, 1));
    EXPECT_EQ(QVariant(0), grid->bookmark());
    EXPECT_FALSE(grid->atEnd());
}

TEST_F(DataGridTest, ScrollingToTheBottomReadsTheNextPageFromTheLastBookmark) {
    form.fill(1000);
    showAndActivate();
    grid->ReBind();
    // Lets pending layout events run so the scroll bar has its range before it is moved.
    QApplication::processEvents();
    const int held = grid->Rows();
    const int readsBefore = form.reads.size();

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();

    ASSERT_GT(form.reads.size(), readsBefore);
    const Read& next = form.reads[readsBefore];
    // The next read starts at the last bookmark held, held - 1. The form's handler then resumes at
    // row `held`.
    EXPECT_EQ(QVariant(held - 1), next.start);
    EXPECT_FALSE(next.backwards);
    EXPECT_GT(grid->Rows(), held);
    // Row `held` shows NAME held, so the new rows follow the old ones with no gap and no repeat.
    EXPECT_EQ(QStringLiteral("NAME %1").arg(held), shown(held, 1));
}

TEST_F(DataGridTest, ArrowDownOnTheLastHeldRowReadsMore) {
    form.fill(100);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    const int held = grid->Rows();
    grid->setRow(held - 1);
    QTest::keyClick(grid, Qt::Key_Down);
    // Row `held` exists only after a further read, so landing on it proves the Down key read more
    // rows.
    EXPECT_EQ(held, grid->Row());
    EXPECT_GT(grid->Rows(), held);
}

// Seven rows fill less than the page asked for, so the read comes back short and marks the end.
// After that, neither MoveLast nor scrolling asks the form for anything.
TEST_F(DataGridTest, AShortReadMarksTheEndAndNothingMoreIsAsked) {
    form.fill(7);
    grid->ReBind();
    ASSERT_EQ(7, grid->Rows());
    EXPECT_TRUE(grid->atEnd());
    const int reads = form.reads.size();
    grid->MoveLast();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(reads, form.reads.size());
    // MoveLast lands on row 6, the last of the seven rows held.
    EXPECT_EQ(6, grid->Row());
}

// Ctrl+End first reads backwards from a null start, which is the end of the data. The grid must
// then hold all 10000 rows in index order, with the last one current.
TEST_F(DataGridTest, CtrlEndAsksForTheEndThenReadsEveryRowAndGoesToTheLast) {
    form.fill(10000);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    const int readsBefore = form.reads.size();

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);

    ASSERT_GT(form.reads.size(), readsBefore);
    EXPECT_TRUE(form.reads[readsBefore].start.isNull());
    EXPECT_TRUE(form.reads[readsBefore].backwards);
    EXPECT_EQ(10000, grid->Rows());
    EXPECT_TRUE(grid->atEnd());
    EXPECT_EQ(9999, grid->Row());
    EXPECT_EQ(QVariant(9999), grid->bookmark());
    // Sampled rows show their own index in column 0, so no row is misplaced or repeated after the
    // backwards read.
    for (int r : {0, 4095, 4096, 9999}) EXPECT_EQ(QString::number(r), shown(r, 0)) << r;
}

TEST_F(DataGridTest, NullCellsShowEmptyAndBoolValuesAreMinusOneOrZero) {
    // This handler replaces the form's handler. It gives one row only for the first, null-start
    // read and returns no rows afterwards, which ends the data at one row.
    grid->onUnboundReadData = [](RowBuffer& buffer, const qzgrid::Bookmark& start, bool) {
        if (!start.isNull()) {
            buffer.setRowCount(0);
            return;
        }
        buffer.setValue(0, 0, QVariant());
        buffer.setValue(0, 1, true);
        buffer.setValue(0, 2, 42);
        buffer.setBookmark(0, 7);
        buffer.setRowCount(1);
    };
    grid->ReBind();
    EXPECT_EQ(QString(), shown(0, 0));
    // A true value shows as -1 and an int shows as its digits; the null cell above shows as empty
    // text.
    EXPECT_EQ(QStringLiteral("-1"), shown(0, 1));
    EXPECT_EQ(QStringLiteral("42"), shown(0, 2));
}

TEST_F(DataGridTest, CheckBoxColumnShowsTickedForTrueValues) {
    grid->Columns(2).setStyle(qzgrid::ColumnStyle::CheckBox);
    // In a check-box column, -1 and True are ticked, while 0 and any other text such as P are not.
    // The cell's display text is empty, so only the box shows.
    form.rows = {{"1", "A", "-1"}, {"2", "B", "0"}, {"3", "C", "P"}, {"4", "D", "True"}};
    grid->ReBind();
    const auto state = [&](int r) {
        return grid->model()->data(grid->model()->index(r, 2), Qt::CheckStateRole).toInt();
    };
    EXPECT_EQ(Qt::Checked, state(0));
    EXPECT_EQ(Qt::Unchecked, state(1));
    EXPECT_EQ(Qt::Unchecked, state(2));
    EXPECT_EQ(Qt::Checked, state(3));
    EXPECT_EQ(QString(), shown(0, 2));
}

// Ticking an unlocked check box through setData fires onAfterColUpdate and stores -1. The write
// reaches the form only once the row is left, here by setRow(1).
TEST_F(DataGridTest, TickingAnUnlockedCheckBoxIsAChangeOfMinusOneOrZero) {
    grid->Columns(2).setStyle(qzgrid::ColumnStyle::CheckBox);
    form.rows = {{"1", "A", "0"}, {"2", "B", "-1"}};
    grid->ReBind();
    int afters = 0;
    grid->onAfterColUpdate = [&](int column) {
        ++afters;
        EXPECT_EQ(2, column);
    };
    QAbstractItemModel* m = grid->model();
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(m->index(0, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(1, afters);
    grid->setRow(1);
    ASSERT_EQ(1, form.writes.size());
    EXPECT_EQ(QStringLiteral("-1"), form.writes[0].cells[2].toString());

    // Locking the column removes the user-checkable flag, and setData is then refused. Row 1 keeps
    // the -1 it was read with.
    grid->Columns(2).setLocked(true);
    EXPECT_FALSE(m->flags(m->index(1, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(QStringLiteral("-1"), grid->Columns(2).Text());
}

// Typing into the editable Name cell of row 2 replaces its text, capped at the field length of 8.
// It raises onChange and DataChanged but writes nothing until Down leaves the row. The write then
// carries only the typed cell; the other cells are null.
TEST_F(DataGridTest, TypedCellIsWrittenBackAloneWhenTheRowIsLeft) {
    form.fill(30);
    grid->Columns(0).setLocked(true);
    grid->Columns(1).setFieldLen(8);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(1);
    int changes = 0;
    grid->onChange = [&] { ++changes; };

    type(QStringLiteral("ABCDEFGHIJK"));  // replaces the text, 8 at most
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_TRUE(form.writes.isEmpty());
    // Down is sent to the editor, which holds the focus, not to the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    ASSERT_EQ(1, form.writes.size());
    EXPECT_EQ(QVariant(2), form.writes[0].where);
    // Untouched cells arrive null, so the form's null check keeps their held texts.
    EXPECT_TRUE(form.writes[0].cells[0].isNull());
    EXPECT_EQ(QStringLiteral("ABCDEFGH"), form.writes[0].cells[1].toString());
    EXPECT_TRUE(form.writes[0].cells[2].isNull());
    EXPECT_EQ(QStringLiteral("ABCDEFGH"), form.rows[2][1]);
    EXPECT_EQ(3, grid->Row());
    // Once the row is written, the changed flag is cleared.
    EXPECT_FALSE(grid->DataChanged());
}

// Typing on a locked column changes nothing: the cell still shows 0, and Update has nothing to
// write.
TEST_F(DataGridTest, LockedColumnTakesNoInput) {
    form.fill(5);
    grid->Columns(0).setLocked(true);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setCol(0);
    type(QStringLiteral("99"));
    grid->Update();
    EXPECT_EQ(QStringLiteral("0"), shown(0, 0));
    EXPECT_TRUE(form.writes.isEmpty());
}

TEST_F(DataGridTest, KeyPressCanChangeOrDropTheTypedKey) {
    form.fill(5);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setCol(1);
    QList<Integer> seen;
    // onKeyPress sees each typed key in order and may replace it or drop it by setting it to 0.
    // Typing "ab7c" therefore stores ABC, and Update writes the row so `form.rows` holds the
    // result.
    grid->onKeyPress = [&](Integer& key) {
        seen.append(key);
        if (key == '7')
            key = 0;
        else if (key >= 'a' && key <= 'z')
            key = static_cast<Integer>(key - 'a' + 'A');
    };
    type(QStringLiteral("ab7c"));
    grid->Update();
    EXPECT_EQ((QList<Integer>{'a', 'b', '7', 'c'}), seen);
    EXPECT_EQ(QStringLiteral("ABC"), form.rows[0][1]);
}

TEST_F(DataGridTest, EnterDroppedByKeyPressLeavesTheCellInEdit) {
    form.fill(5);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setCol(1);
    // Setting key 13, the Return key's code, to 0 keeps Return from committing. The typed X stays
    // as the active cell's text, and the row stays marked changed.
    grid->onKeyPress = [](Integer& key) {
        if (key == 13) key = 0;
    };
    type(QStringLiteral("X"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor commits on the next turn of the event loop
    EXPECT_EQ(QStringLiteral("X"), grid->ActiveCellText());
    EXPECT_TRUE(grid->DataChanged());
}

TEST_F(DataGridTest, BeforeColUpdateCancelKeepsTheCellInEditAndStoresNothing) {
    form.fill(5);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setCol(1);
    int afters = 0;
    QString oldSeen;
    // The handler receives the cell's old text and cancels by setting `cancel` to -1. A cancelled
    // edit stays open, stores nothing and does not reach onAfterColUpdate.
    grid->onBeforeColUpdate = [&](int column, const QString& old, Integer& cancel) {
        oldSeen = old;
        if (grid->ActiveCellText() == QStringLiteral("BAD")) cancel = -1;
        EXPECT_EQ(1, column);
    };
    grid->onAfterColUpdate = [&](int column) {
        ++afters;
        EXPECT_EQ(1, column);
    };
    type(QStringLiteral("BAD"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor commits on the next turn of the event loop
    EXPECT_EQ(QStringLiteral("NAME 0"), oldSeen);
    EXPECT_EQ(0, afters);
    EXPECT_EQ(QStringLiteral("NAME 0"), shown(0, 1));
    EXPECT_EQ(QStringLiteral("BAD"), grid->ActiveCellText());

    // Backspace removes the D inside the still-open editor; typing G then makes BAG, which passes
    // the check and is stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    type(QStringLiteral("G"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor commits on the next turn of the event loop
    EXPECT_EQ(1, afters);
    EXPECT_EQ(QStringLiteral("BAG"), shown(0, 1));
}

// setText on row 1 marks the row changed. Update writes it once, with bookmark 1, and clears the
// flag, so a second Update writes nothing.
TEST_F(DataGridTest, SetTextMarksTheRowAndUpdateWritesIt) {
    form.fill(5);
    grid->ReBind();
    grid->setRow(1);
    grid->Columns(2).setText(QStringLiteral("NEW"));
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(QStringLiteral("NEW"), grid->Columns(2).Text());
    grid->Update();
    ASSERT_EQ(1, form.writes.size());
    EXPECT_EQ(QVariant(1), form.writes[0].where);
    EXPECT_EQ(QStringLiteral("NEW"), form.writes[0].cells[2].toString());
    EXPECT_FALSE(grid->DataChanged());
    grid->Update();
    EXPECT_EQ(1, form.writes.size());
}

// An emptied cell goes out as an empty but non-null string. The form's null check therefore
// applies it instead of keeping the old text.
TEST_F(DataGridTest, EmptiedCellIsWrittenAsEmptyTextNotNull) {
    form.fill(3);
    grid->ReBind();
    grid->Columns(1).setText(QString());
    grid->Update();
    ASSERT_EQ(1, form.writes.size());
    EXPECT_FALSE(form.writes[0].cells[1].isNull());
    EXPECT_EQ(QString(), form.writes[0].cells[1].toString());
}

// setDataChanged(false) drops the pending text and restores the held value. Leaving the row and
// calling Update then write nothing.
TEST_F(DataGridTest, DataChangedFalseDropsTheChange) {
    form.fill(5);
    grid->ReBind();
    grid->Columns(1).setText(QStringLiteral("DROP ME"));
    grid->setDataChanged(false);
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(QStringLiteral("NAME 0"), grid->Columns(1).Text());
    grid->setRow(3);
    grid->Update();
    EXPECT_TRUE(form.writes.isEmpty());
}

TEST_F(DataGridTest, RowColChangeReportsWhereTheGridWasButNotOnReBind) {
    form.fill(50);
    QVector<std::pair<qzgrid::Bookmark, int>> changes;
    // Each move reports the bookmark and column the grid had before it. setCol(2) from (0,0)
    // reports (0,0); setRow(4) from row 0, column 2 reports (0,2). ReBind returns to row 0 without
    // a report and keeps the column.
    grid->onRowColChange = [&](const qzgrid::Bookmark& last, int lastColumn) {
        changes.append({last, lastColumn});
    };
    grid->ReBind();
    EXPECT_TRUE(changes.isEmpty());
    grid->setCol(2);
    grid->setRow(4);
    ASSERT_EQ(2, changes.size());
    EXPECT_EQ(QVariant(0), changes[0].first);
    EXPECT_EQ(0, changes[0].second);
    EXPECT_EQ(QVariant(0), changes[1].first);
    EXPECT_EQ(2, changes[1].second);
    EXPECT_EQ(4, grid->Row());
    EXPECT_EQ(2, grid->Col());
    grid->ReBind();
    EXPECT_EQ(2, changes.size());
    EXPECT_EQ(0, grid->Row());
    EXPECT_EQ(2, grid->Col());
}

TEST_F(DataGridTest, HeaderClickAndDoubleClickReachTheForm) {
    form.fill(20);
    showAndActivate();
    grid->ReBind();
    int header = -1;
    int doubles = 0;
    grid->onHeadClick = [&](int column) { header = column; };
    grid->onDblClick = [&] { ++doubles; };
    grid->Columns(0).setLocked(true);
    grid->Columns(1).setLocked(true);
    grid->Columns(2).setLocked(true);

    QHeaderView* head = grid->horizontalHeader();
    // The middle of header section 1, in the header viewport's coordinates.
    const QPoint middle(head->sectionViewportPosition(1) + head->sectionSize(1) / 2, head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(1, header);

    const QRect cell = grid->visualRect(grid->model()->index(3, 1));
    // A double-click on row 3 both reaches onDblClick and makes row 3 current.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(1, doubles);
    EXPECT_EQ(3, grid->Row());
}

// onGotFocus fires when the focus arrives from the line edit. It does not fire when the cell
// editor hands the focus back after Return.
TEST_F(DataGridTest, GotFocusFiresWhenFocusComesFromOutsideOnly) {
    form.fill(5);
    showAndActivate();
    grid->ReBind();
    int got = 0;
    grid->onGotFocus = [&] { ++got; };
    other->setFocus();
    QApplication::processEvents();
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(1, got);

    grid->setCol(1);
    type(QStringLiteral("Z"));                                     // the editor takes the focus
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // and hands it back
    QApplication::processEvents();
    EXPECT_EQ(1, got);

    other->setFocus();
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(2, got);
}

TEST_F(DataGridTest, RowLoadedStylesTheLoadingRowAndStyleSetsColourCells) {
    form.fill(30);
    // AddStyleSet refuses a name it already holds.
    ASSERT_TRUE(grid->AddStyleSet(QStringLiteral("REDWHT0")));
    EXPECT_FALSE(grid->AddStyleSet(QStringLiteral("REDWHT0")));
    grid->StyleSetAt(0).foreColor = QColor(128, 0, 0);
    grid->StyleSetAt(0).backColor = QColor(255, 255, 255);
    // onRowLoaded runs as each row is read, with that row's bookmark. A style set chosen there
    // applies to that row only, so odd rows get REDWHT0's foreground and even rows get none.
    grid->onRowLoaded = [&](const qzgrid::Bookmark& bm) {
        if (bm.toInt() % 2 == 1) grid->Columns(1).setCellStyleSet(QStringLiteral("REDWHT0"));
    };
    grid->ReBind();
    const auto fore = [&](int r) {
        return grid->model()->data(grid->model()->index(r, 1), Qt::ForegroundRole);
    };
    // An invalid QVariant means no foreground colour is set for that cell.
    EXPECT_FALSE(fore(0).isValid());
    EXPECT_EQ(QColor(128, 0, 0), fore(1).value<QColor>());
    EXPECT_EQ(QStringLiteral("REDWHT0"), grid->Columns(1).CellStyleSet(3));
    EXPECT_EQ(QString(), grid->Columns(1).CellStyleSet(0));
    EXPECT_EQ(0, grid->Row());  // styling during the load never moved the grid
}

TEST_F(DataGridTest, SetBookmarkReadsForwardUntilTheRowIsHeld) {
    form.fill(500);
    grid->ReBind();
    // setBookmark reads forward until the bookmark is held. 321 lies within the 500 rows and is
    // found. 777 lies beyond them, so the call returns false and the current row stays at 321.
    EXPECT_TRUE(grid->setBookmark(QVariant(321)));
    EXPECT_EQ(321, grid->Row());
    EXPECT_EQ(QStringLiteral("NAME 321"), grid->Columns(1).Text());
    EXPECT_FALSE(grid->setBookmark(QVariant(777)));
    EXPECT_EQ(321, grid->Row());
}

// Reset leaves no rows and Row -1. MoveLast then asks the form for nothing until the next ReBind.
TEST_F(DataGridTest, ResetDropsRowsAndReadsNothingUntilReBind) {
    form.fill(40);
    grid->ReBind();
    const int reads = form.reads.size();
    grid->Reset();
    EXPECT_EQ(0, grid->Rows());
    EXPECT_EQ(-1, grid->Row());
    QApplication::processEvents();
    grid->MoveLast();
    EXPECT_EQ(reads, form.reads.size());
    grid->ReBind();
    EXPECT_GT(grid->Rows(), 0);
}

// The pending change on row 0 is written before ReBind drops the rows, so the reread row shows
// KEPT from the form.
TEST_F(DataGridTest, ReBindHandsBackAPendingChangeBeforeDroppingRows) {
    form.fill(10);
    grid->ReBind();
    grid->Columns(1).setText(QStringLiteral("KEPT"));
    grid->ReBind();
    ASSERT_EQ(1, form.writes.size());
    EXPECT_EQ(QStringLiteral("KEPT"), form.rows[0][1]);
    EXPECT_EQ(QStringLiteral("KEPT"), shown(0, 1));
}

// setRows grows the grid with blank rows that have null bookmarks, and it also shrinks it.
TEST_F(DataGridTest, SetRowsAddsBlankRowsWithoutBookmarks) {
    form.fill(3);
    grid->ReBind();
    grid->setRows(4);
    EXPECT_EQ(4, grid->Rows());
    EXPECT_TRUE(grid->rowBookmark(3).isNull());
    grid->setRows(2);
    EXPECT_EQ(2, grid->Rows());
}

// RowTop is measured from the top of the viewport. After scrolling 5 rows, row 0 sits five row
// heights above it. RowContaining returns -1 above the top, and ColContaining returns -1 past the
// last column.
TEST_F(DataGridTest, GeometryHelpersAgreeWithTheView) {
    form.fill(200);
    showAndActivate();
    grid->ReBind();
    const int h = grid->RowHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(0, grid->RowTop(0));
    EXPECT_EQ(2 * h, grid->RowTop(2));
    // 2h + 1 lies one pixel into row 2.
    EXPECT_EQ(2, grid->RowContaining(2 * h + 1));
    EXPECT_EQ(-1, grid->RowContaining(-5));
    grid->Scroll(0, 5);
    EXPECT_EQ(5, grid->RowContaining(1));
    EXPECT_EQ(-5 * h, grid->RowTop(0));
    EXPECT_EQ(-1, grid->ColContaining(10000));
}

// Export fills the HTML template with the table placed right after the h1, escapes <, & and >, and
// leaves out hidden column 2. An output path in a directory that does not exist makes it return
// false.
TEST_F(DataGridTest, ExportWritesEscapedHtmlInsideTheTemplate) {
    form.rows = {{"1", "A<B & C>", "x"}};
    grid->Columns(2).setVisible(false);
    grid->ReBind();
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("t.htm"));
    QFile t(templ);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("<html><body><h1>List</h1></body></html>");
    t.close();
    const QString out = dir.filePath(QStringLiteral("out.htm"));
    ASSERT_TRUE(grid->Export(1, 2, out, templ));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>List</h1><table")));
    EXPECT_TRUE(html.contains(QStringLiteral("A&lt;B &amp; C&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<td>x</td>")));
    EXPECT_FALSE(grid->Export(1, 2, dir.filePath(QStringLiteral("no/such/dir/x.htm")), QString()));
}

TEST_F(DataGridTest, AReadThatRebindsTheGridIsDropped) {
    form.fill(100);
    grid->ReBind();
    bool inner = false;
    const auto plain = grid->onUnboundReadData;
    // Calls Reset from inside the first read that resumes past a bookmark, then fills the buffer
    // through the form's own handler. The grid must discard that read and end with no rows.
    grid->onUnboundReadData = [&](RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
        if (!inner && !start.isNull()) {
            inner = true;
            grid->Reset();
        }
        plain(buffer, start, backwards);
    };
    grid->setRow(grid->Rows() + 5);
    EXPECT_EQ(0, grid->Rows());
}

}  // namespace

// Columns designed narrower than their caption or widest value are widened to fit both. Column 2
// keeps its 150 because the three columns still fit in the 800-pixel window.
TEST_F(DataGridTest, ColumnsGrowToTheirCaptionAndWidestValueButNeverShrink) {
    form.fill(30);
    form.rows[3][1] = QStringLiteral("A NAME FAR LONGER THAN THE COLUMN WAS DESIGNED FOR");
    grid->Columns(0).setCaption(QStringLiteral("Código de la Localidad"));
    grid->Columns(0).setWidth(10);
    grid->Columns(1).setWidth(20);
    // Together, at their captions and values, still narrower than the grid: nothing to lay out
    // across it.
    grid->Columns(2).setWidth(150);
    window->resize(800, 300);
    showAndActivate();
    grid->ReBind();
    const QHeaderView* header = grid->horizontalHeader();
    EXPECT_GE(grid->Columns(0).Width(), header->sectionSizeHint(0));
    // The column is at least as wide as the advance of the long value read into row 3.
    EXPECT_GE(grid->Columns(1).Width(), grid->fontMetrics().horizontalAdvance(form.rows[3][1]));
    EXPECT_EQ(grid->Columns(2).Width(), 150);
}

// Designed widths wider than the grid are laid out across it in their proportions; a value read
// that cannot show whole then keeps its column at its width and the grid scrolls instead.
TEST_F(DataGridTest, DesignedColumnsWiderThanTheGridAreLaidOutAcrossItUnlessAValueCannotShowWhole) {
    const QString longName =
        QStringLiteral("A NAME FAR LONGER THAN THE COLUMN WAS DESIGNED FOR, AND LONGER STILL");
    for (bool withLongName : {false, true}) {
        // SetUp replaces `window`, which deletes the previous pass's grid. Each pass starts with a
        // fresh grid, and the form's rows are refilled.
        SetUp();
        form.fill(30);
        if (withLongName) form.rows[3][1] = longName;
        grid->Columns(0).setWidth(100);
        grid->Columns(1).setWidth(600);
        grid->Columns(2).setWidth(200);
        showAndActivate();
        grid->ReBind();
        QApplication::processEvents();
        const int inside = grid->viewport()->width();
        int total = 0;
        for (int c = 0; c < 3; ++c) total += grid->Columns(c).Width();
        if (!withLongName) {
            EXPECT_LE(total, inside);
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
            // In the designed proportions: the wide column stays the widest, the last is in view.
            EXPECT_GT(grid->Columns(1).Width(), 2 * grid->Columns(2).Width());
            EXPECT_LE(grid->columnViewportPosition(2) + grid->Columns(2).Width(), inside);
        } else {
            // Whole, or as much of it as the grid shows at once.
            EXPECT_GE(grid->Columns(1).Width(),
                      std::min(grid->fontMetrics().horizontalAdvance(longName), inside));
            EXPECT_GT(total, inside);
            EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
            for (int c = 0; c < 3; ++c)
                EXPECT_GE(grid->Columns(c).Width(), grid->Columns(c).LeastWidth()) << c;
        }
        window.reset();
    }
}

// With every column locked, the arrow keys move between rows inside the grid. Tab and Backtab
// leave it for the next and previous widgets. The new line edit is created last, so it follows the
// grid in the focus chain.
TEST_F(DataGridTest, TabLeavesAListForTheNextControlAndArrowsMoveInsideIt) {
    auto* after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    for (int c = 0; c < grid->ColumnCount(); ++c) grid->Columns(c).setLocked(true);
    form.fill(5);
    showAndActivate();
    grid->ReBind();
    grid->setFocus();
    grid->setRow(0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_TRUE(other->hasFocus());
}

// With editable columns, Tab moves from the last column of row 0 to row 1. Only from the last cell
// of the last row does it leave the grid.
TEST_F(DataGridTest, TabMovesAcrossAGridThatTakesInputAndLeavesItAfterItsLastCell) {
    auto* after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    form.fill(2);
    showAndActivate();
    grid->ReBind();
    grid->MoveLast();
    grid->setFocus();
    grid->setRow(0);
    grid->setCol(2);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->Row(), 1);
    grid->setCol(2);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

// A column is never narrower than the widest value its field can hold, whether the designed
// widths fit or are laid out across the grid; a text column that keeps its designed width is
// not widened past it by a long value, nor squeezed below it while that value is read; and
// designed columns whose least widths fit together all show.
TEST_F(DataGridTest, EveryColumnHoldsItsWidestDeclaredValueAndTheColumnsFitWhenTheyCan) {
    // The widest figure declared for column 2. Each case checks that column is at least this wide
    // plus its margins.
    const QString amount = QStringLiteral("-99999999.99");
    const QString longName =
        QStringLiteral("A NAME FAR LONGER THAN THE COLUMN WAS DESIGNED FOR, AND LONGER STILL");
    struct Case {
        const char* what;
        QList<int> designed;
        QString name;
        bool fitsTogether;
    };
    // `fitsTogether` tells whether the three final widths are expected to fit the viewport without
    // a horizontal scroll bar.
    const Case cases[] = {
        {"designed narrower than its values, room to spare", {40, 30, 60}, longName, true},
        {"designed wider than the grid", {300, 900, 600}, QStringLiteral("A NAME"), true},
        {"a text that cannot show at its designed width beside the others", {100, 900, 100}, longName, false},
        {"least widths wider than the grid together", {20, 20, 20}, longName, false},
    };
    for (const Case& c : cases) {
        SetUp();
        form.fill(3);
        form.rows[1][1] = c.name;
        form.rows[1][2] = amount;
        for (int k = 0; k < 3; ++k) grid->Columns(k).setWidth(c.designed[k]);
        grid->Columns(1).setWidensToValues(false);
        grid->Columns(2).setWidestValues({amount, QStringLiteral("99999999.99")});
        // In the all-20 case, every column declares three amounts as its widest value. Their least
        // widths together then exceed the grid.
        if (c.designed[0] == 20) {
            for (int k = 0; k < 3; ++k) grid->Columns(k).setWidestValues({amount + amount + amount});
        }
        showAndActivate();
        grid->ReBind();
        QApplication::processEvents();
        // One more than the focus-frame margin on each side. It is added to a text's advance to
        // get the width a cell is expected to need.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const int amountWidth = grid->fontMetrics().horizontalAdvance(amount) + margins;
        EXPECT_GE(grid->Columns(2).Width(), amountWidth) << c.what;
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(grid->Columns(k).Width(), grid->Columns(k).LeastWidth()) << c.what;
        const int nameWidth = grid->fontMetrics().horizontalAdvance(c.name) + margins;
        // The name column must reach the smallest of its text's width, its designed width and the
        // viewport's width.
        EXPECT_GE(grid->Columns(1).Width(), std::min({nameWidth, c.designed[1], grid->viewport()->width()}))
            << c.what;
        int total = 0;
        for (int k = 0; k < 3; ++k) total += grid->Columns(k).Width();
        EXPECT_EQ(total <= grid->viewport()->width(), c.fitsTogether) << c.what << " " << total;
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), !c.fitsTogether) << c.what;
        // Only the narrow designs are checked exactly: with widening off, column 1 stays at its
        // design unless its least width is larger.
        if (c.designed[1] < 100) {
            EXPECT_EQ(grid->Columns(1).Width(), std::max(c.designed[1], grid->Columns(1).LeastWidth()))
                << c.what;
        }
        window.reset();
    }
}

// Letting a text column widen to its values on a shown grid lays the columns out again, as any
// other column change does: the long value read shows whole at once, whether the designed widths
// fit the grid or are laid out across it.
TEST_F(DataGridTest, AColumnLetWidenToItsValuesOnAShownGridShowsThemWhole) {
    const QString longName = QStringLiteral("A NAME LONGER THAN ITS COLUMN WAS DESIGNED FOR");
    // One design fits the grid; the other is wider and is laid out across it.
    for (const QList<int>& designed : {QList<int>{60, 80, 60}, QList<int>{300, 150, 600}}) {
        SetUp();
        form.fill(3);
        form.rows[1][1] = longName;
        for (int k = 0; k < 3; ++k) grid->Columns(k).setWidth(designed[k]);
        grid->Columns(1).setWidensToValues(false);
        showAndActivate();
        grid->ReBind();
        QApplication::processEvents();
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const int nameWidth =
            std::min(grid->fontMetrics().horizontalAdvance(longName) + margins, grid->viewport()->width());
        // A precondition: with widening off, the long name does not yet show whole.
        ASSERT_LT(grid->Columns(1).Width(), nameWidth) << designed[1];

        // Turning widening on for the shown grid lays the columns out again. After the event loop
        // runs, column 1 fits the name.
        grid->Columns(1).setWidensToValues(true);
        QApplication::processEvents();
        EXPECT_GE(grid->Columns(1).Width(), nameWidth) << designed[1];
        for (int k = 0; k < 3; ++k) EXPECT_GE(grid->Columns(k).Width(), grid->Columns(k).LeastWidth()) << k;
        window.reset();
    }
}
