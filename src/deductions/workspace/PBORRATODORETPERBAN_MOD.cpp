/*
 * Deletes the return's rows from each deduction kind's table by its key index, then from
 * IBPAGACUE, in one transaction. finishProcedure runs afterward either way.
 */
#include "deductions/workspace/PBORRATODORETPERBAN_MOD.h"

#include "deductions/records/DeductionKinds.h"
#include "monthly_return/records/ReturnRows.h"

namespace PBORRATODORETPERBAN_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    const bool deleted = qzproc::inOneTransaction([&] {
        for (deduction_records::Kind kind : deduction_records::AllKinds) {
            const deduction_records::KindTable& t = deduction_records::describe(kind);
            // A false result ends the loop and the transaction without trying the later tables.
            if (!monthly_return::deleteRowsOfReturn(t.table, t.keyIndex, key)) return false;
        }
        return monthly_return::deleteRowsOfReturn(QStringLiteral("IBPAGACUE"), QStringLiteral("IIBPAGACUE"),
                                                  key);
    });
    qzproc::finishProcedure({});
    return deleted;
}

}  // namespace PBORRATODORETPERBAN_MOD
