// The main routine, the open-form counter and the shut-down.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frame/BMNUBAR_MOD.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_forms.h"
#include "support/FormDriver.h"

TEST(DataPassword, SettingWithItsDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Vq7Lm2Xe9Tz4");
    QFile f(qz_stdfu_mod::IniFileName(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[QZFiles]\nDataPassword=Otra-Clave 1\n");
    f.close();
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Otra-Clave 1");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[QZFiles]\nDataPassword=\n");  // an empty password would leave the file unencrypted
    f.close();
    EXPECT_EQ(QZ_DISP_MOD::DataPassword(dir.path()), "Vq7Lm2Xe9Tz4");
}

TEST(Shutdown, WaitsWhileAReportViewerIsOpenAndAtLeastOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] { return Long(++asked < 3 ? 1 : 0); });
    FormDriver::openMenuForm();
    FormDriver::form("VAVEREZ")->UnloadForm();
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_FALSE(d.main().isVisible());
}

TEST(Shutdown, WithNoViewerEverOpenedItStillPausesOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] {
        ++asked;
        return Long(0);
    });
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(-1);
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(Shutdown, ClosingTheMainWindowWithNoFormEndsAtOnce) {
    FormDriver d;
    int asked = 0;
    QZ_DISP_MOD::setReportViewerProbe([&] {
        ++asked;
        return Long(1);
    });
    d.main().close();
    QZ_DISP_MOD::setReportViewerProbe(nullptr);
    EXPECT_EQ(asked, 0);  // no wait for a viewer on this path
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_FALSE(QZ_DISP_MOD::EndSeam::lastEndFailed());
}

TEST(Shutdown, CounterAboveZeroKeepsRunning) {
    FormDriver d;
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::ChangeFormCount(-1);
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(FormDriver::endCount(), 0);
}

TEST(OpenByName, UnknownNamesAnswerErrorCalling) {
    FormDriver d;
    FormDriver::answer(qzui::vbOK);
    QZ_DISP_MOD::OpenByName("wcontrib");  // compared with case
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{" Error Calling wcontrib"});
    QZ_DISP_MOD::ChangeFormCount(1);
    QZ_DISP_MOD::OpenByName("VAVEREZ");
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
}

