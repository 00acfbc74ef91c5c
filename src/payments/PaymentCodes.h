// The codes a payment on account is classified by, with their captions in list order: the
// payment type (IbPagaCueTipo) and the office that issued the settlement (IbPagaCueLiqDel).
// The payment form and the per-return panel show these same lists; 0 means none was chosen
// and has no entry.
#pragma once

#include <QList>
#include <QString>

#include "platform/types/VbTypes.h"

namespace payments {

struct CodeCaption {
    Integer code = 0;
    QString caption;
};

// Types 1 to 4. Type 4 is tax paid in: its payment comes after the return's period.
const QList<CodeCaption>& paymentTypes();
constexpr Integer TaxPaidInType = 4;

// Offices 1 to 12, then 99.
const QList<CodeCaption>& settlementOffices();

}  // namespace payments
