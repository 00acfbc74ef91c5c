/*
 * Checks whether IBMAE already holds a row keyed by the given CUIT. It opens the table read-only
 * on its index, binds the key buffer and seeks the CUIT through cuit_seek; a hit sets flag to 1.
 */
#include "taxpayer/PCUITREPE_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PCUITREPE_MOD {

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;
}  // namespace

void Execute(Currency& IbCuit, Integer& flag) {
    // Cleared before the table is touched, so every path that finds no row reports 0.
    flag = 0;
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    if (cuit_seek::seekCuit(ibmae, A1IbCuit, {IbCuit})) flag = 1;
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PCUITREPE_MOD
