// Backup and restore of the data file, with real copies: the backup holds what the open file
// holds (also changes still in its log), files that are not the program's data are refused
// and the current data stay as they were, and the program goes on working after a restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "frame/DataFile.h"
#include "frame/PSALVABASE_MOD.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/StartupHooks.h"
#include "frame/VAVEREZ.h"
#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/PrintQt.h"
#include "support/DataFolder.h"
#include "support/FileMode.h"
#include "support/FormDriver.h"
#include "support/RealFolderBrowser.h"
#include "support/RealMessageBox.h"

namespace {

using QZCMDDLG_MOD::DialogSeam;
using qztest::DataFolder;

void addLocality(qzdb::Database& db, int code, const QString& name) {
    qztest::addRow(db, "LOCALIDAD", {{"LocCod", code}, {"LocDes", name}});
}

void removeLocality(qzdb::Database& db, int code) {
    auto rs = db.OpenRecordset("LOCALIDAD");
    rs->SetIndex("ILOCALIDAD");
    rs->Seek("=", {qzdb::Value(code)});
    ASSERT_FALSE(rs->NoMatch());
    rs->Delete();
}

QStringList localities(qzdb::Database& db) {
    QStringList names;
    auto rs = db.OpenRecordset("LOCALIDAD", qzdb::dbReadOnly);
    rs->SetIndex("ILOCALIDAD");
    if (rs->RecordCount() == 0) return names;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
        names << rs->Field("LocCod").toText() + " " + rs->Field("LocDes").toText();
    return names;
}

std::unique_ptr<qzdb::Database> openCopy(const QString& path) {
    return qztest::openDataFileAt(path);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows enough for a data file of well over 500,000 bytes, so that damage there falls inside it.
void addManyLocalities(qzdb::Database& db) {
    db.BeginTrans();
    for (int code = 1000; code < 9000; ++code)
        addLocality(db, code, QString("LOCALIDAD DE PRUEBA %1").arg(code, 10, 10, QLatin1Char('0')));
    db.CommitTrans();
}

// 4 KB overwritten at `offset`, as a failing disk or a bad transfer leaves a file.
void damage(const QString& path, qint64 offset) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), offset + 8192) << "the file is too small to be damaged there";
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(QByteArray(4096, '\x5A')), 4096);
}

const char* const BadCopyMessage =
    "El archivo elegido no es una copia de los datos del sistema, está dañado o no se abre con la "
    "contraseña de los datos. Los datos no se modificaron.";

QStringList messages() {
    QStringList prompts;
    for (const qzui::ShownMessage& m : qzui::MsgBoxSeam::takeShown()) prompts << m.prompt;
    return prompts;
}

void backupTo(const QString& folder) {
    DialogSeam::queueFolder(folder);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    Integer mode = 1;
    PSALVABASE_MOD::Execute(mode);
}

void restoreFrom(const QString& file, int answers = 1) {
    DialogSeam::queueFile(file);
    for (int i = 0; i < answers; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    Integer mode = 2;
    PSALVABASE_MOD::Execute(mode);
}

// Closes what a restore opened in place of the fixture's data file.
struct ReopenedDataFile {
    explicit ReopenedDataFile(DataFolder& f) : folder(f) {}
    ~ReopenedDataFile() {
        if (Qz_db && Qz_db != folder.db()) {
            delete Qz_db;
            Qz_db = nullptr;
        }
    }
    DataFolder& folder;
};

TEST(PSALVABASE_MOD, BackupCopiesTheOpenDataFileWithItsRecentChanges) {
    DataFolder folder;
    ReopenedDataFile guard(folder);
    addLocality(*Qz_db, 1, "Capital");
    addLocality(*Qz_db, 2, "Villa Sur");
    QTemporaryDir target;
    backupTo(target.path());

    EXPECT_EQ(messages(), QStringList{"Datos Salvados"});
    const QList<QZCMDDLG_MOD::DialogRequest> asked = DialogSeam::takeRequests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, QZCMDDLG_MOD::DialogRequest::Folder);
    EXPECT_EQ(asked[0].caption, "Seleccione una Carpeta para SALVAR DATOS DEL SISTEMA");
    // Only the backup is left in the folder: no work file, no log beside it.
    EXPECT_EQ(filesIn(target.path()), QStringList{"QZ_DATABKP.MDB"});

    auto copy = openCopy(target.filePath("QZ_DATABKP.MDB"));
    EXPECT_EQ(localities(*copy), (QStringList{"1 Capital", "2 Villa Sur"}));
    copy->Close();
    // The program's own file is open and working as before.
    addLocality(*Qz_db, 3, "Norte");
    EXPECT_EQ(localities(*Qz_db).size(), 3);
}

