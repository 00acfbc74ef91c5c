// The interest-rate import against a real data file: tranches named by the file are updated,
// new ones added, nothing deleted; a bad new tranche number stops the import with the earlier
// records written.
#include <gtest/gtest.h>

#include "DueDateFixture.h"
#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "reference/PIMPORTAINTERES_MOD.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

using namespace duedates_test;

namespace {

// The message a finished import shows; Stop is the one shown when a record halts it.
const QString Updated = QStringLiteral("Actualizado!");
const QString Stop = QStringLiteral("Error en Archivo No Actualiza!");

// Each test starts with tranches 1 to 6 and 9; the FormDriver member supplies the main form whose
// panel shows the count.
class TrancheImport : public ::testing::Test {
protected:
    void SetUp() override {
        for (int t = 1; t <= 6; ++t) {
            addTranche(t, Date::fromYmd(2000 + t, 1, 1), Date::fromYmd(2000 + t, 12, 31), "1.5", 100 + t,
                       2000 + t, "A");
        }
        addTranche(9, Date::fromYmd(1990, 1, 1), Date::fromYmd(1990, 12, 31), "9", 9, 1990, "B");
        before = tranches();
    }
    // Runs the import on a file with these bytes and returns its flag.
    Integer import(const QByteArray& bytes) {
        // Answers the one message box; the flag starts at 5 so the test can see that the import
        // wrote it.
        QZCMDDLG_MOD::DialogSeam::queueFile(
            duedates_test::writeFile(data.root(), QStringLiteral("tasas.txt"), bytes));
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Integer flag = 5;
        PIMPORTAINTERES_MOD::Execute(flag);
        return flag;
    }

    qztest::DataFolder data;
    FormDriver driver;
    QStringList before;
};

TEST_F(TrancheImport, NamedTranchesAreReplacedOthersKept) {
    QByteArray file;
    for (int t = 1; t <= 6; ++t) {
        // The last day is "2024123" followed by t % 2, so odd tranches end on the 31st and even
        // ones on the 30th; the rate 3.25 becomes raw 32500 and the 1.5 in TaCP01 becomes 15000.
        file += QByteArray::number(t) + ",2024010" + QByteArray::number(t) + ",2024123" +
                QByteArray::number(t % 2) + ",3.25,5" + QByteArray::number(t) + ",2024,\"B\",7,1.5,\"X\"\r\n";
    }
    EXPECT_EQ(import(file), 0);
    EXPECT_EQ(takePrompts(), QStringList{Updated});
    // The panel shows the number of records imported: six.
    EXPECT_EQ(driver.main().panelText(3), "TASAS         6");
    QStringList expected;
    for (int t = 1; t <= 6; ++t) {
        expected << QStringLiteral("%1|0%1/01/2024|3%2/12/2024|32500|5%1|2024|B|7|15000|X").arg(t).arg(t % 2);
    }
    // Tranche 9 is missing from the file, so it stays unchanged and last in index order.
    expected << before.last();  // tranche 9, not in the file
    EXPECT_EQ(tranches(), expected);
}

TEST_F(TrancheImport, DatesAndValuesAsTheFileGivesThem) {
    // An open end (0), a blank state, a rate rounded to four decimals, a repeated tranche
    // ending with its later values, and a text field cut to one character.
    EXPECT_EQ(import("7,20240101,0,4.123456,1,2024,\" \",0,0,\"\"\n"
                     "10,20240101,20240131,1,1,2024,\"A\",0,0,\"\"\n"
                     "10,20240201,20240229,2,3,2025,\"Baja\",0,0,\"ZZ\"\n"),
              0);
    EXPECT_EQ(takePrompts(), QStringList{Updated});
    const QStringList rows = tranches();
    // An end date of 0 prints as empty, 4.123456 rounds to 41235, and the blank state stays one
    // space.
    EXPECT_TRUE(rows.contains("7|01/01/2024||41235|1|2024| |0|0|")) << rows.join('\n').toStdString();
    // Tranche 10 comes twice and ends with the second record's values; "Baja" and "ZZ" are cut to
    // "B" and "Z".
    EXPECT_TRUE(rows.contains("10|01/02/2024|29/02/2024|20000|3|2025|B|0|0|Z"))
        << rows.join('\n').toStdString();
}

TEST_F(TrancheImport, NewTrancheBelowOneStopsTheImport) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int newRows;
    };
    // Records before the bad number are written and those after it are not: in the second case 11,
    // 12 and 13 stay while 14 never comes.
    const Case cases[] = {
        {"in the first record",
         "0,20240101,0,1,1,2024,\"A\",0,0,\"\"\n11,20240101,0,1,1,2024,\"A\",0,0,\"\"\n", 0},
        {"in the fourth record",
         "11,20240101,0,1,1,2024,\"A\",0,0,\"\"\n12,20240101,0,1,1,2024,\"A\",0,0,\"\"\n"
         "13,20240101,0,1,1,2024,\"A\",0,0,\"\"\n-1,20240101,0,1,1,2024,\"A\",0,0,\"\"\n"
         "14,20240101,0,1,1,2024,\"A\",0,0,\"\"\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Measured per case because an earlier case may have added rows.
        const qsizetype start = tranches().size();
        // The flag stays 0 even though the import stopped; only the Stop message tells the caller.
        EXPECT_EQ(import(c.bytes), 0);
        EXPECT_EQ(takePrompts(), QStringList{Stop});
        EXPECT_EQ(tranches().size(), start + c.newRows);
    }
}

