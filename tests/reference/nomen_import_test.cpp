// The three nomenclature imports on a real data file, with small Windows-1252 files written by
// the tests: new and updated rows, keys compared without trailing blanks, a bad new key that
// stops the import with the rows before it kept, failed records counted and told, and a table
// of bad files that must end with the right message and leave the tables as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/PIMPORTANOMEN_MOD.h"
#include "reference/PIMPORTARUBRO_MOD.h"
#include "reference/PIMPORTASUBRUBRO_MOD.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/MessageLines.h"

namespace {

using QZCMDDLG_MOD::DialogSeam;
using qztest::DataFolder;
using qzui::MsgBoxSeam;

class NomenImportTest : public ::testing::Test {
protected:
    DataFolder data;
    QTemporaryDir files;

    // Writes raw bytes (Windows-1252) to a file of the temporary folder and queues it as the
    // next file dialog's answer.
    QString offer(const QByteArray& bytes, const QString& name = QStringLiteral("in.txt")) {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        DialogSeam::queueFile(path);
        return path;
    }

    // Runs an import answering each of its messages, and returns the first lines of the
    // messages shown (which message each was); `shown` keeps them whole.
    QStringList run(void (*execute)(Integer&), Integer& flag, int messages = 1) {
        for (int i = 0; i < messages; ++i) MsgBoxSeam::queueAnswer(qzui::vbOK);
        flag = -7;
        execute(flag);
        shown.clear();
        for (const auto& m : MsgBoxSeam::takeShown()) shown << m.prompt;
        return qztest::firstLines(shown);
    }
    QStringList shown;

    // Every row of a table in key order, "|"-joined fields.
    QStringList rows(const QString& table, const QString& index) {
        QStringList out;
        auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
        rs->SetIndex(index);
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
            QStringList fields;
            for (const QString& f : rs->FieldNames()) fields << rs->Field(f).toText();
            out << fields.join('|');
        }
        return out;
    }
    QStringList activities() { return rows("ACTIVIDADES", "IACTIVIDADES"); }

    void addActivity(Long code, const QString& des) {
        auto rs = Qz_db->OpenRecordset("ACTIVIDADES");
        rs->AddNew();
        rs->SetField("ActCod", int(code));
        rs->SetField("ActDes", des);
        rs->Update();
    }
    void addRubro(const QString& let, const QString& det) {
        auto rs = Qz_db->OpenRecordset("ACTRUBRO");
        rs->AddNew();
        rs->SetField("RubLet", let);
        rs->SetField("RubDet", det);
        rs->Update();
    }
    void addSubrubro(int cod, const QString& let, const QString& det) {
        auto rs = Qz_db->OpenRecordset("ACTSRUBRO");
        rs->AddNew();
        rs->SetField("SRubCod", cod);
        rs->SetField("RubLet", let);
        rs->SetField("SRubDet", det);
        rs->Update();
    }
    void SetUp() override {
        // Start from empty nomenclature tables, whatever a new data file ships.
        for (const char* t : {"ACTIVIDADES", "ACTRUBRO", "ACTSRUBRO"}) Qz_db->DeleteAllRows(t);
    }
};

// A full activity record; fields separated by ";".
QByteArray activity(const QByteArray& code, const QByteArray& des,
                    const QByteArray& rest = "1.5;0;0;0;0;;0;0;0;3.25;;A;1") {
    return code + ";" + des + ";" + rest + "\r\n";
}

TEST_F(NomenImportTest, NewActivitiesAreAddedWithEveryFieldAndAccentsKept) {
    offer(activity("11",
                   "\"Panader\xED"
                   "a; confiter\xED"
                   "a \"\"fina\"\"\"",
                   "1.5;7;23;111;27;\"Obs \xF1\";2.1;2.2;2.3;3.25;A;AB;12") +
          activity("5",
                   "Ca\xF1"
                   "eros ",
                   "0.75;0;0;0;0;;0;0;0;1.1;;B;2"));
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{"Actualizado!"});
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(activities(),
              (QStringList{
                  "5|Cañeros |0.75|0|0|0|0||0|0|0|1.1||B|2",
                  "11|Panadería; confitería \"fina\"|1.5|7|23|111|27|Obs ñ|2.1|2.2|2.3|3.25|A|AB|12",
              }));
    const auto asked = DialogSeam::takeRequests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].caption, "ACTUALIZACION DE TABLA DE NOMENCLADOR");
    EXPECT_EQ(asked[0].startFolder, QZCMDDLG_MOD::DialogStartFolder(QZCMDDLG_MOD::ImportFolder()));
}

TEST_F(NomenImportTest, ExistingCodesAreUpdatedAndNothingIsDeleted) {
    addActivity(10, "OLD TEN");
    addActivity(20, "OLD TWENTY");
    addActivity(30, "KEPT");
    offer(activity("20", "NEW TWENTY") + activity("10", "NEW TEN") + activity("10", "LAST TEN"));
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{"Actualizado!"});
    EXPECT_EQ(flag, 0);
    const QStringList r = activities();
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].startsWith("10|LAST TEN|1.5|")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("20|NEW TWENTY|")) << r[1].toStdString();
    EXPECT_TRUE(r[2].startsWith("30|KEPT|")) << r[2].toStdString();
}