// A program started with another data folder and password backs up its own file, checked
// with the password it was opened with, not the one of the INI file beside the program.
TEST(PSALVABASE_MOD, BackupUsesTheDataFileAndPasswordInForce) {
    DataFolder folder;
    folder.close();
    QTemporaryDir other;
    const QString password = "Otra-Clave-42";
    QString message;
    ASSERT_TRUE(qzframe::OpenDataFile(other.path() + '/', password, message)) << qPrintable(message);
    addLocality(*Qz_db, 5, "Otra");
    QTemporaryDir target;
    backupTo(target.path());
    EXPECT_EQ(messages(), QStringList{"Datos Salvados"});
    auto copy = qzdb::Database::Open(target.filePath("QZ_DATABKP.MDB"), password, qzdatafile::openOptions());
    EXPECT_EQ(localities(*copy), QStringList{"5 Otra"});
    copy->Close();
    qzframe::CloseDataFile();
}

TEST(PSALVABASE_MOD, BackupReplacesAnOlderBackup) {
    DataFolder folder;
    QTemporaryDir target;
    writeFile(target.filePath("QZ_DATABKP.MDB"), "an older backup");
    addLocality(*Qz_db, 7, "Lagos");
    backupTo(target.path());
    EXPECT_EQ(messages(), QStringList{"Datos Salvados"});
    auto copy = openCopy(target.filePath("QZ_DATABKP.MDB"));
    EXPECT_EQ(localities(*copy), QStringList{"7 Lagos"});
}

TEST(PSALVABASE_MOD, ABackupThatCannotBeWrittenSaysSo) {
    DataFolder folder;
    QTemporaryDir target;
    const QString missing = target.filePath("no/such/folder");
    backupTo(missing);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("No se pudieron salvar los datos: ")) << shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(missing + "/QZ_DATABKP.MDB"));
}

TEST(PSALVABASE_MOD, CancelledDialogsSayCanceladoAndCancela) {
    DataFolder folder;
    struct Case {
        Integer mode;
        const char* message;
    };
    for (const Case c : {Case{1, "Cancelado"}, Case{2, "Cancela"}}) {
        DialogSeam::queueCancel();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Integer mode = c.mode;
        PSALVABASE_MOD::Execute(mode);
        const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, c.message);
        EXPECT_EQ(shown[0].style, qzui::vbOKOnly + qzui::vbInformation);
    }
    EXPECT_EQ(Qz_db, folder.db());
}

