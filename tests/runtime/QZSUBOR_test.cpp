// Sorting a grid by a clicked column: a real scratch table in a temporary folder, a real grid
// reading it by bookmark in "QZ SF LINE" order, and QZSUBOR renumbering the lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "runtime/QZSUBOR.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace sf = qz_stdfu_mod;
using qzdb::FieldType;
using qzdb::Value;

namespace {

// Fixture that makes a scratch table in a temporary folder, binds an unbound grid to it through
// the read callback, and hands the grid, database and table name to the sorter.
class SortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // TEMP is saved and redirected before the table is made, so the scratch database lands in
        // the temporary folder; TearDown puts the saved value back.
        savedTemp = qgetenv("TEMP");
        qputenv("TEMP", temp.path().toUtf8());
        // The table gets an Integer, a 30-character Text and a Memo column, the Memo being the one
        // the sorter must leave alone; the table name and an open recordset come back through
        // table and rs.
        ASSERT_TRUE(sf::CreateGridTable({qzdb::FieldDef{QStringLiteral("Code"), FieldType::Integer, 0},
                                         qzdb::FieldDef{QStringLiteral("Name"), FieldType::Text, 30},
                                         qzdb::FieldDef{QStringLiteral("Note"), FieldType::Memo, 0}},
                                        table, rs));
        // Grid columns follow the table's field order, so the column number passed to Reorder
        // picks the same field the grid shows there.
        for (const char* caption : {"Code", "Name", "Note"}) grid.AddColumn(QString::fromLatin1(caption));
        // The grid holds no data of its own; each time it needs rows it calls this, which reads
        // them from rs.
        grid.onUnboundReadData = [this](qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool back) {
            read(buffer, start, back);
        };
        // The sorter is given the grid, the scratch database and the table name before any Reorder
        // call.
        sorter.SubControl(grid);
        sorter.SubBase(*Qz_tmpdb);
        sorter.SubTName(table);
    }

    // The recordset is released before OpenTempDb(0) is called, and TEMP is restored last.
    void TearDown() override {
        rs.reset();
        sf::OpenTempDb(0);
        qputenv("TEMP", savedTemp);
    }

    // The grid's read event, as a work panel answers it from its scratch table.
    void read(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
        qzdb::Recordset& r = *rs;
        // An empty table answers with zero rows, without moving the recordset.
        if (r.RecordCount() == 0) {
            buffer.setRowCount(0);
            return;
        }
        // With no start bookmark the read begins at the last record when going backwards and at
        // the first otherwise.
        if (start.isNull()) {
            backwards ? r.MoveLast() : r.MoveFirst();
        } else {
            // With a bookmark the recordset goes to that record and steps one past it in the
            // reading direction, so the row the grid already has is not read twice.
            r.SetBookmark(QZ_GRIDS::RecordBookmark(start));
            backwards ? r.MovePrevious() : r.MoveNext();
        }
        // One buffer row per record, the Code turned into its decimal text and the other two
        // fields copied as text.
        QZ_GRIDS::CopyRowsToBuffer(buffer, r, backwards, [&](int row, qzdb::Recordset& c) {
            buffer.setValue(row, 0, QString::number(c.Field(QStringLiteral("Code")).toInteger()));
            buffer.setValue(row, 1, c.Field(QStringLiteral("Name")).toText());
            buffer.setValue(row, 2, c.Field(QStringLiteral("Note")).toText());
        });
    }

    void add(int code, const QString& name, const QString& note = QString()) {
        rs->AddNew();
        // The line number is the record count read between AddNew and Update.
        rs->SetField(sf::LineField, Value(static_cast<int>(rs->RecordCount())));
        rs->SetField(QStringLiteral("Code"), Value(code));
        rs->SetField(QStringLiteral("Name"), Value(name));
        rs->SetField(QStringLiteral("Note"), Value(note));
        rs->Update();
    }

    // A click as a header handler would make it: Reorder must return 0, an empty order lets the
    // sorter alternate, 0 sorts ascending and 1 descending, and ReBind makes the grid read again.
    void click(int column, std::optional<Integer> order = std::nullopt) {
        Integer c = static_cast<Integer>(column);
        EXPECT_EQ(0, sorter.Reorder(rs, c, order));
        grid.ReBind();
    }

    // The codes in line order, as the table holds them, checking the lines run 0..n-1.
    QList<int> codesInLineOrder() {
        QList<int> codes;
        // Walks the line index; each record's line must equal its position, so a gap or a repeated
        // number fails the check.
        rs->SetIndex(sf::LineIndex);
        if (rs->RecordCount() == 0) return codes;
        rs->MoveFirst();
        int expected = 0;
        while (!rs->isEOF()) {
            EXPECT_EQ(expected++, rs->Field(sf::LineField).toLong());
            codes.append(rs->Field(QStringLiteral("Code")).toInteger());
            rs->MoveNext();
        }
        return codes;
    }

    // The codes as the grid shows them.
    QList<int> codesShown() {
        grid.MoveLast();
        QList<int> codes;
        for (int r = 0; r < grid.Rows(); ++r) codes.append(grid.Columns(0).CellText(r).toInt());
        return codes;
    }

    // Declared first, so it is destroyed last, after the recordset, grid and sorter are gone.
    QTemporaryDir temp;
    QByteArray savedTemp;
    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    qzgrid::DataGrid grid;
    QZSUBOR sorter;
};

