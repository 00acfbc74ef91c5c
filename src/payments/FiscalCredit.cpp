/*
 * The credit multiplies before dividing, so 30 × 1000 / 100 gives 300 exactly.
 */
#include "payments/FiscalCredit.h"

namespace payments {

Currency fiscalCredit(Integer percent, const Currency& annualTax) {
    return Currency(percent) * annualTax / 100;
}

Currency monthlyCreditLimit(const Currency& credit) {
    return credit / 12;
}

}  // namespace payments
