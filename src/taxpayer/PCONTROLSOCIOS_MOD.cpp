/*
 * Reads the taxpayer's legal form from IBMAE and, only for FormNeedingPartners, scans the IBSOCIOS
 * rows of the CUIT. The result is 0 for any other form or a missing taxpayer. It is 2 for that
 * form without a partner numbered above 0, and 1 when such a partner exists.
 */
#include "taxpayer/PCONTROLSOCIOS_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "taxpayer/CuitSeek.h"

namespace PCONTROLSOCIOS_MOD {

namespace {
qzproc::ProcTable ibmae;
qzproc::ProcTable ibsocios;
Currency A1IbCuit;
Integer A1PJurCod = 0;
Currency A2IbCuit;
Integer A2SocioNro = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& result) {
    result = 0;
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("PJurCod"), &A1PJurCod);
    ibsocios.reset();
    ibsocios.bind(QStringLiteral("IbCuit"), &A2IbCuit);
    ibsocios.bind(QStringLiteral("SocioNro"), &A2SocioNro);
    ibsocios.open(*Qz_db, QStringLiteral("IBSOCIOS"), QStringLiteral("IIBSOCIOS"), qzproc::ReadOnly);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    // A CUIT not found in IBMAE counts as legal form 0.
    const Integer legalForm = cuit_seek::seekCuit(ibmae, A1IbCuit, {IbCuit}) ? A1PJurCod : Integer(0);
    if (legalForm == FormNeedingPartners) {
        result = 2;
        // The seek starts at partner number 0, and only numbers above 0 count as partners.
        for (ibsocios.seekFrom({IbCuit, 0}); !ibsocios.atEnd() && A2IbCuit == IbCuit; ibsocios.moveNext())
            if (A2SocioNro > 0) result = 1;
    }
    qzproc::finishProcedure({&ibmae, &ibsocios});
}

}  // namespace PCONTROLSOCIOS_MOD
