// qz_stdfu_mod: numbers to text and back, pictures, separators, search patterns, picture
// files, files, random numbers and the user's names. The date readers are in
// qz_stdfu_mod_dates.cpp.
#include "runtime/qz_stdfu_mod.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QSysInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <pwd.h>
#include <random>
#include <unistd.h>

#include "platform/types/VbText.h"
#include "runtime/DecimalText.h"
#include "runtime/Globals.h"
#include "runtime/qz_strf_mod.h"

namespace qz_stdfu_mod {

namespace {

using qzdec::DecimalText;
using Rounding = DecimalText::Rounding;

// The separator text comes from writing 0.5 in the locale, so it has at least one character.
QChar localeDecimal() {
    return LocaleDecimalSeparator().at(0);
}

// The thousands mark is whichever of "." and "," the decimal mark is not; any other decimal mark
// gives ",".
QChar thousandsFor(QChar decimal) {
    return decimal == u',' ? QChar(u'.') : QChar(u',');
}

// floor(value × 10^n + 0.5) taken in double, with the product's representation error absorbed
// at 15 significant digits, as an exact decimal. `ok` is false when the product is not finite.
DecimalText roundUpHalf(double value, int n, bool& ok) {
    // Example: value 2.675 with n 2 gives 267.49999999999997 + 0.5. At 15 significant digits that
    // is 268, the floor stays 268, and the shift gives 2.68. Halves always go up, so -2.5 with n 0
    // gives -2.
    const double s = value * std::pow(10.0, n) + 0.5;
    ok = std::isfinite(s);
    // When the product is not finite the value comes back unrounded, and ok tells callers to use
    // their own fallback.
    if (!ok) return DecimalText::fromDouble(value);
    return DecimalText::fromDouble(s, 15).rounded(0, Rounding::Floor).shifted(-n);
}

DecimalText roundUpHalf(Currency value, int n) {
    // Currency is already an exact decimal, so it is rounded directly with no error absorption.
    return DecimalText::fromCurrency(value).rounded(n, Rounding::HalfUp);
}

template <typename V>
QString numToStr(V value, Integer width, Integer decimals, QChar point) {
    const DecimalText exact = [&] {
        if constexpr (std::is_same_v<V, Currency>)
            return DecimalText::fromCurrency(value);
        else
            return DecimalText::fromDouble(value);
    }();
    if constexpr (!std::is_same_v<V, Currency>) {
        // NaN or infinity fills the width with "*"; a negative width gives "".
        if (!std::isfinite(value)) return QString(std::max<int>(width, 0), u'*');
    }
    // Width of the integer part, sign included, of the largest integer not above the value.
    const int b = static_cast<int>(exact.rounded(0, Rounding::Floor).toFixed(0).size());
    int d = decimals;
    const int need = b + std::max(d, 0) + (d > 0 ? 1 : 0);
    // Decimals are given up first when the text does not fit. For 123.456 with width 5 and 3
    // decimals, b is 3 and need is 7, so d becomes 1 and the result is "123.5". Width 4 gives d 0
    // and " 123". A width below b makes d negative, which rounds to tens or coarser.
    if (width < need) {
        if (width >= b + 2)
            d = width - b - 1;
        else if (width >= b)
            d = 0;
        else
            d = width - b;
    }
    DecimalText rounded;
    if constexpr (std::is_same_v<V, Currency>) {
        rounded = roundUpHalf(value, d);
    } else {
        bool ok = true;
        rounded = roundUpHalf(value, d, ok);
        if (!ok) rounded = exact;
    }
    const QString text = rounded.toFixed(d, point);
    const qsizetype w = std::max<qsizetype>(width, 0);
    // A text that is too long keeps its left end and is cut to the width; a shorter one is padded
    // on the left.
    return text.size() > w ? text.left(w) : text.rightJustified(w, u' ');
}

// --- Numeric pictures ----------------------------------------------------------------------

struct PictureItem {
    // A "0" or "#" digit place, or a literal character, of one picture section.
    enum Kind { Zero, Hash, Point, Literal } kind;
    QChar ch;
};

// The parts are split at the first unescaped "."; decimals counts the digit places after it.
struct Section {
    QList<PictureItem> integerPart;   // before the point
    QList<PictureItem> fractionPart;  // after the point
    bool hasPoint = false;
    bool grouping = false;
    int decimals() const {
        return static_cast<int>(
            std::count_if(fractionPart.begin(), fractionPart.end(),
                          [](const PictureItem& i) { return i.kind != PictureItem::Literal; }));
    }
};

// Splits at unescaped ";" but keeps each backslash pair, so parseSection still sees the escape:
// "#;(#)" gives "#" and "(#)", while "0\;0" stays one section.
QStringList splitSections(const QString& picture) {
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (picture[i] == u'\\' && i + 1 < picture.size()) {
            current += picture[i];
            current += picture[++i];
        } else if (picture[i] == u';') {
            sections << current;
            current.clear();
        } else {
            current += picture[i];
        }
    }
    sections << current;
    return sections;
}

Section parseSection(const QString& s) {
    Section sec;
    int placesSeen = 0;
    bool pendingComma = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        auto& part = sec.hasPoint ? sec.fractionPart : sec.integerPart;
        if (c == u'\\') {
            if (i + 1 < s.size()) part.append({PictureItem::Literal, s[++i]});
        } else if (c == u'0' || c == u'#') {
            if (pendingComma && !sec.hasPoint) sec.grouping = true;
            pendingComma = false;
            part.append({c == u'0' ? PictureItem::Zero : PictureItem::Hash, c});
            ++placesSeen;
        } else if (c == u'.' && !sec.hasPoint) {
            sec.hasPoint = true;
        } else if (c == u',' && !sec.hasPoint && placesSeen > 0) {
            pendingComma = true;  // a thousands mark when a digit place follows it
        } else {
            part.append({PictureItem::Literal, c});
        }
    }
    return sec;
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Example: "1234567" becomes "1,234,567". The mark is always ",", whatever the locale.
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// A non-negative value written with one section.
QString writeSection(const DecimalText& magnitude, const Section& sec) {
    const int decimals = sec.decimals();
    // Rounds half away from zero to the section's count of fraction places, so 2.5 with "0" gives
    // 3.
    const DecimalText r = magnitude.rounded(decimals, Rounding::HalfAwayFromZero);
    QString intDigits = r.integerDigits();
    // A zero integer part gives no digits, so "#.00" writes 0.5 as ".50" while "0.00" gets its
    // zero back from the "0" place.
    if (intDigits == u"0") intDigits.clear();  // no significant integer digit
    const QString fracDigits = r.fractionDigits(decimals);

    const int places =
        static_cast<int>(std::count_if(sec.integerPart.begin(), sec.integerPart.end(),
                                       [](const PictureItem& i) { return i.kind != PictureItem::Literal; }));
    QString integerText;
    if (sec.grouping) {
        // Digits placed as usual, then grouped; literals stand before and after the digits.
        QString digits = intDigits;
        // Leading zeros that "0" places ask for beyond the significant digits.
        int zeroPlacesFromRight = 0;
        int k = 0;
        // zeroPlacesFromRight ends as the position, counted from the right, of the leftmost "0"
        // place: "#,##0" gives 1 and "0,000" gives 4, so 5 is padded to "0,005".
        for (auto it = sec.integerPart.rbegin(); it != sec.integerPart.rend(); ++it) {
            if (it->kind == PictureItem::Literal) continue;
            ++k;
            if (it->kind == PictureItem::Zero) zeroPlacesFromRight = k;
        }
        if (digits.size() < zeroPlacesFromRight)
            digits = QString(zeroPlacesFromRight - digits.size(), u'0') + digits;
        QString before, after;
        bool seenPlace = false;
        // Literals before the first place go in front and those after the last place go behind.
        // after is emptied at each place, so literals between places are dropped.
        for (const auto& it : sec.integerPart) {
            if (it.kind != PictureItem::Literal) {
                seenPlace = true;
                after.clear();
            } else if (!seenPlace) {
                before += it.ch;
            } else {
                after += it.ch;
            }
        }
        integerText = before + groupThousands(digits) + after;
    } else if (places == 0) {
        for (const auto& it : sec.integerPart) integerText += it.ch;
        // With no digit places the literals come first and the digits follow: "$" writes 12 as
        // "$12".
        integerText += intDigits;
    } else {
        // Digits fill the places from the right; digits beyond the places stand at the first one.
        QString reversed;
        int j = 0;
        const qsizetype nd = intDigits.size();
        // Digits go right to left into the places, and the leftmost place also takes any surplus
        // digits. "##" writes 1234 as "1234" and "#-#" writes 12 as "1-2". An unfilled "#" writes
        // nothing; an unfilled "0" writes "0".
        for (auto it = sec.integerPart.rbegin(); it != sec.integerPart.rend(); ++it) {
            if (it->kind == PictureItem::Literal) {
                reversed += it->ch;
                continue;
            }
            if (j < nd)
                reversed += intDigits[nd - 1 - j];
            else if (it->kind == PictureItem::Zero)
                reversed += u'0';
            ++j;
            if (j == places && nd > places)
                for (qsizetype e = nd - places - 1; e >= 0; --e) reversed += intDigits[e];
        }
        std::reverse(reversed.begin(), reversed.end());
        integerText = reversed;
    }

    QString fractionText;
    if (sec.hasPoint) {
        // "#" places drop trailing zeros; "0" places keep them.
        int lastShown = -1;
        {
            int k = 0;
            // lastShown is the last fraction place to write: any "0" place, or a "#" place holding
            // a non-zero digit. "0.0##" writes 1.5 as "1.5" and 1.25 as "1.25".
            for (const auto& it : sec.fractionPart) {
                if (it.kind == PictureItem::Literal) continue;
                if (it.kind == PictureItem::Zero || fracDigits[k] != u'0') lastShown = k;
                ++k;
            }
        }
        int k = 0;
        for (const auto& it : sec.fractionPart) {
            if (it.kind == PictureItem::Literal) {
                fractionText += it.ch;
                continue;
            }
            if (k <= lastShown) fractionText += fracDigits[k];
            ++k;
        }
        // The point is always "." and is written even when no digit follows, so "#.##" writes 3 as
        // "3.".
        fractionText = u'.' + fractionText;
    }
    return integerText + fractionText;
}

// A picture's sections as parsed, with no negative section when it has none.
struct ParsedPicture {
    Section positive;
    std::optional<Section> negative;
};

// A program uses a few dozen pictures for every figure it shows or prints: each is parsed once
// (per thread) rather than on every value.
const ParsedPicture& parsedPicture(const QString& picture) {
    // Each thread has its own cache, so no lock is needed. At 512 pictures the cache is emptied
    // and refilled.
    thread_local QHash<QString, ParsedPicture> parsed;
    auto it = parsed.constFind(picture);
    if (it != parsed.constEnd()) return *it;
    if (parsed.size() >= 512) parsed.clear();  // pictures built at run time stay few
    const QStringList sections = splitSections(picture);
    ParsedPicture p{parseSection(sections[0]), std::nullopt};
    // Sections after the second are ignored, and an empty second section, as in "0;", counts as
    // none.
    if (sections.size() > 1 && !sections[1].isEmpty()) p.negative = parseSection(sections[1]);
    return *parsed.insert(picture, std::move(p));
}

QString formatPicture(const DecimalText& value, const QString& picture) {
    // An empty picture gives the value's plain text.
    if (picture.isEmpty()) return value.toPlainText();
    const ParsedPicture& parsed = parsedPicture(picture);
    const Section& positive = parsed.positive;
    const DecimalText mag = value.magnitude();
    if (!value.isNegative()) return writeSection(mag, positive);
    const bool hasNegative = parsed.negative.has_value();
    const Section& chosen = hasNegative ? *parsed.negative : positive;
    // A value that rounds to zero is not negative any more: write it with the positive section.
    if (mag.rounded(chosen.decimals(), Rounding::HalfAwayFromZero).isZero())
        return writeSection(mag, positive);
    const QString text = writeSection(mag, chosen);
    // A negative section writes its own signs, as in "(0)", so no minus is added; without one, "-"
    // goes in front.
    return hasNegative ? text : u'-' + text;
}

// --- Text pictures -------------------------------------------------------------------------

QString formatTextPicture(const QString& text, const QString& picture) {
    if (picture.isEmpty()) return text;
    struct Item {
        bool place;
        bool blankWhenMissing;
        QChar ch;
    };
    QList<Item> items;
    bool lower = false, upper = false, leftToRight = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        // "@" places show a blank when the text runs out and "&" places show nothing. "<" and ">"
        // set the case of the whole text, with ">" taking precedence. "!" fills from the left
        // instead of the right.
        if (c == u'@' || c == u'&')
            items.append({true, c == u'@', c});
        else if (c == u'<')
            lower = true;
        else if (c == u'>')
            upper = true;
        else if (c == u'!')
            leftToRight = true;
        else if (c == u'\\' && i + 1 < picture.size())
            items.append({false, false, picture[++i]});
        else
            items.append({false, false, c});
    }
    QString s = upper ? text.toUpper() : lower ? text.toLower() : text;
    const auto places = std::count_if(items.begin(), items.end(), [](const Item& i) { return i.place; });
    QString out;
    if (places == 0) {
        // With no places the literals come first and the whole text follows.
        for (const auto& it : items) out += it.ch;
        return out + s;
    }
    const qsizetype extra = std::max<qsizetype>(s.size() - places, 0);
    if (leftToRight) {
        qsizetype k = 0;
        qsizetype seen = 0;
        for (const auto& it : items) {
            if (!it.place) {
                out += it.ch;
                continue;
            }
            if (k < s.size())
                out += s[k];
            else if (it.blankWhenMissing)
                out += u' ';
            ++k;
            // Left to right, surplus characters follow the last place: "!@@" gives "abcd" for
            // "abcd" and "a " for "a".
            if (++seen == places && extra > 0) out += s.mid(places);
        }
    } else {
        // From the right: the last place takes the last character.
        const qsizetype missing = std::max<qsizetype>(places - s.size(), 0);
        qsizetype seen = 0;
        qsizetype k = 0;  // next character of s
        for (const auto& it : items) {
            if (!it.place) {
                out += it.ch;
                continue;
            }
            // Right to left, surplus characters go before the first place and the leading places
            // are the ones left unfilled: "@@@" with "ab" gives " ab", and "(&&)" with "abc" gives
            // "(abc)".
            if (seen == 0 && extra > 0) {
                out += s.left(extra);
                k = extra;
            }
            if (seen < missing) {
                if (it.blankWhenMissing) out += u' ';
            } else {
                out += s[k++];
            }
            ++seen;
        }
    }
    return out;
}

