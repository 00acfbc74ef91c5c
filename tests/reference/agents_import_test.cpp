// The agents import and rebuild on a real data file, with agents files written by the tests:
// the table is replaced as a whole, or kept as it was when the file is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/PACTAGENTE_MOD.h"
#include "reference/PIMPORTAAGENTE_MOD.h"
#include "reference/PTRAEAGENTE_MOD.h"
#include "reference/PTRAEBANCO_MOD.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "frame/DataFile.h"
#include "frame/MainForm.h"
#include "frame/StartupHooks.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/MessageLines.h"

namespace {

using qztest::DataFolder;

// One AGENTES row as the tests write and read it.
struct Agent {
    QString code;
    Currency cuit;
    QString name;
    QString group;
    Date start;
    Date end;
};

// Writes one row straight into AGENTES, bypassing the import.
void addAgent(const Agent& a) {
    auto rs = Qz_db->OpenRecordset("AGENTES");
    rs->AddNew();
    rs->SetField("AGAgente", a.code);
    rs->SetField("AGCuit", a.cuit);
    rs->SetField("AGNombre", a.name);
    rs->SetField("AGGrupo", a.group);
    rs->SetField("AGFecIni", a.start);
    rs->SetField("AGFecFin", a.end);
    rs->Update();
}

// Reads AGENTES in IAGENTES order, which the expected lists show as code order (AR-009 before
// RB-001).
QList<Agent> agents() {
    QList<Agent> out;
    auto rs = Qz_db->OpenRecordset("AGENTES", qzdb::dbReadOnly);
    rs->SetIndex("IAGENTES");
    for (; !rs->isEOF(); rs->MoveNext()) {
        out.append({rs->Field("AGAgente").toText(), rs->Field("AGCuit").toCurrency(),
                    rs->Field("AGNombre").toText(), rs->Field("AGGrupo").toText(),
                    rs->Field("AGFecIni").toDate(), rs->Field("AGFecFin").toDate()});
    }
    return out;
}

QStringList codes() {
    QStringList out;
    for (const Agent& a : agents()) out << a.code;
    return out;
}

// Row count of AGEAUX, the table the import stages into before the rebuild copies it to AGENTES.
int64_t stagedRows() {
    return Qz_db->OpenRecordset("AGEAUX", qzdb::dbReadOnly)->RecordCount();
}

class AgentsImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The two agents every refused import must leave in place.
        addAgent({"RB-OLD1", Currency(30500000007LL), "VIEJO UNO", "RB", Date::fromYmd(2001, 1, 1), Date()});
        addAgent({"PB-OLD2", Currency(30500000015LL), "VIEJO DOS", "PB", Date::fromYmd(2002, 2, 2), Date()});
    }

    // Writes an agents file (Windows-1252) and returns its path.
    QString file(const QByteArray& content) {
        // A new number per call gives each file its own path within a test.
        const QString path = tmp_.filePath(QString("agentes%1.dat").arg(++files_));
        QFile f(path);
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile is closed when it goes out of scope, so the content is on disk before the path
        // is used.
        f.write(content);
        return path;
    }

    // The import as the agents panel runs it: the rebuild only after a staged file.
    Integer importFile(const QString& path) {
        QZCMDDLG_MOD::DialogSeam::queueFile(path);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        // The flag starts at -5, so 0 or 1 afterwards shows Execute wrote it.
        Integer flag = -5;
        PIMPORTAAGENTE_MOD::Execute(flag);
        // The rebuild runs only on flag 0, as the panel runs it, so refused files never reach
        // PACTAGENTE.
        if (flag == 0) PACTAGENTE_MOD::Execute();
        return flag;
    }

    // The first lines of the messages shown: which message each was, without its reason.
    QStringList prompts() {
        QStringList out;
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) out << m.prompt;
        return qztest::firstLines(out);
    }

    DataFolder folder_;
    QTemporaryDir tmp_;
    int files_ = 0;
};

