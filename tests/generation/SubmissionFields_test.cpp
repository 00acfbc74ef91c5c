/*
 * Checks the subfile helpers that turn database values into the fields of the submission file, and
 * that build the control line, the file name and the Windows-1252 bytes of the written text. Each
 * formatting case compares the result with an exact expected string. Each refusal case instead
 * expects a FieldRefused exception naming the field at fault. The helpers are called directly with
 * hand-built Value and Currency arguments, so no database or form takes part.
 */
#include <gtest/gtest.h>

#include <functional>

#include "generation/SubmissionFields.h"

using qzdb::Value;
using subfile::FieldRefused;

namespace {

// Wraps a Currency parsed from the given Latin-1 text in a Value, the form in which the helpers
// below receive amounts.
Value money(const char* text) {
    return Value(Currency::fromText(QString::fromLatin1(text)));
}

TEST(SubmissionFields, FormatsNumbersAmountsDatesAndTextsExactly) {
    struct Case {
        QString got, want;
    };
    // Amounts are written in cents, right-aligned in ten characters: 1234.56 gives 123456 and
    // 1234.5678 rounds to 123457. Halves round upward in every case shown: 12.345 gives 1235 but
    // -12.345 gives -1234, and numField turns 2.5 into 3 and -2.5 into -2, while -2.7 goes to -3.
    // A null Value writes as zero, and 99999999.99 fills all ten places. A date written with year
    // 100, or a null date, writes as empty text. Text keeps its accents and trailing spaces.
    const Case cases[] = {
        {subfile::moneyField(money("1234.56"), "f"), "    123456"},
        {subfile::moneyField(money("1234.5678"), "f"), "    123457"},
        {subfile::moneyField(money("-1500"), "f"), "   -150000"},
        {subfile::moneyField(money("0"), "f"), "         0"},
        {subfile::moneyField(Value(), "f"), "         0"},
        {subfile::moneyField(money("12.345"), "f"), "      1235"},
        {subfile::moneyField(money("-12.345"), "f"), "     -1234"},
        {subfile::moneyField(money("3.5"), "f"), "       350"},
        {subfile::moneyField(money("3.555"), "f"), "       356"},
        {subfile::moneyField(money("99999999.99"), "f"), "9999999999"},
        {subfile::numField(money("2.5"), 2, "f"), " 3"},
        {subfile::numField(money("-2.5"), 2, "f"), "-2"},
        {subfile::numField(money("-2.7"), 2, "f"), "-3"},
        {subfile::numField(Value(1234), 4, "f"), "1234"},
        {subfile::numField(Value(5123456789.0), 18, "f"), "        5123456789"},
        // A phone of 18 digits, as a double holds it and as an integer.
        {subfile::numField(Value(123456789012345680.0), 18, "f"), "123456789012345680"},
        {subfile::numField(Value(int64_t(987654321098765432)), 18, "f"), "987654321098765432"},
        {subfile::numField(Value(1234567890123456.0), 18, "f"), "  1234567890123456"},
        {subfile::numField(Value(-2.5), 2, "f"), "-2"},
        {subfile::dateField(Value(Date::fromYmd(2013, 3, 5))), "05/03/13"},
        {subfile::dateField(Value(Date::fromYmd(100, 1, 1))), ""},
        {subfile::dateField(Value()), ""},
        {subfile::textField(Value(QString::fromUtf8("Peña  ")), "f"), QString::fromUtf8("Peña  ")},
    };
    // Every case is checked, so one wrong field does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(SubmissionFields, RefusesWhatWouldBeCutOrSplitNamingTheField) {
    struct Case {
        // The call is kept in a lambda so that it throws inside the try below, not while the array
        // is being built.
        std::function<QString()> format;
        QString field;
    };
    // 123456 needs six places where four are given, and 12 needs two where one is given. 100000000
    // becomes 10000000000 cents, eleven places, and -10000000 needs a sign plus ten digits. Text
    // with a semicolon, a line break, a tab, DEL or a character outside Windows-1252 is refused.
    // So are 1e18 (nineteen digits) in eighteen places, a twelve-digit CUIT in the control line or
    // the file name, and a total too large for the control line.
    const Case cases[] = {
        {[] { return subfile::numField(Value(123456), 4, "IbActivEResAno"); }, "IbActivEResAno"},
        {[] { return subfile::numField(Value(12), 1, "DJMSAntCompe"); }, "DJMSAntCompe"},
        {[] { return subfile::moneyField(money("100000000"), "DJMBImp"); }, "DJMBImp"},
        {[] { return subfile::moneyField(money("-10000000"), "DJMTotal"); }, "DJMTotal"},
        {[] { return subfile::textField(Value("a;b"), "IbPagaCueConcep"); }, "IbPagaCueConcep"},
        {[] { return subfile::textField(Value("a\r\nb"), "IbRazon"); }, "IbRazon"},
        {[] { return subfile::textField(Value(QString::fromUtf8("a→b")), "IbCalle"); }, "IbCalle"},
        {[] { return subfile::textField(Value("JUAN\tPEREZ"), "IbRazon"); }, "IbRazon"},
        {[] { return subfile::textField(Value(QStringLiteral("A\u007FB")), "IbFanta"); }, "IbFanta"},
        {[] { return subfile::numField(Value(1e18), 18, "IbTel"); }, "IbTel"},
        {[] { return subfile::controlLine(Currency(123456789012LL), 2013, 3, 0, Currency()); }, "IbCuit"},
        {[] {
             return subfile::controlLine(Currency(20123456789LL), 2013, 3, 0,
                                         Currency::fromText("9300000000000"));
         },
         "DJMTotal"},
        {[] { return subfile::fileName(Currency(123456789012LL), 2013, 3, 0); }, "IbCuit"},
    };
    for (const Case& c : cases) {
        // A case that returns text instead of throwing fails and reports what would have been
        // written. Any other exception type escapes and fails the test.
        try {
            const QString text = c.format();
            ADD_FAILURE() << "written as " << text.toStdString();
        } catch (const FieldRefused& e) {
            EXPECT_EQ(e.field, c.field);
        }
    }
}

TEST(SubmissionFields, ControlLineScramblesTheParametersAndCutsTheSequence) {
    // An eleven-digit CUIT, which the control line accepts; the twelve-digit one above is refused.
    const Currency cuit = Currency(20123456789LL);
    EXPECT_EQ(subfile::controlLine(cuit, 2013, 3, 0, Currency::fromText("24.50")),
              "I0542   B   0310D2309876J5432102");
    // Sequence 12 counts as "1" in the check string.
    EXPECT_EQ(subfile::controlLine(cuit, 2013, 3, 12, Currency::fromText("24.50")),
              "I0542   B   1310D2309876J5432102");
}

TEST(SubmissionFields, FileNameCarriesTheWholeSequence) {
    const Currency cuit = Currency(20123456789LL);
    // The sequence goes into the name in full: 0 adds one character and 12 adds two, after the
    // year and the two-digit month.
    EXPECT_EQ(subfile::fileName(cuit, 2013, 3, 0), "IB201234567892013030D.txt");
    EXPECT_EQ(subfile::fileName(cuit, 2013, 3, 12), "IB2012345678920130312D.txt");
}

TEST(SubmissionFields, EncodesWindows1252OneBytePerCharacter) {
    QByteArray bytes;
    // Windows-1252 puts ñ at 0xF1 and the euro sign at 0x80, one byte each.
    ASSERT_TRUE(subfile::toWindows1252(QString::fromUtf8("Año €"), bytes));
    EXPECT_EQ(bytes, QByteArray("A\xF1o \x80"));
    // U+0081 has no character in Windows-1252, so the conversion reports failure.
    EXPECT_FALSE(subfile::toWindows1252(QString::fromUtf8("\u0081"), bytes));
}

}  // namespace