// --- Files ---------------------------------------------------------------------------------

// The files of a folder whose names match a name pattern with "*" and "?", in name order;
// letters match in any case, as file names did on the original's system.
QStringList matchingFiles(const QString& pathPattern, QDir& dir) {
    const QFileInfo info(pathPattern);
    dir = info.dir();
    QString name = info.fileName();
    // A trailing "/" names the folder itself, and an empty name matches every file.
    if (pathPattern.endsWith(u'/')) {
        dir = QDir(pathPattern);
        name.clear();
    }
    if (name.isEmpty()) name = QStringLiteral("*");
    QString like;
    // Name and entries are both lower-cased. "#" and "[" are bracketed so the Like matcher takes
    // them as plain characters, leaving "*" and "?" as wildcards: "Rep#1.*" finds "REP#1.TXT".
    for (QChar c : name.toLower()) {
        if (c == u'#' || c == u'[')
            like += u'[' + QString(c) + u']';
        else
            like += c;
    }
    QStringList found;
    if (!dir.exists()) return found;
    // Only files, sorted by name; folders never match.
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (qzvb::Like(e.toLower(), like)) found << e;
    return found;
}

// --- Random numbers ------------------------------------------------------------------------

std::mt19937_64& generator() {
    // Holds its default seed until SeedRandom, or the first RandomNumber, seeds it.
    static std::mt19937_64 g;
    return g;
}
// Once either flag is set, RandomNumber no longer seeds from the clock.
bool seededBySeedRandom = false;
bool seededFromClock = false;

}  // namespace

