/*
 * Gives an activity's status in a period from its dates and the nomenclature mark of its activity
 * code, through a table handle kept between calls.
 */
#include "monthly_return/procedures/PPRC17_MOD.h"

#include "monthly_return/records/ActivityRow.h"

namespace PPRC17_MOD {

namespace {
qzproc::ProcTable ibactiv;
monthly_return::ActivityRow activity;
}  // namespace

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& IbActivNro, QString& result) {
    if (activity.openAndFind(ibactiv, IbCuit, IbActivNro)) {
        const QString mark = monthly_return::nomenclatureMark(activity.ActCod);
        result = returncalc::activityStatus(activity.periods(), mark, DJMAno, DJMMes);
    }
    qzproc::finishProcedure({&ibactiv});
}

}  // namespace PPRC17_MOD
