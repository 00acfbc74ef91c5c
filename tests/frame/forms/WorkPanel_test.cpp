// The work-panel pattern through a small panel of its own over LOCALIDAD (a grid that copies
// every matching row at once, a filter box, a help column): its scratch table, a name clash
// when making it, F1 and F5, and what Unload leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/forms/WorkPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

// A control of a test panel, named and placed in pixels.
template <class W>
W* child(QWidget* parent, const char* name, int x, int y, int w, int h) {
    // Creates the control with the panel as its Qt parent, so the panel owns and deletes it. The
    // object name is what FormDriver uses to find it, as in "edtFilter", "grid" and "Btn_cancel".
    auto* c = new W(parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    return c;
}

// A minimal work panel over LOCALIDAD: a filter box, a grid, a cancel button and a help column.
// The tests read its scratch table and grid through it.
class ProbePanel : public WorkPanel {
public:
    // The controls are made before setGrid, addFilter and addButton, because those calls take them
    // as arguments. The last field of each column entry locks the column. The code column is
    // always locked; the name column is locked unless editableName is true.
    explicit ProbePanel(const QString& name, bool editableName = false) : WorkPanel(name) {
        setWindowTitle(name);
        filter = child<QLineEdit>(this, "edtFilter", 10, 10, 200, 22);
        list = child<qzgrid::DataGrid>(this, "grid", 10, 40, 300, 200);
        auto* cancel = child<QPushButton>(this, "Btn_cancel", 320, 40, 40, 40);
        setCancelButton(cancel);
        setSource("LOCALIDAD", "ILOCALIDAD");
        // The trailing false gives a grid that copies every matching row in one load: with 300
        // rows, the first test expects all 300 copied and exhausted() true.
        setGrid(list,
                {{"LocCod", "Código", qzfield::integer(4, "#0;-0"), 900, "A1LocCod", nullptr, true},
                 {"LocDes", "Nombre", qzfield::text(30), 3000, "A2LocDes", nullptr, !editableName}},
                false);
        // Binds the box to AV1Filter. The first test expects "sur" typed and applied with Return
        // to arrive in AV1Filter as "SUR".
        addFilter(filter, AV1Filter, "AV1Filter");
        // F1 opens the panel's help topic only while the grid is on column 1; on column 0 it asks
        // for nothing.
        setHelpColumn(1);
        // Closing the panel is what unloads it, and unloading drops its scratch table.
        addButton(cancel, [this] { requestClose(); });
    }

    // Only rows whose name starts with the trimmed filter reach the scratch table. An empty filter
    // passes every row, because startsWith("") is true. With codes 1 to 300 and filter "SUR", the
    // even codes pass, which gives 150 rows.
    bool rowPasses() override { return rowValue(1).toText().startsWith(AV1Filter.trimmed()); }
    // Counts every load, so a test can prove that an Enter with an unchanged filter does not load
    // again.
    void beforeLoad() override { ++reloads; }

    QLineEdit* filter;
    qzgrid::DataGrid* list;
    QString AV1Filter;
    int reloads = 0;

    using WorkPanel::displayWaiting;
};

// Two panels, so that both can be open at once; the second borrows a shipped help topic's name.
class WPROBEPANEL : public ProbePanel {
public:
    // The test panel under its own form name, which has no shipped help topic.
    WPROBEPANEL() : ProbePanel("WPROBEPANEL") {}
};
class WContrib : public ProbePanel {
public:
    // Uses a name that has a shipped topic (HLP_WContrib.htm), so F1 has something to open.
    WContrib() : ProbePanel("WContrib") {}
};

// Its name column takes input: what is typed goes back into the scratch row.
class WEDITPANEL : public ProbePanel {
public:
    // Passing true unlocks the name column, so F2 on it opens an editor.
    WEDITPANEL() : ProbePanel("WEDITPANEL", true) {}
    // Reads the name from the current scratch row rather than from the grid cell, so the test
    // checks what was written back.
    QString currentName() const { return rowValue(1).toText(); }
};

// Shows the panel and blocks until it closes. Callbacks registered with whenShown therefore run
// inside this call, and code after show runs once the panel is gone. keepProgramOpen stops the
// last closed panel from ending the program.
template <class P>
P& show() {
    auto& p = QzForm::instance<P>();
    FormDriver::keepProgramOpen();
    p.displayWaiting();
    return p;
}

// Odd codes get NORTE and even codes get SUR, so i = 2 gives "SUR LUGAR 2". Half of any run of
// consecutive codes passes a "SUR" filter.
void addLocalities(int from, int to) {
    auto rs = Qz_db->OpenRecordset("LOCALIDAD");
    for (int i = from; i <= to; ++i) {
        rs->AddNew();
        rs->SetField("LocCod", i);
        rs->SetField("LocProv", 1);
        rs->SetField("LocDes", QString("%1 LUGAR %2").arg(i % 2 ? "NORTE" : "SUR").arg(i));
        rs->SetField("LocPos", QString::number(i));
        rs->Update();
    }
}

// Lists the temporary database's tables that start with "_qz". It gives an empty list when there
// is no temporary database.
QStringList scratchTables() {
    QStringList names;
    if (Qz_tmpdb)
        for (const QString& n : Qz_tmpdb->TableNames())
            if (n.startsWith("_qz")) names << n;
    return names;
}

// SetUp empties LOCALIDAD and clears the recorded shell requests, so each test counts only its
// own. TearDown puts back the random source and discards every form, so a panel left open by a
// failed test does not reach the next one.
class WorkPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Qz_db->DeleteAllRows("LOCALIDAD");
        ShellSeam::clear();
    }
    void TearDown() override {
        qz_stdfu_mod::setRandomSourceForTests({});
        QzForm::discardAll();
    }
    qztest::DataFolder folder;
};

}  // namespace

