/*
 * Finds the next payment line number for a return by walking that return's payments.
 */
#include "payments/PPAGOACTATRAE_MOD.h"

#include "payments/PaymentRow.h"

namespace PPAGOACTATRAE_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbPagaCueNro) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    qzproc::ProcTable table;
    payments::PaymentRow row;
    row.openOn(table);
    Integer highest = 0;
    for (row.seekReturn(table, key); row.inReturn(table, key); table.moveNext()) highest = row.IbPagaCueNro;
    qzproc::finishProcedure({&table});
    IbPagaCueNro = Integer(highest + 1);
}

}  // namespace PPAGOACTATRAE_MOD
