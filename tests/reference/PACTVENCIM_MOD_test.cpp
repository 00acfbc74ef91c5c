// The due-date update against a real data file: the import stages the agency's file in
// FECAUX, the rebuild replaces FECVENCI with it, and every refused file leaves FECVENCI as
// it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DueDateFixture.h"
#include "platform/forms/MsgBox.h"
#include "reference/PACTVENCIM_MOD.h"
#include "reference/PIMPORTAVENC_MOD.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "frame/MainForm.h"
#include "frame/DataFile.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "support/DataFolder.h"
#include "support/FullDisk.h"
#include "support/FormDriver.h"

using namespace duedates_test;
using qztest::DataFolder;

namespace {

// The first line of the message a completed rebuild shows; success cases compare the prompts
// against this.
const QString Updated = QStringLiteral("Vencimientos Actualizados");

class DueDateUpdate : public ::testing::Test {
protected:
    // The member DataFolder is built before SetUp runs, so these rows go into that folder's data
    // file.
    void SetUp() override {
        // The rows a hand-kept table holds before each update.
        addDueDate(1, 7, 2023, 1, Date::fromYmd(2023, 2, 15), QStringLiteral("a mano"));
        // With the default empty description, the two rows differ in both category and
        // description, so a partial change would show in the comparison.
        addDueDate(3, 0, 2023, 2, Date::fromYmd(2023, 3, 14));
        // Every refused run must leave exactly this list; the loop in the refusals test compares
        // against it after every case.
        before = dueDates();
    }
    // Every call writes the same venc.txt, so in a loop each case's file replaces the one before.
    QString file(const QByteArray& bytes) {
        return writeFile(data.root(), QStringLiteral("venc.txt"), bytes);
    }

    DataFolder data;
    QStringList before;
};

TEST_F(DueDateUpdate, GoodFileReplacesTheWholeTable) {
    // The records are out of index order and the last due date is quoted; the expected list below
    // comes back in index order, with the quoted date read as a plain number.
    QZCMDDLG_MOD::DialogSeam::queueFile(
        file("1,7,202401,20240215\r\n2,0,202402,20240314\r\n"
             "3,9,202412,20250113\r\n1,7,202402,\"20240315\"\r\n"));
    // Answers the one message box the run shows; takePrompts then checks which message it was.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(runDueDateUpdate(), 0);
    EXPECT_EQ(takePrompts(), QStringList{Updated});
    // The hand-kept rows are gone; FecDesc is not set by the rebuild.
    EXPECT_EQ(dueDates(), (QStringList{"1|7|2024|1|15/02/2024|", "1|7|2024|2|15/03/2024|",
                                       "2|0|2024|2|14/03/2024|", "3|9|2024|12|13/01/2025|"}));
    // The import asks for exactly one file, and the dialog carries the import's caption.
    const auto requests = QZCMDDLG_MOD::DialogSeam::takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].caption, QString::fromUtf8(PIMPORTAVENC_MOD::DialogCaption));
}

TEST_F(DueDateUpdate, DuplicateRecordsKeepTheFirst) {
    // Same category, digit and period twice: only the first due date (20240215) reaches FECAUX, so
    // the rebuild never sees the second.
    QZCMDDLG_MOD::DialogSeam::queueFile(file("1,7,202401,20240215\n1,7,202401,20240220\n"));
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(runDueDateUpdate(), 0);
    EXPECT_EQ(takePrompts(), QStringList{Updated});
    EXPECT_EQ(stagedRows(), QStringList{"1|7|202401|20240215"});
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1|15/02/2024|"});
}

