/*
 * Recomputes the previous-balance part of a return's header by reading its balance rows directly,
 * then hands the two fields to writeTotalsThenBalance, which also recomputes the balance.
 */
#include "deductions/workspace/PTOTALSALDO_MOD.h"

#include "deductions/records/DeductionFields.h"
#include "deductions/workspace/DeductionTotals.h"

namespace PTOTALSALDO_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    using namespace deduction_records;
    const ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    return deduction_totals::writeTotalsThenBalance(key, [&] {
        BalanceFields row;
        DeductionRows rows(row.kind);
        // Binding before the open makes each move refill row, so IbSaldoCompensa and the amount
        // are the current row's.
        bindFields(rows, row);
        rows.open(qzproc::ReadOnly);
        Currency sum;
        Integer lastCompensated = 0;
        // lastCompensated is overwritten on every row, so it ends as the last row's flag: amounts
        // 100 (flag 0), 50 (flag 1) and 30 (flag 0) give a total of 130 and DJMSAntCompe 0.
        for (rows.seekReturn(key); rows.inReturn(key); rows.moveNext()) {
            lastCompensated = row.IbSaldoCompensa;
            if (row.IbSaldoCompensa == 0) sum += rows.amount;
        }
        rows.close();
        return monthly_return::HeaderFields{{describe(Kind::PreviousBalance).headerTotal, sum},
                                            {QStringLiteral("DJMSAntCompe"), int(lastCompensated)}};
    });
}

}  // namespace PTOTALSALDO_MOD