// ===========================================================================================

QString NumToStr(double value, Integer width, Integer decimals) {
    return numToStr(value, width, decimals, u'.');
}
QString NumToStr(Currency value, Integer width, Integer decimals) {
    return numToStr(value, width, decimals, u'.');
}
// The text passes through unchanged; width and decimals are ignored.
QString NumToStr(const QString& value, Integer, Integer) {
    return value;
}

QString NumToStrLocal(double value, Integer width, Integer decimals) {
    return numToStr(value, width, decimals, localeDecimal());
}
QString NumToStrLocal(Currency value, Integer width, Integer decimals) {
    return numToStr(value, width, decimals, localeDecimal());
}
QString NumToStrLocal(const QString& value, Integer, Integer) {
    return value;
}

double RoundTo(double value, Integer n) {
    bool ok = true;
    const DecimalText r = roundUpHalf(value, n, ok);
    // RoundTo(2.675, 2) gives 2.68. A product that is not finite leaves the value as it was.
    return ok ? r.toDouble() : value;
}

Currency RoundTo(Currency value, Integer n) {
    return roundUpHalf(value, n).toCurrency();
}

double CutDecimals(double value, Integer n) {
    if (!std::isfinite(value)) return value;
    // Truncates the exact decimal of the double: CutDecimals(-1.239, 2) gives -1.23.
    return DecimalText::fromDouble(value).rounded(n, Rounding::Truncate).toDouble();
}

