/*
 * Loads every stored interest tranche into a list, and returncalc::lateInterest computes from it
 * the interest on an amount paid after its due date.
 */
#include "monthly_return/procedures/PPRC14_MOD.h"

#include "monthly_return/calculation/ReturnCalculation.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PPRC14_MOD {

namespace {
qzproc::ProcTable ibtasas;
// Fields bound to the table, refreshed in place by each row move; they and the handle persist
// between calls.
Integer TaTramo = 0;
Date TaFTramoI, TaFTramoF;
Currency TaTasa;
}  // namespace

void Execute(Date& paymentDate, Date& dueDate, Currency& amount, Currency& interest) {
    ibtasas.reset();
    ibtasas.bind(QStringLiteral("TaTramo"), &TaTramo);
    ibtasas.bind(QStringLiteral("TaFTramoI"), &TaFTramoI);
    ibtasas.bind(QStringLiteral("TaFTramoF"), &TaFTramoF);
    ibtasas.bind(QStringLiteral("TaTasa"), &TaTasa);
    ibtasas.open(*Qz_db, QStringLiteral("IBTASAS"), QStringLiteral("IIBTASAS"), qzproc::ReadOnly);
    QList<returncalc::InterestTranche> tranches;
    // Copies each row's bound values into a tranche before moveNext overwrites them.
    for (ibtasas.moveFirst(); !ibtasas.atEnd(); ibtasas.moveNext())
        tranches.append({TaTramo, TaFTramoI, TaFTramoF, TaTasa});
    if (const auto computed = returncalc::lateInterest(tranches, paymentDate, dueDate, amount))
        interest = *computed;
    qzproc::finishProcedure({&ibtasas});
}

}  // namespace PPRC14_MOD
