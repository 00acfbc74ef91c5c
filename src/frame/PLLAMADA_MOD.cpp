/*
 * Starts the program named by ProgramName through clsQZShell. It then lets the data file's engine
 * go idle and puts back the screen's saved mouse pointer.
 */
#include "frame/PLLAMADA_MOD.h"

#include <QString>

#include "platform/db/Database.h"
#include "platform/forms/MousePointer.h"
#include "runtime/Globals.h"
#include "runtime/clsQZShell.h"

namespace PLLAMADA_MOD {

const char* const ProgramName = "zeroda01.exe";

namespace {
QString g_status;
}  // namespace

void Execute() {
    g_status = "SCR";
    clsQZShell shell;
    shell.QZShellApp(QString::fromLatin1(ProgramName), "0", 0);
    if (Qz_db) Qz_db->Idle();
    qzui::SetScreenMousePointer(Qz_MousePointer);
}

}  // namespace PLLAMADA_MOD
