/*
 * Builds the caption lists for payment types and settlement offices once, as function statics, and
 * hands out references to them.
 */
#include "payments/PaymentCodes.h"

namespace payments {

const QList<CodeCaption>& paymentTypes() {
    static const QList<CodeCaption> types{
        {1, QStringLiteral("Anticipo de Impuesto")},
        {2, QStringLiteral("Espectáculos Públicos")},
        {3, QStringLiteral("Por Venta de Automotores")},
        {TaxPaidInType, QStringLiteral("Impuesto Ingresado")},
    };
    return types;
}

const QList<CodeCaption>& settlementOffices() {
    // The list is built on first use: office 1, offices 2 to 11 named by number, then 12 and 99,
    // for 13 entries.
    static const QList<CodeCaption> offices = [] {
        QList<CodeCaption> list{{1, QStringLiteral("Casa Central")}};
        // The branch offices are named by number: no town is singled out.
        for (Integer code = 2; code <= 11; ++code)
            list.append({code, QStringLiteral("Delegación %1").arg(code)});
        list.append({12, QStringLiteral("Otra Provincia")});
        list.append({99, QStringLiteral("Sin Determinar")});
        return list;
    }();
    return offices;
}

}  // namespace payments
