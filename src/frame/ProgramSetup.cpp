#include "frame/ProgramSetup.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/system/Spanish.h"

void SetUpProgram() {
    qzsys::useSpanish();
    qzui::setApplicationTitle(QString::fromUtf8(ProgramTitle));
    qzui::fitTextsOnShow();
}
