/*
 * Counts a taxpayer's activities and those exempt in the given year, then maps the two counts to a
 * result through returncalc::classification.
 */
#include "monthly_return/procedures/PPRC37_MOD.h"

#include "monthly_return/records/ActivityRow.h"

namespace PPRC37_MOD {

void Execute(Currency& IbCuit, Integer& year, Integer& result) {
    qzproc::ProcTable ibactiv;
    monthly_return::ActivityRow activity;
    int activities = 0, exempt = 0;
    activity.openOn(ibactiv);
    // Walks from the taxpayer's first activity while rows still belong to that CUIT; with none,
    // both counts stay zero.
    for (activity.seekFirstOf(ibactiv, IbCuit); activity.belongsTo(ibactiv, IbCuit); ibactiv.moveNext()) {
        ++activities;
        if (returncalc::exemptInYear(activity.IbActivExen, activity.IbActivEDesAno, activity.IbActivEHasAno,
                                     year))
            ++exempt;
    }
    result = returncalc::classification(activities, exempt);
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PPRC37_MOD
