/*
 * Looks up the due date by category, CUIT digit and period, and shows a message when none is
 * stored.
 */
#include "monthly_return/procedures/PPRC08_MOD.h"

#include "monthly_return/calculation/DueDateLookup.h"
#include "monthly_return/calculation/ReturnCalculation.h"
#include "platform/forms/MsgBox.h"

namespace PPRC08_MOD {

namespace {
qzproc::ProcTable fecvenci;
}  // namespace

void Execute(Currency& IbCuit, Integer& category, Integer& DJMAno, Integer& DJMMes, Date& dueDate) {
    const auto stored =
        monthly_return::storedDueDate(fecvenci, category, returncalc::cuitDigit(IbCuit), DJMAno, DJMMes);
    if (stored) {
        dueDate = *stored;
    } else {
        qzui::MsgBox(QStringLiteral("No existe Fecha de Vencimiento.\r\n"
                                    "Actualize desde Nuestra SITE o ingrese en forma Manual"),
                     qzui::vbInformation);
    }
    // The table is finished on both paths, whether the date was found or the message was shown.
    qzproc::finishProcedure({&fecvenci});
}

}  // namespace PPRC08_MOD
