/*
 * Implements the Like wildcard match, Val's lenient number reading, and conversion between QString
 * and single bytes. Like compiles the pattern into tokens, one per character or bracket list, then
 * walks text and tokens together, backing up only to the last "*". Val gathers accepted characters
 * into a byte string, tracking how far the longest valid number reaches, and lets QByteArray
 * convert it. ToAnsi and FromAnsi share one table for bytes 0x80..0x9F.
 */
#include "platform/types/VbText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qzvb {

namespace {

// One pattern element: a literal, any one character, one ASCII digit, a run of any length, or a
// list of inclusive code-unit ranges.
struct Token {
    enum Kind { Literal, AnyOne, Digit, AnyRun, List } kind = Literal;
    QChar ch;
    bool negate = false;
    std::vector<std::pair<char16_t, char16_t>> ranges;

    bool matches(QChar c) const {
        switch (kind) {
            case Literal:
                return c == ch;
            case AnyOne:
                return true;
            case Digit:
                return c >= u'0' && c <= u'9';
            case AnyRun:
                return false;
            case List: {
                bool in = false;
                for (const auto& [lo, hi] : ranges) in = in || (c.unicode() >= lo && c.unicode() <= hi);
                // With negate set the answer flips: "[!a-c]" rejects "b" and accepts "d".
                return in != negate;
            }
        }
        return false;
    }
};

// Reads the list that starts after the "[" at `open`. Returns false when it is not a well-made
// list (no "]", or a backwards range), and the caller then takes the "[" as itself.
bool readList(const QString& p, qsizetype open, Token& token, qsizetype& close) {
    close = p.indexOf(u']', open + 1);
    if (close < 0) return false;
    qsizetype i = open + 1;
    token = Token{};
    token.kind = Token::List;
    // "!" negates only right after "["; anywhere else in the list it is an ordinary member.
    if (i < close && p[i] == u'!') {
        token.negate = true;
        ++i;
    }
    while (i < close) {
        const char16_t lo = p[i].unicode();
        // A range needs a character between "-" and "]": in "[a-]" both "a" and "-" are plain
        // members.
        if (i + 2 < close && p[i + 1] == u'-') {
            const char16_t hi = p[i + 2].unicode();
            if (hi < lo) return false;
            token.ranges.emplace_back(lo, hi);
            i += 3;
        } else {
            token.ranges.emplace_back(lo, lo);
            ++i;
        }
    }
    return true;
}

std::vector<Token> compile(const QString& p) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < p.size(); ++i) {
        Token t;
        const QChar c = p[i];
        if (c == u'*') {
            // Consecutive stars collapse, so "a**b" compiles as "a*b".
            if (!tokens.empty() && tokens.back().kind == Token::AnyRun) continue;
            t.kind = Token::AnyRun;
        } else if (c == u'?') {
            t.kind = Token::AnyOne;
        } else if (c == u'#') {
            t.kind = Token::Digit;
        } else if (c == u'[') {
            qsizetype close = 0;
            // "[!]" is kept: negated with no ranges, it matches any one character.
            if (readList(p, i, t, close)) {
                i = close;
                if (t.ranges.empty() && !t.negate) continue;  // "[]" matches nothing, takes nothing
            } else {
                // A malformed list such as "[b-a]" or "[ab" yields a literal "[", and the
                // characters after it are compiled one by one.
                t = Token{};
                t.ch = c;
            }
        } else {
            t.ch = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool isSkippedBlank(QChar c) {
    // Carriage return is not among these, so it ends a number.
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Windows-1252 characters 0x80..0x9F; 0 marks the five bytes that the code page leaves unused.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

bool Like(const QString& text, const QString& pattern) {
    const std::vector<Token> tokens = compile(pattern);
    const qsizetype n = text.size();
    const qsizetype m = static_cast<qsizetype>(tokens.size());
    // starP is the last "*" token met and starT the text position it was last tried from; -1 means
    // none yet.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    // Every token but "*" takes exactly one character, so retrying from the last "*" is
    // enough and the match stays linear in practice.
    while (ti < n) {
        if (pi < m && tokens[pi].kind == Token::AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < m && tokens[pi].matches(text[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            // For "*b" on "abb" the star first takes "a"; when text is left after the "b" it
            // retries taking "ab", and the match ends true.
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < m && tokens[pi].kind == Token::AnyRun) ++pi;
    // An empty pattern matches only empty text.
    return pi == m;
}

double Val(const QString& text, int* consumed) {
    QByteArray number;
    qsizetype i = 0;
    qsizetype end = 0;  // characters used by the longest valid number so far
    auto skipBlanks = [&] {
        while (i < text.size() && isSkippedBlank(text[i])) ++i;
    };
    auto digits = [&] {
        bool any = false;
        for (;;) {
            skipBlanks();
            // Blanks may sit between digits, so "1 2 3" reads as 123.
            if (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                number += char(text[i].unicode());
                ++i;
                end = i;
                any = true;
            } else {
                return any;
            }
        }
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        number += char(text[i].unicode());
        ++i;
    }
    bool mantissa = digits();
    skipBlanks();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        number += '.';
        // A point after digits counts toward consumed ("12." consumes 3); with no digits before,
        // it counts only when digits follow (".5" consumes 2, "." none).
        if (mantissa) end = i;
        mantissa = digits() || mantissa;
    }
    if (mantissa) {
        skipBlanks();
        // D is taken like E and written as "e", so "1D2" gives 100.
        if (i < text.size() && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
            const qsizetype before = i;
            const qsizetype endBefore = end;
            QByteArray exponent = "e";
            ++i;
            skipBlanks();
            if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
                exponent += char(text[i].unicode());
                ++i;
            }
            QByteArray saved = number;
            number.clear();
            if (digits()) {
                number = saved + exponent + number;
            } else {
                number = saved;
                // Without exponent digits the letter is handed back: "3e" and "3e-" read 3 with 1
                // consumed.
                i = before;
                end = endBefore;
            }
        }
    }
    // A sign with no digits, as in "-x", consumes nothing and yields 0.
    if (consumed) *consumed = static_cast<int>(mantissa ? end : 0);
    if (!mantissa) return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);  // QByteArray reads with "." whatever the locale
    // An overflowing result such as "1e999" gives 0, while consumed still reports 5.
    return ok && std::isfinite(v) ? v : 0.0;
}

QByteArray ToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // A character neither in the table nor below 0x100, e.g. U+4E2D, becomes "?", so the
        // output has one byte per UTF-16 unit.
        char b = '?';
        for (int k = 0; k < 32; ++k) {
            if (Cp1252High[k] != 0 && Cp1252High[k] == u) {
                b = char(0x80 + k);
                break;
            }
        }
        out += b;
    }
    return out;
}

QString FromAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F) {
            const char16_t mapped = Cp1252High[u - 0x80];
            out += QChar(mapped != 0 ? mapped : char16_t(u));  // unused bytes keep their code
        } else {
            out += QChar(char16_t(u));
        }
    }
    return out;
}

bool hasControlCharacter(QStringView text) {
    // Other_Control covers the C0 and C1 controls, so tab and line feed count as well.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString controlCharacterReason() {
    return QStringLiteral("contiene un carácter de control");
}

}  // namespace qzvb
