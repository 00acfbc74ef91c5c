/*
 * Prepares a new previous-balance row: proposes its line number and flags whether the return
 * already has one and whether the taxpayer has several returns.
 */
#include "deductions/records/PSALDOTRAE_MOD.h"

#include "deductions/records/DeductionWrites.h"
#include "monthly_return/records/ReturnHeader.h"

namespace PSALDOTRAE_MOD {

namespace {

// Whether the taxpayer has at least two return headers; stops at the second.
bool hasSeveralReturns(const Currency& cuit) {
    qzproc::ProcTable table;
    monthly_return::HeaderRow header;
    header.openOn(table, qzproc::ReadOnly);
    int count = 0;
    // The walk stops at the second header of the CUIT, so a taxpayer with many returns reads only
    // two.
    for (table.seekFrom({cuit}); count < 2 && !table.atEnd() && header.IbCuit == cuit; table.moveNext())
        ++count;
    return count >= 2;
}

}  // namespace

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbSaldoNro,
             Integer& severalReturns, Integer& hasBalance) {
    using namespace deduction_records;
    const ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    // Runs first because it makes the period's return before the balance rows are read.
    const bool left = nextLineNumber(Kind::PreviousBalance, key, IbSaldoNro);
    hasBalance = highestLineNumber(Kind::PreviousBalance, key) ? 1 : 0;
    severalReturns = hasSeveralReturns(IbCuit) ? 1 : 0;
    qzproc::finishProcedure({});
    return left;
}

}  // namespace PSALDOTRAE_MOD
