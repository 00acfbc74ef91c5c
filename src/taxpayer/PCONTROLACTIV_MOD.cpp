/*
 * Opens IBACTIV read-only and sets flag to 1 when a seek on the CUIT reaches a row of that same
 * CUIT.
 */
#include "taxpayer/PCONTROLACTIV_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PCONTROLACTIV_MOD {

namespace {
qzproc::ProcTable ibactiv;
Currency A1IbCuit;
}  // namespace

void Execute(Currency& IbCuit, Integer& flag) {
    flag = 0;
    ibactiv.reset();
    ibactiv.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibactiv.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    if (cuit_seek::seekCuit(ibactiv, A1IbCuit, {IbCuit})) flag = 1;
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PCONTROLACTIV_MOD
