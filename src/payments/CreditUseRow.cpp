/*
 * Binds a CreditUseRow's fields to a ProcTable on IBBENEF1 through the IIBBENEF11 index, and tests
 * the current row against a taxpayer, or against a taxpayer, year and month. Callers seek, then
 * walk with moveNext while these tests hold.
 */
#include "payments/CreditUseRow.h"

#include "runtime/Globals.h"

namespace payments {

void CreditUseRow::openOn(qzproc::ProcTable& table, qzproc::Access access) {
    *this = {};
    table.reset();
    table.bind(QStringLiteral("IbCuit"), &IbCuit);
    table.bind(QStringLiteral("IbBenefAno"), &IbBenefAno);
    table.bind(QStringLiteral("IbBenefMes"), &IbBenefMes);
    table.bind(QStringLiteral("IbBenefMesAno"), &IbBenefMesAno);
    table.bind(QStringLiteral("IbBenefSubTotal"), &IbBenefSubTotal);
    table.open(*Qz_db, QStringLiteral("IBBENEF1"), QStringLiteral("IIBBENEF11"), access);
}

bool CreditUseRow::ofTaxpayer(const qzproc::ProcTable& table, const Currency& cuit) const {
    // atEnd is checked first, so the buffer is never compared after the walk has run past the last
    // row.
    return !table.atEnd() && IbCuit == cuit;
}

bool CreditUseRow::isUse(const qzproc::ProcTable& table, const Currency& cuit, Integer year,
                         Integer month) const {
    // The test matches the grant's year IbBenefAno, not the year of use IbBenefMesAno.
    return ofTaxpayer(table, cuit) && IbBenefAno == year && IbBenefMes == month;
}

}  // namespace payments