// beta(1), Alpha(2), delta(3), Charlie(4): ignoring case, ascending is Alpha, beta, Charlie,
// delta, so codes 2, 1, 4, 3; a case-sensitive order would put Charlie before beta.
TEST_F(SortTest, ClicksAlternateAscendingAndDescendingCaseInsensitively) {
    add(1, QStringLiteral("beta"));
    add(2, QStringLiteral("Alpha"));
    add(3, QStringLiteral("delta"));
    add(4, QStringLiteral("Charlie"));
    grid.ReBind();

    click(1);
    EXPECT_EQ((QList<int>{2, 1, 4, 3}), codesInLineOrder());
    EXPECT_EQ((QList<int>{2, 1, 4, 3}), codesShown());
    // The second click on the same column reverses, and the third ascends again.
    click(1);
    EXPECT_EQ((QList<int>{3, 4, 1, 2}), codesInLineOrder());
    EXPECT_EQ((QList<int>{3, 4, 1, 2}), codesShown());
    click(1);
    EXPECT_EQ((QList<int>{2, 1, 4, 3}), codesShown());
}

// The alternation is kept per column: clicks on the Code column in between do not reset the Name
// column's count.
TEST_F(SortTest, EachColumnKeepsItsOwnAlternation) {
    add(30, QStringLiteral("A"));
    add(10, QStringLiteral("C"));
    add(20, QStringLiteral("B"));
    click(1);  // name ascending
    click(0);  // code ascending
    EXPECT_EQ((QList<int>{10, 20, 30}), codesInLineOrder());
    // Descending by name is C, B, A, whose codes 10, 20, 30 happen to match ascending by code.
    click(1);  // name, second click: descending
    EXPECT_EQ((QList<int>{10, 20, 30}), codesInLineOrder());
    click(0);  // code, second click: descending
    EXPECT_EQ((QList<int>{30, 20, 10}), codesInLineOrder());
}

TEST_F(SortTest, AnExplicitOrderWins) {
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    // An explicit order of 1 sorts descending both times instead of alternating.
    click(1, 1);
    EXPECT_EQ((QList<int>{2, 1}), codesInLineOrder());
    click(1, 1);
    EXPECT_EQ((QList<int>{2, 1}), codesInLineOrder());
    click(1, 0);
    EXPECT_EQ((QList<int>{1, 2}), codesInLineOrder());
    click(1);  // after an ascending sort the next click descends
    EXPECT_EQ((QList<int>{2, 1}), codesInLineOrder());
}

// SAME, same and Same compare equal ignoring case: ascending puts OTHER first and keeps them as 1,
// 3, 4.
TEST_F(SortTest, EqualValuesKeepTheIndexOrder) {
    add(1, QStringLiteral("SAME"));
    add(2, QStringLiteral("OTHER"));
    add(3, QStringLiteral("same"));
    add(4, QStringLiteral("Same"));
    click(1);
    EXPECT_EQ((QList<int>{2, 1, 3, 4}), codesInLineOrder());
    // Descending is the exact reverse of ascending, the equal names included.
    click(1);
    EXPECT_EQ((QList<int>{4, 3, 1, 2}), codesInLineOrder());
}

