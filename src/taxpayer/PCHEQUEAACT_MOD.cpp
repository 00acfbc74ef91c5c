/*
 * Scans the CUIT's IBDJACT rows for any line of the given activity and sets flag to 1 on the first
 * match, or leaves it at 0.
 */
#include "taxpayer/PCHEQUEAACT_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PCHEQUEAACT_MOD {

namespace {
qzproc::ProcTable ibdjact;
Currency A1IbCuit;
Integer A1IbActivNro = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& IbActivNro, Integer& flag) {
    flag = 0;
    ibdjact.reset();
    ibdjact.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibdjact.bind(QStringLiteral("IbActivNro"), &A1IbActivNro);
    ibdjact.open(*Qz_db, QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"), qzproc::ReadOnly);
    // Only the CUIT is sought because the activity number is not next in the index; every row of
    // the CUIT is compared.
    for (ibdjact.seekFrom({IbCuit}); !ibdjact.atEnd() && A1IbCuit == IbCuit; ibdjact.moveNext()) {
        if (A1IbActivNro == IbActivNro) {
            flag = 1;
            break;  // one line is enough
        }
    }
    qzproc::finishProcedure({&ibdjact});
}

}  // namespace PCHEQUEAACT_MOD
