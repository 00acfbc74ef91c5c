/*
 * Opens the calculator over the active window; ShowCalculator works on a copy, PromptCalculator
 * changes the caller's value.
 */
#include "runtime/QZCALC_MOD.h"

#include <QApplication>

#include "runtime/Calc.h"

namespace QZCALC_MOD {

double ShowCalculator(double value, QWidget*) {
    double v = value;
    PromptCalculator(v);
    return v;
}

void PromptCalculator(double& value) {
    Calc calc(QApplication::activeWindow());
    calc.Prompt(value);
}

}  // namespace QZCALC_MOD
