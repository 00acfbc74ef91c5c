/*
 * Maps font names onto the Liberation families by exact comparison after trimming and
 * lower-casing, then builds a QFont of the mapped family with the given size and styles.
 */
#include "platform/system/FontMap.h"

namespace qzsys {

QString mappedFontFamily(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty() || key == QLatin1String("arial") || key == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
    // An unmapped name keeps its case and is only trimmed: " My Face " gives "My Face".
    return name.trimmed();
}

QFont mappedFont(const QString& name, double pointSize, bool bold, bool italic, bool underline,
                 bool strikeOut) {
    QFont font(mappedFontFamily(name));
    font.setPointSizeF(pointSize > 0 ? pointSize : 10.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

}  // namespace qzsys
