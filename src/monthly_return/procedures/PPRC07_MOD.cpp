#include "monthly_return/procedures/PPRC07_MOD.h"

#include "monthly_return/records/ActivityRow.h"

namespace PPRC07_MOD {

namespace {
qzproc::ProcTable ibactiv;
monthly_return::ActivityRow activity;
}  // namespace

void Execute(Currency& IbCuit, Integer& DJMAno, Currency& minimum) {
    activity.openOn(ibactiv);
    // The highest-numbered activity with units decides; amounts are neither added nor compared.
    for (activity.seekFirstOf(ibactiv, IbCuit); activity.belongsTo(ibactiv, IbCuit); ibactiv.moveNext()) {
        if (activity.hasUnits())
            minimum = returncalc::unitsMinimumOfYear(activity.IbActivMinAnual, activity.IbActivMinAnual2013,
                                                     DJMAno);
    }
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PPRC07_MOD
