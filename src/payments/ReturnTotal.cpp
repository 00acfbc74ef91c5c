#include "payments/ReturnTotal.h"

#include "monthly_return/procedures/PACTTOTAL_MOD.h"

namespace payments {

bool writeReturnTotal(const monthly_return::HeaderKey& key, const QString& field,
                      const std::function<Currency()>& sum) {
    return qzproc::inOneTransaction([&] {
        const Currency total = sum();
        if (!monthly_return::writeHeader(key, [&](const monthly_return::HeaderRow&) {
                return monthly_return::HeaderFields{{field, total}};
            }))
            return false;
        monthly_return::HeaderKey k = key;
        Currency unused1, unused2, unused3;
        return PACTTOTAL_MOD::Execute(k.cuit, k.year, k.month, k.sequence, unused1, unused2, unused3);
    });
}

}  // namespace payments
