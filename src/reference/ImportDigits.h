// The fixed-width digits that the reference-file imports cut dates and periods from.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzref {

// A whole number written right-aligned in `width` places; a longer one keeps its leftmost
// `width` characters.
QString fixedWidthDigits(Long value, int width);

// The number value of a piece of text: blanks ignored, an optional sign and the digits up to
// the first other character; no digit gives 0.
Long numberValueOf(const QString& text);

// A date written yyyymmdd, read day/month/year; no valid date (0 included) gives the empty
// date.
Date dateFromNumber(Long yyyymmdd);

}  // namespace qzref
