/*
 * Copies the previous sequence's header totals, then its matching lines, into a new rectification,
 * both inside one inOneTransaction call.
 */
#include "monthly_return/procedures/PPRC29_MOD.h"

#include "monthly_return/records/ReturnLine.h"

namespace PPRC29_MOD {

namespace {

using monthly_return::HeaderKey;

// Reads the source header's four totals into locals, left at their defaults when it is missing; a
// missing target returns true.
bool copyHeaderAmounts(const HeaderKey& from, const HeaderKey& to) {
    qzproc::ProcTable table;
    monthly_return::HeaderRow row;
    row.openOn(table, qzproc::ForWriting);
    Currency exenta, taxable, tax, total;
    if (row.find(table, from)) {
        exenta = row.DJMExenta;
        taxable = row.DJMBImp;
        tax = row.DJMIDet;
        total = row.DJMTotal;
    }
    // Both finds share one handle, so this second find leaves the source row; the totals were
    // copied into locals first for that reason.
    if (!row.find(table, to)) return true;
    return table
        .change([&] { return row.hasKey(table, to); },
                [&](qzdb::Recordset& rs) {
                    rs.SetField(QStringLiteral("DJMExenta"), exenta);
                    rs.SetField(QStringLiteral("DJMBImp"), taxable);
                    rs.SetField(QStringLiteral("DJMIDet"), tax);
                    rs.SetField(QStringLiteral("DJMTotal"), total);
                })
        .written;
}

bool copyLines(const HeaderKey& from, const HeaderKey& to) {
    qzproc::ProcTable oldLines, newLines;
    monthly_return::LineRow oldLine, newLine;
    oldLine.openOn(oldLines, qzproc::ReadOnly);
    newLine.openOn(newLines, qzproc::ForWriting);
    // Walks the source lines by return key; each is matched in the target by activity and line
    // number, and an unmatched one is skipped.
    for (oldLine.seekReturn(oldLines, from); oldLine.ofReturn(oldLines, from); oldLines.moveNext()) {
        const Integer activity = oldLine.IbActivNro, number = oldLine.DJANro;
        if (!newLine.find(newLines, to, activity, number)) continue;
        const bool written =
            newLines
                .change([&] { return newLine.isLine(newLines, to, activity, number); },
                        [&](qzdb::Recordset& rs) {
                            rs.SetField(QStringLiteral("DJAImp"), oldLine.DJAImp);
                            rs.SetField(QStringLiteral("DJAAlic"), oldLine.DJAAlic);
                            rs.SetField(QStringLiteral("DJAImpDet"), oldLine.DJAImpDet);
                            rs.SetField(QStringLiteral("DJACantUni"), int(oldLine.DJACantUni));
                        })
                .written;
        // Stops at the first refused write, so the transaction sees false.
        if (!written) return false;
    }
    return true;
}

}  // namespace

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    bool copied = true;
    // Sequence 0 has no predecessor; it and any negative sequence return true without copying.
    if (DJMSec > 0) {
        const HeaderKey to{IbCuit, DJMAno, DJMMes, DJMSec};
        const HeaderKey from{IbCuit, DJMAno, DJMMes, Integer(DJMSec - 1)};
        // With &&, a failed header write means no line is copied.
        copied = qzproc::inOneTransaction([&] { return copyHeaderAmounts(from, to) && copyLines(from, to); });
    }
    qzproc::finishProcedure({});
    return copied;
}

}  // namespace PPRC29_MOD
