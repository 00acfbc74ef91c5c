#include "frame/ProgramSetup.h"

#include <QAbstractEventDispatcher>

#include "frame/StartupHooks.h"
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
    // No read of the data file outlives a user action: each time the user-interface thread
    // goes back to wait (the main loop, a form's or a dialog's own loop), the engine's idle
    // ends the read a seek or a walk left open, so another copy's log can always be folded
    // back. A walk that a dialog interrupted carries on from its row.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &qzframe::IdleDataFile);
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
