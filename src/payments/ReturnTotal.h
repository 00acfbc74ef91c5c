// Writing one of this folder's totals into a return header, in one write transaction: the sum
// read under the write lock (so a row another copy adds meanwhile is counted or waits), the
// total into its field, then the header's balance and amount to deposit recomputed by the
// return's own module (monthly_return::rebalance). A missing header (another copy deleted the
// return or its taxpayer) is refused with "No se encontro el registro"; a failed write is shown
// to the user and leaves the header as it was. Inside a caller's transaction it is one level
// of it, so a save makes its row and the totals it moves one unit.
#pragma once

#include <QString>
#include <functional>

#include "monthly_return/records/ReturnHeader.h"

namespace payments {

// False when a write was refused (shown).
[[nodiscard]] bool writeReturnTotal(const monthly_return::HeaderKey& key, const QString& field,
                                    const std::function<Currency()>& sum);

}  // namespace payments
