// Test entry: a QApplication on the offscreen platform (unless the caller chose another),
// every subsystem registered as the program does, every seam in test mode, and an
// unexpected message box turned into a test failure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdlib>

#include "app/Subsystems.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/system/Beep.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_askm_mod.h"

namespace {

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
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    registerSubsystems();

    qzui::MsgBoxSeam::setTestMode(true);
    qzui::MsgBoxSeam::setUnexpectedHandler([](const QString& prompt) {
        ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
    });
    qzsys::BeepSeam::setTestMode(true);
    QZCMDDLG_MOD::DialogSeam::setTestMode(true);
    ShellSeam::setTestMode(true);
    QZCMDDLG_MOD::DialogSeam::setUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    qz_askm_mod::AskSeam::setTestMode(true);
    qz_askm_mod::AskSeam::setUnexpectedHandler([](const QString& title) {
        ADD_FAILURE() << "unexpected report-parameter prompt: " << title.toStdString();
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
