// Field values: Null on load and the conversions between kinds.
#include <gtest/gtest.h>

#include "DbTestUtil.h"
#include "platform/db/TextOrder.h"

using namespace qzdb;
using namespace qztest;

// A default Value is Null. Each conversion gives that type's empty value instead of an error: 0,
// 0.0, Currency(), an empty Date, a null QString, or false.
TEST(Value, NullLoadsAsTheEmptyValueOfEachType) {
    const Value n;
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(0, n.toInteger());
    EXPECT_EQ(0, n.toLong());
    EXPECT_EQ(0.0, n.toDouble());
    EXPECT_EQ(Currency(), n.toCurrency());
    EXPECT_TRUE(n.toDate().isEmpty());
    EXPECT_EQ(QString(), n.toText());
    EXPECT_FALSE(n.toBool());
}

// Ties round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 0.5 gives 0.
// Currency raw values count ten-thousandths (2.5 is 25000), so text rounds at its fifth decimal:
// "12.34565" gives 123456 and "12.34575" gives 123458.
TEST(Value, ConversionsRoundHalfToEven) {
    struct Case {
        Value v;
        int64_t asInt;
        int64_t asCurrencyRaw;
    };
    // Surrounding blanks in text are ignored, as " -7 " shows. "0.00005001" is just above half a
    // raw unit, so it rounds up to 1.
    const Case cases[] = {
        {Value(2.5), 2, 25000},
        {Value(3.5), 4, 35000},
        {Value(-2.5), -2, -25000},
        {Value(0.5), 0, 5000},
        {Value(Currency::fromRaw(25000)), 2, 25000},
        {Value(Currency::fromRaw(35000)), 4, 35000},
        {Value(Currency::fromRaw(-15000)), -2, -15000},
        {Value(QStringLiteral("12.34565")), 12, 123456},  // exact decimal: half to even
        {Value(QStringLiteral("12.34575")), 12, 123458},
        {Value(QStringLiteral(" -7 ")), -7, -70000},
        {Value(QStringLiteral("0.00005001")), 0, 1},
        {Value(7), 7, 70000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asInt, c.v.toInt64()) << c.v.debugText().toStdString();
        EXPECT_EQ(c.asCurrencyRaw, c.v.toCurrency().raw()) << c.v.debugText().toStdString();
    }
}

// 40000 fails toInteger, 2^40 fails toLong, and 2^62 fails toCurrency, since ten-thousandths would
// exceed int64. Text that is not a number raises TypeConversion, and so does empty text, unlike
// Null, which gives 0.
TEST(Value, ConversionErrors) {
    EXPECT_EQ(err::NumericOverflow, errorOf([] { Value(40000).toInteger(); }));
    EXPECT_EQ(err::NumericOverflow, errorOf([] { Value(int64_t{1} << 40).toLong(); }));
    EXPECT_EQ(err::NumericOverflow, errorOf([] { Value(int64_t{1} << 62).toCurrency(); }));
    EXPECT_EQ(err::NumericOverflow, errorOf([] { Value(1e300).toInt64(); }));
    EXPECT_EQ(err::TypeConversion, errorOf([] { Value(QStringLiteral("12,5")).toCurrency(); }));
    EXPECT_EQ(err::TypeConversion, errorOf([] { Value(QStringLiteral("abc")).toDouble(); }));
    EXPECT_EQ(err::TypeConversion, errorOf([] { Value(QStringLiteral("")).toInt64(); }));
}

// Currency text drops trailing zeros: raw 12345000 becomes "1234.5".
TEST(Value, TextOfNumbers) {
    EXPECT_EQ(QStringLiteral("1234.5"), Value(Currency::fromRaw(12345000)).toText());
    EXPECT_EQ(QStringLiteral("-0.0001"), Value(Currency::fromRaw(-1)).toText());
    EXPECT_EQ(QStringLiteral("42"), Value(42).toText());
    EXPECT_EQ(QStringLiteral("0.1"), Value(0.1).toText());
    EXPECT_EQ(QStringLiteral("2023-03-15"), Value(Date::fromSerial(45000)).toText());
    // A true value from fromBool is stored as -1.
    EXPECT_EQ(Value(-1), Value::fromBool(true));
}

// compareIndexText ignores case. Accents decide only between strings that are otherwise equal.
// Digits compare as text, so "10" sorts before "9".
TEST(TextOrder, CaseIgnoredAccentsSecondary) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"Neuquén", "NEUQUÉN", 0},
        {"neuquen", "neuquén", -1},
        {"neuquén", "neuqueo", -1},  // the accent only decides between equal letters
        {"ñandu", "nandu", 1},
        {"ñandu", "nz", -1},
        {"a", "ab", -1},
        {"á", "ab", -1},
        {"", "a", -1},
        {"Z", "a", 1},
        {"10", "9", -1},
        {"ÀÉÎÕÜ", "àéîõü", 0},
        {"Ç", "c", 1},
        {"straße", "STRASSE", 1},
    };
    // Each pair is also compared reversed, and the sign must flip, so the order stays
    // antisymmetric.
    for (const Case& c : cases) {
        const int r = compareIndexText(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " vs " << c.b;
        const int back = compareIndexText(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ(-c.sign, (back > 0) - (back < 0)) << c.b << " vs " << c.a;
    }
}

// The byte arrays end in the middle of a UTF-8 sequence. They must still compare with a definite
// result, and an input compared with itself must give 0.
TEST(TextOrder, BrokenUtf8IsOrderedNotCrashed) {
    const char bad1[] = {'a', char(0xC3)};
    const char bad2[] = {'a', char(0xE2), char(0x82)};
    EXPECT_NE(0, compareIndexTextUtf8(bad1, 2, "a", 1));
    EXPECT_EQ(0, compareIndexTextUtf8(bad2, 3, bad2, 3));
    EXPECT_NE(0, compareIndexTextUtf8(bad1, 2, bad2, 3));
}