// A single row whose line was set to 5 is renumbered 0, and the grid still shows it as its only,
// current row.
TEST_F(SortTest, OneRowIsNumberedZeroAndTheGridStaysOnIt) {
    add(9, QStringLiteral("ONLY"));
    grid.ReBind();
    rs->MoveFirst();
    rs->Edit();
    rs->SetField(sf::LineField, Value(5));
    rs->Update();
    click(1);
    EXPECT_EQ((QList<int>{9}), codesInLineOrder());
    EXPECT_EQ(1, grid.Rows());
    EXPECT_EQ(0, grid.Row());
    EXPECT_EQ(QStringLiteral("ONLY"), grid.Columns(1).Text());
}

TEST_F(SortTest, MemoColumnsAndEmptyTablesAreLeftAlone) {
    Integer column = 1;
    // On an empty table Reorder returns 0 without making an index for the column.
    EXPECT_EQ(0, sorter.Reorder(rs, column));
    EXPECT_FALSE(Qz_tmpdb->IndexExists(table, QStringLiteral("Name")));

    add(1, QStringLiteral("B"), QStringLiteral("zz"));
    add(2, QStringLiteral("A"), QStringLiteral("aa"));
    qzdb::Recordset* before = rs.get();
    // Column 2 is the Memo field: Reorder returns 0 but keeps the same recordset, makes no index
    // and leaves the lines as they were.
    column = 2;
    EXPECT_EQ(0, sorter.Reorder(rs, column));
    EXPECT_EQ(before, rs.get());
    EXPECT_FALSE(Qz_tmpdb->IndexExists(table, QStringLiteral("Note")));
    EXPECT_EQ((QList<int>{1, 2}), codesInLineOrder());
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(SortTest, TheColumnIndexIsMadeOnceAndQzKeyIsCurrentAfterwards) {
    add(2, QStringLiteral("B"));
    add(1, QStringLiteral("A"));
    Integer column = 1;
    EXPECT_EQ(0, sorter.Reorder(rs, column));
    EXPECT_TRUE(Qz_tmpdb->IndexExists(table, QStringLiteral("Name")));
    // Reopened after the index was added (a freed address may be reused, so compare state, not pointers).
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(sf::LineIndex, rs->Index());
    EXPECT_EQ(0, rs->Field(sf::LineField).toLong());
    EXPECT_TRUE(grid.Redraw());

    // The index now exists, so a second Reorder keeps the same recordset object.
    qzdb::Recordset* second = rs.get();
    EXPECT_EQ(0, sorter.Reorder(rs, column));
    EXPECT_EQ(second, rs.get());
    EXPECT_EQ(sf::LineIndex, rs->Index());
}

// A column past the table's fields throws the database's ItemNotFound error out to the caller, and
// the grid's redraw is still on afterwards.
TEST_F(SortTest, AColumnBeyondTheTableIsAnErrorForTheCaller) {
    add(1, QStringLiteral("A"));
    Integer column = 7;
    try {
        sorter.Reorder(rs, column);
        ADD_FAILURE() << "no error";
    } catch (const qzdb::DbError& e) {
        EXPECT_EQ(qzdb::err::ItemNotFound, e.number());
    }
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(SortTest, AHeaderClickOnTheGridSortsWhatItShows) {
    // Forty rows whose names run N39 down to N00 as codes rise, so the first row shown, code 0, is
    // N39.
    for (int i = 0; i < 40; ++i) add(i, QStringLiteral("N%1").arg(39 - i, 2, 10, QLatin1Char('0')));
    grid.onHeadClick = [this](int column) {
        Integer c = static_cast<Integer>(column);
        sorter.Reorder(rs, c);
        grid.ReBind();
    };
    grid.resize(400, 300);
    grid.show();
    grid.ReBind();
    EXPECT_EQ(QStringLiteral("N39"), grid.Columns(1).Text());
    QHeaderView* head = grid.horizontalHeader();
    // The click lands 5 pixels inside the second header section at mid height, in the header
    // viewport's coordinates, and goes through onHeadClick.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(1) + 5, head->height() / 2));
    EXPECT_EQ(0, grid.Row());
    EXPECT_EQ(QStringLiteral("N00"), grid.Columns(1).Text());
    EXPECT_EQ(QStringLiteral("39"), grid.Columns(0).Text());
}

}  // namespace
