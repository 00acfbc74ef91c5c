// The submission file on a real data file: the lines built into IBARCHIVO, then written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "generation/PGENERAARCHIVO_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;
using PGENERAARCHIVO_MOD::Built;

namespace {

// Sets the process's umask for a scope.
class UmaskGuard {
public:
    // ::umask returns the mask it replaces, so keeping it in the initializer lets the destructor
    // put it back. The mask belongs to the whole process, and a test that left it changed would
    // alter the modes of every later file.
    explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }

private:
    const mode_t previous_;
};

// Keeps only the permission bits (07777 drops the file type). Returns -1 when stat fails, so a
// missing file never matches an expected mode such as 0600.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The name WriteFile gives the worked return's file. The test for sequence 12 shows the sequence
// in full before the D ("...0312D"), where sequence 0 gives "...030D".
const char* const kName = "IB201234567892013030D.txt";

class GenerationTest : public ::testing::Test {
protected:
    // Clears the message-box seam so answers queued and prompts recorded in one test do not reach
    // the next.
    ~GenerationTest() override { qzui::MsgBoxSeam::clear(); }

    // Every test that takes the default total expects its header line to show 2450, the cents of
    // "24.50" without a separator.
    Built build(const ReturnKey& k, const char* total = "24.50") {
        return PGENERAARCHIVO_MOD::BuildLines(k.cuit, k.year, k.month, k.sequence, money(total));
    }
    // IBARCHIVO as "number|kind|text", in key order.
    QStringList rows() {
        QStringList out;
        // Ordered by the return's key and then by line number, so the list comes out in the file's
        // order; Field(0..2) are the three selected columns.
        for (auto q = data.db().Select("SELECT IbArchNro, IbArchLinea, IbArch FROM IBARCHIVO "
                                       "ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbArchNro");
             !q->isEOF(); q->MoveNext())
            out << QStringLiteral("%1|%2|%3")
                       .arg(q->Field(0).toLong())
                       .arg(q->Field(1).toLong())
                       .arg(q->Field(2).toText());
        return out;
    }
    QString folder() { return data.folder().root(); }
    // An empty array when the file cannot be opened, so a missing file fails the comparison
    // instead of stopping the test.
    QByteArray file(const QString& name = QString::fromLatin1(kName)) {
        QFile f(QDir(folder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The loops below expect exactly one prompt in each round, which holds only if each take
    // leaves nothing of the earlier rounds behind.
    QStringList shown() {
        QStringList out;
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) out << m.prompt;
        return out;
    }

    ReturnFixture data;
};

TEST_F(GenerationTest, WorkedReturnFileByteForByte) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    // The folder is given here with a trailing slash and elsewhere without; both must produce the
    // same path.
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder() + "/", k.cuit, k.year, k.month, k.sequence));
    const QByteArray golden =
        "1;I0542   B   0310D2309876J5432102\r\n"
        "2;         0;   1000000;     35000;         0;      5000;      2525;         0;         0;0;     "
        "10000;     15025;"
        "15/04/13;15/04/13;      2450;         0;      2450;;P;;   0;   0\r\n"
        "3;P\xE9rez Juan Mart\xEDn;i;2;101000;;San Mart\xEDn; 1234;2;b;;;;;VILLA SERENA;5700; 1\r\n"
        "3;A;3;1; 1; 0; 0;Juan P\xE9rez; 1;          0;;04/01/10;; 0;Centro;                 0\r\n"
        "4; 1;1;620100;04/01/10;;0;   0;     0;   0; 0;   0; 0;   0;         0\r\n"
        "5; 1; 1;620100;   1000000;       350;     35000;   0\r\n"
        "6;   1;RET01;30700000006;        88;2013;20/03/13;      2525;   1\r\n"
        "7;   1;PERC01;30500010912;1;12/03/13;      4521;2013;   0;       0;      5000;           0\r\n"
        "11;2012;   1200000; 2;    120000;     25025\r\n"
        "12;2012; 3;2013;     15025\r\n"
        "12;2012; 4;2013;     10000\r\n"
        "14;   1;1;2013;123456; 1;10/03/13;ANTICIPO;     10000\r\n"
        "15;0110000000000000000011;011\r\n";
    // Compared byte for byte: CRLF line ends, and the accented letters as single bytes (\xE9,
    // \xED), so the file is not written in UTF-8.
    EXPECT_EQ(file(), golden);
    EXPECT_EQ(shown(), QStringList());
    // The lines stay in IBARCHIVO, numbered in the file's order.
    const QStringList stored = rows();
    // Thirteen rows for the thirteen lines of the golden file; each must start with its position
    // counted from 1.
    ASSERT_EQ(stored.size(), 13);
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_TRUE(stored[i].startsWith(QString::number(i + 1) + "|")) << stored[i].toStdString();
}

