/*
 * Sums the fiscal credit used in a return's year and month and hands it to writeReturnTotal for
 * DJMCredFiscal.
 */
#include "payments/PTOTALCREDFIS_MOD.h"

#include "payments/CreditUseRow.h"
#include "payments/ReturnTotal.h"

namespace PTOTALCREDFIS_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    return payments::writeReturnTotal({IbCuit, DJMAno, DJMMes, DJMSec}, QStringLiteral("DJMCredFiscal"), [&] {
        Currency sum;
        qzproc::ProcTable table;
        payments::CreditUseRow row;
        row.openOn(table, qzproc::ReadOnly);
        // The walk covers all of the taxpayer's uses and filters on IbBenefMesAno, the year of
        // use, not on IbBenefAno, the grant's year.
        for (table.seekFrom({IbCuit}); row.ofTaxpayer(table, IbCuit); table.moveNext()) {
            if (row.IbBenefMesAno == DJMAno && row.IbBenefMes == DJMMes) sum += row.IbBenefSubTotal;
        }
        qzproc::finishProcedure({&table});
        return sum;
    });
}

}  // namespace PTOTALCREDFIS_MOD
