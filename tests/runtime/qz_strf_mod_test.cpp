/*
 * Tests for the string helper module: padding to a width, searching from a position, replacing,
 * splitting and wrapping lines, filling numbered placeholders, trimming blanks and Spanish-order
 * comparison. Each test calls a function with literal inputs and compares the result with the
 * expected string or number, so the expectations double as the functions' contract.
 */
#include <gtest/gtest.h>

#include "runtime/qz_strf_mod.h"

using namespace qz_strf_mod;

namespace {

TEST(qz_strf_mod, Padding) {
    EXPECT_EQ(PadRight("ab", 4, "*"), "ab**");
    // Only the first character of a longer fill is repeated: "*#" pads with "**".
    EXPECT_EQ(PadRight("ab", 4, "*#"), "ab**");
    // Text longer than the width is cut to its first width characters, and a negative width gives
    // an empty string.
    EXPECT_EQ(PadRight("pqrstu", 4), "pqrs");
    EXPECT_EQ(PadRight("ab", 4, ""), "ab  ");
    EXPECT_EQ(PadRight("ab", -1), "");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    // PadLeft cuts from the left instead, keeping the last four characters "rstu".
    EXPECT_EQ(PadLeft("pqrstu", 4), "rstu");
    EXPECT_EQ(PadLeft("7", 3, "0"), "007");
    // The fill is passed by reference. An empty fill is turned into a blank in the caller's own
    // variable, while a non-empty one is left as it was.
    QString fill;
    EXPECT_EQ(PadLeft(QString("x"), 3, fill), "  x");
    EXPECT_EQ(fill, " ");  // the caller's empty fill becomes a blank
    QString star = "*";
    EXPECT_EQ(PadLeft(QString("x"), 3, star), "**x");
    EXPECT_EQ(star, "*");
}

TEST(qz_strf_mod, Searching) {
    struct Case {
        const char* text;
        const char* sought;
        Integer start;
        Integer first;
        Integer last;
    };
    // Positions are 1-based and 0 means not found. In "xyzxyz", "y" sits at 2 and 5. Start 0
    // searches the whole text, so the first match is 2 and the last is 5. From 3, the forward
    // search finds 5 and the backward search finds 2. A start past the end finds nothing forward,
    // but backwards it still finds 5.
    const Case cases[] = {
        {"xyzxyz", "y", 0, 2, 5},
        {"xyzxyz", "y", 3, 5, 2},
        {"xyzxyz", "y", 4, 5, 2},
        {"xyzxyz", "y", 5, 5, 5},
        {"xyzxyz", "q", 0, 0, 0},
        {"xyzxyz", "yz", 5, 5, 5},  // an occurrence beginning at 5 counts backwards too
        {"xyzxyz", "y", 7, 0, 5},
        {"", "y", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InStrFrom(c.text, c.sought, c.start), c.first)
            << c.text << " " << c.sought << " " << c.start;
        EXPECT_EQ(InStrRevFrom(c.text, c.sought, c.start), c.last)
            << c.text << " " << c.sought << " " << c.start;
    }
}

TEST(qz_strf_mod, Replacing) {
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");  // no rescan of what was put in
    EXPECT_EQ(ReplaceAll("a.b.c", ".", ""), "abc");
    // An empty search string leaves the text unchanged instead of matching everywhere.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceChar("dd/mm/yyyy", "d", " "), "  /mm/yyyy");
    // ReplaceChar swaps one character for one character. A replacement of any other length leaves
    // the text unchanged.
    EXPECT_EQ(ReplaceChar("abc", "b", "bx"), "abc");
    EXPECT_EQ(ReplaceChar("abc", "b", "X"), "aXc");
    EXPECT_EQ(NewLine(), "\r\n");
}

TEST(qz_strf_mod, SplitLine) {
    struct Case {
        const char* text;
        Integer width;
        const char* first;
        const char* rest;
    };
    // A break is taken at the last blank within width + 1, and that blank is dropped when it is
    // exactly at width + 1. For "hello world foo" at width 8, the blank at 6 splits it into
    // "hello" and "world foo". With no blank, the text is cut hard at the width. A line end before
    // the width ends the first part and is removed. Width 0 still takes one character.
    const Case cases[] = {
        {"hello world foo", 8, "hello", "world foo"},
        {"abcdefghij", 4, "abcd", "efghij"},
        {"ab\r\ncdef", 8, "ab", "cdef"},
        {"abc", 8, "abc", ""},
        {"abcd efgh", 4, "abcd", " efgh"},  // blank at width + 1: the rest begins with it
        {"abc defgh", 4, "abc ", "defgh"},  // blank at the width: the first line keeps it
        {"ab cdefgh", 4, "ab", "cdefgh"},   // blank before the width
        {"abcd efgh\r\nxy", 4, "abcd", " efgh\r\nxy"},
        {"ab\rcd", 8, "ab", "cd"},  // a lone carriage return loses no character
        {"abc", 0, "a", "bc"},
    };
    for (const auto& c : cases) {
        QString first, rest;
        SplitLine(c.text, c.width, first, rest);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(qz_strf_mod, WrapLineCountGetLine) {
    // "world foo" is nine characters: at width 8 it is split again, at 9 it is one line.
    EXPECT_EQ(LineCount("hello world foo", 8), 3);
    EXPECT_EQ(GetLine("hello world foo", 2, 8), "world");
    EXPECT_EQ(LineCount("hello world foo", 9), 2);
    EXPECT_EQ(GetLine("hello world foo", 2, 9), "world foo");
    EXPECT_EQ(GetLine("hello world foo", 1, 9), "hello");
    // A line number past the count returns the last line.
    EXPECT_EQ(GetLine("hello world foo", 9, 9), "world foo");
    EXPECT_EQ(LineCount("", 8), 0);
    EXPECT_EQ(LineCount("abc   ", 3), 1);  // trailing blanks are removed first
    // The two CRLFs produce three lines, the middle one empty.
    EXPECT_EQ(LineCount("a\r\n\r\nb", 8), 3);
    QString line = "x";
    Integer count = 5;
    // Line number 0 returns an empty line and a count of 0. Line number -1 returns the last line:
    // at width 5, "one", "two" and "three" give "three" and 3.
    WrapText("one two three", 0, 4, line, count);
    EXPECT_EQ(line, "");
    EXPECT_EQ(count, 0);
    WrapText("one two three", -1, 5, line, count);
    EXPECT_EQ(line, "three");
    EXPECT_EQ(count, 3);
}

TEST(qz_strf_mod, FillPlaceholders) {
    EXPECT_EQ(FillPlaceholders("%1 de %2", {"3", "10"}), "3 de 10");
    // Each placeholder is replaced wherever it occurs, and in any order.
    EXPECT_EQ(FillPlaceholders("%2-%1-%2", {"a", "b"}), "b-a-b");
    EXPECT_EQ(FillPlaceholders("%1", {"%2", "x"}), "x");  // values are filled one after the other
    QStringList ten;
    for (int i = 1; i <= 10; ++i) ten << QString("v%1").arg(i);
    EXPECT_EQ(FillPlaceholders("%10", ten), "v10");  // "%1" of "%10" is taken first
}

// Only spaces are removed. Tabs count as text and stay.
TEST(qz_strf_mod, RTrimAndTrimRemoveOnlyBlanks) {
    const struct {
        QString text, right, both;
    } cases[] = {{"AB  ", "AB", "AB"},           {"  AB", "  AB", "AB"}, {" A B ", " A B", "A B"},
                 {"\tAB\t", "\tAB\t", "\tAB\t"}, {"   ", "", ""},        {"", "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(RTrim(c.text), c.right) << c.text.toStdString();
        EXPECT_EQ(Trim(c.text), c.both) << c.text.toStdString();
    }
}

// An accented vowel sorts together with its plain letter, Ñ sorts after N and before O, and letter
// case is ignored.
TEST(qz_strf_mod, CompareSpanishPutsAccentsAmongTheirLettersAndEnieAfterN) {
    EXPECT_LT(CompareSpanish("ARBOL", "ÁRBOLES"), 0);
    EXPECT_LT(CompareSpanish("ÁRBOL", "BARCO"), 0);
    EXPECT_LT(CompareSpanish("NUÑEZ", "ÑANDU"), 0);
    EXPECT_LT(CompareSpanish("ÑANDU", "OSO"), 0);
    EXPECT_EQ(CompareSpanish("rosario", "ROSARIO"), 0);
}

}  // namespace
