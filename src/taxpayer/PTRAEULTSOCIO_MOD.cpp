#include "taxpayer/PTRAEULTSOCIO_MOD.h"

#include "runtime/Globals.h"
#include "taxpayer/CuitSeek.h"

namespace PTRAEULTSOCIO_MOD {

namespace {
qzproc::ProcTable ibsocios;
Currency A1IbCuit;
Integer A1SocioNro = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& SocioNro) {
    ibsocios.reset();
    ibsocios.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibsocios.bind(QStringLiteral("SocioNro"), &A1SocioNro);
    ibsocios.open(*Qz_db, QStringLiteral("IBSOCIOS"), QStringLiteral("IIBSOCIOS"), qzproc::ReadOnly);
    SocioNro = cuit_seek::nextNumber(ibsocios, A1IbCuit, A1SocioNro, IbCuit);
    qzproc::finishProcedure({&ibsocios});
}

}  // namespace PTRAEULTSOCIO_MOD
