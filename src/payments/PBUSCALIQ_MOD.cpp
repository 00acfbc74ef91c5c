/*
 * Walks every payment of the taxpayer and raises Flag when one already carries the given
 * settlement outside the row being saved. Flag starts at 0, and once set to 1 it stays 1 for the
 * rest of the walk.
 */
#include "payments/PBUSCALIQ_MOD.h"

#include "payments/PaymentRow.h"
#include "runtime/qz_strf_mod.h"

namespace PBUSCALIQ_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbPagaCueLiqDel,
             Integer& IbPagaCueLiqAno, Long& IbPagaCueLiqNro, Integer& Flag, QString& Mode) {
    Flag = 0;
    // RTrim makes "UPD" padded with trailing blanks count as update mode.
    const bool updating = qz_strf_mod::RTrim(Mode) == QStringLiteral("UPD");
    qzproc::ProcTable table;
    payments::PaymentRow row;
    row.openOn(table);
    for (row.seekTaxpayer(table, IbCuit); row.ofTaxpayer(table, IbCuit); table.moveNext()) {
        const bool sameSettlement = row.IbPagaCueLiqDel == IbPagaCueLiqDel &&
                                    row.IbPagaCueLiqAno == IbPagaCueLiqAno &&
                                    row.IbPagaCueLiqNro == IbPagaCueLiqNro;
        if (!sameSettlement) continue;
        const bool otherPeriod = row.DJMAno != DJMAno || row.DJMMes != DJMMes;
        const bool thisReturn = !otherPeriod && row.DJMSec == DJMSec;
        // A payment of the same year and month with another sequence is neither case. For example,
        // DJMSec 2 found while saving sequence 1 leaves Flag as it was.
        if (otherPeriod || (thisReturn && !updating)) Flag = 1;
    }
    qzproc::finishProcedure({&table});
}

}  // namespace PBUSCALIQ_MOD
