// Windows-1252, the code page of the files exchanged with the agency. Conversion happens at
// the file boundary only; inside the program text is QString.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qzdelim {

// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
bool isUndefinedInWindows1252(unsigned char byte);

// Decodes single-byte text; an undefined byte becomes U+FFFD (callers check bytes first).
QString fromWindows1252(QByteArrayView bytes);

// Encodes text; a character the code page cannot hold becomes '?'.
QByteArray toWindows1252(const QString& text);

}  // namespace qzdelim
