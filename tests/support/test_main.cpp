// Test entry: a QApplication on the offscreen platform (unless the caller chose another),
// every subsystem registered as the program does, every seam in test mode, and an
// unexpected message box turned into a test failure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include "frame/ProgramSetup.h"
#include "app/Subsystems.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/system/Beep.h"
#include "platform/system/Spanish.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_askm_mod.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "support/ChildRun.h"

namespace {

// Each test's scratch database ends with the test: closed and deleted, so that no test sees
// another's and no file is left behind. The scratch folder is the process's own, so a scratch
// file that a test leaves is caught here, not in a folder other programs share.
class ScratchCheck : public ::testing::EmptyTestEventListener {
public:
    explicit ScratchCheck(QString folder) : folder_(std::move(folder)) {}

private:
    void OnTestEnd(const ::testing::TestInfo&) override {
        qz_stdfu_mod::OpenTempDb(0);
        const QStringList left = QDir(folder_).entryList({"_qz*"}, QDir::Files | QDir::Hidden);
        if (!left.isEmpty())
            ADD_FAILURE() << "left in the temporary folder: " << left.join(' ').toStdString();
        for (const QString& name : left) QFile::remove(QDir(folder_).filePath(name));
    }
    QString folder_;
};

class SeamReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        qzui::MsgBoxSeam::clear();
        qzsys::BeepSeam::reset();
        QZCMDDLG_MOD::DialogSeam::clear();
        ShellSeam::clear();
        qz_askm_mod::AskSeam::clear();
        qzrpt::PrinterSeam::clear();
        qzrpt::PrinterSetupSeam::clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // The system locale as the program makes it.
    qzsys::SpanishSystemLocale spanish;
    QApplication app(argc, argv);
    spanish.restore();
    std::setlocale(LC_ALL, "C");
    SetUpProgram();
    registerSubsystems();

    qzui::MsgBoxSeam::setTestMode(true);
    qzui::MsgBoxSeam::setUnexpectedHandler(
        [](const QString& prompt) { ADD_FAILURE() << "unexpected message box: " << prompt.toStdString(); });
    qzsys::BeepSeam::setTestMode(true);
    QZCMDDLG_MOD::DialogSeam::setTestMode(true);
    ShellSeam::setTestMode(true);
    QZCMDDLG_MOD::DialogSeam::setUnexpectedHandler(
        [](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    qz_askm_mod::AskSeam::setTestMode(true);
    qz_askm_mod::AskSeam::setUnexpectedHandler([](const QString& title) {
        ADD_FAILURE() << "unexpected report-parameter prompt: " << title.toStdString();
    });
    // A child run (ChildRun) makes its folder inside its parent's, so that a child the test
    // kills leaves nothing that its parent does not remove.
    const QString parentFolder = qEnvironmentVariable(qztest::ParentFolderVariable);
    static QTemporaryDir scratch(
        parentFolder.isEmpty()
            ? QDir(QDir::tempPath()).filePath(QCoreApplication::applicationName() + "-XXXXXX")
            : QDir(parentFolder).filePath("child-XXXXXX"));
    // Static, so that a test that ends the process with exit() removes it too.
    qputenv("TEMP", scratch.path().toUtf8());
    qunsetenv("TMP");
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchCheck(scratch.path()));
    return RUN_ALL_TESTS();
}