TEST_F(AgentsImport, ReplacesTheWholeTable) {
    FormDriver d;
    const QString path = file(
        "\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"AGENTE UNO S.A.\"\r\n"
        "\"AR-009\",30999999995,\"AR\",\"19990301\",\"20201231\",\"BANCO NUEVE\"\r\n");
    // Flag 0: the file was staged and the rebuild ran.
    EXPECT_EQ(importFile(path), 0);
    EXPECT_EQ(prompts(), QStringList{"Tabla Actualizada"});

    const QList<Agent> rows = agents();
    ASSERT_EQ(rows.size(), 2);
    // AR-009 comes first though it is the file's second line, because rows are read in code order.
    EXPECT_EQ(rows[0].code, "AR-009");
    EXPECT_EQ(rows[0].cuit, Currency(30999999995LL));
    EXPECT_EQ(rows[0].name, "BANCO NUEVE");
    EXPECT_EQ(rows[0].group, "AR");
    EXPECT_EQ(rows[0].start, Date::fromYmd(1999, 3, 1));
    EXPECT_EQ(rows[0].end, Date::fromYmd(2020, 12, 31));
    EXPECT_EQ(rows[1].code, "RB-001");
    EXPECT_EQ(rows[1].start, Date::fromYmd(2010, 1, 15));
    EXPECT_TRUE(rows[1].end.isEmpty()) << "an empty end date means the agent is active";

    // What the dialog offered.
    const auto requests = QZCMDDLG_MOD::DialogSeam::takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].caption, "ACTUALIZACION DE TABLAS DE AGENTES");
    EXPECT_EQ(requests[0].startFolder, QZCMDDLG_MOD::DialogStartFolder(QZCMDDLG_MOD::ImportFolder()));
    EXPECT_EQ(stagedRows(), 2) << "the staged rows stay until the next import";
    // Panel 3 of the main form's status bar shows the table name, padded, and the count of records
    // read.
    EXPECT_EQ(d.main().panelText(3), "AGENTES         2") << "records read, in the status bar";
}

TEST_F(AgentsImport, ARepeatedCodeKeepsTheLaterRowAndLongCodesAreCut) {
    const QString path = file(
        "\"RB-777\",30111111118,\"RB\",\"20100101\",\"\",\"PRIMERO\"\n"
        "\"ABCDEFGHIJKL\",30222222223,\"PB\",\"20110101\",\"\",\"CODIGO LARGO\"\n"
        "\"RB-777\",30333333338,\"PB\",\"20120202\",\"20130303\",\"SEGUNDO\"\n");
    // The later "RB-777" line replaces the first one, and the 12-letter code is cut to its first
    // 10 letters, "ABCDEFGHIJ".
    EXPECT_EQ(importFile(path), 0);
    EXPECT_EQ(prompts(), QStringList{"Tabla Actualizada"});

    const QList<Agent> rows = agents();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, "ABCDEFGHIJ");
    EXPECT_EQ(rows[0].name, "CODIGO LARGO");
    EXPECT_EQ(rows[1].code, "RB-777");
    EXPECT_EQ(rows[1].cuit, Currency(30333333338LL));
    EXPECT_EQ(rows[1].group, "PB");
    EXPECT_EQ(rows[1].name, "SEGUNDO");
    EXPECT_EQ(rows[1].start, Date::fromYmd(2012, 2, 2));
    EXPECT_EQ(rows[1].end, Date::fromYmd(2013, 3, 3));
}

// Every refused file: the message, flag 1, AGENTES as it was and nothing left staged.
TEST_F(AgentsImport, RefusedFilesKeepTheTable) {
    struct Case {
        const char* what;
        QByteArray content;
        QString message;
    };
    // Empty files give the no-agents message; short or non-numeric records give the file-error
    // message; unclosed quotes and binary bytes give the import-error message.
    const Case cases[] = {
        {"empty file", "", "El archivo no contiene Agentes. No Actualiza!"},
        {"only blank lines", "\r\n  \r\n", "El archivo no contiene Agentes. No Actualiza!"},
        {"last record cut short",
         "\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"\n\"RB-002\",30123456781,\"RB\"",
         "Error en Archivo No Actualiza!"},
        {"CUIT that is no number", "\"RB-001\",ABC,\"RB\",\"20100115\",\"\",\"UNO\"\n",
         "Error en Archivo No Actualiza!"},
        {"quote left open", "\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\n",
         "Error de Importación"},
        {"binary file", QByteArray("RB\0\0\x01\x02", 6), "Error de Importación"},
    };
    const QList<Agent> before = agents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each refused file returns flag 1, so the rebuild never runs.
        EXPECT_EQ(importFile(file(c.content)), 1);
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(codes(), (QStringList{"PB-OLD2", "RB-OLD1"}));
        EXPECT_EQ(agents().size(), before.size());
        // Nothing is left in AGEAUX after a refusal.
        EXPECT_EQ(stagedRows(), 0);
    }
}

