/*
 * Scans every regime in IBCREDFIS and keeps the number of the last one read that is in force for
 * the given year.
 */
#include "payments/PTRAEBENEF_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PTRAEBENEF_MOD {

void Execute(Integer& Year, Integer& IbCredFisNro) {
    // IbCredFisNro is reset before the scan, so a year that no regime covers comes back as 0.
    IbCredFisNro = 0;
    qzproc::ProcTable regimes;
    Integer number = 0, from = 0, to = 0;
    regimes.bind(QStringLiteral("IbCredFisNro"), &number);
    regimes.bind(QStringLiteral("IbCredFisDesde"), &from);
    regimes.bind(QStringLiteral("IbCredFisHasta"), &to);
    regimes.open(*Qz_db, QStringLiteral("IBCREDFIS"), QStringLiteral("IIBCREDFIS"), qzproc::ReadOnly);
    for (; !regimes.atEnd(); regimes.moveNext()) {
        // Both bounds are inclusive. For year 2004, regimes 1 (2000–2005) and 3 (2004, 0) are both
        // in force, and the one read later is kept.
        const bool inForce = from <= Year && (to == 0 || to >= Year);  // last year 0: still in force
        if (inForce) IbCredFisNro = number;
    }
    qzproc::finishProcedure({&regimes});
}

}  // namespace PTRAEBENEF_MOD
