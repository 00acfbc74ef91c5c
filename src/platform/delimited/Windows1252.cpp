/*
 * Converts between QString and the single-byte Windows-1252 code page. Bytes outside 0x80..0x9F
 * map to the code point of the same value in both directions; that range goes through
 * kHighControls, read by index when decoding and searched when encoding.
 */
#include "platform/delimited/Windows1252.h"

#include <array>

namespace qzdelim {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1. 0 marks an undefined byte.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

bool isUndefinedInWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] == 0;
}

QString fromWindows1252(QByteArrayView bytes) {
    // Each byte gives exactly one UTF-16 unit, so the string is sized once and filled through a
    // raw pointer.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHighControls[b - 0x80];
            *dst++ = QChar(u != 0 ? u : char16_t(0xFFFD));
        } else {
            *dst++ = QChar(char16_t(b));
        }
    }
    return out;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // A character found in none of the 32 entries is written as '?'; a character outside the
        // BMP arrives as two surrogate units, each searched on its own.
        char mapped = '?';
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] != 0 && kHighControls[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

}  // namespace qzdelim
