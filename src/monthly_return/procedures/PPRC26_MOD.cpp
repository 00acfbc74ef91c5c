/*
 * Scans every credit-use row of the taxpayer, from the first index entry for the CUIT while the
 * CUIT still matches, and answers "S" when any row matches the month and year asked.
 */
#include "monthly_return/procedures/PPRC26_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PPRC26_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, QString& flag) {
    flag = QStringLiteral("N");
    qzproc::ProcTable uses;
    Currency rowCuit;
    Integer useMonth = 0, useYear = 0;
    uses.bind(QStringLiteral("IbCuit"), &rowCuit);
    uses.bind(QStringLiteral("IbBenefMes"), &useMonth);
    uses.bind(QStringLiteral("IbBenefMesAno"), &useYear);
    uses.open(*Qz_db, QStringLiteral("IBBENEF1"), QStringLiteral("IIBBENEF11"), qzproc::ReadOnly);
    // Every use of the taxpayer, under any year of origin.
    for (uses.seekFrom({IbCuit}); !uses.atEnd() && rowCuit == IbCuit; uses.moveNext()) {
        // No early exit: a match sets the flag and the scan goes on to the taxpayer's last row.
        if (useYear == DJMAno && useMonth == DJMMes) flag = QStringLiteral("S");
    }
    qzproc::finishProcedure({&uses});
}

}  // namespace PPRC26_MOD