TEST_F(NomenImportTest, AnInvalidNewCodeStopsTheImportKeepingTheRowsBefore) {
    addActivity(10, "OLD");
    offer(activity("7", "SEVEN") + activity("10", "TEN") + activity("0", "ZERO") +
          activity("8", "NEVER READ"));
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{"Error en Archivo No Actualiza!"});
    EXPECT_EQ(flag, 0);
    const QStringList r = activities();
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("7|SEVEN|"));
    EXPECT_TRUE(r[1].startsWith("10|TEN|"));
}

TEST_F(NomenImportTest, StatusPanelThreeShowsTheWordAndTheRunningCount) {
    FormDriver d;
    offer(activity("1", "A") + activity("2", "B") + activity("3", "C"));
    Integer flag = 0;
    run(PIMPORTANOMEN_MOD::Execute, flag);
    EXPECT_EQ(d.main().panelText(3), "ACTIVIDADES" + QString(9, ' ') + "3");

    addSubrubro(1, "A", "x");
    offer("A;1;upd\r\nB;1;new\r\n");
    run(PIMPORTASUBRUBRO_MOD::Execute, flag);
    EXPECT_EQ(d.main().panelText(3), "SUBRUBROS" + QString(9, ' ') + "2");
}

TEST_F(NomenImportTest, RubroKeysIgnoreTrailingBlanksAndAnEmptyNewLetterStops) {
    addRubro("A ", "OLD A");
    offer("\"A\";\"Agricultura\";\"Ley 1\"\r\nB;Bienes;\r\n ;blank letter;\r\nC;never;\r\n");
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTARUBRO_MOD::Execute, flag), QStringList{"Error en Archivo No Actualiza!"});
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(rows("ACTRUBRO", "IACTRUBRO"), (QStringList{"A |Agricultura|Ley 1", "B|Bienes|"}));
    EXPECT_EQ(DialogSeam::takeRequests().value(0).caption, "ACTUALIZACION DE TABLA DE RUBROS");
}

TEST_F(NomenImportTest, SubrubroWithTheSameNumberAndAnotherLetterIsAddedAndNumberZeroStops) {
    addSubrubro(3, "A", "OLD");
    offer("A;3;updated\r\nB;3;added\r\nC;0;bad\r\nD;4;never\r\n");
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTASUBRUBRO_MOD::Execute, flag), QStringList{"Error en Archivo No Actualiza!"});
    EXPECT_EQ(rows("ACTSRUBRO", "IACTSRUBRO"), (QStringList{"3|A|updated", "3|B|added"}));
    EXPECT_EQ(DialogSeam::takeRequests().value(0).caption, "ACTUALIZACION DE TABLA DE SUBRUBROS");
}

TEST_F(NomenImportTest, CancelledDialogChangesNothingAndSetsTheFlag) {
    addActivity(10, "OLD");
    DialogSeam::queueCancel();
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{"Cancela"});
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(activities().size(), 1);
}

// A record that cannot be written (here a letter that the key index, which ignores case,
// takes for an existing one) is counted and told instead of a plain "Actualizado!".
TEST_F(NomenImportTest, RecordsThatCannotBeWrittenAreCountedAndTold) {
    addRubro("A", "UPPER");
    offer("a;lower;\r\nB;bee;\r\n");
    Integer flag = 0;
    const QStringList shown = run(PIMPORTARUBRO_MOD::Execute, flag);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Actualizado con errores: 1 registro(s)")) << shown[0].toStdString();
    EXPECT_EQ(rows("ACTRUBRO", "IACTRUBRO"), (QStringList{"A|UPPER|", "B|bee|"}));
}