TEST_F(GenerationTest, SequenceTwelveIsWholeInTheName) {
    ReturnKey k = data.addWorkedReturn();
    k.sequence = 12;
    data.addHeader(k, {{"DJMTotal", money("24.50")}});
    ASSERT_EQ(build(k), Built::Lines);
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
    EXPECT_TRUE(file("IB2012345678920130312D.txt").startsWith("1;I0542   B   1310D2309876J5432102\r\n"));
}

// Building April after March leaves only April's rows: every build empties IBARCHIVO first.
TEST_F(GenerationTest, SecondGenerationEmptiesEarlierRowsAndTotalOnlyFeedsTheControlLine) {
    const ReturnKey k = data.addWorkedReturn();
    const ReturnKey other{k.cuit, 2013, 4, 0};
    data.addHeader(other);
    ASSERT_EQ(build(k), Built::Lines);
    ASSERT_EQ(build(other), Built::Lines);
    const QStringList april = rows();
    // Control, header, two taxpayer lines, the activity, the 2012 grant and its two uses, the account.
    EXPECT_EQ(april.size(), 9);
    EXPECT_TRUE(april[1].startsWith("2|2|")) << april[1].toStdString();
    // A total of -1500 changes only the control row (row 0). The header row still shows 2450, so
    // the header's amounts come from the data file, not from this parameter.
    ASSERT_EQ(build(k, "-1500"), Built::Lines);
    const QStringList again = rows();
    EXPECT_EQ(again[0], "1|1|I000051-B   0310D2309876J5432102");
    EXPECT_TRUE(again[1].contains(";      2450;         0;      2450;")) << again[1].toStdString();
}

TEST_F(GenerationTest, MissingReturnKeepsTheControlLineAlone) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    // The one vbOK answers the "Periodo Inexistente" box. After it, only a single row of kind 1
    // remains, and March's other rows are gone.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(build({k.cuit, 2013, 5, 0}), Built::MissingReturn);
    EXPECT_EQ(shown(), QStringList{"Periodo Inexistente"});
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0].startsWith("1|1|"));
}

TEST_F(GenerationTest, RefusedFieldsLeaveTheTableAndNoFile) {
    struct Case {
        const char* table;
        const char* field;
        qzdb::Value value;
        const char* named;
    };
    const Case cases[] = {
        {"IBPAGACUE", "IbPagaCueConcep", qzdb::Value("CUOTA;2"), "IbPagaCueConcep"},
        {"IBDJMAE", "DJMBImp", qzdb::Value(money("100000000")), "DJMBImp"},
        {"IBMAE", "IbRazon", qzdb::Value("A\r\nB"), "IbRazon"},
        {"IBMAE", "IbRazon", qzdb::Value("JUAN\tPEREZ"), "IbRazon"},
        {"IBMAE", "IbTel", qzdb::Value(1e18), "IbTel"},
    };
    // A fresh fixture for each case, because the UPDATE below has no WHERE: it changes every row
    // of the table, and that change would otherwise reach the next case.
    for (const Case& c : cases) {
        ReturnFixture fresh;
        const ReturnKey k = fresh.addWorkedReturn();
        // The lines of an earlier generation go too.
        ASSERT_EQ(PGENERAARCHIVO_MOD::BuildLines(k.cuit, k.year, k.month, k.sequence, money("0")),
                  Built::Lines);
        // Each value is one the file cannot carry: a ';' inside a text, CR/LF or a tab in a name,
        // an amount too wide for its field, and a phone of 1e18, which has 19 digits.
        fresh.db().Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(c.table, c.field), {c.value});
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(PGENERAARCHIVO_MOD::BuildLines(k.cuit, k.year, k.month, k.sequence, money("0")),
                  Built::Failed);
        const auto messages = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].prompt.startsWith(QString::fromUtf8("No se generó el archivo: ")));
        EXPECT_TRUE(messages[0].prompt.contains(c.named)) << messages[0].prompt.toStdString();
        // Zero rows: a refused build also removes the lines of the earlier successful build.
        EXPECT_EQ(fresh.db().Select("SELECT COUNT(*) FROM IBARCHIVO")->Field(0).toLong(), 0);
    }
}