// Files the rebuild or the import refuses: the message, and FECVENCI untouched.
TEST_F(DueDateUpdate, RefusedFilesLeaveTheTableUnchanged) {
    // flag is the import's result: 0 when the import staged the file and the rebuild refused it, 1
    // when the import itself refused the file.
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
        Integer flag;
    };
    const QString empty = QStringLiteral("Fecha Vencimiento vacia. NO importa vencimientos");
    const QString noCategory = QString::fromUtf8("Registro vacío. NO importa vencimientos");
    const QString importError = QString::fromUtf8("Error de Importación");
    const Case cases[] = {
        {"empty file", "", "Archivo sin Datos.No se actualiza vencimientos", 0},
        {"blank lines only", "\r\n\r\n", "Archivo sin Datos.No se actualiza vencimientos", 0},
        {"due date 0 among good rows", "1,1,202401,20240215\n1,2,202401,0\n1,3,202401,20240216\n", empty, 0},
        {"empty due-date field", "1,1,202401,20240215\n1,2,202401,\n", empty, 0},
        // A short record and a due date that is no date are refused as the file is read.
        {"record cut after the period", "1,1,202401,20240215\n1,2,202401\n", importError, 1},
        {"record cut inside the date", "1,1,202401,20240215\n1,2,202401,2024\n", importError, 1},
        {"30th of February", "1,1,202401,20240230\n", importError, 1},
        {"month 13 in the date", "1,1,202401,20241301\n", importError, 1},
        {"category 0", "1,1,202401,20240215\n0,2,202401,20240215\n", noCategory, 0},
        // Category 0 comes first in the staging order, so its message wins.
        {"both faults", "1,2,202401,0\n0,2,202401,20240215\n", noCategory, 0},
        {"a field that is no number", "1,1,202401,20240215\n1,x,202401,20240215\n", importError, 1},
        {"a category beyond 16 bits", "70000,1,202401,20240215\n", importError, 1},
        {"a record longer than 25", "1,1,202401,20240215                    \n", importError, 1},
        {"a binary file", QByteArray("1,1,202401,20240215\n\0\0\0", 23), importError, 1},
        {"a quote left open", "1,1,202401,\"20240215\n", importError, 1},
    };
    // Because a refused run leaves FECVENCI as it was, the fixture's single before list stays
    // valid for every case in turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QZCMDDLG_MOD::DialogSeam::queueFile(file(c.bytes));
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(runDueDateUpdate(), c.flag);
        EXPECT_EQ(takePrompts(), QStringList{c.message});
        EXPECT_EQ(dueDates(), before);
        // A file the import refuses leaves nothing staged for a later rebuild.
        if (c.flag == 1) {
            // Import refusals also empty FECAUX, so a failed file cannot feed the rows of an
            // earlier import into a later rebuild.
            EXPECT_TRUE(stagedRows().isEmpty());
        }
    }
}

TEST_F(DueDateUpdate, CancelAndOpenFailuresRunNoRebuild) {
    // This staged row is gone after a cancel, so the import empties FECAUX before or regardless of
    // the file choice; flag 1 keeps the rebuild from running.
    addStaged(1, 1, 202401, 20240215);  // left from an earlier import
    QZCMDDLG_MOD::DialogSeam::queueCancel();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(runDueDateUpdate(), 1);
    EXPECT_EQ(takePrompts(), QStringList{"Cancela"});
    EXPECT_TRUE(stagedRows().isEmpty());
    EXPECT_EQ(dueDates(), before);

    // A path to a file that does not exist, which gives the open error instead of a read error.
    QZCMDDLG_MOD::DialogSeam::queueFile(data.root() + "/missing.txt");
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(runDueDateUpdate(), 1);
    EXPECT_EQ(takePrompts(), QStringList{"Error de Apertura"});
    EXPECT_EQ(dueDates(), before);
}

