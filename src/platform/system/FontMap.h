// The one place where the font names of the forms and printed pages become installed fonts.
// The names the program uses are those of the original platform; each maps to the metric-
// compatible Liberation family, so text keeps the width it was laid out for.
#pragma once

#include <QFont>
#include <QString>

namespace qzsys {

// "Courier New" -> "Liberation Mono", "Arial" / "MS Sans Serif" -> "Liberation Sans",
// "Times New Roman" -> "Liberation Serif" (case-insensitive, blanks trimmed); an empty name
// gives the sans family; any other name is returned as it stands.
QString mappedFontFamily(const QString& name);

// A font of the mapped family at a size in points; a size of 0 or less gives 10 points.
QFont mappedFont(const QString& name, double pointSize, bool bold = false, bool italic = false,
                 bool underline = false, bool strikeOut = false);

}  // namespace qzsys
