/*
 * Looks up a taxpayer's activity and answers "N" when the period falls within its dates and "S"
 * otherwise, through a table handle kept between calls.
 */
#include "monthly_return/procedures/PPRC16_MOD.h"

#include "monthly_return/records/ActivityRow.h"

namespace PPRC16_MOD {

namespace {
qzproc::ProcTable ibactiv;
monthly_return::ActivityRow activity;
}  // namespace

void Execute(Currency& IbCuit, Integer& IbActivNro, Integer& DJMAno, Integer& DJMMes, QString& result) {
    if (activity.openAndFind(ibactiv, IbCuit, IbActivNro))
        result = returncalc::withinDates(activity.periods(), DJMAno, DJMMes) ? QStringLiteral("N")
                                                                             : QStringLiteral("S");
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PPRC16_MOD
