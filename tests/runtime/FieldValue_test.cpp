// Field values: each kind read from a box's text and written back to it with its picture, money
// exact to the last ten-thousandth even at the type's limits, stored values and bound variables.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <limits>

#include "platform/forms/BoxLength.h"
#include "platform/system/Beep.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/FieldWidth.h"
#include "runtime/qzdtfun_mod.h"

namespace {

using qzdb::Value;
using namespace qzfield;

// Put into a box made for its description, read, and written back into the box. (The box's
// length limits typing only, as in the program: a text set into it is never cut.)
QString throughBox(const ValueSpec& valueSpec, const QString& typed, Value* read = nullptr) {
    // The value read from the text is turned back into text with the field's picture and set
    // again. The result is what a form shows after reading the box.
    QLineEdit box;
    FieldPopups::AttachForValue(&box, valueSpec);
    qzui::limitTypingOnly(&box);
    box.setText(typed);
    const Value v = fromText(valueSpec, box.text());
    if (read) *read = v;
    box.setText(toText(valueSpec, v));
    return box.text();
}

TEST(FieldValue, MoneyRoundTripsExactlyThroughABox) {
    // Twenty places with four decimals let the picture show every digit a `Currency` holds. The
    // raw value is the amount times 10000: 12,345,678.9999 gives 123456789999.
    const ValueSpec wide = money(20, 4, "#,##0.0000;-#,##0.0000");
    struct Case {
        QString typed;
        int64_t raw;
        QString shown;
    };
    // The last case's raw digits begin 9007199254740993, which is 2^53 + 1 and cannot be held by a
    // double, so any double on the way would change it.
    const Case cases[] = {
        {"12,345,678.9999", 123456789999LL, "12,345,678.9999"},
        {"0.0001", 1, "0.0001"},
        {"-0.0001", -1, "-0.0001"},
        // The largest and smallest amounts a Currency holds: a double has no such digits.
        {"922,337,203,685,477.5807", std::numeric_limits<int64_t>::max(), "922,337,203,685,477.5807"},
        {"-922,337,203,685,477.5807", -std::numeric_limits<int64_t>::max(), "-922,337,203,685,477.5807"},
        {"900,719,925,474,099.3", 9007199254740993000LL, "900,719,925,474,099.3000"},
    };
    for (const Case& c : cases) {
        Value read;
        EXPECT_EQ(throughBox(wide, c.typed, &read), c.shown) << c.typed.toStdString();
        EXPECT_EQ(read.kind(), Value::Kind::Currency);
        EXPECT_EQ(read.toCurrency().raw(), c.raw) << c.typed.toStdString();
    }
}

TEST(FieldValue, EachKindIsReadAndWrittenWithItsSizeAndPicture) {
    struct Case {
        ValueSpec valueSpec;
        QString typed;
        Value expected;
        QString shown;
    };
    // integer(2) clamps 123 to 99. money(6, 2) cuts 12.349 to 12.34 rather than rounding. Empty
    // text reads as 0, or as the empty date, which shows as "". "5/3/24" is read day first with
    // the year expanded to 2024. A money picture with dashes formats an 11-digit number.
    const Case cases[] = {
        {text(10), "ROSARIO ", Value("ROSARIO "), "ROSARIO "},
        {integer(2, "#0;-0"), "123", Value(99), "99"},  // clamped to its two digits
        {integer(4, "###0;-##0"), "-12", Value(-12), "-12"},
        {integer(1, "0"), "", Value(0), "0"},
        {longint(6, "#####0;-####0"), "123456", Value(123456), "123456"},
        {money(6, 2, "##0.00;-#0.00"), "12.349", Value(Currency::fromRaw(123400)), "12.34"},
        {money(13, 0, "00-00000000-0;-0-00000000-0"), "20123456786",
         Value(Currency::fromRaw(201234567860000LL)), "20-12345678-6"},
        {dbl(8, 2, "#0.00"), "3.14159", Value(3.14), "3.14"},
        {date(), "5/3/24", Value(qzdtfun_mod::YmdToDate(2024, 3, 5)), "05/03/2024"},
        {date(), "", Value(Date()), ""},
    };
    for (const Case& c : cases) {
        Value read;
        EXPECT_EQ(throughBox(c.valueSpec, c.typed, &read), c.shown) << c.typed.toStdString();
        EXPECT_TRUE(sameValue(c.valueSpec.kind, read, c.expected)) << c.typed.toStdString();
        // The value read keeps the field's own stored type whatever was typed, including empty
        // text.
        EXPECT_EQ(read.kind(), emptyValue(c.valueSpec.kind).kind()) << c.typed.toStdString();
    }
}

// A CUIT is the same number typed with its dashes or without; digits beyond its eleven are not
// dropped unseen but clamp with a beep.
TEST(FieldValue, ACuitIsReadWithOrWithoutItsDashesAndTooManyDigitsClampWithABeep) {
    struct Case {
        QString typed;
        int64_t cuit;
        bool beeps;
    };
    // Eleven digits is the limit, so positives clamp to eleven nines. Negatives clamp to ten nines
    // (-9999999999), one place fewer. Each clamp beeps exactly once, and the box then shows the
    // clamped value.
    const Case cases[] = {
        {"20-12345678-6", 20123456786LL, false},
        {"20123456786", 20123456786LL, false},
        {"", 0, false},
        {"0", 0, false},
        {"201234567860", 99999999999LL, true},
        {"20-12345678-60", 99999999999LL, true},
        {"-201234567860", -9999999999LL, true},
    };
    for (const Case& c : cases) {
        qzsys::BeepSeam::reset();
        Value read;
        const QString shown = throughBox(cuit(), c.typed, &read);
        // A CUIT is a money value, so its raw form is the number times `Currency::Scale`.
        EXPECT_EQ(read.toCurrency().raw(), c.cuit * Currency::Scale) << c.typed.toStdString();
        EXPECT_EQ(qzsys::BeepSeam::count(), c.beeps ? 1 : 0) << c.typed.toStdString();
        EXPECT_EQ(shown, toText(cuit(), Value(Currency::fromRaw(c.cuit * Currency::Scale))));
    }
    EXPECT_EQ(toText(cuit(), Value(Currency::fromRaw(20123456786LL * Currency::Scale))), "20-12345678-6");
}

TEST(FieldValue, NamedKindsCarryTheirPlacesPictures) {
    struct Case {
        ValueSpec valueSpec;
        ValueKind kind;
        int size;
        QString picture;
    };
    // Each negative section has one '#' fewer than the positive one, leaving room for the sign:
    // count(4) is "###0;-##0". amount() defaults to ten places with two decimals.
    const Case cases[] = {
        {count(4), ValueKind::Integer, 4, "###0;-##0"},
        {year(), ValueKind::Integer, 4, "###0;-##0"},
        {month(), ValueKind::Integer, 2, "#0;-0"},
        {number(6), ValueKind::Long, 6, "#####0;-####0"},
        {bigNumber(10), ValueKind::Money, 10, "#########0;-########0"},
        {amount(), ValueKind::Money, 10, "######0.00;-#####0.00"},
        {amount(11), ValueKind::Money, 11, "#######0.00;-######0.00"},
        {rate(), ValueKind::Money, 5, "#0.00;-0.00"},
        {digit(), ValueKind::Integer, 1, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.valueSpec.kind, c.kind) << c.picture.toStdString();
        EXPECT_EQ(c.valueSpec.size, c.size) << c.picture.toStdString();
        EXPECT_EQ(c.valueSpec.picture, c.picture);
    }
    EXPECT_EQ(amount().decimals, 2);
    // For n places the positive section is n-1 '#' then '0', and the negative section is '-', n-2
    // '#' and '0'.
    EXPECT_EQ(placesPicture(18), "#################0;-################0");
}

TEST(FieldValue, ATextThatIsNoDateIsReportedAndGivesTheEmptyDate) {
    bool bad = false;
    // 30 February sets `bad` and gives the empty date; 29 February 2024 is accepted because 2024
    // is a leap year.
    const Value v = fromText(date(), "30/02/2024", Value(), &bad);
    EXPECT_TRUE(bad);
    EXPECT_TRUE(v.toDate().isEmpty());
    fromText(date(), "29/02/2024", Value(), &bad);
    EXPECT_FALSE(bad);
}

TEST(FieldValue, ValuesCompareExactlyAndTextsWithoutTrailingBlanks) {
    // Trailing blanks are ignored but leading ones are not. Money compares all 64 raw bits, so the
    // maximum and the maximum minus one differ.
    EXPECT_TRUE(sameValue(ValueKind::Text, Value("AB  "), Value("AB")));
    EXPECT_FALSE(sameValue(ValueKind::Text, Value(" AB"), Value("AB")));
    const int64_t big = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(
        sameValue(ValueKind::Money, Value(Currency::fromRaw(big)), Value(Currency::fromRaw(big - 1))));
    EXPECT_TRUE(sameValue(ValueKind::Money, Value(Currency::fromRaw(big)), Value(Currency::fromRaw(big))));
}

TEST(FieldValue, AStoredNullReadsAsTheKindsEmptyValue) {
    for (ValueKind k : {ValueKind::Text, ValueKind::Integer, ValueKind::Long, ValueKind::Money,
                        ValueKind::Double, ValueKind::Date}) {
        // A stored null comes back as the kind's empty value, never as null.
        const Value v = fromStored(k, Value());
        EXPECT_FALSE(v.isNull());
        EXPECT_TRUE(sameValue(k, v, emptyValue(k)));
    }
}

TEST(FieldValue, BoundVariablesLoadAndClearByTheirKind) {
    // loadVar, kindOf, clearVar and varValue choose their behaviour from the pointer's type. A
    // null loads into an Integer as 0, clearVar empties a Date, and a `Currency` goes in and out
    // at its full raw value.
    Currency amount;
    Date day = qzdtfun_mod::YmdToDate(2024, 1, 1);
    Integer code = 7;
    const Currency largest = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    loadVar(&amount, Value(largest));
    EXPECT_EQ(amount.raw(), largest.raw());
    EXPECT_EQ(kindOf(&amount), ValueKind::Money);
    loadVar(&code, Value());
    EXPECT_EQ(code, 0);
    clearVar(&day);
    EXPECT_TRUE(day.isEmpty());
    EXPECT_EQ(varValue(&amount).toCurrency().raw(), largest.raw());
}

TEST(FieldValue, EachKindIsStoredInItsFieldType) {
    // A date field gets size 0, while a text field's size carries its length.
    EXPECT_EQ(fieldDef("Amount", money(15, 2)).type, qzdb::FieldType::Currency);
    EXPECT_EQ(fieldDef("Day", date()).type, qzdb::FieldType::Date);
    EXPECT_EQ(fieldDef("Day", date()).size, 0);
    EXPECT_EQ(fieldDef("Name", text(30)).size, 30);
    EXPECT_EQ(fieldDef("Code", longint(6)).type, qzdb::FieldType::Long);
}

}  // namespace

