// The row buffer of a taxpayer's activity (IBACTIV) as the return's procedures read it, bound
// once to a procedure table and found by (CUIT, activity number) or walked by CUIT.
#pragma once

#include "monthly_return/calculation/ReturnCalculation.h"
#include "runtime/ProcTable.h"

namespace monthly_return {

struct ActivityRow {
    Currency IbCuit;
    Integer IbActivNro = 0;
    Long ActCod = 0;
    Date IbActivFecIni, IbActivFecFin;
    Integer IbActivExen = 0;
    Integer IbActivEDesAno = 0, IbActivEDesMes = 0, IbActivEHasAno = 0, IbActivEHasMes = 0;
    Integer IbActivTotalUni = 0;
    Currency IbActivMinAnual, IbActivMinAnual2013;

    // Clears the buffer, resets the table, binds the buffer and opens IBACTIV read-only on its key.
    void openOn(qzproc::ProcTable& table);
    // Seeks (CUIT, activity number); true when that very row is there.
    bool find(qzproc::ProcTable& table, const Currency& cuit, Integer number);
    // openOn, then find: one activity's lookup.
    bool openAndFind(qzproc::ProcTable& table, const Currency& cuit, Integer number);
    // Seeks the CUIT's first activity; then walk with table.moveNext() while belongsTo(cuit).
    void seekFirstOf(qzproc::ProcTable& table, const Currency& cuit);
    bool belongsTo(const qzproc::ProcTable& table, const Currency& cuit) const;

    bool hasUnits() const { return IbActivTotalUni > 0; }
    returncalc::ActivityPeriods periods() const;
};

// The nomenclature's mark of a code; the empty text when the code is not there.
QString nomenclatureMark(Long actCod);

}  // namespace monthly_return
