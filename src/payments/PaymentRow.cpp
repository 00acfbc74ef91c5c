/*
 * Binds a PaymentRow's fields to a read-only ProcTable on IBPAGACUE through the IIBPAGACUE index,
 * and gives seeks by return or by taxpayer. Each seek is matched by a test that callers check at
 * every step of a moveNext walk. The seeks place the cursor at or after the key, so the tests
 * decide where a walk ends.
 */
#include "payments/PaymentRow.h"

#include "runtime/Globals.h"

namespace payments {

void PaymentRow::openOn(qzproc::ProcTable& table) {
    *this = {};
    // The table is reset before binding, so an earlier binding or open does not carry over to this
    // use.
    table.reset();
    table.bind(QStringLiteral("IbCuit"), &IbCuit);
    table.bind(QStringLiteral("DJMAno"), &DJMAno);
    table.bind(QStringLiteral("DJMMes"), &DJMMes);
    table.bind(QStringLiteral("DJMSec"), &DJMSec);
    table.bind(QStringLiteral("IbPagaCueNro"), &IbPagaCueNro);
    table.bind(QStringLiteral("IbPagaCueLiqDel"), &IbPagaCueLiqDel);
    table.bind(QStringLiteral("IbPagaCueLiqAno"), &IbPagaCueLiqAno);
    table.bind(QStringLiteral("IbPagaCueLiqNro"), &IbPagaCueLiqNro);
    table.bind(QStringLiteral("IbPagaCueImp"), &IbPagaCueImp);
    table.open(*Qz_db, QStringLiteral("IBPAGACUE"), QStringLiteral("IIBPAGACUE"), qzproc::ReadOnly);
}

void PaymentRow::seekReturn(qzproc::ProcTable& table, const monthly_return::HeaderKey& key) {
    // The seek lands at or after the key, so its first row may already belong to another return;
    // inReturn decides.
    table.seekFrom({key.cuit, key.year, key.month, key.sequence});
}

bool PaymentRow::inReturn(const qzproc::ProcTable& table, const monthly_return::HeaderKey& key) const {
    return ofTaxpayer(table, key.cuit) && DJMAno == key.year && DJMMes == key.month && DJMSec == key.sequence;
}

void PaymentRow::seekTaxpayer(qzproc::ProcTable& table, const Currency& cuit) {
    table.seekFrom({cuit});
}

bool PaymentRow::ofTaxpayer(const qzproc::ProcTable& table, const Currency& cuit) const {
    // atEnd is checked first, so a walk past the last row stops instead of comparing stale buffer
    // values.
    return !table.atEnd() && IbCuit == cuit;
}

}  // namespace payments
