// Text order of the indexes: compare case-folded base letters first, then accents.
#include "platform/db/TextOrder.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

#include <sqlite3.h>

namespace qzdb {

namespace {

struct Weight {
    char32_t primary;    // case-folded base letter
    uint16_t secondary;  // accents: 0 for none
};

constexpr char32_t kTableEnd = 0x250;  // Latin-1, Latin Extended-A and -B

// Decomposes a letter into its base and up to two accents, then folds the base's case.
Weight computeWeight(char32_t cp) {
    char32_t base = cp;
    uint16_t marks[2] = {0, 0};
    int markCount = 0;
    for (int depth = 0; depth < 3 && base < 0x10000; ++depth) {
        const QChar c(static_cast<char16_t>(base));
        if (c.decompositionTag() != QChar::Canonical) break;
        const QString dec = c.decomposition();
        if (dec.size() < 2) break;
        base = dec.at(0).unicode();
        const char16_t mark = dec.at(1).unicode();
        if (markCount < 2 && mark >= 0x300 && mark <= 0x36F)
            marks[markCount++] = static_cast<uint16_t>(mark - 0x2FF);
    }
    Weight w;
    w.primary = QChar::toCaseFolded(base);
    // The outermost accent is the more significant one.
    w.secondary = markCount == 0   ? 0
                  : markCount == 1 ? marks[0]
                                   : static_cast<uint16_t>((marks[1] << 8) | marks[0]);
    return w;
}

const std::array<Weight, kTableEnd>& latinTable() {
    static const std::array<Weight, kTableEnd> table = [] {
        std::array<Weight, kTableEnd> t{};
        for (char32_t cp = 0; cp < kTableEnd; ++cp) {
            if (cp < 0x80) {
                t[cp] = Weight{(cp >= 'A' && cp <= 'Z') ? cp + 32 : cp, 0};
            } else {
                t[cp] = computeWeight(cp);
            }
        }
        return t;
    }();
    return table;
}

inline Weight weightOf(char32_t cp) {
    if (cp < kTableEnd) return latinTable()[cp];
    return Weight{QChar::toCaseFolded(cp), 0};
}

// Decodes one code point; an invalid byte stands for itself (as a code point above the
// Unicode range, so it never equals a real letter).
inline char32_t nextCodePoint(const unsigned char* s, int len, int& i) {
    const unsigned char b = s[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++i;
        return 0x110000u + b;
    }
    if (i + extra >= len) {
        ++i;
        return 0x110000u + b;
    }  // cut short
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = s[i + k];
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0x110000u + b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

int collate(void*, int aLen, const void* aData, int bLen, const void* bData) {
    return compareIndexTextUtf8(static_cast<const char*>(aData), aLen, static_cast<const char*>(bData), bLen);
}

}  // namespace

int compareIndexTextUtf8(const char* aChars, int aLen, const char* bChars, int bLen) {
    const auto* a = reinterpret_cast<const unsigned char*>(aChars);
    const auto* b = reinterpret_cast<const unsigned char*>(bChars);
    const auto& table = latinTable();
    int i = 0, j = 0;
    int accentOrder = 0;  // first accent difference while the letters are equal
    while (i < aLen && j < bLen) {
        const unsigned char ca = a[i], cb = b[j];
        if (ca < 0x80 && cb < 0x80) {
            const char32_t pa = table[ca].primary, pb = table[cb].primary;
            if (pa != pb) return pa < pb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const Weight wa = weightOf(nextCodePoint(a, aLen, i));
        const Weight wb = weightOf(nextCodePoint(b, bLen, j));
        if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
        if (accentOrder == 0 && wa.secondary != wb.secondary)
            accentOrder = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (i < aLen) return 1;  // b is a prefix of a
    if (j < bLen) return -1;
    return accentOrder;
}

int compareIndexText(QStringView a, QStringView b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareIndexTextUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                                static_cast<int>(ub.size()));
}

int registerTextCollation(sqlite3* db) {
    latinTable();  // built before the first comparison
    return sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, &collate, nullptr);
}

}  // namespace qzdb
