#include "deductions/workspace/DeductionForms.h"

#include "platform/forms/MsgBox.h"

namespace deduction_forms {

namespace {
void notAvailable() {
    qzui::MsgBox(QStringLiteral("Opcion no disponible"), qzui::vbOKOnly);
}
}  // namespace

void openBalanceForm(QString& mode, Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                     Integer& IbSaldoNro, Integer& Avisa, Integer& Pri) {
    (void)mode, (void)IbCuit, (void)DJMAno, (void)DJMMes, (void)DJMSec, (void)IbSaldoNro, (void)Avisa, (void)Pri;
    // Once the form is built: TIBSALDO::QZObjDsp(mode, IbCuit, DJMAno, DJMMes, DJMSec, IbSaldoNro, Avisa, Pri);
    notAvailable();
}

void openLawForm(QString& mode, Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                 Integer& IbDesgraNro) {
    (void)mode, (void)IbCuit, (void)DJMAno, (void)DJMMes, (void)DJMSec, (void)IbDesgraNro;
    // Once the form is built: TIBDESGRA::QZObjDsp(mode, IbCuit, DJMAno, DJMMes, DJMSec, IbDesgraNro);
    notAvailable();
}

}  // namespace deduction_forms
