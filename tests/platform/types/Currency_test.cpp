/*
 * Tests a fixed-point money type whose raw value is a signed 64-bit count of ten-thousandths, so
 * raw 15000 is 1.5. The tests cover conversion from double, which rounds the product value × 10000
 * half to even, and parsing of text, which rounds on the exact decimal digits. They also cover
 * exact sums, half-to-even rounding of products and quotients, and CurrencyOverflow when a result
 * leaves the 64-bit range.
 */
#include <gtest/gtest.h>

#include "platform/types/Currency.h"

namespace {

TEST(Currency, FromDoubleRoundsHalfToEven) {
    struct Case {
        double value;
        int64_t raw;
    };
    // Halves go to the even neighbour. 0.00025 lands on 2.5 and gives 2; 0.00035 lands on 3.5 and
    // gives 4. 0.000251 is past the half and gives 3.
    const Case cases[] = {
        {0.0, 0},
        {1.5, 15000},
        {-1.5, -15000},
        {2.675, 26750},
        // The product is taken in double first: 0.00015 × 10000 is 1.4999999999999998.
        {0.00005, 0},
        {0.00015, 1},
        {-0.00005, 0},
        {-0.00015, -1},
        {0.00025, 2},
        {0.000251, 3},
        {0.00035, 4},
        {12345.67891, 123456789},
        {-12345.67895, -123456790},
        {1e14, 1000000000000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

TEST(Currency, FromDoubleOutOfRangeThrows) {
    // Raw INT64_MAX is about 9.22e14 whole units, so 9.2e14 fits and 9.3e14 does not. Infinity and
    // NaN are rejected the same way.
    for (double v : {1e15, -1e15, 9.3e14, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Currency::fromDouble(v), CurrencyOverflow) << v;
    EXPECT_NO_THROW(Currency::fromDouble(9.2e14));
}

TEST(Currency, FromTextAndToString) {
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
        const char* back;
    };
    // Text is read digit by digit, so "0.00015" becomes 2, where fromDouble gave 1. Spaces around
    // the value, a sign and "," as a grouping mark are accepted. A leading ",", a second point and
    // exponents are rejected.
    const Case cases[] = {
        {"0", true, 0, "0"},
        {"12.5", true, 125000, "12.5"},
        {"  -1,234.56 ", true, -12345600, "-1234.56"},
        {"+7", true, 70000, "7"},
        {".25", true, 2500, "0.25"},
        {"3.", true, 30000, "3"},
        {"0.00005", true, 0, "0"},       // half to even: down to 0
        {"0.00015", true, 2, "0.0002"},  // half to even: up to 2
        {"0.000150001", true, 2, "0.0002"},
        {"0.000250001", true, 3, "0.0003"},
        {"0.00025", true, 2, "0.0002"},
        {"922337203685477.5807", true, INT64_MAX, "922337203685477.5807"},
        {"-922337203685477.5808", true, INT64_MIN, "-922337203685477.5808"},
        {"922337203685477.5808", false, 0, "0"},
        {"99999999999999999999999", false, 0, "0"},
        {"", false, 0, "0"},
        {"abc", false, 0, "0"},
        {"1.2.3", false, 0, "0"},
        {"12,5", true, 1250000, "125"},  // "," is the thousands separator of system text
        {",5", false, 0, "0"},
        {"1e3", false, 0, "0"},
        {"-", false, 0, "0"},
    };
    for (const auto& c : cases) {
        // The flag starts as the opposite of the expected outcome, so a fromText that never writes
        // it fails the check. A failed parse gives zero.
        bool ok = !c.ok;
        Currency v = Currency::fromText(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.raw(), c.raw) << c.text;
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.back)) << c.text;
    }
}

TEST(Currency, ArithmeticIsExact) {
    const Currency a = Currency::fromRaw(1);  // 0.0001
    Currency sum;
    // Ten thousand additions of raw 1 give exactly one unit. Likewise 0.1 + 0.2 equals 0.3 with no
    // binary error.
    for (int i = 0; i < 10000; ++i) sum += a;
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(Currency::fromText("0.1") + Currency::fromText("0.2"), Currency::fromText("0.3"));
    EXPECT_EQ(Currency(5) - Currency::fromText("0.0001"), Currency::fromText("4.9999"));
    EXPECT_EQ(Currency::fromText("1.5") * 3, Currency::fromText("4.5"));
    EXPECT_EQ(-Currency::fromText("2.5"), Currency::fromText("-2.5"));
    EXPECT_EQ(Currency::fromText("-2.5").abs(), Currency::fromText("2.5"));
    // Dividing one Currency by another compares equal to the plain value 2.5.
    EXPECT_EQ(Currency::fromText("10") / Currency::fromText("4"), 2.5);
    EXPECT_TRUE(Currency(0).isZero());
    EXPECT_TRUE(Currency(-1).isNegative());
}

TEST(Currency, ProductAndQuotientRoundHalfToEven) {
    struct Case {
        const char* a;
        const char* b;
        const char* product;
    };
    const Case cases[] = {
        {"1.0001", "0.5", "0.5"},     // 0.50005 -> even 0.5000
        {"1.0003", "0.5", "0.5002"},  // 0.50015 -> even 0.5002
        {"-1.0003", "0.5", "-0.5002"}, {"1234.5678", "100", "123456.78"}, {"0.0001", "0.0001", "0"},
    };
    // Products keep four places, rounded half to even, so 0.0001 × 0.0001 = 0.00000001 becomes 0.
    // 1234.5678 × 100 is exact.
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromText(c.a) * Currency::fromText(c.b), Currency::fromText(c.product))
            << c.a << "*" << c.b;

    // 1/3 = 0.33333… rounds to 0.3333 and 2/3 to 0.6667. Raw 5/10 = 0.5 goes to the even 0, and
    // raw 15/10 = 1.5 goes to 2. With a negative divisor the same rounding gives -2.
    EXPECT_EQ(Currency(1) / 3, Currency::fromText("0.3333"));
    EXPECT_EQ(Currency(2) / 3, Currency::fromText("0.6667"));
    EXPECT_EQ(Currency::fromRaw(5) / 10, Currency::fromRaw(0));   // 0.5 -> 0
    EXPECT_EQ(Currency::fromRaw(15) / 10, Currency::fromRaw(2));  // 1.5 -> 2
    EXPECT_EQ(Currency::fromRaw(15) / -10, Currency::fromRaw(-2));
    // Division by zero throws std::domain_error, not CurrencyOverflow.
    EXPECT_THROW(Currency(1) / 0, std::domain_error);
    EXPECT_THROW((void)(Currency(1) / Currency(0)), std::domain_error);
}

TEST(Currency, OverflowThrowsNeverWraps) {
    EXPECT_THROW(Currency::max() + Currency::fromRaw(1), CurrencyOverflow);
    EXPECT_THROW(Currency::min() - Currency::fromRaw(1), CurrencyOverflow);
    // INT64_MIN has no positive counterpart, so negating min, and dividing it by -1, both
    // overflow.
    EXPECT_THROW(-Currency::min(), CurrencyOverflow);
    EXPECT_THROW(Currency::max() * 2, CurrencyOverflow);
    // 1e9 × 1e9 is 1e18 units, far beyond the limit of about 9.22e14.
    EXPECT_THROW(Currency(1000000000) * Currency(1000000000), CurrencyOverflow);
    EXPECT_THROW(Currency::min() / -1, CurrencyOverflow);
    // The whole-unit constructors multiply by 10000. 922337203685478 × 10000 exceeds INT64_MAX
    // while 922337203685477 fits, and an unsigned 2^63 is rejected.
    EXPECT_THROW(Currency(int64_t(922337203685478)), CurrencyOverflow);
    EXPECT_THROW(Currency(uint64_t(1) << 63), CurrencyOverflow);
    EXPECT_NO_THROW(Currency(int64_t(922337203685477)));
    Currency c = Currency::max();
    EXPECT_THROW(c += Currency(1), CurrencyOverflow);
}

TEST(Currency, ToDoubleAndWholeUnits) {
    // The stored raw 26750 converts back to the very double that the literal 2.675 denotes.
    EXPECT_EQ(Currency::fromText("2.675").toDouble(), 2.675);
    EXPECT_EQ(Currency::fromText("-0.0001").toDouble(), -0.0001);
    EXPECT_EQ(Currency::fromText("20123456789").toDouble(), 20123456789.0);
    struct Case {
        const char* text;
        int64_t units;
    };
    // toInt64 rounds to whole units, half to even: 2.5 → 2, 3.5 → 4, -2.5 → -2. 2.5001 is past the
    // half and gives 3; -0.4999 gives 0.
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"2.5001", 3}, {"-0.4999", 0}};
    for (const auto& c : cases) EXPECT_EQ(Currency::fromText(c.text).toInt64(), c.units) << c.text;
    // The minimum prints in full with its four decimals.
    EXPECT_EQ(Currency::min().toString(), "-922337203685477.5808");
}

TEST(Currency, ComparesWithWholeNumbers) {
    // Comparison with a plain integer works with the integer on either side.
    EXPECT_TRUE(Currency::fromText("0.0001") > 0);
    EXPECT_TRUE(0 < Currency::fromText("0.0001"));
    EXPECT_TRUE(Currency(100) == 100);
    EXPECT_TRUE(Currency::fromText("-5") < Currency(-4));
}

}  // namespace
