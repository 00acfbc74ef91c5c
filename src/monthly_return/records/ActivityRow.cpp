/*
 * Implements the activity row buffer. openOn binds every member to a column of IBACTIV and opens
 * it read-only on IIBACTIV. The seek helpers then position the table by a leading part of that
 * key. find and belongsTo compare the buffer with the wanted key, because a seek can land on a
 * later row. nomenclatureMark reads a code's mark from the nomenclature rates.
 */
#include "monthly_return/records/ActivityRow.h"

#include "runtime/Globals.h"

namespace monthly_return {

void ActivityRow::openOn(qzproc::ProcTable& table) {
    *this = {};
    // Resetting first drops any earlier bindings, so reusing a table never leaves it bound to
    // another buffer.
    table.reset();
    table.bind(QStringLiteral("IbCuit"), &IbCuit);
    table.bind(QStringLiteral("IbActivNro"), &IbActivNro);
    table.bind(QStringLiteral("ActCod"), &ActCod);
    table.bind(QStringLiteral("IbActivFecIni"), &IbActivFecIni);
    table.bind(QStringLiteral("IbActivFecFin"), &IbActivFecFin);
    table.bind(QStringLiteral("IbActivExen"), &IbActivExen);
    table.bind(QStringLiteral("IbActivEDesAno"), &IbActivEDesAno);
    table.bind(QStringLiteral("IbActivEDesMes"), &IbActivEDesMes);
    table.bind(QStringLiteral("IbActivEHasAno"), &IbActivEHasAno);
    table.bind(QStringLiteral("IbActivEHasMes"), &IbActivEHasMes);
    table.bind(QStringLiteral("IbActivTotalUni"), &IbActivTotalUni);
    table.bind(QStringLiteral("IbActivMinAnual"), &IbActivMinAnual);
    table.bind(QStringLiteral("IbActivMinAnual2013"), &IbActivMinAnual2013);
    table.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
}

bool ActivityRow::find(qzproc::ProcTable& table, const Currency& cuit, Integer number) {
    // The seek can reach the next activity or the next taxpayer when this one is missing, hence
    // the check below.
    table.seekFrom({cuit, number});
    // Both the CUIT and the number must match. For example, seeking (cuit, 3) and landing on
    // (cuit, 4) gives false.
    return belongsTo(table, cuit) && IbActivNro == number;
}

bool ActivityRow::openAndFind(qzproc::ProcTable& table, const Currency& cuit, Integer number) {
    openOn(table);
    return find(table, cuit, number);
}

void ActivityRow::seekFirstOf(qzproc::ProcTable& table, const Currency& cuit) {
    // Seeks on the CUIT alone, which lands on its lowest activity number or past it when it has
    // none.
    table.seekFrom({cuit});
}

bool ActivityRow::belongsTo(const qzproc::ProcTable& table, const Currency& cuit) const {
    // atEnd is tested first, since past the last row the buffer still holds the previous row's
    // values.
    return !table.atEnd() && IbCuit == cuit;
}

returncalc::ActivityPeriods ActivityRow::periods() const {
    returncalc::ActivityPeriods p;
    p.start = IbActivFecIni;
    p.end = IbActivFecFin;
    p.exemptionCode = IbActivExen;
    p.exemptFromYear = IbActivEDesAno;
    p.exemptFromMonth = IbActivEDesMes;
    p.exemptToYear = IbActivEHasAno;
    p.exemptToMonth = IbActivEHasMes;
    return p;
}

QString nomenclatureMark(Long actCod) {
    const auto rates = nomenclature::LoadActivityRates(*Qz_db, actCod);
    // A code the nomenclature lacks gives the empty text rather than an error.
    return rates ? rates->ActMarca : QString();
}

}  // namespace monthly_return
