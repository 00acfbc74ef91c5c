#include "monthly_return/procedures/PTRAEFECHAINICIO_MOD.h"

#include "runtime/Globals.h"
#include "taxpayer/CuitSeek.h"

namespace PTRAEFECHAINICIO_MOD {

void Execute(Currency& IbCuit, Date& IbFecInicio) {
    qzproc::ProcTable ibmae;
    Currency rowCuit;
    Date rowStart;
    ibmae.bind(QStringLiteral("IbCuit"), &rowCuit);
    ibmae.bind(QStringLiteral("IbFecInicio"), &rowStart);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    if (cuit_seek::seekCuit(ibmae, rowCuit, {IbCuit})) IbFecInicio = rowStart;
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PTRAEFECHAINICIO_MOD