TEST(PSALVABASE_MOD, RestorePutsTheBackupBackAndTheProgramGoesOn) {
    const qztest::ScopedUmask everyoneMayRead(022);
    DataFolder folder;
    ReopenedDataFile guard(folder);
    addLocality(*Qz_db, 1, "Capital");
    QTemporaryDir target;
    backupTo(target.path());
    ASSERT_EQ(messages(), QStringList{"Datos Salvados"});
    // The backup holds the taxpayers' data: its owner's only.
    EXPECT_EQ(qztest::permissionBits(target.filePath("QZ_DATABKP.MDB")), 0600);

    // Work goes on after the backup...
    addLocality(*Qz_db, 2, "Villa Sur");
    removeLocality(*Qz_db, 1);
    ASSERT_EQ(localities(*Qz_db), QStringList{"2 Villa Sur"});

    // ...and the restore brings back what the backup held. The upgrades of a start run on
    // the restored file, so the empty nomenclature is warned about.
    restoreFrom(target.filePath("QZ_DATABKP.MDB"), 2);
    EXPECT_EQ(messages(), (QStringList{"Debe Actualizar el Nomenclador!", "Datos Restaurados"}));
    const QList<QZCMDDLG_MOD::DialogRequest> asked = DialogSeam::takeRequests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].kind, QZCMDDLG_MOD::DialogRequest::OpenFile);
    EXPECT_EQ(asked[1].caption, "RESTAURACION DE DATOS DEL SISTEMA");

    ASSERT_NE(Qz_db, nullptr);
    EXPECT_EQ(Qz_db->path(), folder.dataFile());
    EXPECT_EQ(localities(*Qz_db), QStringList{"1 Capital"});
    // The program keeps working on the restored file, and what it writes stays there.
    addLocality(*Qz_db, 5, "Oeste");
    EXPECT_EQ(localities(*Qz_db), (QStringList{"1 Capital", "5 Oeste"}));
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(qztest::permissionBits(folder.dataFile() + suffix), 0600) << "restored data file" << suffix;
    Qz_db->Close();
    auto again = openCopy(folder.dataFile());
    EXPECT_EQ(localities(*again), (QStringList{"1 Capital", "5 Oeste"}));
    // The data folder holds the data file alone: no work file, no previous file kept aside.
    again->Close();
    EXPECT_EQ(filesIn(folder.dataPath()), QStringList{"QZ_DATA.MDB"});
    // The backup itself is untouched.
    auto backup = openCopy(target.filePath("QZ_DATABKP.MDB"));
    EXPECT_EQ(localities(*backup), QStringList{"1 Capital"});
}

TEST(PSALVABASE_MOD, FilesThatAreNotTheProgramsDataAreRefusedAndTheDataStay) {
    DataFolder folder;
    addLocality(*Qz_db, 1, "Capital");
    qzdb::Database* const before = Qz_db;
    QTemporaryDir other;

    // A text file, an empty file, a data file under another password, an encrypted file
    // with the password but none of the program's tables, and a folder.
    writeFile(other.filePath("texto.MDB"), "esto no es un archivo de datos\n");
    writeFile(other.filePath("vacio.MDB"), "");
    {
        auto foreign =
            qzdb::Database::Create(other.filePath("ajeno.MDB"), "otra clave", qzdatafile::openOptions());
        foreign->Close();
        auto empty = qzdb::Database::Create(other.filePath("sin_tablas.MDB"), qzdatafile::defaultPassword(),
                                            qzdatafile::openOptions());
        qzdb::TableDef t;
        t.name = "OTRA";
        qzdb::FieldDef f;
        f.name = "Campo";
        f.type = qzdb::FieldType::Long;
        t.fields << f;
        empty->CreateTable(t);
        empty->Close();
    }
    QDir(other.path()).mkdir("carpeta.MDB");
    {
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(other.filePath("sqlite.MDB")).constData(), &plain),
                  SQLITE_OK);
        sqlite3_exec(plain, "CREATE TABLE LOCALIDAD (LocCod INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(plain);
    }
    // A backup cut short, at a page's end and inside a page.
    backupTo(other.path());
    ASSERT_EQ(messages(), QStringList{"Datos Salvados"});
    const QByteArray whole = readFile(other.filePath("QZ_DATABKP.MDB"));
    writeFile(other.filePath("cortada.MDB"), whole.left(whole.size() / 2 / 4096 * 4096));
    writeFile(other.filePath("cortada2.MDB"), whole.left(whole.size() - 1000));

    for (const char* name : {"texto.MDB", "vacio.MDB", "ajeno.MDB", "sin_tablas.MDB", "carpeta.MDB",
                             "falta.MDB", "sqlite.MDB", "cortada.MDB", "cortada2.MDB"}) {
        restoreFrom(other.filePath(name));
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1) << name;
        EXPECT_EQ(shown[0], BadCopyMessage) << name;
        // The open data file is the same, open and unchanged.
        EXPECT_EQ(Qz_db, before) << name;
        EXPECT_EQ(localities(*Qz_db), QStringList{"1 Capital"}) << name;
    }
    EXPECT_EQ(filesIn(folder.dataPath()).filter(".tmp"), QStringList{});
    addLocality(*Qz_db, 2, "Villa Sur");
    EXPECT_EQ(localities(*Qz_db).size(), 2);
}

