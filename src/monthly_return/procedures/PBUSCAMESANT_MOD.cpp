/*
 * Walks every header of the month before, keeps the balance of the last negative one visited and
 * then turns its sign.
 */
#include "monthly_return/procedures/PBUSCAMESANT_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PBUSCAMESANT_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer&, Integer& originYear,
             Integer& originMonth, Integer&, Currency& amount, Integer& Avisa) {
    amount = 0;
    // Avisa starts at 2, and any row found in the loop turns it to 1.
    Avisa = 2;
    const returncalc::YearMonth previous = returncalc::previousMonth(DJMAno, DJMMes);
    originYear = previous.year;
    originMonth = previous.month;

    qzproc::ProcTable table;
    monthly_return::HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    for (row.seekPeriod(table, IbCuit, previous.year, previous.month);
         row.inPeriod(table, IbCuit, previous.year, previous.month); table.moveNext()) {
        Avisa = 1;
        // Only negative balances overwrite amount, so a positive sequence after a negative one
        // does not reset it.
        if (row.DJMTotal.isNegative()) amount = row.DJMTotal;
    }
    if (amount.isNegative()) amount = -amount;
    qzproc::finishProcedure({&table});
}

}  // namespace PBUSCAMESANT_MOD