// Loads 300 rows with no paging, then filters them. After the cancel click it checks that the
// scratch table and the form are both gone.
TEST_F(WorkPanelTest, AGridThatDoesNotPageCopiesEveryMatchingRowAndUnloadDropsItsTable) {
    addLocalities(1, 300);
    FormDriver d;
    QString table;
    d.whenShown("WPROBEPANEL", [&] {
        auto& p = QzForm::instance<WPROBEPANEL>();
        // The name is kept outside the callback, so it can still be checked once the panel has
        // been unloaded.
        table = p.scratchTableName();
        EXPECT_TRUE(scratchTables().contains(table));
        EXPECT_EQ(p.scratchRowCount(), 300);
        EXPECT_TRUE(p.exhausted());
        EXPECT_EQ(p.list->Columns(0).CellText(0), "1");
        // The filter: only the rows that pass the panel's own test reach the scratch table.
        FormDriver::type("WPROBEPANEL", "edtFilter", "sur");
        FormDriver::key("WPROBEPANEL", "edtFilter", Qt::Key_Return);
        EXPECT_EQ(p.AV1Filter, "SUR");
        // Codes 2, 4, ..., 300 are the SUR rows: 150 in all.
        EXPECT_EQ(p.scratchRowCount(), 150);
        // Code 2 is the first SUR row, so it now heads the grid.
        EXPECT_EQ(p.list->Columns(1).CellText(0), "SUR LUGAR 2");
        // Enter again with the same filter does not reload.
        const int reloads = p.reloads;
        FormDriver::key("WPROBEPANEL", "edtFilter", Qt::Key_Return);
        EXPECT_EQ(p.reloads, reloads);
        FormDriver::click("WPROBEPANEL", "Btn_cancel");
    });
    show<WPROBEPANEL>();
    // Returns only after the cancel click has closed the panel. A non-empty name proves the
    // callback ran.
    EXPECT_FALSE(table.isEmpty());
    EXPECT_FALSE(scratchTables().contains(table));
    EXPECT_EQ(FormDriver::form("WPROBEPANEL"), nullptr);
}

TEST_F(WorkPanelTest, F5AndTheMenusRefreshReloadWhatChangedInTheDataFile) {
    addLocalities(1, 5);
    FormDriver d;
    d.whenShown("WPROBEPANEL", [&] {
        auto& p = QzForm::instance<WPROBEPANEL>();
        EXPECT_EQ(p.scratchRowCount(), 5);
        addLocalities(6, 8);
        // The scratch copy is made at load time, so rows added to the data file afterwards are not
        // seen until a reload.
        EXPECT_EQ(p.scratchRowCount(), 5);
        FormDriver::key("WPROBEPANEL", "grid", Qt::Key_F5);
        EXPECT_EQ(p.scratchRowCount(), 8);
        addLocalities(9, 9);
        // The menu path reloads the same way as F5: the count goes from 8 to 9, and the grid's
        // rows follow.
        p.QZMoveMnu(4);
        EXPECT_EQ(p.scratchRowCount(), 9);
        EXPECT_EQ(p.list->Rows(), 9);
        FormDriver::click("WPROBEPANEL", "Btn_cancel");
    });
    show<WPROBEPANEL>();
}