TEST_F(GenerationTest, PhoneOfEighteenDigitsIsWrittenWhole) {
    const ReturnKey k = data.addWorkedReturn();
    // A double with 18 digits. It must appear whole, not in exponent form. Its 19-digit neighbour
    // 1e18 is refused in the test above.
    data.db().Execute("UPDATE IBMAE SET IbTel = ?", {qzdb::Value(123456789012345680.0)});
    ASSERT_EQ(build(k), Built::Lines);
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
    EXPECT_TRUE(file().contains(";Centro;123456789012345680\r\n")) << file().toStdString();
}

// A parameter that cannot be written (a CUIT of 12 digits, a balance past the 10 characters of
// its cents) is refused with its field named: no file, and no lines left in IBARCHIVO.
TEST_F(GenerationTest, RefusedParametersLeaveNoLinesAndNoFile) {
    const ReturnKey k = data.addWorkedReturn();
    // Twelve digits, one more than the CUIT's eleven in kName.
    const Currency wideCuit(123456789012LL);
    struct Case {
        Currency cuit;
        const char* total;
        const char* named;
    };
    const Case cases[] = {{k.cuit, "9300000000000", "DJMTotal"}, {wideCuit, "24.50", "IbCuit"}};
    for (const Case& c : cases) {
        // Valid lines are built again before each round, so the empty rows() after the failure
        // proves that the failure cleared them.
        ASSERT_EQ(build(k), Built::Lines);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(build({c.cuit, k.year, k.month, k.sequence}, c.total), Built::Failed);
        const QStringList m = shown();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].contains(c.named)) << m[0].toStdString();
        EXPECT_EQ(rows(), QStringList());
    }
    // Writing straight away with such a CUIT says so instead of throwing.
    ASSERT_EQ(build(k), Built::Lines);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_FALSE(PGENERAARCHIVO_MOD::WriteFile(folder(), wideCuit, k.year, k.month, k.sequence));
    const QStringList m = shown();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("IbCuit")) << m[0].toStdString();
    // The pattern and QDir::Hidden also catch a hidden work copy, so no partial file may be left
    // either.
    EXPECT_EQ(QDir(folder()).entryList({"*IB*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The file holds taxpayer data: the user's alone whatever the umask, never wider than the file
// it replaces.
TEST_F(GenerationTest, FileIsTheUsersAloneAndNeverWiderThanTheOneItReplaces) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    const QString path = QDir(folder()).filePath(kName);
    // With 022 a new file would normally be 0644; the expected 0600 shows that the write narrows
    // the mode itself.
    const UmaskGuard umask022(022);
    struct Case {
        int older;  // -1: no older file
        int mode;
    };
    // The cases run in order on the same path. The first removes the file; the others chmod the
    // file left by the case before. From 0644 the result is 0600; from 0400 it stays 0400, never
    // widened to 0600.
    for (const Case& c : {Case{-1, 0600}, Case{0644, 0600}, Case{0400, 0400}}) {
        if (c.older >= 0)
            ::chmod(QFile::encodeName(path).constData(), mode_t(c.older));
        else
            QFile::remove(path);
        ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
        EXPECT_EQ(modeOf(path), c.mode) << c.older;
    }
}

// A generation killed mid-way leaves its work copy; the next one into the folder removes the
// copies whose process is gone, and only those.
TEST_F(GenerationTest, StaleWorkCopiesOfDeadProcessesAreRemoved) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    // The child exits at once, and waitpid reaps it, so its pid belongs to no running process when
    // the work copy is named after it.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const QString gone = QStringLiteral(".IB209999999992013010D.txt.%1-3").arg(dead);
    // getppid is the runner's parent, a live process, so this copy must survive.
    const QString alive = QStringLiteral(".IB209999999992013010D.txt.%1-4").arg(::getppid());
    // The pid is dead, but the name is not a generation file, so it must be kept as well.
    const QString other = QStringLiteral(".notas.txt.%1-1").arg(dead);
    for (const QString& name : {gone, alive, other}) {
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
    QStringList left = QDir(folder()).entryList({".*.txt.*"}, QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{alive, other}));
    // Removes the survivors so they do not stay in the fixture's folder.
    for (const QString& name : left) QFile::remove(QDir(folder()).filePath(name));
}

TEST_F(GenerationTest, OnlyTheGrantOfTheYearBeforeAndItsUsesOfEveryMonth) {
    const ReturnKey k = data.addWorkedReturn();
    // The month-0 use of 2012 produces no line in the list below; the month-11 use of 9 appears as
    // 900, in cents.
    data.addCreditUse(k.cuit, 2012, 0, money("7"));
    data.addCreditUse(k.cuit, 2012, 11, money("9"));
    data.addCreditUse(k.cuit, 2011, 5, money("3"));
    addRow(data.db(), "IBBENEF",
           {{"IbCuit", k.cuit}, {"IbBenefAno", 2011}, {"IbBenefCredFisImp", money("5")}});
    addRow(data.db(), "IBBENEF",
           {{"IbCuit", k.cuit}, {"IbBenefAno", 2013}, {"IbBenefCredFisImp", money("6")}});
    ASSERT_EQ(build(k), Built::Lines);
    QStringList credit;
    for (const QString& r : rows())
        if (r.section('|', 1, 1) == "11" || r.section('|', 1, 1) == "12") credit << r.section('|', 1);
    EXPECT_EQ(credit,
              (QStringList{"11|2012;   1200000; 2;    120000;     25025", "12|2012; 3;2013;     15025",
                           "12|2012; 4;2013;     10000", "12|2012;11;2013;       900"}));
}

TEST_F(GenerationTest, WritingReplacesOnlyWhenComplete) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
    const QByteArray first = file();
    ASSERT_TRUE(PGENERAARCHIVO_MOD::WriteFile(folder(), k.cuit, k.year, k.month, k.sequence));
    // Equal to the first write, not twice as long: the file is replaced.
    EXPECT_EQ(file(), first);  // replaced, not appended to

    // Each failure is named in the message with the file; no file, lines kept.
    const QString readOnly = QDir(folder()).filePath("solo");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Read and search only, so creating a file inside must fail for an ordinary user.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A missing folder, a file where the folder should be, and a read-only folder.
    const QString notFolder = QDir(folder()).filePath("archivo");
    QFile plain(notFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList folders{QDir(folder()).filePath("no/existe"), notFolder};
    // A user allowed to write anywhere (root) cannot see the read-only case.
    QFile probe(QDir(readOnly).filePath("probe"));
    // The read-only folder is tested only when a probe file cannot be created in it.
    if (!probe.open(QIODevice::WriteOnly)) folders << readOnly;
    probe.close();
    probe.remove();
    for (const QString& where : folders) {
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_FALSE(PGENERAARCHIVO_MOD::WriteFile(where, k.cuit, k.year, k.month, k.sequence));
        const QStringList m = shown();
        ASSERT_EQ(m.size(), 1);
        // The message names the full path of the file that was not written.
        EXPECT_TRUE(m[0].contains(QDir(where).filePath(kName))) << m[0].toStdString();
        EXPECT_FALSE(QFile::exists(QDir(where).filePath(kName)));
    }
    // Write permission comes back so the fixture can delete the folder afterwards.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Failed writes leave all 13 lines in IBARCHIVO.
    EXPECT_EQ(rows().size(), 13);
}

TEST_F(GenerationTest, LinesRefusedByAFullDiskLeaveTheEarlierOnes) {
    const ReturnKey k = data.addWorkedReturn();
    ASSERT_EQ(build(k), Built::Lines);
    const QStringList earlier = rows();
    const ReturnKey other{k.cuit, 2013, 4, 0};
    data.addHeader(other);
    Built built = Built::Lines;
    EXPECT_TRUE(data.runOnFullDisk(0, [&] {
        // Three vbOK answers allow for up to three boxes during the failure.
        for (int i = 0; i < 3; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        built = build(other);
    }));
    EXPECT_EQ(built, Built::Failed);
    const QStringList messages = shown();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.join(' ').contains("espacio")) << messages.join(' ').toStdString();
    // March's lines survive intact. A refused field, by contrast, leaves the table empty.
    EXPECT_EQ(rows(), earlier);
}

}  // namespace
