/*
 * Each check takes one value from the fiscal-credit form and returns the Spanish message of its
 * refusal, or nullopt when the value passes. The checks share no state, so the form may call them
 * in any order.
 */
#include "payments/CreditChecks.h"

namespace payments {

std::optional<QString> grantYearProblem(Integer year) {
    if (year <= 1999) return QStringLiteral("Año Incorrecto");
    return std::nullopt;
}

std::optional<QString> annualTaxProblem(const Currency& tax) {
    if (tax <= Currency()) return QStringLiteral("Importe en cero");
    return std::nullopt;
}

std::optional<QString> regimeYearProblem(Integer year, Integer from, Integer to) {
    // A `to` of 0 sets no upper bound: with from 2000 and to 0, year 2030 passes, while with to
    // 2005 it is refused.
    if (year < from || (to != 0 && year > to))
        return QStringLiteral("Año no válido para la Resolución General");
    return std::nullopt;
}

std::optional<QString> useMonthProblem(Integer month) {
    if (month < 1 || month > 12) return QStringLiteral("Mes Incorrecto");
    return std::nullopt;
}

std::optional<QString> useAmountProblem(Integer regime, const Currency& limit, const Currency& amount,
                                        Integer month) {
    // The limit is strict, so an amount equal to the limit passes.
    if (regime == LimitedRegime && amount > limit)
        return QStringLiteral("Excede el Limite Mensual de Crédito");
    // This applies under any regime: a nonzero amount with month 0 is refused, and a zero amount
    // passes with any month.
    if (amount != Currency() && month == 0) return QStringLiteral("Mes incorrecto");
    return std::nullopt;
}

bool showsMonthlyLimit(Integer regime, const Currency& amount) {
    return regime == LimitedRegime && amount > Currency();
}

}  // namespace payments