Currency CutDecimals(Currency value, Integer n) {
    return DecimalText::fromCurrency(value).rounded(n, Rounding::Truncate).toCurrency();
}

double CutDecimals(const QString& localeText, Integer n) {
    const QChar dec = localeDecimal();
    DecimalText d;
    // A text that does not parse with the locale's decimal and thousands marks gives 0.
    if (!DecimalText::parse(localeText, dec, thousandsFor(dec), d)) return 0.0;
    return d.rounded(n, Rounding::Truncate).toDouble();
}

namespace {
Integer integerPartOfDecimals(double decimals) {
    // A count that is not finite gives 0 decimals. Others are cut toward zero and clamped to the
    // Integer range, so 2.9 gives 2.
    if (!std::isfinite(decimals)) return 0;
    const double t = std::trunc(decimals);
    return static_cast<Integer>(std::clamp(t, -32768.0, 32767.0));
}
}  // namespace

double TruncateTo(double value, double decimals) {
    return CutDecimals(value, integerPartOfDecimals(decimals));
}
Currency TruncateTo(Currency value, double decimals) {
    return CutDecimals(value, integerPartOfDecimals(decimals));
}

double RoundHalfEven(double value, Integer n) {
    const double p = std::pow(10.0, n);
    // RoundHalfEven(2.5, 0) gives 2 and 3.5 gives 4. The magnitude is rounded and the sign
    // restored, so -2.5 gives -2. A product that is not finite returns the value unchanged.
    const double r = std::nearbyint(std::fabs(value) * p) / p;  // default mode: half to even
    if (!std::isfinite(r)) return value;
    return value < 0 ? -r : r;
}

