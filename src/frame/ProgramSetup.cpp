#include "frame/ProgramSetup.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/system/Spanish.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

void SetUpProgram() {
    qzsys::useSpanish();
    qzui::setApplicationTitle(QString::fromUtf8(ProgramTitle));
    qzui::fitTextsOnShow();
    qzui::limitTypingOnlyEverywhere();
    // Procedures end by putting back the pointer the screen had before their hourglass.
    qzproc::setRestoreMousePointerHook([] { qzui::SetScreenMousePointer(Qz_MousePointer); });
}