// With `computed` set, the widest text is the picture of the most negative value, for example
// -99999999.99 for money(11, 2). An Integer of six places stops at -32767, while a Long of six
// places reaches -999999. A CUIT keeps its positive form, a date uses 28/12/2000 in its picture,
// and a text field gives "".
TEST(FieldValue, TheWidestTextIsThePictureAtTheFieldsLargestOrMostNegativeValue) {
    struct Case {
        qzfield::ValueSpec valueSpec;
        bool computed;
        const char* widest;
    };
    const Case cases[] = {
        {qzfield::money(11, 2, "#######0.00;-######0.00"), true, "-99999999.99"},
        {qzfield::money(11, 2, "#######0.00;-######0.00"), false, "99999999.99"},
        {qzfield::money(5, 2, "#0.00;-0.00"), true, "-99.99"},
        {qzfield::integer(2, "#0;-0"), false, "99"},
        {qzfield::integer(2, "#0;-0"), true, "-99"},
        {qzfield::integer(6, "#####0;-####0"), true, "-32767"},
        {qzfield::longint(6, "#####0;-####0"), true, "-999999"},
        {qzfield::cuit(), true, "99-99999999-9"},
        {qzfield::date("dd/mm/yyyy"), false, "28/12/2000"},
        {qzfield::text(20), false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qzfield::widestText(c.valueSpec, c.computed), QString::fromLatin1(c.widest)) << c.widest;
}
