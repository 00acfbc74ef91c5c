// The list-tab framework through a probe sheet of two tabs over LOCALIDAD: the reload marks
// and their order, the refresh event before each load, the re-entry and busy guards, the
// child-call state that refuses a close, and a cell typed but not yet left that readListRows
// takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/forms/ListSheet.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/TableRows.h"

namespace {

// A tab listing the localities of one province; its name column takes input.
class ProbeTab : public ListTab {
public:
    // Each tab gets its own frame; province * 200 - 190 puts province 1 at x 10 and province 2 at
    // x 210.
    ProbeTab(ListSheet& sheet, const QString& name, Integer province, QStringList& log)
        : ListTab(sheet, new QWidget(&sheet)), name_(name), province_(province), log_(log) {
        frame()->setGeometry(province * 200 - 190, 10, 190, 150);
        list = new qzgrid::DataGrid(frame());
        list->setObjectName(name);
        list->setGeometry(0, 0, 190, 150);
        setSource("LOCALIDAD", "ILOCALIDAD");
        // Columns are code, name and province; the tests read the name as rowValue(1) and the
        // province as rowValue(2).
        setGrid(list,
                {{"LocCod", "Cod", qzfield::integer(4), 600, "A1LocCod"},
                 {"LocDes", "Nombre", qzfield::text(30), 1500, "A2LocDes", nullptr, false},
                 {"LocProv", "Prov", qzfield::integer(2), 500, "A3LocProv"}},
                false);
    }
    qzgrid::DataGrid* list;
    // Reads the name column of the tab's current row.
    QString name() const { return rowValue(1).toText(); }

protected:
    // Filters rows by province: with the SetUp rows, the first tab keeps ALFA and GAMMA and the
    // second keeps BETA and DELTA.
    bool rowPasses() override { return rowValue(2).toInteger() == province_; }
    // Logs the tab and the current name; after each load this shows which list was filled and
    // which row it landed on.
    void rowChanged() override { log_ << name_ + ":" + rowValue(1).toText(); }

private:
    QString name_;
    Integer province_;
    QStringList& log_;
};

class WPROBESHEET : public ListSheet {
public:
    WPROBESHEET() : ListSheet("WPROBESHEET") {
        setWindowTitle("WPROBESHEET");
        first = new ProbeTab(*this, "first", 1, log);
        second = new ProbeTab(*this, "second", 2, log);
        addTab(first);
        addTab(second);
        button = new QPushButton(this);
        button->setObjectName("Btn_probe");
        button->setGeometry(420, 10, 60, 30);
        // The button logs the first tab's current name and then runs an optional hook, so a test
        // can try to re-enter it.
        addSheetButton(button, [this] {
            log << "button:" + first->name();
            if (onButton) onButton();
        });
        auto* cancel = new QPushButton(this);
        cancel->setObjectName("Btn_cancel");
        cancel->setGeometry(420, 50, 60, 30);
        addSheetButton(cancel, [this] { UnloadForm(); });
        setCancelButton(cancel);
    }
    QStringList log;
    ProbeTab* first;
    ProbeTab* second;
    QPushButton* button;
    std::function<void()> onButton;
    std::function<void()> onRefresh;
    int fieldReads = 0;

    // Counts calls so that a test can see a button read the focused field before its action.
    void readCurrentField() override { ++fieldReads; }
    // Runs before each list load; onRefresh lets a test act in the middle of a reload.
    void beforeListLoad() override {
        log << "refresh";
        if (onRefresh) onRefresh();
    }
    using ListSheet::displayWaiting;
    using ListSheet::reloadList;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 7500, 3000); }
    // The log is cleared at init, so it starts with the first load.
    void qz_Init_all() override { log.clear(); }
    // Opens, marks and reloads every list; this writes the initial log that the tests expect.
    void startRoutine() override {
        openListSources();
        markLists();
        reloadLists();
    }
};

class ListSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs after the folder member is built, so Qz_db already points at the fresh data file.
        Qz_db->DeleteAllRows("LOCALIDAD");
        const QList<std::tuple<int, const char*, int>> rows = {
            {1, "ALFA", 1}, {2, "BETA", 2}, {3, "GAMMA", 1}, {4, "DELTA", 2}};
        for (const auto& [code, name, province] : rows)
            qztest::addRow(*Qz_db, "LOCALIDAD", {{"LocCod", code}, {"LocDes", name}, {"LocProv", province}});
    }
    // Discards every form instance so that the next test builds its sheet anew.
    void TearDown() override { QzForm::discardAll(); }
    // Steps run once the sheet is shown; cancel is clicked afterwards if the sheet is still open,
    // so displayWaiting can return.
    void show(const std::function<void(WPROBESHEET&)>& steps) {
        FormDriver d;
        d.whenShown("WPROBESHEET", [&] {
            auto& s = QzForm::instance<WPROBESHEET>();
            steps(s);
            if (s.isLoaded()) FormDriver::click("WPROBESHEET", "Btn_cancel");
        });
        auto& s = QzForm::instance<WPROBESHEET>();
        // Keeps the application running after the sheet closes.
        FormDriver::keepProgramOpen();
        s.displayWaiting();
        // A fired watchdog would mean the steps never let the sheet close.
        EXPECT_FALSE(d.watchdogFired());
    }
    qztest::DataFolder folder;
};

}  // namespace

TEST_F(ListSheetTest, MarkedListsReloadInTabOrderEachAfterTheRefreshEventAndOnlyTheMarkedOnes) {
    show([](WPROBESHEET& s) {
        // On start each tab is refreshed and then loaded, first tab before second.
        EXPECT_EQ(s.log, QStringList({"refresh", "first:ALFA", "refresh", "second:BETA"}));
        EXPECT_EQ(s.first->scratchRowCount(), 2);
        EXPECT_EQ(s.second->scratchRowCount(), 2);
        EXPECT_FALSE(s.reloadPending());

        s.log.clear();
        // Only the marked tab reloads, and the mark is consumed.
        s.second->reloadMark = true;
        s.reloadLists();
        EXPECT_EQ(s.log, QStringList({"refresh", "second:BETA"}));
        EXPECT_FALSE(s.reloadPending());

        // A rule that changed nothing only redisplays; one that changed a value reloads all.
        s.log.clear();
        // A rule with nothing marked reloads nothing.
        s.finishRule();
        EXPECT_TRUE(s.log.isEmpty());
        s.markAndFinish();
        EXPECT_EQ(s.log, QStringList({"refresh", "first:ALFA", "refresh", "second:BETA"}));

        // F5 reloads every list.
        s.log.clear();
        // F5 is sent to the first tab's grid, yet every list reloads.
        FormDriver::key("WPROBESHEET", "first", Qt::Key_F5);
        EXPECT_EQ(s.log, QStringList({"refresh", "first:ALFA", "refresh", "second:BETA"}));
    });
}

TEST_F(ListSheetTest, AReloadRefusesACloseAndItsOwnReentryAndAButtonIsNotRunTwice) {
    show([](WPROBESHEET& s) {
        s.log.clear();
        bool closed = true;
        // The hook clears itself so that it runs once, and then tries a close and a re-entry in
        // the middle of the reload.
        s.onRefresh = [&] {
            s.onRefresh = nullptr;
            closed = s.UnloadForm();
            s.reloadList(*s.first);  // the list being reloaded: nothing
        };
        s.first->reloadMark = true;
        s.reloadLists();
        // The close is refused while the reload runs.
        EXPECT_FALSE(closed);
        EXPECT_TRUE(s.isLoaded());
        // The nested reload added nothing to the log.
        EXPECT_EQ(s.log, QStringList({"refresh", "first:ALFA"}));

        s.log.clear();
        // The handler clicks its own button again; the single log entry shows that the nested
        // click did not run.
        s.onButton = [&] { s.button->click(); };
        FormDriver::click("WPROBESHEET", "Btn_probe");
        EXPECT_EQ(s.log, QStringList({"button:ALFA"}));
        s.onButton = nullptr;

        // A call of another form holds the child-call state: the sheet cannot close meanwhile.
        s.callOtherForm([&] { closed = s.UnloadForm(); });
        EXPECT_FALSE(closed);
        EXPECT_TRUE(s.isLoaded());
    });
}

TEST_F(ListSheetTest, AButtonReadsTheFocusedFieldAndACellTypedButNotYetLeft) {
    show([](WPROBESHEET& s) {
        qzgrid::DataGrid& g = *s.first->list;
        g.setFocus();
        g.setRow(1);
        g.setCol(1);
        // F2 opens the cell editor, which takes the focus.
        QTest::keyClick(&g, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, "OMEGA");
        s.log.clear();
        const int reads = s.fieldReads;
        // The button is clicked while the edit is still open and the cell has not been left.
        s.button->click();
        // The name logged is the uncommitted OMEGA, so the button read the cell before acting.
        EXPECT_EQ(s.log, QStringList({"button:OMEGA"}));
        // The focused field was read as well.
        EXPECT_GT(s.fieldReads, reads);
    });
}