// A copy damaged inside (4 KB overwritten) opens with the password and shows the program's
// tables; reading its pages finds the damage, and it is refused before anything is replaced.
TEST(PSALVABASE_MOD, ADamagedCopyIsRefusedAndTheDataFileStaysByteForByte) {
    DataFolder folder;
    ReopenedDataFile guard(folder);
    addManyLocalities(*Qz_db);
    QTemporaryDir target;
    backupTo(target.path());
    ASSERT_EQ(messages(), QStringList{"Datos Salvados"});
    const QString copy = target.filePath("QZ_DATABKP.MDB");
    damage(copy, 500000);
    addLocality(*Qz_db, 1, "Capital");

    qzdb::Database* const before = Qz_db;
    QStringList files;
    QList<QByteArray> bytes;
    for (const QString& name : filesIn(folder.dataPath())) {
        files << name;
        bytes << readFile(QDir(folder.dataPath()).filePath(name));
    }
    restoreFrom(copy);
    EXPECT_EQ(messages(), QStringList{BadCopyMessage});
    EXPECT_EQ(Qz_db, before);
    EXPECT_EQ(filesIn(folder.dataPath()), files);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_TRUE(readFile(QDir(folder.dataPath()).filePath(files[i])) == bytes[i])
            << files[i].toStdString();
    // The program goes on with its own data.
    EXPECT_EQ(localities(*Qz_db).size(), 8001);
    addLocality(*Qz_db, 2, "Villa Sur");
    EXPECT_EQ(localities(*Qz_db).size(), 8002);
}

// A backup of a damaged data file says so, and the earlier backup in the folder stays: it may
// be the accountant's last sound copy. A folder without one is left empty.
TEST(PSALVABASE_MOD, ABackupOfADamagedDataFileSaysSoAndKeepsTheEarlierBackup) {
    DataFolder folder;
    addManyLocalities(*Qz_db);
    QTemporaryDir target, empty;
    backupTo(target.path());
    ASSERT_EQ(messages(), QStringList{"Datos Salvados"});
    const QByteArray earlier = readFile(target.filePath("QZ_DATABKP.MDB"));

    folder.close();
    damage(folder.dataFile(), 500000);
    folder.reopen();
    for (const QString& into : {target.path(), empty.path()}) {
        backupTo(into);
        EXPECT_EQ(messages(),
                  QStringList{"No se pudieron salvar los datos: el archivo de datos está dañado. La "
                              "copia anterior que hubiera en la carpeta no se reemplazó."});
    }
    EXPECT_EQ(filesIn(target.path()), QStringList{"QZ_DATABKP.MDB"});
    EXPECT_TRUE(readFile(target.filePath("QZ_DATABKP.MDB")) == earlier);
    EXPECT_EQ(filesIn(empty.path()), QStringList{});
}

TEST(PSALVABASE_MOD, AnOlderBackupIsBroughtUpToDateWhenRestored) {
    DataFolder old(DataFolder::Layout::Old, DataFolder::Open::No);
    DataFolder folder;
    ReopenedDataFile guard(folder);
    restoreFrom(old.dataFile(), 2);
    EXPECT_EQ(messages(), (QStringList{"Debe Actualizar el Nomenclador!", "Datos Restaurados"}));
    ASSERT_NE(Qz_db, nullptr);
    EXPECT_TRUE(Qz_db->TableExists("IBANOS"));
    EXPECT_TRUE(Qz_db->FieldExists("MINESP", "MINIMP2013"));
}

TEST(PSALVABASE_MOD, RestoreWaitsUntilOtherWindowsAreClosed) {
    DataFolder folder;
    const Integer saved = Qz_FormCount;
    Qz_FormCount = 2;
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    Integer mode = 2;
    PSALVABASE_MOD::Execute(mode);
    Qz_FormCount = saved;
    EXPECT_EQ(messages(), QStringList{"Cierre las demás ventanas antes de restaurar los datos."});
    EXPECT_TRUE(DialogSeam::takeRequests().isEmpty());
    EXPECT_EQ(Qz_db, folder.db());
}

