// PPESOS_MOD: an amount in Spanish words, in capitals, as two lines of at most 65 characters
// up to their last word ("UN MIL DOSCIENTOS TREINTA Y CUATRO CON 57/100"). A pure function: no
// table, no message. The amount is taken to the hundredth, halves upward; each line starts
// with a blank and a text that fits one line leaves line 2 a single blank.
//
// Beyond the range the 12-character amount text holds: a negative amount is spelled as its
// absolute value after "MENOS" (none when it rounds to 0.00); an amount whose figures the text
// cannot hold (1,000,000,000.00 or more) is written in figures in line 1; words that wrap past
// line 2 are appended to it, so that no word (the cents least of all) is lost.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPESOS_MOD {

constexpr int LineWidth = 65;

void Execute(const Currency& amount, QString& line1, QString& line2);

}  // namespace PPESOS_MOD
