// The calculator that numeric boxes open with the right mouse button: shown on the box's value,
// it hands back the number the user selected, or the value itself when the user switched it off.
#pragma once

class QWidget;

namespace QZCALC_MOD {

// Shows the calculator on value and returns the display's number when the user chose Select,
// the value itself when the calculator was switched off (OFF, or the frame's close box).
// control is the box it was opened for; it is not used.
double ShowCalculator(double value, QWidget* control = nullptr);

// Shows the calculator on value and writes the selected number back into it.
void PromptCalculator(double& value);

}  // namespace QZCALC_MOD