TEST_F(NomenImportTest, BadFilesEndWithTheirMessageAndWriteNothingWrong) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
        Integer flag;
        QStringList rows;  // ACTIVIDADES afterwards, "code|description" of each row
    };
    const QByteArray tooLong = "1;" + QByteArray(1300, 'x') + "\r\n";
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(char(i));
    const Case cases[] = {
        {"empty file", "", "Error en Archivo No Actualiza!", 0, {}},
        {"no line end at the end", "1;ONE;1;0;0;0;0;;0;0;0;2;;A;1", "Actualizado!", 0, {"1|ONE"}},
        {"too few fields", "2;TWO\r\n", "Error en Archivo No Actualiza!", 0, {}},
        {"too many fields are ignored",
         activity("3", "THREE", "1;0;0;0;0;;0;0;0;2;;A;1;9;9;9"),
         "Actualizado!",
         0,
         {"3|THREE"}},
        {"record longer than its length", tooLong, "Error de Importación", 1, {}},
        {"lone quote", "4;\"FOUR\r\n", "Error de Importación", 1, {}},
        {"bytes that are no Windows-1252 text", "5;\x81\x8D\r\n", "Error de Importación", 1, {}},
        {"UTF-8 text",
         "6;Panader\xC3\xAD"
         "a\r\n",
         "Error de Importación",
         1,
         {}},
        {"binary file", binary, "Error de Importación", 1, {}},
        {"a code that is no number",
         activity("7", "OK") + activity("7x", "BAD") + activity("8", "NEVER"),
         "Error en Archivo No Actualiza!",
         0,
         {"7|OK"}},
        {"a code beyond 32 bits", "99999999999;BIG\r\n", "Error en Archivo No Actualiza!", 0, {}},
        {"a sub-heading beyond 16 bits",
         "9;X;1;0;0;0;0;;0;0;0;2;;A;40000\r\n",
         "Error en Archivo No Actualiza!",
         0,
         {}},
        {"a rate that is no number", "10;X;abc\r\n", "Error en Archivo No Actualiza!", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Qz_db->DeleteAllRows("ACTIVIDADES");
        offer(c.bytes);
        Integer flag = 0;
        EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(flag, c.flag);
        QStringList got;
        for (const QString& r : activities()) got << r.section('|', 0, 1);
        EXPECT_EQ(got, c.rows);
    }
}

// Record by record: the six activities before a bad line 7 are written, durably, and the
// message says where, why and how many were written; no count is left in panel 3.
TEST_F(NomenImportTest, ABadLineSevenKeepsTheSixBeforeAndSaysSo) {
    FormDriver d;
    QByteArray bytes;
    for (int code = 1; code <= 6; ++code) bytes += activity(QByteArray::number(code), "OK");
    bytes += activity("7", "BAD", "1.5;0;0;0;0;;0;0;0;3.25;;A;2.5") + activity("8", "NEVER");
    offer(bytes);
    Integer flag = 0;
    run(PIMPORTANOMEN_MOD::Execute, flag);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("Error en Archivo No Actualiza!\n"
                                                   "Línea 7: el campo 15 tiene decimales y debe ser entero.\n"
                                                   "Registros grabados antes del error: 6.")});
    EXPECT_EQ(flag, 0);
    auto other = data.secondConnection();
    EXPECT_EQ(other->OpenRecordset("ACTIVIDADES", qzdb::dbReadOnly)->RecordCount(), 6);
    EXPECT_EQ(d.main().panelText(3), "");
}

// Another copy writing: each record meets its lock with the lock retry's question, as when
// every record had a transaction of its own; answered No, the record is counted as not
// written and the import goes on.
TEST_F(NomenImportTest, AnotherCopysLockIsAskedAboutForEachRecord) {
    auto other = data.secondConnection();
    other->BeginTrans();
    qz_stdfu_mod::setEditRetryTiming(5, 0);
    offer(activity("1", "A") + activity("2", "B"));
    for (int answer : {qzui::vbNo, qzui::vbNo, qzui::vbOK}) MsgBoxSeam::queueAnswer(answer);
    Integer flag = -7;
    PIMPORTANOMEN_MOD::Execute(flag);
    QStringList prompts;
    for (const auto& m : MsgBoxSeam::takeShown()) prompts << m.prompt;
    qz_stdfu_mod::setEditRetryTiming(2000, 60000);
    other->Rollback();
    const QString question = QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion);
    EXPECT_EQ(prompts, (QStringList{question, question, qzimport::failedRecordsMessage(2)}));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(activities().isEmpty());
}

// The dialog opens in the import folder when it exists, else in the home folder, and never
// with a name typed in.
TEST_F(NomenImportTest, TheDialogStartsInTheImportFolderOrHome) {
    const QString ini = files.filePath("ddjjib.INI");
    QZCMDDLG_MOD::UseSettingsFile(ini);
    for (const QString& folder : {files.path(), files.filePath("no-such-folder")}) {
        SCOPED_TRACE(folder.toStdString());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Folders]\nImportFolder=" + folder.toUtf8() + "\n");
        f.close();
        DialogSeam::queueCancel();
        Integer flag = 0;
        run(PIMPORTARUBRO_MOD::Execute, flag);
        const auto asked = DialogSeam::takeRequests();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].startFolder, folder == files.path() ? files.path() : QDir::homePath());
        EXPECT_TRUE(asked[0].proposedName.isEmpty());
    }
    QZCMDDLG_MOD::UseSettingsFile(QString());
}

TEST_F(NomenImportTest, AFileThatDoesNotExistCannotBeOpened) {
    DialogSeam::queueFile(files.filePath("missing.txt"));
    Integer flag = 0;
    EXPECT_EQ(run(PIMPORTANOMEN_MOD::Execute, flag), QStringList{"Error de Apertura"});
    EXPECT_EQ(flag, 1);
}

}  // namespace