TEST(CloseOrHelp, ZeroClosesTheMainWindowOtherSmallCodesDoNothing) {
    FormDriver d;
    QZ_DISP_MOD::CloseOrHelp(7);
    EXPECT_EQ(FormDriver::endCount(), 0);
    QZ_DISP_MOD::CloseOrHelp(0);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

// ---------------------------------------------------------------- the start-up with a data folder

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>

#include "frame/DataFile.h"
#include "frame/SchemaUpgrade.h"
#include "frame/StartupHooks.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "support/ChildRun.h"
#include "support/DataFolder.h"
#include "support/FullDisk.h"
#include "platform/db/Recordset.h"

#include <optional>

TEST(Startup, AnEmptyDataFolderGetsANewDataFileAndTheMenuFormShows) {
    qztest::DataFolder folder(qztest::DataFolder::Layout::Current, qztest::DataFolder::Open::No);
    QFile::remove(folder.dataFile());
    FormDriver d;
    // A new file has no activity nomenclature yet: the start-up upgrade warns about it.
    FormDriver::answer(qzui::vbOK);
    ASSERT_TRUE(QZ_DISP_MOD::Start(folder.root()));
    EXPECT_TRUE(QFileInfo::exists(folder.dataFile()));
    ASSERT_NE(Qz_db, nullptr);
    EXPECT_EQ(Qz_DataPath, folder.dataPath());
    EXPECT_EQ(Qz_GraphPath, folder.graphPath());
    EXPECT_TRUE(d.main().isVisible());
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Debe Actualizar el Nomenclador!"});

    // Closing the menu form with no other form open ends the program and closes the data file.
    FormDriver::form("VAVEREZ")->UnloadForm();
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_EQ(Qz_db, nullptr);
}

TEST(Startup, ADataFileThatCannotBeOpenedIsNamedWithTheReasonAndTheProgramEnds) {
    struct Case {
        const char* what;
        QByteArray ini;
        QByteArray fileContents;  // empty: keep the real data file
        bool readOnly;            // the file's write bits taken away (root writes past them)
        bool fullDisk;            // not one byte more fits on the disk
        const char* reason;
    };
    const Case cases[] = {
        {"wrong password", "DataPassword=no-es-la-clave\n", QByteArray(), false, false, "contraseña"},
        {"not a data file", "", QByteArray("esto no es un archivo de datos, solo texto\n").repeated(200),
         false, false, "no es un archivo de datos"},
        {"read-only file", "", QByteArray(), true, false, "solo lectura"},
        {"full disk", "", QByteArray(), false, true, "no hay espacio suficiente"},
    };
    for (const Case& c : cases) {
        qztest::DataFolder folder(qztest::DataFolder::Layout::Current, qztest::DataFolder::Open::No);
        QFile ini(folder.iniPath());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(c.ini);
        ini.close();
        if (!c.fileContents.isEmpty()) {
            QFile f(folder.dataFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.fileContents);
        }
        const QByteArray before = [&] {
            QFile f(folder.dataFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        if (c.readOnly) QFile::setPermissions(folder.dataFile(), QFile::ReadOwner);
        FormDriver d;
        FormDriver::answer(qzui::vbOK);
        {
            std::optional<qztest::FullDisk> disk;
            if (c.fullDisk) disk.emplace(0);
            EXPECT_FALSE(QZ_DISP_MOD::Start(folder.root())) << c.what;
        }
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_TRUE(shown[0].prompt.contains(qzdatafile::dataFileName())) << c.what;
        EXPECT_TRUE(shown[0].prompt.contains(c.reason)) << c.what << ": " << shown[0].prompt.toStdString();
        EXPECT_TRUE(shown[0].prompt.contains("El programa termina.")) << c.what;
        EXPECT_EQ(shown[0].style & 0x70, int(qzui::vbCritical)) << c.what;
        EXPECT_EQ(Qz_db, nullptr) << c.what;
        EXPECT_EQ(FormDriver::form("VAVEREZ"), nullptr) << c.what;
        EXPECT_EQ(Qz_FormCount, 0) << c.what;
        QFile f(folder.dataFile());
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before) << c.what << ": the file is left as it was";
    }
}

// Damages a page of a table that only the start-up's own reading reaches (not the opening);
// returns the file's bytes after the damage.
QByteArray damageAPageTheStartUpReads(const qztest::DataFolder& folder) {
    qint64 offset = 0;
    {
        std::unique_ptr<qzdb::Database> db = qztest::openDataFileAt(folder.dataFile());
        const qint64 page =
            db->Select("SELECT rootpage FROM sqlite_master WHERE name = 'CARACTER'")->Field(0).toInt64();
        const qint64 pageSize = db->Select("PRAGMA page_size")->Field(0).toInt64();
        EXPECT_GT(page, 1);
        offset = (page - 1) * pageSize + pageSize / 2;
        db->Close();
    }
    QFile f(folder.dataFile());
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray damaged = f.readAll();
    for (qint64 i = offset; i < offset + 16; ++i) damaged[i] = char(~damaged[i]);
    EXPECT_TRUE(f.seek(0));
    EXPECT_EQ(f.write(damaged), damaged.size());
    return damaged;
}

// A data file with a damaged page that the start-up reads: the start-up says so and ends,
// and the file is exactly as it was (nothing of it rewritten before the damage was found).
TEST(Startup, ADamagedFileIsLeftAsItWasWhenTheStartUpFindsTheDamage) {
    qztest::DataFolder folder(qztest::DataFolder::Layout::Current, qztest::DataFolder::Open::No);
    const QByteArray damaged = damageAPageTheStartUpReads(folder);

    struct Ended {};
    QZ_LOCFU_MOD::setEndProgramHandler([] { throw Ended{}; });
    QString message;
    ASSERT_TRUE(qzframe::OpenDataFile(folder.dataPath(), qzdatafile::defaultPassword(), message))
        << message.toStdString();
    FormDriver::answer(qzui::vbOK);
    EXPECT_THROW(SchemaUpgrade::RunStartupUpgrades(), Ended);
    QZ_LOCFU_MOD::setEndProgramHandler({});
    qzframe::CloseDataFile();
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Error 3049")) << shown[0].toStdString();

    QFile f(folder.dataFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == damaged);
}

namespace {
constexpr char DamagedFolderVariable[] = "QZ_TEST_DAMAGED_FOLDER";
}  // namespace

// The program started on a damaged data file, run as a child process by the test below: its
// real end leaves the process.
TEST(StartupChild, StartsOnTheDamagedFolder) {
    const QString root = qEnvironmentVariable(DamagedFolderVariable);
    if (root.isEmpty()) GTEST_SKIP() << "run by the test of the program's exit status";
    for (int i = 0; i < 3; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    qzdatafile::setOpenOptions(qztest::fastOpenOptions());  // as the parent's data folder was made
    qztest::sayToParent("STARTING");
    QZ_DISP_MOD::Start(root);
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) qztest::sayToParent(m.prompt.toUtf8().constData());
    qztest::sayToParent("STILL RUNNING");
}

// Whoever started the program (a script, the session) learns that it ended on a failure.
TEST(Startup, ADamagedFileEndsTheProgramWithAFailureStatus) {
    qztest::DataFolder folder(qztest::DataFolder::Layout::Current, qztest::DataFolder::Open::No);
    damageAPageTheStartUpReads(folder);
    QProcessEnvironment env;
    env.insert(DamagedFolderVariable, folder.root());
    QProcess child;
    ASSERT_TRUE(qztest::startChildRun(child, env, "StartupChild.*", "STARTING"));
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray said = child.readAll();
    EXPECT_FALSE(said.contains("STILL RUNNING")) << said.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), EXIT_FAILURE) << said.toStdString();
}

// After a crash the last commits may live only in the write-ahead log. With the data file
// moved away, the start must neither make a new file nor touch the log.
TEST(Startup, AChangeLogWithoutItsDataFileIsLeftAloneAndTheProgramEnds) {
    qztest::DataFolder folder;
    {
        // A commit that sits in the log only: copied while the file is still open.
        auto rs = folder.db()->OpenRecordset("LOCALIDAD");
        rs->AddNew();
        rs->SetField("LocCod", qzdb::Value(7));
        rs->SetField("LocDes", qzdb::Value("RIO SECO"));
        rs->Update();
    }
    const QString wal = folder.dataFile() + "-wal";
    QFile::copy(wal, wal + ".kept");
    folder.close();
    QFile::remove(folder.dataFile());
    QFile::remove(wal);
    QFile::remove(folder.dataFile() + "-shm");
    ASSERT_TRUE(QFile::rename(wal + ".kept", wal));
    const QByteArray log = [&] {
        QFile f(wal);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(log.isEmpty());

    FormDriver d;
    FormDriver::answer(qzui::vbOK);
    EXPECT_FALSE(QZ_DISP_MOD::Start(folder.root()));
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("existe un registro de cambios sin su archivo de datos"))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(qzdatafile::dataFileName() + "-wal")) << shown[0].toStdString();
    EXPECT_EQ(Qz_db, nullptr);
    EXPECT_EQ(QDir(folder.dataPath()).entryList(QDir::Files),
              QStringList{qzdatafile::dataFileName() + "-wal"});
    QFile f(wal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), log);
}
