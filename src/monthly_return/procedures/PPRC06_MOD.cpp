/*
 * Counts the taxpayer's activities and notes whether any has units, then reads the number of
 * employees from the register to pick a minimum. The units-only case is applied last, so its 0
 * overrides the employee minimum.
 */
#include "monthly_return/procedures/PPRC06_MOD.h"

#include "monthly_return/records/ActivityRow.h"
#include "runtime/Globals.h"
#include "taxpayer/CuitSeek.h"

namespace PPRC06_MOD {

namespace {
// These tables and bound fields live at namespace scope and are reused on every call, which is why
// ibmae is reset and bound again each time.
qzproc::ProcTable ibactiv;
qzproc::ProcTable ibmae;
monthly_return::ActivityRow activity;
Currency A1IbCuit;
Integer A1IbEmp = 0;
}  // namespace

void Execute(Currency& IbCuit, Integer& DJMAno, Currency& minimum) {
    int activities = 0;
    bool anyWithUnits = false;
    activity.openOn(ibactiv);
    for (activity.seekFirstOf(ibactiv, IbCuit); activity.belongsTo(ibactiv, IbCuit); ibactiv.moveNext()) {
        ++activities;
        anyWithUnits = anyWithUnits || activity.hasUnits();
    }

    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("IbEmp"), &A1IbEmp);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    if (cuit_seek::seekCuit(ibmae, A1IbCuit, {IbCuit})) {
        // When minimumByEmployees gives no value, minimum keeps the value the caller passed.
        if (const auto byEmployees = returncalc::minimumByEmployees(A1IbEmp, DJMAno)) minimum = *byEmployees;
    }
    if (returncalc::onlyActivityTakenByUnits(activities, anyWithUnits)) minimum = 0;
    qzproc::finishProcedure({&ibactiv, &ibmae});
}

}  // namespace PPRC06_MOD
