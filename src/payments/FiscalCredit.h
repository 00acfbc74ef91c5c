// The arithmetic of a fiscal-credit grant, in one place: the credit a regime grants on the
// tax of the year of origin, and the most a regime-3 grant may use in one month. Both exact
// in Currency, rounded to four decimals with halves to even.
#pragma once

#include "platform/types/VbTypes.h"

namespace payments {

// percent × annualTax / 100.
Currency fiscalCredit(Integer percent, const Currency& annualTax);
// credit / 12.
Currency monthlyCreditLimit(const Currency& credit);

}  // namespace payments
