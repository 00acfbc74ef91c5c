/*
 * Opens IBACTIV for writing, seeks the exact CUIT and activity number, and deletes that row only
 * when the reached row matches both.
 */
#include "taxpayer/PBORRAACT_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PBORRAACT_MOD {

namespace {
qzproc::ProcTable ibactiv;
Currency A1IbCuit;
Integer A1IbActivNro = 0;
}  // namespace

qzproc::WriteOutcome Execute(Currency& IbCuit, Integer& IbActivNro) {
    ibactiv.reset();
    ibactiv.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibactiv.bind(QStringLiteral("IbActivNro"), &A1IbActivNro);
    ibactiv.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    const auto isTheRow = [&] {
        return !ibactiv.atEnd() && A1IbCuit == IbCuit && A1IbActivNro == IbActivNro;
    };
    ibactiv.seekFrom({IbCuit, IbActivNro});
    qzproc::WriteOutcome out;
    // The outcome starts as written, so a key with no row reports success.
    out.written = true;
    // The same test is passed to remove() so that the key is checked again before the delete.
    if (isTheRow()) out = ibactiv.remove(isTheRow);
    qzproc::finishProcedure({&ibactiv});
    return out;
}

}  // namespace PBORRAACT_MOD