// Forces every scratch-table name drawn to be the same. The second panel finds its name taken,
// reports "Serializer Error" and stays with no table and no rows.
TEST_F(WorkPanelTest, AScratchTableNameTakenTenTimesGivesSerializerErrorAndAnEmptyGrid) {
    addLocalities(1, 3);
    // Every name drawn is the same one: the second panel finds it taken by the first.
    qz_stdfu_mod::setRandomSourceForTests([] { return 0.5; });
    FormDriver d;
    QStringList messages;
    d.whenShown("WPROBEPANEL", [&] {
        EXPECT_EQ(QzForm::instance<WPROBEPANEL>().scratchRowCount(), 3);
        // Registered before the second panel is shown, so it runs inside the nested show below.
        d.whenShown("WContrib", [&] {
            messages = FormDriver::takeMessages();
            auto& second = QzForm::instance<WContrib>();
            EXPECT_TRUE(second.scratchTableName().isEmpty());
            EXPECT_EQ(second.list->Rows(), 0);
            FormDriver::key("WContrib", "grid", Qt::Key_F5);  // a reload without a table does nothing
            EXPECT_EQ(second.list->Rows(), 0);
            FormDriver::click("WContrib", "Btn_cancel");
        });
        // Queues the OK that answers the error box raised while the second panel is being made.
        FormDriver::answer(qzui::vbOK);
        // Blocks inside the first panel's callback until the second panel closes.
        show<WContrib>();
        EXPECT_EQ(QzForm::instance<WPROBEPANEL>().scratchRowCount(),
                  3);  // the first panel's table is untouched
        FormDriver::click("WPROBEPANEL", "Btn_cancel");
    });
    show<WPROBEPANEL>();
    // Exactly one message means the error is reported once, not once per attempt.
    EXPECT_EQ(messages, QStringList{"Serializer Error"});
    // The first table was dropped on unload and the second was never made, so no "_qz" table is
    // left.
    EXPECT_TRUE(scratchTables().isEmpty());
}

TEST_F(WorkPanelTest, F1OnTheHelpColumnOpensThePanelsTopic) {
    addLocalities(1, 3);
    FormDriver d;
    d.whenShown("WContrib", [&] {
        auto& p = QzForm::instance<WContrib>();
        // The grid needs focus for the F1 key event to reach it.
        p.list->setFocus();
        p.list->setCol(0);
        QTest::keyClick(p.list, Qt::Key_F1);
        // takeRequests also empties the record, so the next check starts from zero.
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty()) << "not the help column";
        p.list->setCol(1);
        QTest::keyClick(p.list, Qt::Key_F1);
        const QList<ShellRequest> requests = ShellSeam::takeRequests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_TRUE(requests[0].target.endsWith("/HLP_WContrib.htm")) << requests[0].target.toStdString();
        FormDriver::click("WContrib", "Btn_cancel");
    });
    // The first panel is closed before the second callback is registered, so each callback sees
    // only its own panel.
    show<WContrib>();
    // A panel with no topic shipped opens nothing.
    d.whenShown("WPROBEPANEL", [&] {
        auto& p = QzForm::instance<WPROBEPANEL>();
        p.list->setFocus();
        p.list->setCol(1);
        QTest::keyClick(p.list, Qt::Key_F1);
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
        FormDriver::click("WPROBEPANEL", "Btn_cancel");
    });
    show<WPROBEPANEL>();
}

