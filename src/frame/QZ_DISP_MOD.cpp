/*
 * Starts the program and ends it. Start runs its steps in a fixed order and stops after OpenData
 * fails. ChangeFormCount keeps the open-form count, and when the count reaches zero it closes the
 * data file and the scratch database, hides the windows, waits out any report viewer and then
 * ends. EndAtOnce ends without hiding or waiting. The g_ending flag lets only the first of these
 * two paths run. In test mode, endProgram records the end and returns instead of leaving the
 * process.
 */
#include "frame/QZ_DISP_MOD.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "frame/DataFile.h"
#include "frame/MainForm.h"
#include "frame/forms/QzForm.h"
#include "frame/VAVEREZ.h"
#include "frame/StartupHooks.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_forms.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace QZ_DISP_MOD {
namespace {

bool g_testMode = false;
bool g_ending = false;
int g_endCount = 0;
bool g_lastEndFailed = false;
// Milliseconds to pause between report-viewer checks during the shut-down; EndSeam::setPause
// changes it.
Long g_pause = 800;
// When this is empty, the viewer check asks Qz_RView.IsAlive.
std::function<Long()> g_viewerProbe;

// Leaves the process. Everything that holds data has been closed by the caller; what is
// still on the stack (nested display waits) must not run again.
[[noreturn]] void leaveProcess(bool failed) {
    // std::_Exit runs no atexit handlers or static destructors and need not flush stdio buffers,
    // so every output stream is flushed here first.
    std::fflush(nullptr);
    std::_Exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

void endProgram(bool failed = false) {
    // In test mode the caller keeps running after the end, so the test can check what was
    // recorded.
    if (g_testMode) {
        ++g_endCount;
        g_lastEndFailed = failed;
        return;
    }
    leaveProcess(failed);
}

Long reportViewerAlive() {
    return g_viewerProbe ? g_viewerProbe() : QZ_RPRIN_MOD::Qz_RView.IsAlive();
}

}  // namespace

QString DataPassword(const QString& programFolder) {
    const QString value = qz_stdfu_mod::ReadIniString(qz_stdfu_mod::IniFileName(programFolder), "QZFiles",
                                                      "DataPassword", QString());
    // An empty password would leave the data file unencrypted: the default applies.
    return value.isEmpty() ? qzdatafile::defaultPassword() : value;
}

bool Main() {
    return Start(QCoreApplication::applicationDirPath());
}

bool Start(const QString& programFolder) {
    // The flag is cleared so that a new start after a recorded test end can shut down again.
    g_ending = false;
    ReadSettings(programFolder);
    PrepareScreen();
    // ReadSettings has already set Qz_DataPath, which OpenData opens; on failure no window is
    // shown.
    if (!OpenData(programFolder)) return false;
    RemoveLeftovers();
    ShowMainWindow();
    ShowMenuForm();
    return true;
}

void ReadSettings(const QString& programFolder) {
    QString key = "DataPath";
    Qz_DataPath = qz_stdfu_mod::ReadIniPath(programFolder, key);
    key = "MenuPath";
    qz_stdfu_mod::ReadIniPath(programFolder, key);
    key = "GraphPath";
    Qz_GraphPath = qz_stdfu_mod::ReadIniPath(programFolder, key);
    key = "ChartPath";
    qz_stdfu_mod::ReadIniPath(programFolder, key);
    key = "AuxPath";
    qz_stdfu_mod::ReadIniPath(programFolder, key);
}

void PrepareScreen() {
    QZ_AXFUN::CacheScreenMetrics();
    // The pointer in use is remembered so that failure paths (OpenData, OpenByName) can put it
    // back after the hourglass.
    Qz_MousePointer = Integer(qzui::ScreenMousePointer());
    qzui::SetScreenMousePointer(qzui::vbHourglass);
}

bool OpenData(const QString& programFolder) {
    // Without its data file the program cannot work: say which file and why, and end.
    QString message;
    // OpenDataFile fills message with the file and the reason when it fails.
    if (qzframe::OpenDataFile(Qz_DataPath, DataPassword(programFolder), message)) return true;
    qzui::SetScreenMousePointer(Qz_MousePointer);
    qzui::MsgBox(message + "\n\nEl programa termina.", qzui::vbOKOnly + qzui::vbCritical);
    return false;
}

void RemoveLeftovers() {
    // Scratch files of runs that were killed go now (files of copies still running stay).
    qz_stdfu_mod::RemoveScratchLeftovers();
}

void ShowMainWindow() {
    const QString icon = qz_stdfu_mod::ResolvePicturePath("korvat.ico");
    if (!icon.isEmpty()) QApplication::setWindowIcon(QIcon(icon));
    // An existing main window is reused rather than creating a second one.
    auto* main = MainForm::instance();
    if (!main) main = new MainForm;
    main->showMaximised();
}

void ShowMenuForm() {
    // The extra count keeps the menu form's own load and unload from reaching zero while QZObjDsp
    // runs. For example, from 0 the count goes to 1, the menu form's load makes it 2 and its
    // unload 1, and the -1 that follows gives 0 and starts the shut-down; if the form is still
    // loaded, the count stays at 1.
    ChangeFormCount(1);
    VAVEREZ::QZObjDsp();
    ChangeFormCount(-1);
}

void ChangeFormCount(Integer delta) {
    Qz_FormCount = Integer(Qz_FormCount + delta);
    // Only an exact zero starts the shut-down. A later pass through zero (forms unloading during
    // the wait) finds g_ending set and returns.
    if (Qz_FormCount != 0 || g_ending) return;
    g_ending = true;
    qzframe::CloseDataFile();
    qzframe::CloseScratchDatabase();
    HideAllAndWait();
    endProgram();
}

void HideAllAndWait() {
    for (QzForm* f : QzForm::all()) {
        if (f->isLoaded()) f->hide();
    }
    if (auto* m = MainForm::instance()) m->hide();
    // A do-while, so the program pauses at least once even with no viewer open; processEvents
    // keeps an open viewer usable until it reports it is gone.
    do {
        Long pause = g_pause;
        qz_stdfu_mod::PauseForInput(pause);
        QCoreApplication::processEvents();
    } while (reportViewerAlive() > 0);
}

void EndAtOnce(bool failed) {
    // This shares the flag with ChangeFormCount, so whichever path starts first is the only one
    // that runs.
    if (g_ending) return;
    g_ending = true;
    qzframe::CloseDataFile();
    qzframe::CloseScratchDatabase();
    endProgram(failed);
}

bool Ending() {
    return g_ending;
}

void OpenByName(const QString& name) {
    // The hourglass stays up on success, and the saved pointer is restored only when nothing
    // answered the name.
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    // The menu form is opened directly, not through the registry.
    if (name == "VAVEREZ") {
        VAVEREZ::QZObjDsp();
        return;
    }
    // The other panels and procedures answer by name once they are part of the program.
    if (qzframe::OpenObjectByName(name)) return;
    qzui::SetScreenMousePointer(Qz_MousePointer);
    qzui::MsgBox(" Error Calling " + name);
}

void CloseOrHelp(Integer code) {
    // Code 0 closes the main window, any code above 49 (for example 50) acts as an F1 press, and
    // codes 1 to 49 do nothing.
    if (code == 0) {
        if (auto* m = MainForm::instance()) m->close();
        return;
    }
    if (code > 49) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        if (!target) return;
        // A press and a release are sent to the focused widget, or else to the active window, so
        // that it handles F1 as a real keystroke.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void setReportViewerProbe(std::function<Long()> probe) {
    // Passing an empty function makes the check use Qz_RView again.
    g_viewerProbe = std::move(probe);
}

void EndSeam::setTestMode(bool on) {
    g_testMode = on;
}
bool EndSeam::testMode() {
    return g_testMode;
}
int EndSeam::endCount() {
    return g_endCount;
}
bool EndSeam::lastEndFailed() {
    return g_lastEndFailed;
}
void EndSeam::reset() {
    g_endCount = 0;
    g_lastEndFailed = false;
    // Clearing g_ending lets the next test's shut-down run.
    g_ending = false;
}
void EndSeam::setPause(Long milliseconds) {
    g_pause = milliseconds;
}

}  // namespace QZ_DISP_MOD

namespace VAVEREZFactory {
Long CreateInstance(QString& name) {
    const QString copy = name;
    (void)copy;
    return 0;
}
}  // namespace VAVEREZFactory
