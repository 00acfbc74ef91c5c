/*
 * Tests text helpers. Like matches a pattern built from *, ?, # for one digit and bracket lists,
 * with exact letter case; malformed brackets match as literal text. Val reads the leading number
 * of a string and reports how many characters it used. ToAnsi and FromAnsi convert between QString
 * and Windows-1252 bytes.
 */
#include <gtest/gtest.h>

#include "platform/types/VbText.h"

namespace {

TEST(Like, WildcardsListsAndLiterals) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // A "-" at either end of a list is literal. "[z-a]" is backwards, so the whole pattern matches
    // only the literal text "[z-a]".
    const Case cases[] = {
        {"", "**", true},
        {"anything", "**", true},
        {"PEREZ JUAN", "*REZ*", true},
        {"PEREZ JUAN", "*rez*", false},  // letters compare exactly
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a1c", "a#c", true},
        {"abc", "a#c", false},
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"d", "[!abc]", true},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"-", "[a-]", true},
        {"-", "[-a]", true},
        {"ab", "a[]b", true},  // an empty list takes nothing
        {"aXXb", "a*b", true},
        {"aXXbc", "a*b", false},
        {"abab", "*ab", true},
        {"mississippi", "*ss*ss*pi", true},
        {"mississippi", "*ss*ss*ss*", false},
        // Characters a user may type that would make a broken pattern match themselves.
        {"a[b", "*[b*", true},
        {"a[", "*[*", true},
        {"[", "[", true},
        {"x", "[", false},
        {"a]b", "*]*", true},
        {"[z-a]", "[z-a]", true},  // a backwards range is not a list
        {"q", "[z-a]", false},
        {"50%", "*50%*", true},
        {"50", "*50%*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qzvb::Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " like " << c.pattern;
}

TEST(Like, LongRunsOfStarsStayFast) {
    // 5000 "a"s against fifty "*a" pairs and a final "b" can never match. The test only needs the
    // false result to come back.
    const QString text(5000, u'a');
    const QString pattern = QString("*a").repeated(50) + "b";
    EXPECT_FALSE(qzvb::Like(text, pattern));
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
        int consumed;
    };
    // Val skips whitespace anywhere, so "1 2 3" reads 123. It stops at "," or at a second point,
    // and takes E or D as the exponent mark. A bare "1e" uses only one character; "1e999" uses
    // five but gives 0.
    const Case cases[] = {
        {"", 0, 0},        {"abc", 0, 0},     {"12", 12, 2},     {"  -12.5xyz", -12.5, 7},
        {"1 2 3", 123, 5}, {"1,234", 1, 1},   {"1.2.3", 1.2, 3}, {".5", 0.5, 2},
        {"5.", 5, 2},      {"+7", 7, 2},      {"-", 0, 0},       {"1E3", 1000, 3},
        {"1e", 1, 1},      {"2d2", 200, 3},   {"1e-2", 0.01, 4}, {"12:30", 12, 2},
        {"1e999", 0, 5},   {"\t4\n2", 42, 4},
    };
    for (const auto& c : cases) {
        // The count starts at -1, so a Val that never writes it fails.
        int used = -1;
        EXPECT_EQ(qzvb::Val(QString::fromUtf8(c.text), &used), c.value) << c.text;
        EXPECT_EQ(used, c.consumed) << c.text;
    }
}

TEST(Ansi, Windows1252BothWays) {
    const QString text = QString::fromUtf8("Año € “x” ñ ç Š");
    const QByteArray bytes = qzvb::ToAnsi(text);
    EXPECT_EQ(bytes, QByteArray("A\xf1o \x80 \x93x\x94 \xf1 \xe7 \x8a"));
    EXPECT_EQ(qzvb::FromAnsi(bytes), text);
    // A character with no Windows-1252 byte becomes "?".
    EXPECT_EQ(qzvb::ToAnsi(QString::fromUtf8("一")), QByteArray("?"));
}

}  // namespace