TEST_F(WorkPanelTest, AnEditedCellIsWrittenBackToTheScratchRowAndALockedOneIsNot) {
    addLocalities(1, 3);
    FormDriver d;
    d.whenShown("WEDITPANEL", [&] {
        auto& p = QzForm::instance<WEDITPANEL>();
        qzgrid::DataGrid& g = *p.list;
        g.setFocus();
        // Row 1 holds code 2, "SUR LUGAR 2", the row checked in the data file below.
        g.setRow(1);
        g.setCol(1);
        QTest::keyClick(&g, Qt::Key_F2);
        // After F2 the cell editor holds focus. If focus is still on the grid, no editor opened.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &g);
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        // Selects the old text, so the typed text replaces it instead of being added to it.
        line->selectAll();
        QTest::keyClicks(line, "NUEVO NOMBRE");
        // The edit is written to the scratch row on leaving the row. Coming back lets currentName
        // read what was stored.
        g.setRow(0);  // leaving the row writes it
        g.setRow(1);
        EXPECT_EQ(p.currentName(), "NUEVO NOMBRE");
        EXPECT_EQ(g.Columns(1).CellText(1), "NUEVO NOMBRE");
        // The locked code column keeps its value.
        g.setCol(0);
        QTest::keyClick(&g, Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), &g) << "no editor on a locked column";
        EXPECT_EQ(g.Columns(0).CellText(1), "2");
        // The data file is untouched: the grid edits only the panel's own copy.
        auto rs = Qz_db->OpenRecordset("LOCALIDAD", qzdb::dbReadOnly);
        rs->SetIndex("ILOCALIDAD");
        rs->Seek("=", {2});
        EXPECT_EQ(rs->Field("LocDes").toText(), "SUR LUGAR 2");
        FormDriver::click("WEDITPANEL", "Btn_cancel");
    });
    show<WEDITPANEL>();
}

TEST_F(WorkPanelTest, EnterInTheGridMovesToTheNextCellAndADoubleClickAppliesTheFilter) {
    addLocalities(1, 4);
    FormDriver d;
    d.whenShown("WPROBEPANEL", [&] {
        auto& p = QzForm::instance<WPROBEPANEL>();
        qzgrid::DataGrid& g = *p.list;
        g.setFocus();
        g.setRow(0);
        g.setCol(0);
        // Return in the grid moves to the next cell on the same row, from column 0 to column 1.
        QTest::keyClick(&g, Qt::Key_Return);
        // Lets queued events run before the cursor is read.
        FormDriver::settle();
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(g.Row(), 0);
        // A filter typed but not yet applied is applied by a double click on the list.
        p.filter->setText("NORTE");
        const QPoint cell = g.visualRect(g.model()->index(0, 1)).center();
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        // Of codes 1 to 4, only the odd codes 1 and 3 are NORTE, which gives 2 rows.
        EXPECT_EQ(p.scratchRowCount(), 2);
        EXPECT_EQ(g.Columns(1).CellText(0), "NORTE LUGAR 1");
        FormDriver::click("WPROBEPANEL", "Btn_cancel");
    });
    show<WPROBEPANEL>();
}

namespace {

// A panel over the due dates with a number filter and a date filter, both lower bounds.
class WTYPEDPANEL : public WorkPanel {
public:
    // A panel over FECVENCI with two filters, each read through its own picture into a typed
    // member: the year into AV1Year and the date into AV2Day.
    WTYPEDPANEL() : WorkPanel("WTYPEDPANEL") {
        setWindowTitle("Filtros");
        year = child<QLineEdit>(this, "edtYear", 10, 10, 80, 22);
        day = child<QLineEdit>(this, "edtDay", 100, 10, 100, 22);
        list = child<qzgrid::DataGrid>(this, "grid", 10, 40, 300, 200);
        auto* cancel = child<QPushButton>(this, "Btn_cancel", 320, 40, 40, 40);
        setCancelButton(cancel);
        setSource("FECVENCI", "IFECVENCI");
        setGrid(list,
                {{"FecPAno", "Año", qzfield::integer(4, "###0;-##0"), 600, "A1FecPAno"},
                 {"FecVen", "Vencimiento", qzfield::date("dd/mm/yyyy"), 1200, "A2FecVen"}},
                false);
        // The year box's text is read with the integer picture into AV1Year.
        addFilter(year, qzfield::integer(4, "###0;-##0"), &AV1Year, "AV1Year");
        // The date box is read with "dd/mm/yyyy" into AV2Day. The test expects "1/3/24" to be
        // taken as 1 March 2024 and shown back as "01/03/2024".
        addFilter(day, qzfield::date("dd/mm/yyyy"), &AV2Day, "AV2Day");
        addButton(cancel, [this] { requestClose(); });
    }
    // Both filters are lower bounds, and a row must pass both. With year 2024 and day 01/03/2024,
    // only the 2024 row due on 05/09/2024 passes; the 2024 row due on 10/02/2024 fails on the
    // date.
    bool rowPasses() override {
        return rowValue(0).toInteger() >= AV1Year && rowValue(1).toDate().serial() >= AV2Day.serial();
    }
    // One "year|date" string per grid row, taken from the cell text, so the test compares what is
    // shown.
    QStringList listed() const {
        QStringList rows;
        for (int r = 0; r < list->Rows(); ++r)
            rows << list->Columns(0).CellText(r) + "|" + list->Columns(1).CellText(r);
        return rows;
    }

