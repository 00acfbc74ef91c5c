// The previous-balance and deduction-by-law forms as the deductions entry form opens them, one
// function each with the form's display parameters in its order, all by reference.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace deduction_forms {

// TIBSALDO: (mode, CUIT, year, month, sequence, IbSaldoNro, Avisa, Pri).
void openBalanceForm(QString& mode, Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                     Integer& IbSaldoNro, Integer& Avisa, Integer& Pri);
// TIBDESGRA: (mode, CUIT, year, month, sequence, IbDesgraNro).
void openLawForm(QString& mode, Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                 Integer& IbDesgraNro);

}  // namespace deduction_forms
