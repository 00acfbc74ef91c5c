// The checks of a grant's fields and of a use's, as the fiscal-credit form runs them: each
// gives the message of its refusal, or nothing when the value passes.
#pragma once

#include <optional>

#include <QString>

#include "platform/types/VbTypes.h"

namespace payments {

// The regime whose monthly uses are limited to a twelfth of the credit.
inline constexpr Integer LimitedRegime = 3;

std::optional<QString> grantYearProblem(Integer year);
std::optional<QString> annualTaxProblem(const Currency& tax);
// A regime's years (`to` 0: still in force) against the grant's year.
std::optional<QString> regimeYearProblem(Integer year, Integer from, Integer to);
std::optional<QString> useMonthProblem(Integer month);
// A use's amount under the grant's regime and monthly limit, with the use's month.
std::optional<QString> useAmountProblem(Integer regime, const Currency& limit, const Currency& amount,
                                        Integer month);
// Whether validating this amount first tells the monthly limit.
bool showsMonthlyLimit(Integer regime, const Currency& amount);

}  // namespace payments