    QLineEdit* year;
    QLineEdit* day;
    qzgrid::DataGrid* list;
    // Starting at 0 lets any year of zero or more pass before a year is typed.
    Integer AV1Year = 0;
    Date AV2Day;

    using WorkPanel::displayWaiting;
};

}  // namespace

TEST_F(WorkPanelTest, NumberAndDateFiltersAreReadWithTheirPictureAndABadDateIsRefused) {
    Qz_db->DeleteAllRows("FECVENCI");
    {
        auto rs = Qz_db->OpenRecordset("FECVENCI");
        const struct {
            int year;
            Date due;
        } rows[] = {{2023, Date::fromYmd(2023, 8, 1)},
                    {2024, Date::fromYmd(2024, 2, 10)},
                    {2024, Date::fromYmd(2024, 9, 5)}};
        // Gives each row its own FecPMes, 1 to 3.
        int month = 0;
        for (const auto& r : rows) {
            rs->AddNew();
            rs->SetField("FecCat", 1);
            rs->SetField("FecPAno", r.year);
            rs->SetField("FecPMes", ++month);
            rs->SetField("FecVen", r.due);
            rs->Update();
        }
    }
    FormDriver d;
    QStringList byYear, byDate, afterBadDate;
    QString yearShown, dayShown, dayAfterBadDate;
    Date dayKept;
    d.whenShown("WTYPEDPANEL", [&] {
        auto& p = QzForm::instance<WTYPEDPANEL>();
        p.year->setFocus();
        p.year->selectAll();
        // Typed after selectAll, so "2024" replaces whatever the box held.
        QTest::keyClicks(p.year, "2024");
        FormDriver::key("WTYPEDPANEL", "edtYear", Qt::Key_Return);
        yearShown = p.year->text();
        byYear = p.listed();
        FormDriver::type("WTYPEDPANEL", "edtDay", "1/3/24");
        FormDriver::key("WTYPEDPANEL", "edtDay", Qt::Key_Return);
        dayShown = p.day->text();
        byDate = p.listed();
        // Queues the OK for the "Fecha inválida" box that the bad date raises.
        FormDriver::answer(qzui::vbOK);
        p.day->selectAll();
        // 30 February does not exist, so the date filter refuses it.
        QTest::keyClicks(p.day, "30/02/2024");
        FormDriver::key("WTYPEDPANEL", "edtDay", Qt::Key_Return);
        dayAfterBadDate = p.day->text();
        // After the refusal the box shows the last good date again, and AV2Day still holds 1 March
        // 2024, so the list does not change.
        dayKept = p.AV2Day;
        afterBadDate = p.listed();
        FormDriver::click("WTYPEDPANEL", "Btn_cancel");
    });
    show<WTYPEDPANEL>();
    EXPECT_EQ(yearShown, "2024");
    EXPECT_EQ(byYear, (QStringList{"2024|10/02/2024", "2024|05/09/2024"}));
    EXPECT_EQ(dayShown, "01/03/2024");
    EXPECT_EQ(byDate, QStringList{"2024|05/09/2024"});
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8("Fecha inválida"));
    // The box takes the panel's window title, "Filtros".
    EXPECT_EQ(shown[0].title, "Filtros");
    EXPECT_EQ(dayAfterBadDate, "01/03/2024");
    EXPECT_EQ(dayKept.serial(), Date::fromYmd(2024, 3, 1).serial());
    EXPECT_EQ(afterBadDate, byDate);
}
