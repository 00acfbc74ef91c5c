#include "taxpayer/PTRAEULTACT_MOD.h"

#include "runtime/Globals.h"
#include "taxpayer/CuitSeek.h"

namespace PTRAEULTACT_MOD {

namespace {
qzproc::ProcTable ibactiv;
Currency A1IbCuit;
Integer A1IbActivNro = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& IbActivNro) {
    ibactiv.reset();
    ibactiv.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibactiv.bind(QStringLiteral("IbActivNro"), &A1IbActivNro);
    ibactiv.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    IbActivNro = cuit_seek::nextNumber(ibactiv, A1IbCuit, A1IbActivNro, IbCuit);
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PTRAEULTACT_MOD
