/*
 * Writes saved bases back into the lines of activities 1 to 4 and recomputes each line's tax from
 * its base and rate, one change per line.
 */
#include "monthly_return/procedures/PPRC39_MOD.h"

#include "monthly_return/records/ReturnLine.h"
#include "platform/db/Recordset.h"

namespace PPRC39_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& base1,
             Currency& base2, Currency& base3, Currency& base4) {
    const Currency bases[] = {base1, base2, base3, base4};
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    qzproc::ProcTable lines;
    monthly_return::LineRow line;
    line.openOn(lines, qzproc::ForWriting);
    bool ok = true;
    // ok in the condition stops the walk at the first refused write; earlier lines keep what was
    // written.
    for (line.seekReturn(lines, key); ok && line.ofReturn(lines, key); lines.moveNext()) {
        const Integer activity = line.IbActivNro, number = line.DJANro;
        if (activity < 1 || activity > 4) continue;
        // Activity 3, for example, takes bases[2], the value of base3.
        const Currency base = bases[activity - 1];
        ok = lines
                 .change(
                     [&] {
                         // Checked again by change before writing: the row must still be on this
                         // return, with the same activity and line number.
                         return line.ofReturn(lines, key) && line.IbActivNro == activity &&
                                line.DJANro == number;
                     },
                     [&](qzdb::Recordset& rs) {
                         // The rate as stored when the lock was obtained.
                         rs.SetField(QStringLiteral("DJAImp"), base);
                         rs.SetField(QStringLiteral("DJAImpDet"), returncalc::taxOfBase(base, line.DJAAlic));
                     })
                 .written;
    }
    qzproc::finishProcedure({&lines});
    return ok;
}

}  // namespace PPRC39_MOD
