// The due-date rebuild stopped by force: a child process (this test program run again) runs
// the rebuild on a data file and is killed while it works. Afterwards FECVENCI must hold
// either every old row or exactly the new ones, never a mix.
//
// The same test body is the child when QZ_DUEDATE_KILL_CHILD names the data folder; with
// QZ_DUEDATE_KILL_HOLD set the child stops inside the rebuild's transaction, the table part
// way from the old rows to the new ones, and waits there to be killed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "DueDateFixture.h"
#include "frame/DataFile.h"
#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "reference/PACTVENCIM_MOD.h"
#include "runtime/Globals.h"
#include "support/ChildRun.h"
#include "support/DataFolder.h"

using namespace duedates_test;

namespace {

const char* const ChildVariable = "QZ_DUEDATE_KILL_CHILD";
const char* const HoldVariable = "QZ_DUEDATE_KILL_HOLD";
constexpr int NewRowCount = 2 * 10 * 300;

int rowsOfNewCategories() {
    auto q = Qz_db->Select("SELECT COUNT(*) FROM FECVENCI WHERE FecCat < 3");
    return q->isEOF() ? 0 : int(q->Field(0).toInt64());
}

constexpr int OldRowCount = 10 * 4;

int rowsOfOldCategory() {
    auto q = Qz_db->Select("SELECT COUNT(*) FROM FECVENCI WHERE FecCat = 3");
    return q->isEOF() ? 0 : int(q->Field(0).toInt64());
}

void runAsChild(const QString& folder, bool hold) {
    qzdatafile::setOpenOptions(qztest::fastOpenOptions());
    std::unique_ptr<qzdb::Database> db =
        qzdatafile::OpenOrCreateDataFile(folder, qzdatafile::defaultPassword());
    Qz_db = db.get();
    QTimer watch;
    if (hold) {
        // Runs in the rebuild's own event passes, which come once per 10 ms of work: a fast
        // machine may write every new row between two of them, so the child holds at the first
        // pass that finds the table part way from the old rows to the new ones.
        QObject::connect(&watch, &QTimer::timeout, [] {
            if (Qz_db->transactionLevel() > 0 &&
                (rowsOfOldCategory() < OldRowCount || rowsOfNewCategories() > 0) &&
                rowsOfNewCategories() < NewRowCount) {
                qztest::sayToParent("REBUILD-PART-WRITTEN");
                for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
        watch.start(0);
    }
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    qztest::sayToParent("REBUILD-STARTED");
    PACTVENCIM_MOD::Execute();
    qztest::sayToParent("REBUILD-DONE");
    Qz_db = nullptr;
}

// Starts the child on the data folder; returns once it printed the marker (or ended).
bool startChild(QProcess& child, const QString& folder, bool hold, const QByteArray& marker) {
    QProcessEnvironment env;
    env.insert(ChildVariable, folder);
    if (hold) env.insert(HoldVariable, "1");
    return qztest::startChildRun(child, env, QStringLiteral("DueDateRebuildKill.*"), marker);
}

class DueDateRebuildKill : public ::testing::Test {
protected:
    static bool isChild() { return !qEnvironmentVariableIsEmpty(ChildVariable); }
    void SetUp() override {
        if (isChild()) return;  // the child works on the parent's data folder
        data = std::make_unique<qztest::DataFolder>();
        for (int d = 0; d < 10; ++d) {
            for (int m = 1; m <= 4; ++m) addDueDate(3, d, 2020, m, Date::fromYmd(2020, m + 1, 10), "viejo");
        }
        Qz_db->BeginTrans();
        for (int cat = 1; cat <= 2; ++cat) {
            for (int dig = 0; dig < 10; ++dig) {
                for (int p = 0; p < 300; ++p) {
                    const int year = 2001 + p / 12;
                    const int month = p % 12 + 1;
                    addStaged(cat, dig, year * 100 + month, year * 10000 + month * 100 + 10 + dig);
                }
            }
        }
        Qz_db->CommitTrans();
        oldRows = dueDates();
        data->close();
    }
    void TearDown() override {
        delete reopened;
        Qz_db = nullptr;
        data.reset();
    }
    // Opens the data file again in this process after the child has gone.
    void reopen() {
        reopened =
            qzdatafile::OpenOrCreateDataFile(data->dataPath(), qzdatafile::defaultPassword()).release();
        Qz_db = reopened;
    }

    std::unique_ptr<qztest::DataFolder> data;
    qzdb::Database* reopened = nullptr;
    QStringList oldRows;
};

TEST_F(DueDateRebuildKill, KilledRebuildLeavesTheOldOrTheNewTable) {
    if (isChild()) {
        runAsChild(qEnvironmentVariable(ChildVariable), !qEnvironmentVariableIsEmpty(HoldVariable));
        return;
    }

    // Killed part way through the rebuild: the old table, whole.
    {
        QProcess child;
        ASSERT_TRUE(startChild(child, data->dataPath(), true, "REBUILD-PART-WRITTEN"));
        child.kill();
        child.waitForFinished(10000);
        reopen();
        EXPECT_EQ(dueDates(), oldRows);
        delete reopened;
        reopened = nullptr;
        Qz_db = nullptr;
    }

    // Killed at moments the child does not choose: each time one table or the other.
    for (int delayMs : {5, 40, 120}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        ASSERT_TRUE(startChild(child, data->dataPath(), false, "REBUILD-STARTED"));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        child.kill();
        child.waitForFinished(10000);
        reopen();
        const QStringList rows = dueDates();
        if (rows != oldRows) {
            EXPECT_EQ(rows.size(), NewRowCount);
            EXPECT_EQ(rowsOfNewCategories(), NewRowCount);
        }
        delete reopened;
        reopened = nullptr;
        Qz_db = nullptr;
    }

    // Left to finish: the new table.
    QProcess child;
    ASSERT_TRUE(startChild(child, data->dataPath(), false, "REBUILD-DONE"));
    child.waitForFinished(10000);
    reopen();
    EXPECT_EQ(dueDates().size(), NewRowCount);
    EXPECT_EQ(rowsOfNewCategories(), NewRowCount);
}

}  // namespace
