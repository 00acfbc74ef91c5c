// Field syntax: numbers, exact currency and dates as the delimited files write them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/delimited/DelimitedFields.h"

using namespace qzdelim;

// Whole numbers are exact: a fraction is refused, never rounded away.
TEST(DelimitedFields, WholeNumbers) {
    // An empty field reads as 0 and is accepted. "2.000" is accepted as 2. "1.0000000000000001" is
    // refused, although a double would round it to 1. One past the int64 maximum gives OutOfRange.
    struct Case {
        const char* text;
        Status status;
        qint64 value;
    };
    const Case cases[] = {
        {"", Ok, 0},
        {" 42 ", Ok, 42},
        {"-7", Ok, -7},
        {"2.000", Ok, 2},
        {"99999999999", Ok, 99999999999LL},
        {"9223372036854775807", Ok, std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", Ok, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", OutOfRange, 0},
        {"2.5", NotWholeNumber, 0},
        {"1.0000000000000001", NotWholeNumber, 0},
        {"2x", NotANumber, 0},
    };
    for (const auto& c : cases) {
        // The value starts at 99, so each case also checks what the parser leaves behind: 0 after
        // every refusal.
        qint64 v = 99;
        EXPECT_EQ(c.status, parseWholeNumber(c.text, v)) << c.text;
        EXPECT_EQ(c.value, v) << c.text;
    }
}

// A sign, a leading or trailing point, blanks, tabs and leading zeros are accepted. A comma, an
// exponent, a lone sign or point, an inner space, a doubled sign and a second point are refused.
TEST(DelimitedFields, Numbers) {
    struct Case {
        const char* text;
        Status status;
        double value;
    };
    const Case cases[] = {
        {"", Ok, 0},
        {"   ", Ok, 0},
        {"12", Ok, 12},
        {"-12.5", Ok, -12.5},
        {"+3", Ok, 3},
        {".5", Ok, 0.5},
        {"5.", Ok, 5},
        {" \t7 ", Ok, 7},
        {"20123456786", Ok, 20123456786.0},  // a CUIT, exact
        {"0000123", Ok, 123},
        {"1,5", NotANumber, 0},
        {"1e5", NotANumber, 0},
        {"abc", NotANumber, 0},
        {"-", NotANumber, 0},
        {".", NotANumber, 0},
        {"1 2", NotANumber, 0},
        {"--1", NotANumber, 0},
        {"1.2.3", NotANumber, 0},
    };
    for (const auto& c : cases) {
        double v = 99;
        EXPECT_EQ(c.status, parseNumber(c.text, v)) << c.text;
        EXPECT_EQ(c.value, v) << c.text;
    }
    double v = 99;
    // A 1 followed by 400 zeros is beyond double range, so the result is OutOfRange and the value
    // is set to 0.
    const QByteArray huge = "1" + QByteArray(400, '0');
    EXPECT_EQ(OutOfRange, parseNumber(huge, v));
    EXPECT_EQ(0, v);
}

TEST(DelimitedFields, CurrencyIsExactAndRoundsHalfToEven) {
    struct Case {
        const char* text;
        Status status;
        int64_t raw;
    };
    // "922337203685477.5807" is exactly the int64 maximum. A trailing 5 after it would round up
    // past the maximum, so "922337203685477.58075" gives OutOfRange.
    const Case cases[] = {
        {"", Ok, 0},
        {"20.5", Ok, 205000},
        {"-2.5", Ok, -25000},
        {"1.23456", Ok, 12346},
        {"0.00005", Ok, 0},  // a double would make this 0.0001
        {"0.00015", Ok, 2},
        {"0.000050001", Ok, 1},
        {"-0.00005", Ok, 0},
        {"-0.00015", Ok, -2},
        {"3.5", Ok, 35000},
        {"20123456786", Ok, 201234567860000},
        {"922337203685477.5807", Ok, std::numeric_limits<int64_t>::max()},
        {"-922337203685477.5808", Ok, std::numeric_limits<int64_t>::min()},
        {"922337203685477.5808", OutOfRange, 0},
        {"922337203685477.58075", OutOfRange, 0},
        {"99999999999999999999", OutOfRange, 0},
        {"12,50", NotANumber, 0},
        {"x", NotANumber, 0},
    };
    for (const auto& c : cases) {
        Currency v = Currency::fromRaw(77);
        EXPECT_EQ(c.status, parseCurrency(c.text, v)) << c.text;
        EXPECT_EQ(c.raw, v.raw()) << c.text;
    }
}

// Dates are exactly eight yyyymmdd digits, with blanks around them allowed. "19000101" gives
// serial 2 and "18991230" gives 0. An impossible day or month, a wrong length or separators all
// leave the empty date.
TEST(DelimitedFields, Dates) {
    struct Case {
        const char* text;
        Status status;
        double serial;  // of the result; EmptySerial for the empty date
    };
    // "20230229" is refused because 2023 has no 29 February, while "20240229" is accepted.
    const Case cases[] = {
        {"", Ok, Date::EmptySerial},
        {"19000101", Ok, 2},
        {"20240229", Ok, 45351},
        {" 20240229 ", Ok, 45351},
        {"18991230", Ok, 0},
        {"20230229", NotADate, Date::EmptySerial},
        {"20241301", NotADate, Date::EmptySerial},
        {"20240100", NotADate, Date::EmptySerial},
        {"2024011", NotADate, Date::EmptySerial},
        {"2024-1-1", NotADate, Date::EmptySerial},
        {"00991231", NotADate, Date::EmptySerial},
        {"0", NotADate, Date::EmptySerial},
    };
    for (const auto& c : cases) {
        Date d = Date::fromSerial(5);
        EXPECT_EQ(c.status, parseDate(c.text, d)) << c.text;
        EXPECT_EQ(c.serial, d.serial()) << c.text;
    }
}

// An empty Date formats as an empty field. Fractions of a day are dropped, so 45351.75 formats as
// the same day as 45351. Formatting serial 12345 and parsing it again gives back 12345.
TEST(DelimitedFields, DateFormatting) {
    EXPECT_EQ(QByteArray(), formatDate(Date()));
    EXPECT_EQ(QByteArray("20240229"), formatDate(Date::fromSerial(45351)));
    EXPECT_EQ(QByteArray("20240229"), formatDate(Date::fromSerial(45351.75)));
    EXPECT_EQ(QByteArray("18991229"), formatDate(Date::fromSerial(-1.5)));  // day -1, noon
    Date back;
    ASSERT_EQ(Ok, parseDate(formatDate(Date::fromSerial(12345)), back));
    EXPECT_EQ(12345, back.serial());
}