TEST_F(TrancheImport, DamagedFilesNeverShowSuccess) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
        Integer flag;
        int newRows;
    };
    const QString importError = QString::fromUtf8("Error de Importación");
    // A good record of a new tranche n.
    auto good = [](int n) { return QByteArray::number(n) + ",20240101,0,1,1,2024,\"A\",0,0,\"\"\n"; };
    // Every case but the binary file stops with flag 0 and the Stop message, keeping the records
    // read before the fault; the binary file gives the import error with flag 1 and writes
    // nothing.
    const Case cases[] = {
        {"empty file", "", Stop, 0, 0},
        {"a record cut after its dates", good(21) + "22,20240101,20241231\n", Stop, 0, 1},
        {"a first day in month 13", "12,20241301,0,1,1,2024,\"A\",0,0,\"\"\n", Stop, 0, 0},
        {"a last day on the 30th of February", good(23) + "24,20240101,20240230,1,1,2024,\"A\",0,0,\"\"\n",
         Stop, 0, 1},
        {"a negative rate", "12,20240101,0,-0.5,1,2024,\"A\",0,0,\"\"\n", Stop, 0, 0},
        {"a tranche number with a fraction", "1.5,20240101,0,9,1,2024,\"A\",0,0,\"\"\n", Stop, 0, 0},
        {"a malformed number after a good record",
         "11,20240101,0,1,1,2024,\"A\",0,0,\"\"\n12,20240101,0,1x,1,2024,\"A\",0,0,\"\"\n", Stop, 0, 1},
        {"a year beyond 16 bits", "11,20240101,0,1,1,99999,\"A\",0,0,\"\"\n", Stop, 0, 0},
        {"a binary file", QByteArray("11,20240101,0,1\0", 16), importError, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList start = tranches();
        EXPECT_EQ(import(c.bytes), c.flag);
        EXPECT_EQ(takePrompts(), QStringList{c.message});
        const QStringList after = tranches();
        EXPECT_EQ(after.size(), start.size() + c.newRows);
        // No existing row may vanish or change, whatever the file holds.
        for (const QString& row : start) EXPECT_TRUE(after.contains(row)) << row.toStdString();
    }
}

TEST_F(TrancheImport, CancelAndMissingFile) {
    QZCMDDLG_MOD::DialogSeam::queueCancel();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    Integer flag = 0;
    PIMPORTAINTERES_MOD::Execute(flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(takePrompts(), QStringList{"Cancela"});
    // A cancel still shows one dialog request, with the interest import's own caption.
    const auto requests = QZCMDDLG_MOD::DialogSeam::takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].caption, QString::fromUtf8(PIMPORTAINTERES_MOD::DialogCaption));

    QZCMDDLG_MOD::DialogSeam::queueFile(data.root() + "/none.txt");
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PIMPORTAINTERES_MOD::Execute(flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(takePrompts(), QStringList{"Error de Apertura"});
    // Neither the cancel nor the missing file changes any tranche.
    EXPECT_EQ(tranches(), before);
}

}  // namespace
