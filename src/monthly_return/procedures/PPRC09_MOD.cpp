#include "monthly_return/procedures/PPRC09_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PPRC09_MOD {

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;
Integer A1IbPram = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& category) {
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("IbPram"), &A1IbPram);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    if (cuit_seek::seekCuit(ibmae, A1IbCuit, {IbCuit})) category = A1IbPram;
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PPRC09_MOD
