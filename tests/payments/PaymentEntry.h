// Types one payment into the payment form that is up, as the user does, and confirms it:
// type "Anticipo de Impuesto", office "Casa Central", the settlement, a date and the amount.
#pragma once

#include <QComboBox>
#include <QString>

#include "support/FormDriver.h"

namespace qztest {

inline void enterPayment(const QString& settlement, const QString& date, const QString& amount) {
    const QString f = QStringLiteral("TIBPAGACUE");
    for (const char* name : {"cmbQZA249", "cmbQZA255"}) {
        auto* combo = FormDriver::control<QComboBox>(f, name);
        combo->setFocus(Qt::OtherFocusReason);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
    }
    FormDriver::type(f, "edtQZA235", settlement);
    FormDriver::type(f, "edtQZA234", "2013");
    FormDriver::type(f, "edtQZA236", date);
    FormDriver::type(f, "edtQZA238", amount);
    FormDriver::click(f, "Btn_enter");
}

}  // namespace qztest
