// Temporary texts and the value-exchange file of qz_stdfu_mod, in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime/qz_stdfu_mod.h"

using namespace qz_stdfu_mod;
using qzdb::Value;

namespace {

// Returns the file's bytes, or "<missing>" when the file cannot be opened, so a content check
// fails instead of matching.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Points TEMP at a fresh folder for each test and puts the old value back afterwards, so files
// made under TEMP land in that folder.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedTemp = qgetenv("TEMP");
        qputenv("TEMP", dir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TEMP", savedTemp); }

    QTemporaryDir dir;
    QByteArray savedTemp;
};

TEST_F(ExchangeTest, WriteTempTextMakesANewFile) {
    const QString name = WriteTempText(QString::fromUtf8("Año 2013"), "");
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(dir.path()));
    // The text is stored one byte per character rather than as UTF-8.
    EXPECT_EQ(contentOf(name), QByteArray("A\xf1o 2013"));
    // Each call gets a new name, and empty text gives back an empty name.
    const QString other = WriteTempText("x", "");
    EXPECT_NE(other, name);
    EXPECT_EQ(WriteTempText("", ""), "");

    QTemporaryDir elsewhere;
    // A folder passed as the second argument is used in place of TEMP.
    const QString inFolder = WriteTempText("y", elsewhere.path());
    EXPECT_TRUE(inFolder.startsWith(elsewhere.path())) << inFolder.toStdString();
    EXPECT_EQ(contentOf(inFolder), QByteArray("y"));
}

TEST_F(ExchangeTest, WriteThenReadBackEveryKind) {
    QList<ExchangeElement> out = {
        Value("say \"hi\""),
        Value(int64_t(42)),
        Value(-2.5),
        Value(Currency::fromText("1234.5678")),
        Value(Date::fromYmd(2013, 3, 5)),
        Value(Date::fromYmdHms(2013, 3, 5, 14, 7, 9)),
        Value::null(),
        QList<Value>{Value("a"), Value(int64_t(1))},
        QList<QList<Value>>{{Value(int64_t(11)), Value(int64_t(12))},
                            {Value(int64_t(21)), Value(int64_t(22))}},
    };
    QString path;
    // Writing to an empty path with the fourth argument QzTrue makes a new file under TEMP and
    // hands back its name. Each value takes one CRLF line: strings are quoted with inner quotes
    // doubled, dates sit between # signs and null is #NULL#. Lists are written element by element,
    // a two-dimensional one with its first index fastest: 11, 21, 12, 22.
    ASSERT_TRUE(ExchangeValues(path, 0, 0, QzTrue, out));
    ASSERT_FALSE(path.isEmpty());  // a new temporary name was handed back
    EXPECT_TRUE(path.startsWith(dir.path()));
    EXPECT_EQ(contentOf(path),
              QByteArray(
                  "\"say \"\"hi\"\"\"\r\n42\r\n-2.5\r\n1234.5678\r\n#2013-03-05#\r\n#2013-03-05 14:07:09#\r\n"
                  "#NULL#\r\n\"a\"\r\n1\r\n11\r\n21\r\n12\r\n22\r\n"));  // first index fastest

    // Reading fills each slot by its shape: one line for a value, two for the two-element list and
    // four for the 2×2 list. The kind comes from the file, so the slot holding 5 turns null.
    QList<ExchangeElement> in = {
        Value(),
        Value(),
        Value(),
        Value(),
        Value(),
        Value(),
        Value(int64_t(5)),
        QList<Value>{Value(), Value()},
        QList<QList<Value>>{{Value(), Value()}, {Value(), Value()}},
    };
    ASSERT_TRUE(ExchangeValues(path, 1, 0, 0, in));
    EXPECT_EQ(std::get<Value>(in[0]), Value("say \"hi\""));
    EXPECT_EQ(std::get<Value>(in[1]), Value(int64_t(42)));
    EXPECT_EQ(std::get<Value>(in[2]), Value(-2.5));
    EXPECT_EQ(std::get<Value>(in[3]).toCurrency(), Currency::fromText("1234.5678"));
    EXPECT_EQ(std::get<Value>(in[4]), Value(Date::fromYmd(2013, 3, 5)));
    EXPECT_EQ(std::get<Value>(in[5]), Value(Date::fromYmdHms(2013, 3, 5, 14, 7, 9)));
    EXPECT_TRUE(std::get<Value>(in[6]).isNull());
    EXPECT_EQ(std::get<QList<Value>>(in[7]), (QList<Value>{Value("a"), Value(int64_t(1))}));
    EXPECT_EQ(std::get<QList<QList<Value>>>(in[8]),
              (QList<QList<Value>>{{Value(int64_t(11)), Value(int64_t(12))},
                                   {Value(int64_t(21)), Value(int64_t(22))}}));
    EXPECT_TRUE(QFile::exists(path));

    // The file holds 7 + 2 + 4 = 13 values, so the fourteenth slot keeps "kept". The third
    // argument QzTrue deletes the file after reading.
    QList<ExchangeElement> again = {Value(), Value(), Value(), Value(), Value(), Value(), Value(),
                                    Value(), Value(), Value(), Value(), Value(), Value(), Value("kept")};
    ASSERT_TRUE(ExchangeValues(path, 1, QzTrue, 0, again));
    EXPECT_EQ(std::get<Value>(again[13]), Value("kept"));  // beyond the values read
    EXPECT_FALSE(QFile::exists(path));                     // deleted after reading
}

