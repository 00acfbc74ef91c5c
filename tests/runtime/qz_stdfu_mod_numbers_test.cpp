// The number and text functions of qz_stdfu_mod, in the C locale and in a locale whose decimal
// separator is a comma.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/types/VbText.h"
#include "runtime/qz_stdfu_mod.h"
#include "support/LocaleGuard.h"

using namespace qz_stdfu_mod;

namespace {

using qztest::LocaleGuard;

// Tests the number formatting, rounding, separator, text-to-number, pattern and small text
// helpers, plus random numbers and the user and workstation names. Comma is a locale whose decimal
// separator is a comma, and Point one whose separator is a point. Each LocaleGuard sets a locale
// for its block, and the cases check which functions follow it (NumToStrLocal, CutDecimals on
// text, LocaleDecimalSeparator, SwapSeparators with "W") and which always write a point. Most
// tests run a table of cases in a loop and stream the inputs into the failure message. Double and
// Currency overloads are checked side by side because Currency keeps exact decimals.
const QLocale Comma(QLocale::Spanish, QLocale::Argentina);
const QLocale Point(QLocale::English, QLocale::UnitedStates);

// Reads a decimal text with a point into Currency in any locale, so cases state exact amounts with
// no double rounding.
Currency money(const char* text) {
    return Currency::fromText(QString::fromUtf8(text));
}

TEST(NumToStr, WidthsDecimalsAndSigns) {
    struct Case {
        double value;
        Integer width;
        Integer decimals;
        const char* text;
    };
    // NumToStr rounds with halves upward, right-aligns in the width, and keeps the leftmost width
    // characters of a longer text. The digits cut away still round the ones kept: 123456 in width
    // 4 shows "1235", not "1234".
    const Case cases[] = {
        {3.14159, 6, 2, "  3.14"},
        {5, 2, 1, " 5"},
        {12.5, 4, 2, "12.5"},
        {12345, 3, 0, "123"},  // rounded to hundreds, then cut
        {9.99, 3, 1, "10."},   // rounding reaches the width and the text is cut
        {-1.5, 4, 0, "  -1"},  // halves go upward
        {0, 1, 0, "0"},
        {1234.5, 12, 2, "     1234.50"},
        {123456, 4, 0, "1235"},
        {12, 1, 0, "1"},
        {-0.4, 3, 0, "  0"},  // no "-0"
        {-2.5, 5, 0, "   -2"},
        {2.675, 6, 2, "  2.68"},
        {0.5, 3, 0, "  1"},
        {-12.345, 8, 2, "  -12.34"},
        {7, 5, 2, " 7.00"},
        {1e20, 4, 0, "1000"},
        {123, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumToStr(c.value, c.width, c.decimals), QString::fromUtf8(c.text))
            << c.value << " " << c.width << " " << c.decimals;
        // The length check covers every case, so no value, however large, widens the column, and
        // width 0 gives the empty text.
        EXPECT_EQ(NumToStr(c.value, c.width, c.decimals).size(), std::max<int>(c.width, 0));
    }
    // A text argument comes back unchanged, with no padding to the width.
    EXPECT_EQ(NumToStr(QString("AB"), 6, 2), "AB");
}

TEST(NumToStr, CurrencyIsWrittenExactly) {
    struct Case {
        const char* value;
        Integer width;
        Integer decimals;
        const char* text;
    };
    // The largest Currency is written with all four decimals, and rounded at 0 decimals it gives
    // 922337203685478. This shows exact decimal digits are used, since a double cannot hold
    // nineteen significant digits.
    const Case cases[] = {
        {"20123456789", 11, 0, "20123456789"},
        {"1234.5", 12, 2, "     1234.50"},
        {"-0.005", 6, 2, "  0.00"},  // -0.005 + 0.005 = 0: halves upward
        {"0.005", 6, 2, "  0.01"},
        {"922337203685477.5807", 20, 4, "922337203685477.5807"},
        {"922337203685477.5807", 15, 0, "922337203685478"},
        {"-1.5", 4, 0, "  -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumToStr(money(c.value), c.width, c.decimals), QString::fromUtf8(c.text)) << c.value;
}

TEST(NumToStr, PointWhateverTheLocaleAndLocalForm) {
    // The same texts in all three locales show that NumToStr always writes a point and never adds
    // group separators.
    for (const QLocale& l : {Comma, Point, QLocale::c()}) {
        LocaleGuard g(l);
        EXPECT_EQ(NumToStr(2.5, 4, 1), " 2.5") << l.name().toStdString();
        EXPECT_EQ(NumToStr(money("1234.56"), 10, 2), "   1234.56");
    }
    LocaleGuard g(Comma);
    // NumToStrLocal uses the locale's decimal separator, so 2.5 becomes " 2,5" under Comma.
    EXPECT_EQ(NumToStrLocal(2.5, 4, 1), " 2,5");
    EXPECT_EQ(NumToStrLocal(money("-3.25"), 6, 2), " -3,25");
    EXPECT_EQ(NumToStrLocal(QString("x"), 6, 2), "x");
}

TEST(RoundTo, HalvesGoUpward) {
    struct Case {
        double value;
        Integer n;
        double result;
    };
    // RoundTo rounds halves toward positive infinity: 2.5 gives 3 and -2.5 gives -2. A negative n
    // rounds to tens, hundreds and so on, so 1250 at -2 gives 1300. Values that print as an exact
    // half, such as 2.675 and 1.005, round up as halves. A value too large to have decimals, like
    // 1e300, is returned as is.
    const Case cases[] = {
        {2.5, 0, 3},        {-2.5, 0, -2},      {2.675, 2, 2.68},  {1234, -2, 1200},
        {1250, -2, 1300},   {-1250, -2, -1200}, {1.005, 2, 1.01},  {0.125, 2, 0.13},
        {-0.125, 2, -0.12}, {2.4999, 0, 2},     {1e300, 2, 1e300}, {0, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTo(c.value, c.n), c.result) << c.value << " " << c.n;

    // The interest rule: the product in double, then halves upward at two decimals.
    const double amount = 1000.0;
    // 3/30/100*15*1000 is 15 in exact arithmetic. Rounding at two decimals absorbs the double's
    // error, so the Currency equals exactly 15.
    EXPECT_EQ(Currency::fromDouble(RoundTo(3.0 / 30 / 100 * 15 * amount, 2)), money("15"));

    struct MoneyCase {
        const char* value;
        Integer n;
        const char* result;
    };
    const MoneyCase moneyCases[] = {
        {"2.675", 2, "2.68"}, {"-2.5", 0, "-2"},         {"2.5", 0, "3"},           {"-2.675", 2, "-2.67"},
        {"1234", -2, "1200"}, {"0.00005", 8, "0.00005"}, {"12.3456", 4, "12.3456"},
    };
    for (const auto& c : moneyCases) EXPECT_EQ(RoundTo(money(c.value), c.n), money(c.result)) << c.value;
    // The largest Currency rounded at 0 decimals would go past the type's range, so the call
    // throws CurrencyOverflow.
    EXPECT_THROW(RoundTo(Currency::max(), 0), CurrencyOverflow);
}

TEST(RoundHalfEven, ExactHalvesGoToEven) {
    struct Case {
        double value;
        Integer n;
        double result;
    };
    // RoundHalfEven differs from RoundTo only at exact halves: 2.5 gives 2, 3.5 gives 4, and 1250
    // at -2 gives 1200. 0.375 at two decimals gives 0.38 because 8 is even.
    const Case cases[] = {{2.5, 0, 2}, {3.5, 0, 4},      {-2.5, 0, -2},   {-3.5, 0, -4},
                          {2.6, 0, 3}, {1250, -2, 1200}, {0.375, 2, 0.38}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value, c.n), c.result) << c.value;
}

TEST(TruncateTo, CutsTowardZeroWithoutLosingShownDigits) {
    struct Case {
        double value;
        double decimals;
        double result;
    };
    // TruncateTo drops digits toward zero. A fractional decimals argument acts as its whole part,
    // so 2.9 cuts like 2. A shown value such as 0.29 stays 0.29 rather than falling to 0.28.
    const Case cases[] = {
        {-1.239, 2, -1.23},  {0.29, 2, 0.29}, {5, 0, 5},          {1.239, 2.9, 1.23}, {12.349, 2, 12.34},
        {0.1 + 0.2, 1, 0.3}, {-0.999, 0, 0},  {1234.5, -2, 1200}, {1.5, 3, 1.5},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateTo(c.value, c.decimals), c.result) << c.value;
    EXPECT_EQ(TruncateTo(money("-1.2399"), 2), money("-1.23"));
    EXPECT_EQ(CutDecimals(money("9.9999"), 0), money("9"));
}

TEST(CutDecimals, LocaleTextOfANumericBox) {
    {
        LocaleGuard g(Comma);
        // Text is read in the current locale, group separators included, then truncated:
        // "-1.234,567" under Comma is -1234.567, cut to -1234.56. Text that is not a number gives
        // 0.
        EXPECT_EQ(CutDecimals(QString("12,349"), 2), 12.34);
        EXPECT_EQ(CutDecimals(QString("-1.234,567"), 2), -1234.56);
        EXPECT_EQ(CutDecimals(QString("0,29"), 2), 0.29);
        EXPECT_EQ(CutDecimals(QString("abc"), 2), 0.0);
        EXPECT_EQ(CutDecimals(QString(""), 2), 0.0);
    }
    LocaleGuard g(Point);
    EXPECT_EQ(CutDecimals(QString("12.349"), 2), 12.34);
    EXPECT_EQ(CutDecimals(QString("1,234.5"), 0), 1234.0);
}

TEST(Separators, LocaleSeparatorAndSwap) {
    {
        LocaleGuard g(Comma);
        EXPECT_EQ(LocaleDecimalSeparator(), ",");
        // "W" stands for the locale's decimal separator, so "W" to "." under Comma turns "12,5"
        // into "12.5". When both sides name the same separator, the text is left alone.
        EXPECT_EQ(SwapSeparators("W", ".", "12,5"), "12.5");
        EXPECT_EQ(SwapSeparators(".", "W", "1,234.5"), "1.234,5");
        EXPECT_EQ(SwapSeparators("W", "W", "1,5"), "1,5");
        EXPECT_EQ(SwapSeparators("W", ",", "1,5"), "1,5");
    }
    {
        LocaleGuard g(Point);
        EXPECT_EQ(LocaleDecimalSeparator(), ".");
        EXPECT_EQ(SwapSeparators("W", ".", "12.5"), "12.5");
    }
    struct Case {
        const char* from;
        const char* to;
        const char* text;
        const char* result;
    };
    // The two separators trade places, so the decimal separator and every group separator are
    // exchanged in one pass. An empty from side leaves the text unchanged.
    const Case cases[] = {
        {",", ".", "1.234,56", "1,234.56"},
        {".", ",", "1,234.5", "1.234,5"},
        {".", ",", "1,234,567.5", "1.234.567,5"},
        {".", ".", "1,234.5", "1,234.5"},
        {",", ".", "12", "12"},
        {"", ".", "1,5", "1,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(SwapSeparators(c.from, c.to, c.text), c.result) << c.text;
}

TEST(FormatWithPicture, PicturesInUseInEveryLocale) {
    struct Case {
        double value;
        const char* picture;
        const char* text;
    };
    // A ";" starts the section for negatives, "0" is a required digit, "#" an optional one, ","
    // groups thousands, and "\" writes the next character literally. An empty picture gives the
    // number's plain text. Halves go away from zero here, so -0.5 with "0" gives "-1", unlike
    // RoundTo.
    const Case cases[] = {
        {-1234.5, "######0.00;-#####0.00", "-1234.50"},
        {0, "#0;-0", "0"},
        {7, "#0;-0", "7"},
        {-7, "#0;-0", "-7"},
        {123456, "##0;-#0", "123456"},  // digits beyond the places stand in front
        {1234.5, "#######0.00;-######0.00", "1234.50"},
        {0.005, "#0.00;-0.00", "0.01"},  // halves away from zero
        {-0.005, "#0.00;-0.00", "-0.01"},
        {-0.004, "#0.00;-0.00", "0.00"},  // rounds to zero: the positive section
        {2.675, "##0.00;-#0.00", "2.68"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {-3, "0", "-3"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {5, "#,##0.00", "5.00"},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1."},
        {0.25, "#.00", ".25"},
        {5, "\\#0", "#5"},
        {12.5, "", "12.5"},
    };
    // Running every case in three locales checks that the picture's "." and "," are never replaced
    // by the locale's own separators.
    for (const QLocale& l : {QLocale::c(), Comma, Point}) {
        LocaleGuard g(l);
        for (const auto& c : cases)
            EXPECT_EQ(FormatWithPicture(c.value, c.picture), QString::fromUtf8(c.text))
                << c.value << " " << c.picture << " " << l.name().toStdString();
    }
    EXPECT_EQ(FormatWithPicture(QString("texto"), "#0"), "texto");
}

TEST(FormatWithPicture, TaxNumberAndMoney) {
    const char* cuit = "00-00000000-0;-0-00000000-0";
    // The tax-number picture puts a dash after the second and the tenth digit. Zero fills every
    // "0" place, and the double 20123456789.0 gives the same text as the Currency.
    EXPECT_EQ(FormatWithPicture(money("20123456789"), cuit), "20-12345678-9");
    EXPECT_EQ(FormatWithPicture(money("30000000007"), cuit), "30-00000000-7");
    EXPECT_EQ(FormatWithPicture(money("0"), cuit), "00-00000000-0");
    EXPECT_EQ(FormatWithPicture(20123456789.0, cuit), "20-12345678-9");
    // The largest Currency rounds to two decimals with no overflow here, and -0.125 goes away from
    // zero to -0.13.
    EXPECT_EQ(FormatWithPicture(money("922337203685477.5807"), "#0.00;-0.00"), "922337203685477.58");
    EXPECT_EQ(FormatWithPicture(money("-0.125"), "##0.00;-#0.00"), "-0.13");
    EXPECT_EQ(FormatWithPicture(money("1234.5"), "######0.00;-#####0.00"), "1234.50");
    // FormatPadded pads on the left to the picture's full length. "####0.00" has eight characters,
    // so "12.50" gets three blanks.
    EXPECT_EQ(FormatPadded(money("12.5"), "####0.00"), "   12.50");
    EXPECT_EQ(FormatPadded(-3.0, "#0;-0"), "   -3");  // the whole picture is five characters
}

TEST(NumberPicture, WidthsAndDecimals) {
    // The last integer place is always "0", so zero still shows a digit. (5,0) gives five places
    // before the point and (5,2) gives four.
    EXPECT_EQ(NumberPicture(5, 2), "###0.00");
    EXPECT_EQ(NumberPicture(5, 0), "####0");
    EXPECT_EQ(NumberPicture(1, 0), "0");
}

TEST(TextToNumber, SwapsTheSeparatorsAndReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        const char* code;
        const char* rewritten;
        double value;
    };
    // TextToNumber first swaps the given decimal separator with the point inside the text itself,
    // then reads the leading number. "1.234,5" becomes "1,234.5", whose comma stops the read at 1.
    // Leading blanks are skipped and trailing text is ignored.
    const Case cases[] = {
        {"12,5", ",", "12.5", 12.5},
        {"1.234,5", ",", "1,234.5", 1},  // the thousands separator ends the number
        {"  -7.25 kg", ".", "  -7.25 kg", -7.25},
        {"abc", ".", "abc", 0},
        {"", ",", "", 0},
    };
    for (const auto& c : cases) {
        QString t = c.text;
        EXPECT_EQ(TextToNumber(t, c.code), c.value) << c.text;
        EXPECT_EQ(t, c.rewritten) << c.text;
    }
}

TEST(TextToLongAndInt, RoundHalfToEvenAndZeroWhenOutOfRange) {
    struct Case {
        const char* text;
        Long asLong;
        Integer asInt;
    };
    // Both functions round half to even and read only the leading number, and a result outside the
    // type's range gives 0. 40000 fits a Long but not an Integer, and 32767.5 rounds to 32768, one
    // past the Integer range.
    const Case cases[] = {
        {"2.5", 2, 2},         {"3.5", 4, 4},
        {"-2.5", -2, -2},      {"12abc", 12, 12},
        {"40000", 40000, 0},   {"-32768", -32768, -32768},
        {"32767.5", 32768, 0}, {"99999999999", 0, 0},
        {"abc", 0, 0},         {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToLong(c.text), c.asLong) << c.text;
        EXPECT_EQ(TextToInt(c.text), c.asInt) << c.text;
    }
}

TEST(MakeLikePattern, BuildsTheFilterPatternAndNeverBreaksTheMatch) {
    // MakeLikePattern trims blanks, turns "%" into "*" and "_" into "?", and wraps the result in
    // "*", so an empty search matches every name.
    EXPECT_EQ(MakeLikePattern(""), "**");
    EXPECT_EQ(MakeLikePattern("50%"), "*50**");
    EXPECT_EQ(MakeLikePattern("  ab%c_ "), "*ab*c?*");
    EXPECT_EQ(MakeLikePattern("%PEREZ"), "**PEREZ*");
    struct Case {
        const char* name;
        const char* search;
        bool listed;
    };
    // Matching is case sensitive, so "rez" misses. An unbalanced "[" is taken as the character
    // itself. "#" still stands for a digit, so "LOCAL #" matches while "L#CAL" does not.
    const Case cases[] = {
        {"PEREZ JUAN", "", true},
        {"PEREZ JUAN", "REZ", true},
        {"PEREZ JUAN", "rez", false},
        {"PEREZ JUAN", "P_REZ", true},
        {"PEREZ JUAN", "P%JUAN", true},
        {"FERRETERIA [NORTE]", "[NORTE", true},  // an unbalanced "[" typed by a user
        {"FERRETERIA NORTE", "[NORTE", false},
        {"A[B", "[", true},
        {"AB", "[", false},
        {"LOCAL 5", "L#CAL", false},
        {"LOCAL 5", "LOCAL #", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qzvb::Like(c.name, MakeLikePattern(QString("%") + c.search)), c.listed)
            << c.name << " / " << c.search;
}

TEST(IsControlKey, BelowThirtyTwo) {
    // Codes below 32 are control keys; 32, the blank, is the first that is not.
    EXPECT_TRUE(IsControlKey(13));
    EXPECT_TRUE(IsControlKey(8));
    EXPECT_TRUE(IsControlKey(27));
    EXPECT_FALSE(IsControlKey(32));
    EXPECT_FALSE(IsControlKey(48));
}

TEST(Texts, CollapseSpaces) {
    // Each run of blanks becomes one blank, leading and trailing runs included, and nothing is
    // trimmed.
    EXPECT_EQ(CollapseSpaces("  a   b  "), " a b ");
    EXPECT_EQ(CollapseSpaces("ab"), "ab");
    EXPECT_EQ(CollapseSpaces(""), "");
}

TEST(Texts, NextToken) {
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    };
    // NextToken takes the text before the first blank, or a quoted piece in which doubled quotes
    // stand for one quote. It leaves the rest with one blank appended. Text with no blank is left
    // whole and yields an empty token.
    const Case cases[] = {
        {"abc def  ghi", "abc", "def  ghi "},
        {"\"a b\" c", "a b", "c "},
        {"\"say \"\"hi\"\"\" next", "say \"hi\"", "next "},
        {"single", "", "single"},             // no blank: nothing cut, text unchanged
        {"\"open quote", "open quote", " "},  // an unclosed quote takes the rest
        {"last ", "last", " "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(NextToken(t), QString::fromUtf8(c.token)) << c.text;
        EXPECT_EQ(t, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(Texts, FormatLongText) {
    // ">" uppercases and "<" lowercases. "@" places fill from the right with blanks, or from the
    // left after "!". "&" adds no blanks, and text longer than the picture is kept whole.
    // All-blank text gives "".
    EXPECT_EQ(FormatLongText("abc", ">"), "ABC");
    EXPECT_EQ(FormatLongText("ABC", "<"), "abc");
    EXPECT_EQ(FormatLongText("ab", "@@@@"), "  ab");
    EXPECT_EQ(FormatLongText("ab", "!@@@@"), "ab  ");
    EXPECT_EQ(FormatLongText("ab", "&&&&"), "ab");
    EXPECT_EQ(FormatLongText("12345678", "@@@@-@@@@"), "1234-5678");
    EXPECT_EQ(FormatLongText("123456", "@@@"), "123456");
    EXPECT_EQ(FormatLongText("abc", ""), "abc");
    EXPECT_EQ(FormatLongText("     ", ">"), "");
    // A tail made only of blanks after the first 240 characters is dropped, while a tail with
    // letters is kept and formatted.
    const QString longText = QString(240, u'a') + QString(10, u' ');
    EXPECT_EQ(FormatLongText(longText, ">"), QString(240, u'A'));  // a rest of blanks is dropped
    const QString twoPieces = QString(240, u'a') + "bc";
    EXPECT_EQ(FormatLongText(twoPieces, ">"), QString(240, u'A') + "BC");
}

TEST(Texts, Base64OfAnsiBytes) {
    struct Case {
        const char* text;
        const char* base64;
    };
    // Each character is one byte of the ANSI code page, so "Año" encodes three bytes and "€" a
    // single byte.
    const Case cases[] = {{"", ""},        {"f", "Zg=="},   {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"Año", "QfFv"}, {"€", "gA=="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(QString::fromUtf8(c.text)), c.base64) << c.text;
        EXPECT_EQ(Base64Decode(c.base64), QString::fromUtf8(c.text)) << c.base64;
    }
    // Line breaks inside the input are skipped, and input that is not valid Base64 gives the empty
    // text.
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64Decode("not base64!"), "");
}

TEST(Random, SeedRepeatsTheSequenceAndValuesStayBelowOne) {
    // The same seed repeats the same five values, a different seed changes the first value, and
    // every value lies in [0, 1).
    SeedRandom(42);
    QList<double> first;
    for (int i = 0; i < 5; ++i) first << RandomNumber();
    SeedRandom(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RandomNumber(), first[i]);
    SeedRandom(43);
    EXPECT_NE(RandomNumber(), first[0]);
    for (int i = 0; i < 1000; ++i) {
        const double r = RandomNumber();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(System, UserAndWorkstationNames) {
    // Names are cut to the given length, and a length of 0 gives the empty text.
    EXPECT_FALSE(UserName(64).isEmpty());
    EXPECT_FALSE(WorkstationName(64).isEmpty());
    EXPECT_LE(UserName(2).size(), 2);
    EXPECT_EQ(UserName(0), "");
}

}  // namespace