QString LocaleDecimalSeparator() {
    const QString half = QLocale().toString(0.5);
    // Takes the character after the leading digit of 0.5 as written by the locale: "0.5" gives "."
    // and "0,5" gives ",". When that character is a digit, the first character is taken instead.
    if (half.size() >= 2 && !half[1].isDigit()) return half.mid(1, 1);
    return half.left(1);
}

QString SwapSeparators(const QString& from, const QString& to, const QString& text) {
    if (from.isEmpty() || to.isEmpty()) return text;
    // "W" stands for the locale's decimal mark; otherwise only the first character of each code
    // counts.
    const QChar f = from == u"W" ? localeDecimal() : from[0];
    const QChar t = to == u"W" ? localeDecimal() : to[0];
    if (f == t) return text;
    const QChar fromThousands = thousandsFor(f);
    const QChar toThousands = thousandsFor(t);
    QString r = text;
    qsizetype after = 0;
    // Every thousands mark of the source convention is changed first. The decimal mark is then
    // looked for only after the last changed mark, because the new marks may equal it:
    // SwapSeparators(",", ".", "1.234,5") gives "1,234.5".
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r[i] == fromThousands) {
            r[i] = toThousands;
            after = i + 1;
        }
    }
    const qsizetype p = r.indexOf(f, after);
    if (p >= 0) r[p] = t;
    return r;
}

