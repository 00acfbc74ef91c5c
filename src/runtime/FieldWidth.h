// FieldWidth: how wide a field's value can be written, for the boxes that must show it whole.
#pragma once

#include <QString>
#include <QStringList>

#include "runtime/FieldValue.h"

namespace qzfield {

// The widest text the writer gives for a value the field can hold: its picture at the largest
// and at the most negative value of its digits. A typed value gives the sign one of its places;
// a value the program computes (`computed`) may use every digit with a sign. Texts give none:
// a text box is as wide as its length.
QString widestText(const ValueSpec& valueSpec, bool computed = false);

// A code's texts at its full size, one in each character it may be written in: the widest of
// them in a font is the widest the code can be there (which character that is, the font
// decides). Empty for a field that holds no code.
QStringList widestCodeTexts(const ValueSpec& valueSpec);

// The most characters a box of the field takes typed: its length (a number's with the sign and
// the point, see ValueSpec::size), or the length of the picture it is typed with (a CUIT's
// dashes); 0 for a field without a length.
int typingLength(const ValueSpec& valueSpec);

}  // namespace qzfield
