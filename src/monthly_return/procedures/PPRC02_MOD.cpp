/*
 * Refuses a key whose header already exists, then creates the header and its lines through
 * createReturn. For rectifications it runs the copy from the previous sequence as the extra step,
 * and it opens the dialog only after the creation has finished.
 */
#include "monthly_return/procedures/PPRC02_MOD.h"

#include "monthly_return/procedures/PPRC28_MOD.h"
#include "monthly_return/procedures/PPRC29_MOD.h"
#include "monthly_return/records/ReturnCreation.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "platform/forms/MsgBox.h"

namespace PPRC02_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& result) {
    result.clear();
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    if (monthly_return::headerExists(key)) {
        result = QStringLiteral(" S");
        qzui::MsgBox(QStringLiteral("Cuidado ... existe la Secuencia. Se Cancela el Proceso"),
                     qzui::vbOKOnly + qzui::vbInformation);
        qzproc::finishProcedure({});
        return false;
    }

    const bool rectification = DJMSec > 0;
    QString name;
    qzproc::ProcStatus status;  // a duplicate's "Ya existe el registro", which nobody shows
    // The lambda runs inside createReturn's transaction, so PPRC29_MOD's copy is written together
    // with the header. PPRC28_MOD fills name for the dialog opened later.
    const bool created = monthly_return::createReturn(key, {}, status, [&] {
        if (!rectification) return true;
        PPRC28_MOD::Execute(IbCuit, name);
        return PPRC29_MOD::Execute(IbCuit, DJMAno, DJMMes, DJMSec);
    });
    qzproc::finishProcedure({});

    if (created && rectification) {
        Currency cuit = IbCuit;
        // The dialog takes references, so copies are passed. Example: creating sequence 2 opens
        // the dialog on source 1.
        Integer year = DJMAno, month = DJMMes, source = Integer(DJMSec - 1), stop = 1;
        return_neighbours::openNewSequenceDialog(cuit, name, year, month, source, stop);
    }
    return created;
}

}  // namespace PPRC02_MOD
