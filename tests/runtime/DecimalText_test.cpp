/*
 * Exercises exact decimal arithmetic held as text. Strings are parsed with a chosen decimal point
 * and group separator into a `DecimalText`, which is then rounded in several modes, formatted with
 * fixed decimals, split into integer and fraction digits, shifted, and converted to and from
 * double and `Currency`. Every test except the parse table starts from `parsed`, which fails the
 * test when its literal does not parse.
 */
#include <gtest/gtest.h>

#include "runtime/DecimalText.h"

using qzdec::DecimalText;
using R = DecimalText::Rounding;

namespace {

// On a failed parse the test is marked failed, but `d` is still returned, so later checks in the
// same test go on running.
DecimalText parsed(const char* text) {
    DecimalText d;
    EXPECT_TRUE(DecimalText::parse(QString::fromUtf8(text), u'.', u',', d)) << text;
    return d;
}

TEST(DecimalText, ParseAcceptsPlainNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        const char* plain;
    };
    // The decimal point and the group separator come after the text. Grouping is accepted only
    // before the point (",5" fails). Exponents expand exactly, but "1e999999" fails. Leading
    // zeros, a trailing point and the sign of zero are dropped.
    const Case cases[] = {
        {"0", true, "0"},
        {"-0.0", true, "0"},
        {" 12.50 ", true, "12.5"},
        {"+3", true, "3"},
        {"1,234.5", true, "1234.5"},
        {".5", true, "0.5"},
        {"5.", true, "5"},
        {"1e3", true, "1000"},
        {"1.5E-2", true, "0.015"},
        {"", false, ""},
        {"-", false, ""},
        {"1.2.3", false, ""},
        {"12a", false, ""},
        {",5", false, ""},
        {"1e", false, ""},
        {"1e999999", false, ""},
        {"0012", true, "12"},
    };
    for (const auto& c : cases) {
        DecimalText d;
        EXPECT_EQ(DecimalText::parse(QString::fromUtf8(c.text), u'.', u',', d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d.toPlainText(), QString::fromUtf8(c.plain)) << c.text;
        }
    }
    DecimalText d;
    // With the two separators swapped, the same call reads "1.234,5" as 1234.5.
    EXPECT_TRUE(DecimalText::parse("1.234,5", u',', u'.', d));
    EXPECT_EQ(d.toPlainText(), "1234.5");
}

TEST(DecimalText, RoundingModes) {
    struct Case {
        const char* value;
        int decimals;
        R mode;
        const char* result;
    };
    // HalfUp breaks ties toward plus infinity (-2.5 gives -2), while HalfAwayFromZero gives -3.
    // Negative decimals round to tens or hundreds: 1250 at -2 gives 1300, and -0.5 at -1 with
    // Floor gives -10. A carry can add a digit: 99.96 at 1 gives 100.
    const Case cases[] = {
        {"2.5", 0, R::HalfUp, "3"},
        {"-2.5", 0, R::HalfUp, "-2"},
        {"-2.51", 0, R::HalfUp, "-3"},
        {"2.5", 0, R::HalfAwayFromZero, "3"},
        {"-2.5", 0, R::HalfAwayFromZero, "-3"},
        {"-2.4", 0, R::HalfAwayFromZero, "-2"},
        {"1.239", 2, R::Truncate, "1.23"},
        {"-1.239", 2, R::Truncate, "-1.23"},
        {"-1.231", 2, R::Floor, "-1.24"},
        {"1.239", 2, R::Floor, "1.23"},
        {"1234", -2, R::HalfUp, "1200"},
        {"1250", -2, R::HalfUp, "1300"},
        {"99.96", 1, R::HalfUp, "100"},
        {"0.004", 2, R::HalfUp, "0"},
        {"0.0004", 2, R::HalfAwayFromZero, "0"},
        {"5", 2, R::Floor, "5"},
        {"0.5", -1, R::HalfUp, "0"},
        {"-0.5", -1, R::Floor, "-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.value).rounded(c.decimals, c.mode).toPlainText(), QString::fromUtf8(c.result))
            << c.value << " " << c.decimals;
}

TEST(DecimalText, FixedTextAndParts) {
    // toFixed rounds to the given places rather than cutting digits, and a negative that rounds to
    // zero loses its minus sign.
    EXPECT_EQ(parsed("3.14159").toFixed(2), "3.14");  // cut: round first
    EXPECT_EQ(parsed("-0.001").toFixed(2), "0.00");   // no "-0.00"
    EXPECT_EQ(parsed("-1.5").toFixed(3, u','), "-1,500");
    EXPECT_EQ(parsed("1e5").toFixed(0), "100000");
    EXPECT_EQ(parsed("0.05").integerDigits(), "0");
    EXPECT_EQ(parsed("0.05").fractionDigits(3), "050");
    EXPECT_EQ(parsed("123.4").integerDigits(), "123");
    EXPECT_EQ(parsed("7").shifted(-3).toPlainText(), "0.007");
    EXPECT_EQ(parsed("-7").magnitude().toPlainText(), "7");
}

TEST(DecimalText, DoublesAndCurrency) {
    // By default a double is read to 15 significant digits, which hides the binary error of 0.1 +
    // 0.2; asking for 17 digits shows it. A NaN reads as 0.
    EXPECT_EQ(DecimalText::fromDouble(0.1 + 0.2).toPlainText(), "0.3");  // 15 significant digits
    EXPECT_EQ(DecimalText::fromDouble(0.1 + 0.2, 17).toPlainText(), "0.30000000000000004");
    EXPECT_EQ(DecimalText::fromDouble(-1234.5).toPlainText(), "-1234.5");
    EXPECT_EQ(DecimalText::fromDouble(1e20).toPlainText(), "100000000000000000000");
    EXPECT_EQ(DecimalText::fromDouble(std::numeric_limits<double>::quiet_NaN()).toPlainText(), "0");
    EXPECT_EQ(parsed("2.68").toDouble(), 2.68);
    EXPECT_EQ(parsed("-1e-3").toDouble(), -0.001);
    // `Currency` holds ten-thousandths in 64 bits, so its minimum is -922337203685477.5808.
    // toCurrency rounds a fifth decimal half to even (12.34565 gives raw 123456) and throws past
    // either limit, including the positive counterpart of that minimum.
    EXPECT_EQ(DecimalText::fromCurrency(Currency::min()).toPlainText(), "-922337203685477.5808");
    EXPECT_EQ(parsed("12.34565").toCurrency(), Currency::fromRaw(123456));  // half to even
    EXPECT_EQ(parsed("-0.5").toCurrency(), Currency::fromRaw(-5000));
    EXPECT_THROW(parsed("1e16").toCurrency(), CurrencyOverflow);
    EXPECT_THROW(parsed("922337203685477.5808").toCurrency(), CurrencyOverflow);
}

}  // namespace
