#include "frame/ProgramSetup.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/report/JobOutput.h"
#include "platform/system/Spanish.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"

void SetUpProgram() {
    qzsys::useSpanish();
    qzui::setApplicationTitle(QString::fromUtf8(ProgramTitle));
    qzui::fitTextsOnShow();
    qzui::limitTypingOnlyEverywhere();
    // Procedures end by putting back the pointer the screen had before their hourglass.
    qzproc::setRestoreMousePointerHook([] { qzui::SetScreenMousePointer(Qz_MousePointer); });
    // A machine without a printer still prints: to a PDF file asked for like the other
    // outputs, in the same folder.
    qzrpt::setPdfFileChooser([](const QString& proposedName) {
        QString chosen;
        Integer ret = 0;
        QZCMDDLG_MOD::NewFile(chosen, QZCMDDLG_MOD::ImportFolder(), proposedName, QStringLiteral("pdf"),
                              QStringLiteral("Imprimir en un archivo PDF"), ret);
        return ret == 1 ? chosen : QString();
    });
}
