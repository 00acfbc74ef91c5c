// The imports' messages carry where and why on a second line. Tests that check which message
// an import ended with compare the first lines; tests of the reason read the whole text.
#pragma once

#include <QString>
#include <QStringList>

namespace qztest {

inline QString firstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0);
}

inline QStringList firstLines(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) out << firstLine(t);
    return out;
}

}  // namespace qztest
