/*
 * Tells whether a payment date is after the stored due date for a category, CUIT digit and period,
 * through a due-date table handle kept between calls.
 */
#include "monthly_return/procedures/PPRC13_MOD.h"

#include "monthly_return/calculation/DueDateLookup.h"
#include "monthly_return/calculation/ReturnCalculation.h"

namespace PPRC13_MOD {

namespace {
qzproc::ProcTable fecvenci;
}  // namespace

void Execute(Integer& category, Integer& cuitDigit, Integer& DJMAno, Integer& DJMMes, Date& paymentDate,
             QString& late) {
    // Written first, so a period with no stored due date still answers "N".
    late = QStringLiteral("N");
    const auto stored = monthly_return::storedDueDate(fecvenci, category, cuitDigit, DJMAno, DJMMes);
    if (stored && returncalc::isLate(*stored, paymentDate)) late = QStringLiteral("S");
    qzproc::finishProcedure({&fecvenci});
}

}  // namespace PPRC13_MOD