TEST(PSALVABASE_MOD, TheRestoreRefusalNamesTheWindowsStillOpen) {
    DataFolder folder;
    FormDriver d;
    FormDriver::answer(qzui::vbOK);  // the empty nomenclature's warning at the start
    FormDriver::openMenuForm();
    d.main().routeCommand("Id_tasas");
    d.main().mdiArea()->setActiveSubWindow(FormDriver::form("VAVEREZ")->subWindow());
    FormDriver::takeMessages();
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Restaura");
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList{"Cierre las demás ventanas antes de restaurar los datos.\n"
                          "Ventanas abiertas: Actualizar Tasas de Interés"});
    EXPECT_TRUE(DialogSeam::takeRequests().isEmpty());
    EXPECT_EQ(Qz_db, folder.db());
    FormDriver::form("WACTUALTASA")->UnloadForm();
}

// Through the menu form, as the user does it: back up, restore, and the menu goes on.
TEST(PSALVABASE_MOD, TheMenuFormBacksUpAndRestores) {
    DataFolder folder;
    ReopenedDataFile guard(folder);
    QTemporaryDir target;
    FormDriver d;
    FormDriver::answer(qzui::vbOK);  // the empty nomenclature's warning at the start
    FormDriver::openMenuForm();
    FormDriver::takeMessages();

    addLocality(*Qz_db, 1, "Capital");
    DialogSeam::queueFolder(target.path());
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Salva");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Datos Salvados"});

    addLocality(*Qz_db, 2, "Villa Sur");
    DialogSeam::queueFile(target.filePath("QZ_DATABKP.MDB"));
    FormDriver::answer(qzui::vbOK);
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Restaura");
    EXPECT_EQ(FormDriver::takeMessages(),
              (QStringList{"Debe Actualizar el Nomenclador!", "Datos Restaurados"}));
    EXPECT_EQ(localities(*Qz_db), QStringList{"1 Capital"});

    auto* menu = static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->backupMode, 2);
    EXPECT_EQ(menu->actionFlag, QzFalse);
    EXPECT_EQ(Qz_FormCount, 1);
    // A second backup from the restored file works too.
    QTemporaryDir second;
    DialogSeam::queueFolder(second.path());
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Salva");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Datos Salvados"});
    auto copy = openCopy(second.filePath("QZ_DATABKP.MDB"));
    EXPECT_EQ(localities(*copy), QStringList{"1 Capital"});
}

// The folder browser as the user meets it, with keys: a typed folder that does not exist is
// refused on its message box, answered by Enter, and the folder typed next gets the backup,
// whether it is typed straight away (the refused path is selected, so it is replaced) or after
// a click in the path box and Ctrl+A. The folder both were typed in gets nothing.
TEST(PSALVABASE_MOD, AFolderTypedAfterARefusedOneGetsTheBackup) {
    DataFolder folder;
    QTemporaryDir home;
    FormDriver d;
    FormDriver::answer(qzui::vbOK);  // the empty nomenclature's warning at the start
    FormDriver::openMenuForm();
    FormDriver::takeMessages();
    for (const auto next : {qztest::RealFolderBrowser::Next::StraightAway,
                            qztest::RealFolderBrowser::Next::ClickAndSelectAll}) {
        const QString copies =
            home.filePath(next == qztest::RealFolderBrowser::Next::StraightAway ? "COPIAS" : "COPIAS2");
        ASSERT_TRUE(QDir().mkpath(copies));
        qztest::RealMessageBox boxes;
        {
            qztest::RealFolderBrowser browser({home.filePath("NOEXISTE"), copies}, next);
            d.main().routeCommand("Salva");
            EXPECT_TRUE(browser.met());
        }
        ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(" | ").toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains("Directorio no encontrado")) << boxes.texts()[0].toStdString();
        EXPECT_EQ(boxes.texts()[1], "Datos Salvados");
        EXPECT_EQ(filesIn(copies), QStringList{"QZ_DATABKP.MDB"}) << copies.toStdString();
        EXPECT_EQ(filesIn(home.path()), QStringList{}) << copies.toStdString();
        FormDriver::takeMessages();
    }
}

}  // namespace