TEST_F(DueDateUpdate, ImportStagesWithoutMessageAndShowsTheCount) {
    // The FormDriver gives the main form whose panel 3 shows the staged count.
    FormDriver driver;
    QZCMDDLG_MOD::DialogSeam::queueFile(file("2,3,202405,20240614\n1,9,202405,20240613\n"));
    // Starts at 7 so the check below proves the import wrote 0; no message box answer is queued
    // because a successful import alone shows none.
    Integer flag = 7;
    PIMPORTAVENC_MOD::Execute(flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(driver.main().panelText(3), "VENCIMIENTOS         2");
    EXPECT_TRUE(takePrompts().isEmpty());
    // FECAUX is read in index order, so category 1 comes before 2 although the file lists 2 first.
    EXPECT_EQ(stagedRows(), (QStringList{"1|9|202405|20240613", "2|3|202405|20240614"}));
    EXPECT_EQ(dueDates(), before);
}

// Splits by digit position, not by value: the period's first four digits are the year and the next
// two the month, so 2024 gives year 20 and month 24; the due date's first eight digits read as
// yyyymmdd, so 202401311 gives 31 January 2024.
TEST(DueDateConversion, PeriodsAndDatesSplitByPosition) {
    struct Case {
        Long period;
        Long due;
        int year, month;
        Date date;
    };
    const Case cases[] = {
        {202401, 20240215, 2024, 1, Date::fromYmd(2024, 2, 15)},
        {202412, 20250113, 2024, 12, Date::fromYmd(2025, 1, 13)},
        {202413, 20240229, 2024, 13, Date::fromYmd(2024, 2, 29)},  // month stored as it comes
        {2024, 20230229, 20, 24, Date()},                          // no 29th of February in 2023
        {0, 0, 0, 0, Date()},
        {20240101, 202401311, 2024, 1, Date::fromYmd(2024, 1, 31)},  // too long: leftmost digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // A due date that names no real day, like 20230229, or 0, converts to an empty Date,
        // compared here by serial.
        const auto r = PACTVENCIM_MOD::convertStagedRow(1, 2, c.period, c.due);
        EXPECT_EQ(r.FecPAno, c.year);
        EXPECT_EQ(r.FecPMes, c.month);
        EXPECT_EQ(r.FecVen.serial(), c.date.serial());
    }
}

TEST(DueDateRebuild, SameYearAndMonthFromTwoPeriodsKeepsTheFirst) {
    // A standalone DataFolder; the 1999 row proves that the rebuild drops rows missing from
    // FECAUX.
    DataFolder data;
    addDueDate(1, 1, 1999, 1, Date::fromYmd(1999, 2, 1));
    // "202401" and "2024010" (cut to "202401") give the same year and month.
    addStaged(1, 1, 202401, 20240215);
    // Staged after 202401, so when both give 2024/01 the rebuild keeps the 15 February date and
    // drops this one.
    addStaged(1, 1, 2024010, 20240301);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PACTVENCIM_MOD::Execute();
    EXPECT_EQ(takePrompts(), QStringList{"Vencimientos Actualizados"});
    EXPECT_EQ(dueDates(), QStringList{"1|1|2024|1|15/02/2024|"});
}

TEST(DueDateImport, DiskFullWhileStagingStagesNothingAndRunsNoRebuild) {
    DataFolder data;
    addDueDate(1, 1, 2020, 1, Date::fromYmd(2020, 2, 10));
    const QStringList before = dueDates();
    QByteArray file;
    // 10 digits times 240 periods gives 2400 records, each due on 20010110.
    for (int dig = 0; dig < 10; ++dig) {
        for (int p = 0; p < 240; ++p) {
            file += "1," + QByteArray::number(dig) + "," +
                    QByteArray::number((2001 + p / 12) * 100 + p % 12 + 1) + ",20010110\n";
        }
    }
    // Written before the disk limit starts, so the import file itself is whole and only the
    // staging runs short of space.
    const QString path = writeFile(data.root(), "big.txt", file);
    // Closed and reopened so the data file is opened again while the FullDisk limit is in force.
    data.close();
    qztest::FullDisk disk(16 * 1024);
    std::unique_ptr<qzdb::Database> db =
        qzdatafile::OpenOrCreateDataFile(data.dataPath(), qzdatafile::defaultPassword());
    Qz_db = db.get();
    QZCMDDLG_MOD::DialogSeam::queueFile(path);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // The import reports failure, so the rebuild never runs; no transaction stays open and FECAUX
    // stays empty.
    EXPECT_EQ(runDueDateUpdate(), 1);
    EXPECT_TRUE(disk.wasFull());
    EXPECT_EQ(takePrompts(), QStringList{"Error No.  3026 : No hay suficiente espacio en el disco."});
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
    EXPECT_TRUE(stagedRows().isEmpty());
    EXPECT_EQ(dueDates(), before);
    // Cleared before db is destroyed at the end of the scope, so the global pointer does not
    // outlive the database.
    Qz_db = nullptr;
}

TEST(DueDateRebuild, DiskFullHalfWayKeepsEveryOldRowAndIsReported) {
    DataFolder data;
    // Old rows are in category 3 while the staged ones are in category 1, so any mix of old and
    // new would show in the comparison.
    addDueDate(3, 1, 2020, 1, Date::fromYmd(2020, 2, 10), "viejo");
    addDueDate(3, 2, 2020, 1, Date::fromYmd(2020, 2, 11));
    // The 2400 staged rows are committed in one transaction before the file is closed.
    Qz_db->BeginTrans();
    for (int dig = 0; dig < 10; ++dig) {
        for (int p = 0; p < 240; ++p)
            addStaged(1, dig, (2001 + p / 12) * 100 + p % 12 + 1, 20010110 + (p / 12) * 10000);
    }
    Qz_db->CommitTrans();
    const QStringList before = dueDates();
    data.close();
    {
        qztest::FullDisk disk(16 * 1024);
        std::unique_ptr<qzdb::Database> db =
            qzdatafile::OpenOrCreateDataFile(data.dataPath(), qzdatafile::defaultPassword());
        Qz_db = db.get();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        PACTVENCIM_MOD::Execute();
        EXPECT_TRUE(disk.wasFull());
        const QStringList prompts = takePrompts();
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_EQ(prompts[0], "Error No.  3026 : No hay suficiente espacio en el disco.");
        EXPECT_EQ(Qz_db->transactionLevel(), 0);
        // Checked in the same session that saw the error, and again after a fresh open below, so
        // the old rows are on disk and not only in memory.
        EXPECT_EQ(dueDates(), before);
        Qz_db = nullptr;
    }
    std::unique_ptr<qzdb::Database> db =
        qzdatafile::OpenOrCreateDataFile(data.dataPath(), qzdatafile::defaultPassword());
    Qz_db = db.get();
    EXPECT_EQ(dueDates(), before);
    Qz_db = nullptr;
}

}  // namespace