QString FormatWithPicture(double value, const QString& picture) {
    return formatPicture(DecimalText::fromDouble(value), picture);
}
QString FormatWithPicture(Currency value, const QString& picture) {
    return formatPicture(DecimalText::fromCurrency(value), picture);
}
QString FormatWithPicture(const QString& value, const QString&) {
    return value;
}

QString FormatPadded(double value, const QString& picture) {
    // PadLeft is given the picture's length as the width.
    return qz_strf_mod::PadLeft(FormatWithPicture(value, picture), static_cast<Integer>(picture.size()));
}
QString FormatPadded(Currency value, const QString& picture) {
    return qz_strf_mod::PadLeft(FormatWithPicture(value, picture), static_cast<Integer>(picture.size()));
}

QString NumberPicture(Integer width, Integer decimals) {
    // Width 5 with 0 decimals gives "####0"; width 6 with 2 decimals gives "####0.00".
    if (decimals <= 0) return QString(std::max(width - 1, 0), u'#') + u'0';
    return QString(std::max(width - decimals, 0), u'#') + QStringLiteral("0.") + QString(decimals, u'0');
}

double TextToNumber(QString& text, const QString& separatorCode) {
    // The caller's text is changed in place to use "." before Val reads it.
    text = SwapSeparators(separatorCode, QStringLiteral("."), text);
    return qzvb::Val(text);
}

namespace {
template <typename T>
T leadingInteger(const QString& text) {
    // Values outside T's range give 0, not a clamped number.
    const double r = std::nearbyint(qzvb::Val(text));  // half to even
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return 0;
    return static_cast<T>(r);
}
}  // namespace

Long TextToLong(const QString& text) {
    return leadingInteger<Long>(text);
}
Integer TextToInt(const QString& text) {
    return leadingInteger<Integer>(text);
}

QString MakeLikePattern(const QString& text) {
    // The trimmed text gets "*" at both ends, and "%" and "_" become "*" and "?": " ab_c " gives
    // "*ab?c*".
    QString p = u'*' + qz_strf_mod::Trim(text) + u'*';
    p.replace(u'%', u'*');
    p.replace(u'_', u'?');
    return p;
}

bool IsControlKey(Integer keyCode) {
    // Any code below 32 counts, negatives included.
    return keyCode < 32;
}

QString CollapseSpaces(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!(c == u' ' && out.endsWith(u' '))) out += c;
    return out;
}

