/*
 * Runs a caller's sum and writes it into one header field within a single transaction, then
 * rebalances the header.
 */
#include "payments/ReturnTotal.h"

#include "monthly_return/procedures/AmountToDeposit.h"

namespace payments {

bool writeReturnTotal(const monthly_return::HeaderKey& key, const QString& field,
                      const std::function<Currency()>& sum) {
    return qzproc::inOneTransaction([&] {
        // The sum runs inside the transaction, before the header write.
        const Currency total = sum();
        if (!monthly_return::writeHeader(key, [&](const monthly_return::HeaderRow&) {
                return monthly_return::HeaderFields{{field, total}};
            }))
            return false;
        // The header is rebalanced only after its field was written, and a refused rebalance fails
        // the whole unit.
        return monthly_return::rebalance(key);
    });
}

}  // namespace payments
