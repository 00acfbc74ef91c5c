// QZ_DISP_MOD: the program's main routine, the open-form counter and the shut-down.
//
// Every form's Load adds 1 to Qz_FormCount and its Unload takes 1 away; at 0 the program
// closes the data file, deletes the scratch database, hides every window, waits while a
// report viewer is open and ends. The end is immediate: code parked in nested display
// waits never resumes (in tests the end seam records the end instead of leaving).
#pragma once

#include <QString>
#include <functional>

#include "platform/types/VbTypes.h"

namespace QZ_DISP_MOD {

// The entry: reads the INI file beside the program, opens the data file, shows the main
// window and the menu form. Returns false when the program cannot run (the data file could
// not be opened: a message naming the file and the reason has been shown).
bool Main();
// The same with another program folder (tests).
bool Start(const QString& programFolder);

// Start's steps, in the order it takes them (the start-up profile times each).
// The folders named in the INI file of the program folder.
void ReadSettings(const QString& programFolder);
// The screen's metrics cached, the hourglass shown.
void PrepareScreen();
// The data file opened as Qz_db; false when it cannot be (its message has been shown).
bool OpenData(const QString& programFolder);
// The scratch files of runs that were killed removed.
void RemoveLeftovers();
// The main window with its menu, shown maximised.
void ShowMainWindow();
// The menu form shown; its start runs the start-up checks (see VAVEREZ).
void ShowMenuForm();

void ChangeFormCount(Integer delta);
void HideAllAndWait();
void OpenByName(const QString& name);
void CloseOrHelp(Integer code);

// The data file's password: key DataPassword of section QZFiles, with its default.
QString DataPassword(const QString& programFolder);

// True once the shut-down has begun.
bool Ending();

// Closing the main window while the program still runs, or a failure no form handled: close
// the data file, delete the scratch database and end, without hiding forms or waiting for a
// report viewer. `failed` ends the process with a failure status, so that whoever started the
// program (a script, a session manager) sees it did not end normally.
void EndAtOnce(bool failed = false);

// Test seam: in test mode the end is recorded, not carried out.
class EndSeam {
public:
    static void setTestMode(bool on);
    static bool testMode();
    static int endCount();
    static bool lastEndFailed();              // the status the last recorded end would leave with
    static void reset();                      // forget recorded ends and the ending state
    static void setPause(Long milliseconds);  // the shut-down's pause between viewer checks
};

// Tests: stands in for the report viewer's IsAlive (> 0 while a viewer is open); null
// returns to the program's report output.
void setReportViewerProbe(std::function<Long()> probe);

}  // namespace QZ_DISP_MOD

namespace VAVEREZFactory {
// Kept for the original's object factory; nothing calls it.
Long CreateInstance(QString& name);
}  // namespace VAVEREZFactory