QString NextToken(QString& text) {
    // A quoted token ends at its closing quote, and a doubled quote inside it stands for one
    // quote.
    if (text.startsWith(u'"')) {
        QString token;
        qsizetype i = 1;
        bool closed = false;
        while (i < text.size()) {
            if (text[i] == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    token += u'"';
                    i += 2;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            token += text[i++];
        }
        // An unclosed quote takes the rest of the text.
        text = qz_strf_mod::Trim(closed ? text.mid(i) : QString()) + u' ';
        return token;
    }
    const qsizetype blank = text.indexOf(u' ');
    // A text with no blank returns "" and is left as it is.
    if (blank < 0) return QString();
    const QString token = text.left(blank);
    text = qz_strf_mod::Trim(text.mid(blank + 1)) + u' ';
    return token;
}

QString FormatLongText(const QString& text, const QString& textPicture) {
    QString out;
    QString rest = text;
    // Formats the text in pieces of 240 characters, each with the whole picture, and stops once
    // only blanks remain.
    while (!rest.isEmpty() && !qz_strf_mod::Trim(rest).isEmpty()) {
        out += formatTextPicture(rest.left(240), textPicture);
        rest = rest.mid(240);
    }
    return out;
}

QString Base64Encode(const QString& text) {
    // ToAnsi turns the text into bytes before they are encoded.
    return QString::fromLatin1(qzvb::ToAnsi(text).toBase64());
}

QString Base64Decode(const QString& text) {
    QByteArray in;
    for (QChar c : text) {
        if (c.isSpace()) continue;
        // Blanks are skipped. A non-ASCII character or any decoding error gives "".
        if (c.unicode() > 127) return QString();
        in += char(c.unicode());
    }
    const auto decoded = QByteArray::fromBase64Encoding(in, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return QString();
    return qzvb::FromAnsi(decoded.decoded);
}

QString ResolvePicturePath(const QString& name) {
    QString n = name.trimmed();
    if (n.isEmpty()) return QString();
    QString path;
    // Drive-letter and "\\" network forms are kept as they stand. Other names go under
    // Qz_GraphPath, with backslashes turned into slashes and leading "./" removed.
    if (QDir::isAbsolutePath(n) || n.contains(QStringLiteral(":\\")) ||
        n.startsWith(QStringLiteral("\\\\"))) {
        path = n;
    } else {
        n.replace(u'\\', u'/');
        while (n.startsWith(QStringLiteral("./"))) n = n.mid(2);
        QString folder = Qz_GraphPath;
        if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
        path = folder + n;
    }
    const QFileInfo info(path);
    if (info.isFile()) return path;
    // The pictures are named in mixed case; look for the name in any case.
    const QDir dir = info.dir();
    if (!dir.exists()) return QString();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return QString();
}

QString FindFile(const QString& pathPattern) {
    if (pathPattern.trimmed().isEmpty()) return QString();
    QDir dir;
    const QStringList found = matchingFiles(pathPattern, dir);
    // The first match in name order.
    return found.isEmpty() ? QString() : found.first();
}

bool FileExists(const QString& path) {
    return !FindFile(path).isEmpty();
}

Integer FileFound(const QString& path) {
    return FileExists(path) ? QzTrue : QzFalse;
}

bool DeleteFile(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    QDir dir;
    const QStringList found = matchingFiles(path, dir);
    if (found.isEmpty()) return false;  // the original reported "file not found"
    bool ok = true;
    // Every match is tried even after a failure; the result is false if any removal failed.
    for (const QString& f : found) ok = QFile::remove(dir.filePath(f)) && ok;
    return ok;
}

QString ReadWholeFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives "". Otherwise FromAnsi turns its bytes into text.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return qzvb::FromAnsi(f.readAll());
}

QString ReadFileText(const QString& path) {
    return path.trimmed().isEmpty() ? QString() : ReadWholeFile(path);
}

void SeedRandom(double seed) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    // The double's bit pattern becomes the seed, so equal seeds repeat the same sequence, and 0.0
    // and -0.0 give different sequences.
    std::memcpy(&bits, &seed, sizeof bits);
    generator().seed(bits);
    seededBySeedRandom = true;
}

double RandomNumber() {
    if (!seededBySeedRandom && !seededFromClock) {
        // Seeded once from the clock mixed with random_device.
        generator().seed(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
        seededFromClock = true;
    }
    // The top 53 bits times 2^-53 give a multiple of 2^-53 below 1.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;  // 53 random bits in [0, 1)
}

Integer RunAndWait(const QString& program, const QString& arguments) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // An error quits the loop only once the process is no longer running, as after a failed start.
    // Errors during a live run keep waiting for finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process](QProcess::ProcessError) {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    process.start(program, QProcess::splitCommand(arguments));
    // A start that has already failed leaves NotRunning, so exec is skipped. The result is 0 in
    // every case.
    if (process.state() != QProcess::NotRunning) loop.exec();
    return 0;
}

QString UserName(Integer bufferLength) {
    QString name;
    // The effective user's account name comes first, then USER. The result is cut to bufferLength
    // and trimmed, and a negative length gives "".
    if (const passwd* pw = getpwuid(geteuid())) name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    return name.left(std::max<qsizetype>(bufferLength, 0)).trimmed();
}

QString WorkstationName(Integer bufferLength) {
    // The host name is cut to bufferLength and trimmed; a negative length gives "".
    return QSysInfo::machineHostName().left(std::max<qsizetype>(bufferLength, 0)).trimmed();
}

}  // namespace qz_stdfu_mod