// A bad line 7 after six good ones: the import's message, then the line and the reason; the
// staging table and AGENTES are as before and panel 3 holds no count.
TEST_F(AgentsImport, ABadLineSevenIsToldByLineAndReasonAndChangesNothing) {
    // The driver gives access to the main form, whose status bar panel 3 is checked at the end.
    FormDriver d;
    QByteArray content;
    // Six valid lines, RB-101 to RB-106, all with six fields.
    for (int i = 1; i <= 6; ++i)
        content +=
            "\"RB-10" + QByteArray::number(i) + "\",30123456781,\"RB\",\"20100115\",\"\",\"AGENTE\"\r\n";
    content += "\"RB-107\",30123456781,\"RB\",\"20100115\",\"\"\r\n";
    const QList<Agent> before = agents();
    EXPECT_EQ(importFile(file(content)), 1);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt,
              QString::fromUtf8("Error en Archivo No Actualiza!\nLínea 7: se esperaban 6 campos y hay 5."));
    EXPECT_EQ(agents().size(), before.size());
    EXPECT_EQ(codes(), (QStringList{"PB-OLD2", "RB-OLD1"}));
    EXPECT_EQ(stagedRows(), 0);
    EXPECT_EQ(d.main().panelText(3), "");
}

TEST_F(AgentsImport, CancelAndMissingFileKeepTheTable) {
    // A file is staged first, so that the cancelled import shows it empties AGEAUX.
    importFile(file("\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"\n"));
    // Drains the successful import's message, so the next check sees only "Cancela".
    prompts();
    ASSERT_EQ(stagedRows(), 1);

    QZCMDDLG_MOD::DialogSeam::queueCancel();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // The flag starts at 0, so the 1 afterwards comes from the cancel.
    Integer flag = 0;
    PIMPORTAAGENTE_MOD::Execute(flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(prompts(), QStringList{"Cancela"});
    // Cancel empties AGEAUX, which still held the row staged above.
    EXPECT_EQ(stagedRows(), 0);
    // AGENTES keeps RB-001 from the earlier rebuild.
    EXPECT_EQ(codes(), QStringList{"RB-001"});

    // A path with no file gives "Error de Apertura" and flag 1.
    EXPECT_EQ(importFile(tmp_.filePath("no-such-file.dat")), 1);
    EXPECT_EQ(prompts(), QStringList{"Error de Apertura"});
    EXPECT_EQ(codes(), QStringList{"RB-001"});
}

TEST_F(AgentsImport, RebuildWithNothingStagedKeepsTheTable) {
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // The rebuild is reached by its name, as the panel's button would reach it.
    EXPECT_TRUE(qzframe::OpenObjectByName("PACTAGENTE")) << "the rebuild is known by name";
    EXPECT_EQ(prompts(), QStringList{"No hay Agentes para Actualizar. No Actualiza!"});
    EXPECT_EQ(codes(), (QStringList{"PB-OLD2", "RB-OLD1"}));
}

// Another copy of the program holds the write lock for the whole rebuild: the rebuild fails
// with the engine's message and the old agents stay, none half replaced.
TEST_F(AgentsImport, AFailedRebuildKeepsTheOldRows) {
    // Stages one row without running the rebuild yet.
    QZCMDDLG_MOD::DialogSeam::queueFile(file("\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"\n"));
    Integer flag = 1;
    PIMPORTAAGENTE_MOD::Execute(flag);
    ASSERT_EQ(flag, 0);

    // A second connection holds an edit on an AGENTES row, so the rebuild cannot write.
    auto other = folder_.secondConnection();
    auto holder = other->OpenRecordset("AGENTES");
    holder->MoveFirst();
    holder->Edit();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PACTAGENTE_MOD::Execute();
    // The held edit is only released after the rebuild has given up.
    holder->CancelUpdate();

    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 1);
    // The engine's wording is not fixed, so only the absence of the success message is checked.
    EXPECT_NE(shown[0], "Tabla Actualizada");
    EXPECT_EQ(codes(), (QStringList{"PB-OLD2", "RB-OLD1"}));
    // Level 0: the rebuild closed its own transaction after failing.
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
}

// The rebuild runs inside a caller's transaction and fails (a staged name too long for
// AGENTES, written past the engine's checks): only the rebuild's own work is undone; the
// caller's level stays open with its work and commits.
TEST_F(AgentsImport, AFailedRebuildLeavesTheCallersTransactionToTheCaller) {
    QZCMDDLG_MOD::DialogSeam::queueFile(file("\"RB-001\",30123456781,\"RB\",\"20100115\",\"\",\"UNO\"\n"));
    Integer flag = 1;
    PIMPORTAAGENTE_MOD::Execute(flag);
    ASSERT_EQ(flag, 0);
    // SQLite's printf repeats the character to the precision, giving a 60-letter name that the
    // rebuild then fails to write.
    ASSERT_EQ(sqlite3_exec(Qz_db->handle(), "UPDATE AGEAUX SET AXNombre = printf('%.60c', 'X')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    // The caller's own transaction and row, which must survive the failed rebuild.
    Qz_db->BeginTrans();
    addAgent({"CALLER", Currency(30500000023LL), "DEL LLAMADOR", "RB", Date(), Date()});
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    PACTAGENTE_MOD::Execute();
    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_NE(shown[0], "Tabla Actualizada");
    // One level is still open: the rebuild undid only its own nested level.
    ASSERT_EQ(Qz_db->transactionLevel(), 1);
    Qz_db->CommitTrans();
    // CALLER is committed along with the untouched old rows.
    EXPECT_EQ(codes(), (QStringList{"CALLER", "PB-OLD2", "RB-OLD1"}));
}

TEST(AgentsStagedDate, ReadsYyyymmddOrGivesTheEmptyDate) {
    struct Case {
        const char* text;
        Date expected;
    };
    // Only complete, real yyyymmdd dates are read: 29 February 2024 is valid, month 13, 30
    // February, all zeros and letters give the empty Date.
    const Case cases[] = {
        {"20240229", Date::fromYmd(2024, 2, 29)},
        {"19991231", Date::fromYmd(1999, 12, 31)},
        {"", Date()},
        {"20231301", Date()},
        {"20230230", Date()},
        {"00000000", Date()},
        {"ABCDEFGH", Date()},
    };
    for (const Case& c : cases) EXPECT_EQ(PACTAGENTE_MOD::StagedDate(c.text), c.expected) << c.text;
}

TEST(AgentsLookup, NameByCode) {
    DataFolder folder;
    addAgent({"RB-001", Currency(30123456781LL), "AGENTE UNO", "RB", Date(), Date()});
    addAgent({"RB-0011", Currency(30123456782LL), "AGENTE ONCE", "RB", Date(), Date()});
    struct Case {
        QString code;
        QString expected;
    };
    // Trailing blanks after a code are ignored, but a prefix such as "RB-00" matches nothing. A
    // missing code leaves the name as it was.
    const Case cases[] = {
        {"RB-001", "AGENTE UNO"}, {"RB-001   ", "AGENTE UNO"}, {"RB-0011", "AGENTE ONCE"},
        {"RB-00", "antes"},       {"XX-999", "antes"},         {"", "antes"},
    };
    for (const Case& c : cases) {
        QString code = c.code;
        QString name = "antes";
        PTRAEAGENTE_MOD::Execute(code, name);
        EXPECT_EQ(name, c.expected) << c.code.toStdString();
        // The code passed in is never changed, even when blank-padded.
        EXPECT_EQ(code, c.code);
    }
}

TEST(BankCodes, MapsTheCbuBankNumberToItsBankAgent) {
    struct Case {
        Integer number;
        const char* code;
    };
    // Numbers with no entry, including 0, 10, 999 and -1, give the empty code.
    const Case cases[] = {
        {265, "AR-001"}, {191, "AR-002"}, {7, "AR-003"},  {72, "AR-004"},  {15, "AR-005"}, {17, "AR-006"},
        {44, "AR-007"},  {34, "AR-008"},  {11, "AR-009"}, {285, "AR-011"}, {1, "AR-012"},  {389, "AR-013"},
        {150, "AR-014"}, {0, ""},         {999, ""},      {10, ""},        {-1, ""},
    };
    for (const Case& c : cases) {
        Integer number = c.number;
        // The code and found flag start as "previo" and 7, so every case shows both are written,
        // including the not-found ones.
        QString code = "previo";
        Integer found = 7;
        PTRAEBANCO_MOD::Execute(number, code, found);
        EXPECT_EQ(code, QString(c.code)) << c.number;
        // Found is 1 exactly when a non-empty code is expected.
        EXPECT_EQ(found, *c.code ? 1 : 0) << c.number;
    }
}

}  // namespace
