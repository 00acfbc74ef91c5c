// The progress text that the reference-file imports show in the third status-bar panel
// while they read a file, and the fixed-width digits they cut dates and periods from.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzref {

// Shows the text in the main window's third status-bar panel (nothing without a main window).
void showImportProgress(const QString& text);

// The caption followed by the count right-aligned in 10 places, e.g. "TASAS         6".
QString progressText(const QString& caption, Integer count);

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
