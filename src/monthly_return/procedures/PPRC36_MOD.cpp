/*
 * Checks whether activity rates load for the 2013 nomenclature code and answers "S" or "N"; for a
 * year after 2012, a failed load also shows an informational message.
 */
#include "monthly_return/procedures/PPRC36_MOD.h"

#include "platform/forms/MsgBox.h"
#include "reference/ActivityRates.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PPRC36_MOD {

void Execute(Integer& DJMAno, QString& result) {
    const bool upToDate =
        nomenclature::LoadActivityRates(*Qz_db, nomenclature::NomenclatureFrom2013Code).has_value();
    result = upToDate ? QStringLiteral("S") : QStringLiteral("N");
    // Years up to 2012 get the answer without the message.
    if (!upToDate && DJMAno > 2012) {
        qzui::MsgBox(
            QStringLiteral("Debe Actualizar el Nomenclador para realizar DDJJ por el periodo 2013! ... "
                           "Verifique por favor la actualizacion del Nomenclador de actividades en nuestra "
                           "Página Web"),
            qzui::vbOKOnly + qzui::vbInformation);
    }
    qzproc::finishProcedure({});
}

}  // namespace PPRC36_MOD
