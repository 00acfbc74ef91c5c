// FieldWidth: how wide a field's value can be written, for the boxes that must show it whole.
#pragma once

#include <QString>

#include "runtime/FieldValue.h"

namespace qzfield {

// The widest text the writer gives for a value the field can hold: its picture at the largest
// and the most negative value of its digits (a negative value computed by the program may use
// every digit; only a typed one gives the sign a place). Texts give none: a text box is as
// wide as its length.
QString widestText(const ValueSpec& valueSpec);

}  // namespace qzfield