// Another copy of the program writing holds the write lock past the engine's wait: the rebuild
// and the import wait with the lock retry's question and, answered No, keep the old rows and
// the staged ones instead of ending the program.
TEST_F(DueDateUpdate, AnotherCopyWritingMakesTheRebuildAndTheImportAskAndKeepTheirRows) {
    // The row the import will be asked to keep and that the last rebuild will turn into FECVENCI.
    addStaged(1, 7, 202401, 20240215);
    // A second connection that starts a transaction and holds it, standing for another copy of the
    // program that is writing.
    auto other =
        qzdb::Database::Open(data.dataFile(), qzdatafile::defaultPassword(), qzdatafile::openOptions());
    other->BeginTrans();
    // Sets the retry timing to 5, 0, so the question comes without the long wait; it is set back
    // to 2000, 60000 before the other copy lets go.
    qz_stdfu_mod::setEditRetryTiming(5, 0);
    // The whole question text; takeMessages is used because the full text, not just its first
    // line, must match.
    const QStringList question{QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion)};

    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
    PACTVENCIM_MOD::Execute();
    EXPECT_EQ(takeMessages(), question);
    EXPECT_EQ(dueDates(), before);
    EXPECT_EQ(Qz_db->transactionLevel(), 0);

    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
    Integer flag = 0;
    PIMPORTAVENC_MOD::Execute(flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(takeMessages(), question);
    EXPECT_EQ(stagedRows(), QStringList{"1|7|202401|20240215"});
    // No file was asked for, so the import stops at the lock question before reaching the file
    // dialog.
    EXPECT_TRUE(QZCMDDLG_MOD::DialogSeam::takeRequests().isEmpty());

    qz_stdfu_mod::setEditRetryTiming(2000, 60000);
    // Once the rollback ends the other transaction, the same rebuild that kept the old rows now
    // finishes with the staged one.
    other->Rollback();
    // Once the other copy is done, the rebuild goes through.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PACTVENCIM_MOD::Execute();
    EXPECT_EQ(takePrompts(), QStringList{Updated});
}
