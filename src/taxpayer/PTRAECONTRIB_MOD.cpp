/*
 * Fetches a taxpayer's name (IbRazon) by CUIT. It binds the key and name buffers, opens IBMAE
 * read-only and seeks the CUIT. On a hit it copies the name buffer out, and on a miss it hands
 * back an empty string.
 */
#include "taxpayer/PTRAECONTRIB_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PTRAECONTRIB_MOD {

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;
QString A1IbRazon;
}  // namespace

void Execute(Currency& IbCuit, QString& IbRazon) {
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("IbRazon"), &A1IbRazon);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    // The name buffer is read only after a hit, so a name left from an earlier call never leaks
    // into the result.
    IbRazon = cuit_seek::seekCuit(ibmae, A1IbCuit, {IbCuit}) ? A1IbRazon : QString();
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PTRAECONTRIB_MOD
