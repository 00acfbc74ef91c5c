/*
 * Sums a return's payments on account and hands the sum to writeReturnTotal, which stores it in
 * DJMPagACta.
 */
#include "payments/PTOTALPAGOCTA_MOD.h"

#include "payments/PaymentRow.h"
#include "payments/ReturnTotal.h"

namespace PTOTALPAGOCTA_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    return payments::writeReturnTotal(key, QStringLiteral("DJMPagACta"), [&] {
        Currency sum;
        qzproc::ProcTable table;
        payments::PaymentRow row;
        row.openOn(table);
        // The walk stops at the first row of another return, and a return without payments sums to
        // zero.
        for (row.seekReturn(table, key); row.inReturn(table, key); table.moveNext()) sum += row.IbPagaCueImp;
        qzproc::finishProcedure({&table});
        return sum;
    });
}

}  // namespace PTOTALPAGOCTA_MOD
