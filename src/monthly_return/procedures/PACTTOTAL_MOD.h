// PACTTOTAL_MOD: recomputes the balance and the amount to deposit of one return from the amounts
// stored in its header. The deductions workspace and the payments panel call it each time they
// have stored a total, through monthly_return::rebalance, which then brings a saved return's
// interest and amount to deposit up to date. The three amounts are not used (every caller
// passes 0).
// False when a write failed or the return is gone ("No se encontro el registro"), each shown.
#pragma once

#include "monthly_return/records/ReturnHeader.h"

namespace PACTTOTAL_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& unused1, Currency& unused2, Currency& unused3);

// DJMTotal (the previous balance left out when compensated) and DJMDepTotal (the tax less every
// deduction when that balance is 0 or less, else 0) of a header for a determined tax.
monthly_return::HeaderFields balanceFields(const Currency& determinedTax,
                                           const monthly_return::HeaderRow& stored);

}  // namespace PACTTOTAL_MOD