// Without the overwrite flag, nothing is written to an empty path or to a file that does not
// exist, yet the call still returns true. With the flag the file is made, and once it exists a
// plain write replaces its content.
TEST_F(ExchangeTest, WritingNeedsAnExistingFileUnlessOverwriting) {
    QList<ExchangeElement> values = {Value(int64_t(1))};
    QString empty;
    EXPECT_TRUE(ExchangeValues(empty, 0, 0, 0, values));
    EXPECT_TRUE(empty.isEmpty());
    QString missing = dir.filePath("missing.txt");
    EXPECT_TRUE(ExchangeValues(missing, 0, 0, 0, values));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(ExchangeValues(missing, 0, 0, QzTrue, values));
    EXPECT_EQ(contentOf(missing), QByteArray("1\r\n"));
    QList<ExchangeElement> two = {Value(int64_t(2)), Value(int64_t(3))};
    EXPECT_TRUE(ExchangeValues(missing, 0, 0, 0, two));  // an existing file is written anew
    EXPECT_EQ(contentOf(missing), QByteArray("2\r\n3\r\n"));
}

// Here the path argument holds the values themselves. Spaces split them, quotes keep two words
// together, a #...# text is a date and a bare word is a string. A list slot takes the next two
// values, and slots past the last value keep their contents.
TEST_F(ExchangeTest, ReadingFromThePathTextItself) {
    QString text = "12 \"two words\" 3.5 #2013-03-05# plain";
    QList<ExchangeElement> in = {Value(), Value(), QList<Value>{Value(), Value()}, Value(),
                                 Value("untouched")};
    ASSERT_TRUE(ExchangeValues(text, 1, 0, 0, in));
    EXPECT_EQ(std::get<Value>(in[0]), Value(int64_t(12)));
    EXPECT_EQ(std::get<Value>(in[1]), Value("two words"));
    EXPECT_EQ(std::get<QList<Value>>(in[2]), (QList<Value>{Value(3.5), Value(Date::fromYmd(2013, 3, 5))}));
    EXPECT_EQ(std::get<Value>(in[3]), Value("plain"));
    EXPECT_EQ(std::get<Value>(in[4]), Value("untouched"));

    QString unclosed = "\"no end";
    QList<ExchangeElement> one = {Value()};
    // A quote with no closing one reads to the end of the text.
    ASSERT_TRUE(ExchangeValues(unclosed, 1, 0, 0, one));
    EXPECT_EQ(std::get<Value>(one[0]), Value("no end"));
}

}  // namespace
