// The delimited-file reader against a table of files written by the tests: the accepted
// format, and every kind of bad file refused at open without crashing or hanging.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/delimited/DelimitedReader.h"

using namespace qzdelim;

namespace {

// Each test gets a fresh fixture and so a fresh temporary directory; the helpers write bytes into
// a file there and read a whole file back as lists of texts.
class DelimitedReaderTest : public ::testing::Test {
protected:
    // Truncate makes a second write to the same name replace the file, and the QFile closes and
    // flushes when it leaves scope, before the path is returned; EXPECT rather than ASSERT is used
    // because gtest's ASSERT macros only work in functions returning void.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("f.txt")) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Every record, every field read as text.
    QList<QStringList> readAll(DelimitedReader& r) {
        QList<QStringList> records;
        // Any status but Ok from next() ends the loop, so an error stops it just as EndOfFile
        // does; the inner loop ends at the first non-Ok getText, which past the last field is
        // NoSuchField, and 1000 characters is more than any field in these tables.
        while (r.next() == Ok) {
            QStringList fields;
            QString text;
            while (r.getText(text, 1000) == Ok) fields << text;
            records << fields;
        }
        return records;
    }

    // Removed together with every file written into it when the fixture is destroyed.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(DelimitedReaderTest, AcceptedFormat) {
    struct Case {
        const char* name;
        QByteArray bytes;
        char separator;
        char delimiter;
        QList<QStringList> records;
    };
    // One line end may be CR LF, LF or a lone CR; lines that are empty or hold only blanks give no
    // record; blanks outside quotes are dropped only around a quoted field; a delimiter of '\0'
    // turns quoting off; a Ctrl-Z after the last line end is ignored; and bytes are decoded as
    // Windows-1252, also where two high bytes stand side by side.
    const QList<Case> cases = {
        {"CR LF", "1;a\r\n2;b\r\n", ';', '"', {{"1", "a"}, {"2", "b"}}},
        {"LF", "1;a\n2;b\n", ';', '"', {{"1", "a"}, {"2", "b"}}},
        {"lone CR", "1;a\r2;b\r", ';', '"', {{"1", "a"}, {"2", "b"}}},
        {"no end on last line", "1;a\r\n2;b", ';', '"', {{"1", "a"}, {"2", "b"}}},
        {"empty file", "", ';', '"', {}},
        {"only line ends", "\r\n\r\n\n", ';', '"', {}},
        {"blank lines skipped", "\r\n1;a\r\n  \t\r\n2;b\r\n\r\n", ';', '"', {{"1", "a"}, {"2", "b"}}},
        {"quoted separator and doubled quotes",
         "\"a;b\";\"say \"\"hi\"\"\"\n",
         ';',
         '"',
         {{"a;b", "say \"hi\""}}},
        {"blanks around a quoted field", " \"x\" ;y\n", ';', '"', {{"x", "y"}}},
        {"unquoted keeps its blanks", " ab ;c \n", ';', '"', {{" ab ", "c "}}},
        {"quote inside an unquoted field", "ab\"c;d\n", ';', '"', {{"ab\"c", "d"}}},
        {"empty fields", ";;\n", ';', '"', {{"", "", ""}}},
        {"empty quoted field", "\"\",1\n", ',', '"', {{"", "1"}}},
        {"comma separator",
         "RB-001,20123456786,\"RB\",\"20240101\",,\"PEREZ, JUAN\"\n",
         ',',
         '"',
         {{"RB-001", "20123456786", "RB", "20240101", "", "PEREZ, JUAN"}}},
        {"trailing Ctrl-Z", "1;a\r\n\x1A", ';', '"', {{"1", "a"}}},
        {"Windows-1252 text",
         "\xD1"
         "AND\xDA;\x80 caf\xE9\n",
         ';',
         '"',
         {{QString::fromUtf8("ÑANDÚ"), QString::fromUtf8("€ café")}}},
        {"accented letters side by side are no UTF-8",
         "\xD1\xD3;\xC1\xE9\xF1\n",
         ';',
         '"',
         {{QString::fromUtf8("ÑÓ"), QString::fromUtf8("Áéñ")}}},
        {"no text delimiter", "\"a;b\"\n", ';', '\0', {{"\"a", "b\""}}},
        {"tabs around a quoted field", "\t\"x\"\t;y\n", ';', '"', {{"x", "y"}}},
    };
    // A fresh reader for every case, with a length limit of 100 that no line in the table reaches.
    for (const auto& c : cases) {
        DelimitedReader r;
        ASSERT_EQ(Ok, r.open(write(c.bytes), 100, c.separator, c.delimiter)) << c.name;
        EXPECT_EQ(c.records, readAll(r)) << c.name;
        EXPECT_EQ(EndOfFile, r.next()) << c.name;  // stays at the end
        EXPECT_EQ(Ok, r.close()) << c.name;
    }
}

TEST_F(DelimitedReaderTest, RefusedFiles) {
    QByteArray noLineEnds(300 * 1024, 'x');
    QByteArray randomBytes(200 * 1024, '\0');
    // The fixed seed gives the same bytes on every run.
    QRandomGenerator gen(42);
    for (auto& b : randomBytes) b = char(gen.bounded(256));
    // Forces a NUL among the first bytes, so that NotText does not rest on what the generator
    // happened to produce.
    randomBytes[10] = '\0';

    struct Case {
        const char* name;
        QByteArray bytes;
        int maxLength;
        Status status;
        qint64 line;
    };
    const QList<Case> cases = {
        {"lone quote", "1;\"abc\n", 100, BadQuoting, 1},
        {"lone quote on a later line", "1;a\n2;b\n\"\n", 100, BadQuoting, 3},
        {"text after closing quote", "\"abc\"x;1\n", 100, BadQuoting, 1},
        {"record too long", "1;a\n1234567890;b\n", 10, RecordTooLong, 2},
        {"long file without line ends", noLineEnds, 1288, RecordTooLong, 1},
        {"NUL byte", QByteArray("1;a\n2;\0b\n", 9), 100, NotText, 2},
        {"control bytes on a line that is no text", "1;\x01\x81\n", 100, NotText, 1},
        {"control byte", "1;\x01\n", 100, ControlCharacter, 1},
        {"Ctrl-Z inside", "1;a\x1A\n2;b\n", 100, ControlCharacter, 1},
        {"tab inside text", "1;a\n2;b\tc\n", 100, ControlCharacter, 2},
        {"binary", randomBytes, 1288, NotText, 1},
        {"undefined byte", "1;a\x81\n", 100, NotWindows1252, 1},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "1;a\n",
         100, NotWindows1252, 1},
        {"UTF-8 text",
         "1;\xC3\x91"
         "and\xC3\xBA\n2;caf\xC3\xA9\n",
         100, NotWindows1252, 1},
        {"a UTF-8 line among Windows-1252 lines",
         "1;PE\xD1"
         "A\n2;PE\xC3\x91"
         "A\n3;\xD1\n",
         100, NotWindows1252, 2},
        {"a UTF-8 word beside a Windows-1252 one",
         "1;\xD1"
         "and\xFA caf\xC3\xA9\n",
         100, NotWindows1252, 1},
        {"a three-byte UTF-8 sign", "1;a\n2;\xE2\x82\xAC 5\n", 100, NotWindows1252, 2},
    };
    for (const auto& c : cases) {
        DelimitedReader r;
        EXPECT_EQ(c.status, r.open(write(c.bytes), c.maxLength, ';', '"')) << c.name;
        // After a refusal the reader is closed and next() answers NoRecord, not EndOfFile, so a
        // caller can tell "nothing open" from "file finished".
        EXPECT_EQ(c.line, r.faultLine()) << c.name;
        EXPECT_FALSE(r.isOpen()) << c.name;
        EXPECT_EQ(NoRecord, r.next()) << c.name;
    }
}

// A control character is named with its line and its field, inside quotes or not; the blanks
// around a quoted field are not part of it.
TEST_F(DelimitedReaderTest, AControlCharacterIsRefusedInTheFieldThatHoldsIt) {
    // Fields are counted from 1; the blanks around a quoted field do not move the count, and a tab
    // counts as a control character anywhere but around a quoted field.
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 line;
        int field;
    } cases[] = {
        {"bell in a quoted text", "1;\"a\";b\n2;\"x\x07y\";z\n", 2, 2},
        {"escape in an unquoted text", "1;a;b\n2;x;y\x1B\n", 2, 3},
        {"delete in the first field", "\x7F;a\n", 1, 1},
        {"tab inside a quoted text", "1;\" a\tb\"\n", 1, 2},
        {"tab after an unquoted number", "1;7\t\n", 1, 2},
    };
    for (const auto& c : cases) {
        DelimitedReader r;
        EXPECT_EQ(ControlCharacter, r.open(write(c.bytes), 100, ';', '"')) << c.name;
        EXPECT_EQ(c.line, r.faultLine()) << c.name;
        // faultField is checked only here, where open() refuses a control character.
        EXPECT_EQ(c.field, r.faultField()) << c.name;
    }
}

// A file cut short ends in a line without its line end: the reader says so for that record.
TEST_F(DelimitedReaderTest, TellsWhetherTheRecordsLineEnded) {
    // One flag is expected per record returned, read right after the next() that made it current.
    const struct {
        const char* name;
        QByteArray bytes;
        QList<bool> ended;
    } cases[] = {
        {"every line ended", "1;a\r\n2;b\n", {true, true}},
        {"the last line cut", "1;a\r\n2;b", {true, false}},
        {"a DOS end mark after the last line end", "1;a\r\n\x1A", {true}},
        {"a lone CR ends the last line", "1;a\r", {true}},
    };
    // A Ctrl-Z after the last line end adds no record, and a lone CR at the end of the file counts
    // as a line end.
    for (const auto& c : cases) {
        DelimitedReader r;
        ASSERT_EQ(Ok, r.open(write(c.bytes), 100, ';', '"')) << c.name;
        QList<bool> ended;
        while (r.next() == Ok) ended << r.recordEnded();
        EXPECT_EQ(c.ended, ended) << c.name;
    }
}

// "12345;7890" is exactly 10 characters, so a limit of 10 is inclusive and does not count the CR
// LF.
TEST_F(DelimitedReaderTest, RecordOfExactlyTheLength) {
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(write("12345;7890\r\n"), 10, ';', '"'));
    ASSERT_EQ(Ok, r.next());
    double v = 0;
    EXPECT_EQ(Ok, r.getNumber(v));
    EXPECT_EQ(12345, v);
}

// A missing file, a directory, an empty path and an endless device all give CannotOpen, with the
// same reader reused after each refusal.
TEST_F(DelimitedReaderTest, FilesThatCannotBeOpened) {
    DelimitedReader r;
    EXPECT_EQ(CannotOpen, r.open(dir.filePath("missing.txt"), 100, ';', '"'));
    EXPECT_EQ(CannotOpen, r.open(dir.path(), 100, ';', '"'));
    EXPECT_EQ(CannotOpen, r.open(QString(), 100, ';', '"'));
    EXPECT_EQ(CannotOpen, r.open(QStringLiteral("/dev/zero"), 100, ';', '"'));
    const QString path = write("1\n");
    // Removes every permission; the probe checks whether the file is still readable, which happens
    // when the test runs as root.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {  // root reads anything; then there is nothing to test
        EXPECT_EQ(CannotOpen, r.open(path, 100, ';', '"'));
    }
}

// A zero length, a separator equal to the delimiter, a line-end or NUL separator and a CR
// delimiter are refused; a NUL delimiter is accepted elsewhere and means no quoting.
TEST_F(DelimitedReaderTest, BadArguments) {
    const QString path = write("1\n");
    DelimitedReader r;
    EXPECT_EQ(BadArgument, r.open(path, 0, ';', '"'));
    EXPECT_EQ(BadArgument, r.open(path, 100, '"', '"'));
    EXPECT_EQ(BadArgument, r.open(path, 100, '\n', '"'));
    EXPECT_EQ(BadArgument, r.open(path, 100, '\0', '"'));
    EXPECT_EQ(BadArgument, r.open(path, 100, ';', '\r'));
}

TEST_F(DelimitedReaderTest, TypedFieldsAndShortAndLongRecords) {
    DelimitedReader r;
    // The first field is quoted yet read as a number, so quotes do not keep a field from being
    // numeric.
    ASSERT_EQ(Ok, r.open(write("\"42\";-3.25;x;20240131;extra;more\n7\n"), 100, ';', '"'));
    double n = 0;
    Currency money;
    QString text;
    Date date;

    EXPECT_EQ(NoRecord, r.getNumber(n));  // nothing current before next()
    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(Ok, r.getNumber(n));
    EXPECT_EQ(42, n);
    EXPECT_EQ(Ok, r.getCurrency(money));
    // Currency keeps four decimals in its raw value: -3.25 times 10000 gives -32500.
    EXPECT_EQ(-32500, money.raw());
    // A failed read still uses up its field, which is why the following getDate reads the fourth
    // field; the output is set to 0.
    EXPECT_EQ(NotANumber, r.getNumber(n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(Ok, r.getDate(date));
    EXPECT_EQ(45322, date.serial());

    // Fields left unread are dropped; the next record starts at its first field.
    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(Ok, r.getText(text, 5));
    EXPECT_EQ("7", text);
    n = 9;
    // Past the last field every getter answers NoSuchField and clears its output: 0, an empty
    // text, a raw 0 and an empty date.
    EXPECT_EQ(NoSuchField, r.getNumber(n));
    EXPECT_EQ(0, n);
    text = "old";
    EXPECT_EQ(NoSuchField, r.getText(text, 5));
    EXPECT_EQ("", text);
    money = Currency::fromRaw(5);
    EXPECT_EQ(NoSuchField, r.getCurrency(money));
    EXPECT_EQ(0, money.raw());
    date = Date::fromSerial(1);
    EXPECT_EQ(NoSuchField, r.getDate(date));
    EXPECT_TRUE(date.isEmpty());

    // Once at the end, getters answer NoRecord; close() succeeds once and then answers NoRecord,
    // as does next() afterwards.
    EXPECT_EQ(EndOfFile, r.next());
    EXPECT_EQ(NoRecord, r.getText(text, 5));
    EXPECT_EQ(Ok, r.close());
    EXPECT_EQ(NoRecord, r.close());
    EXPECT_EQ(NoRecord, r.next());
}

TEST_F(DelimitedReaderTest, TextIsCutToTheCharactersAsked) {
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(write("AR-00000012;\xD1"
                               "o\xF1o;abc\n"),
                         100, ';', '"'));
    ASSERT_EQ(Ok, r.next());
    QString text;
    // The cut counts decoded characters: "AR-00000012" is 11 characters and keeps its first 10,
    // and a limit of 0 gives an empty text.
    EXPECT_EQ(Ok, r.getText(text, 10));
    EXPECT_EQ("AR-0000001", text);
    EXPECT_EQ(Ok, r.getText(text, 2));
    EXPECT_EQ(QString::fromUtf8("Ño"), text);
    EXPECT_EQ(Ok, r.getText(text, 0));
    EXPECT_EQ("", text);
}

TEST_F(DelimitedReaderTest, OpeningAgainClosesTheFirstFile) {
    const QString first = write("1\n2\n", "a.txt");
    const QString second = write("9\n", "b.txt");
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(first, 10, ';', '"'));
    ASSERT_EQ(Ok, r.next());
    // A second open() closes the first file and drops its current record, so nothing is current
    // until next() runs again.
    ASSERT_EQ(Ok, r.open(second, 10, ';', '"'));
    double n = 0;
    EXPECT_EQ(NoRecord, r.getNumber(n));
    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(Ok, r.getNumber(n));
    EXPECT_EQ(9, n);
    EXPECT_EQ(EndOfFile, r.next());
    // A refused open leaves nothing open.
    EXPECT_EQ(NotText, r.open(write(QByteArray("\0", 1), "c.txt"), 10, ';', '"'));
    EXPECT_FALSE(r.isOpen());
}

// open() accepted three good lines; the file is then cut down to one good line followed by NULs,
// and next() must report ReadFailed after that first record instead of handing out the NULs or
// EndOfFile.
TEST_F(DelimitedReaderTest, AFileChangedWhileReadIsAnErrorNotGarbage) {
    const QString path = write("1;a\n2;b\n3;c\n");
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(path, 100, ';', '"'));
    {  // changed after the check at open, before the records are read
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("1;a\n\0\0\0\0", 8));
    }
    Status s = Ok;
    int records = 0;
    while ((s = r.next()) == Ok) ++records;
    EXPECT_EQ(ReadFailed, s);
    EXPECT_EQ(1, records);
}

TEST_F(DelimitedReaderTest, ManyRecordsAcrossBufferBoundaries) {
    QByteArray bytes;
    // Odd records end in CR LF and even ones in LF; each name holds the separator inside quotes,
    // and the third field is the remainder by 7 followed by ".5".
    for (int i = 1; i <= 30000; ++i)
        bytes += QByteArray::number(i) + ";\"NOMBRE " + QByteArray::number(i) + "; con separador\";" +
                 QByteArray::number(i % 7) + ".5" + (i % 2 ? "\r\n" : "\n");
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(write(bytes), 1288, ';', '"'));
    int count = 0;
    while (r.next() == Ok) {
        ++count;
        double code = 0;
        QString name;
        Currency rate;
        ASSERT_EQ(Ok, r.getNumber(code));
        ASSERT_EQ(Ok, r.getText(name, 254));
        ASSERT_EQ(Ok, r.getCurrency(rate));
        ASSERT_EQ(count, code);
        ASSERT_EQ(QStringLiteral("NOMBRE %1; con separador").arg(count), name);
        // For record 10 the third field is "3.5", so the raw value is 3 * 10000 + 5000 = 35000.
        ASSERT_EQ((count % 7) * 10000 + 5000, rate.raw());
    }
    EXPECT_EQ(30000, count);
}

// What an import needs to refuse a record and say where: the field count and the line of the
// current record (blank lines counted), whether the next field is blank, and whole numbers.
TEST_F(DelimitedReaderTest, RecordLineFieldCountAndWholeNumbers) {
    DelimitedReader r;
    ASSERT_EQ(Ok, r.open(write("1;2.00;\" \"\r\n\r\n   \r\n2.5;;x\n"), 100, ';', '"'));
    // Before the first next() both the field count and the record line are 0.
    EXPECT_EQ(0, r.fieldCount());
    EXPECT_EQ(0, r.recordLine());
    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(3, r.fieldCount());
    EXPECT_EQ(1, r.recordLine());
    qint64 whole = 9;
    EXPECT_FALSE(r.nextFieldIsBlank());
    EXPECT_EQ(Ok, r.getWholeNumber(whole));
    EXPECT_EQ(1, whole);
    // "2.00" has no fraction, so it is taken as the whole number 2, while "2.5" below is refused
    // and sets the output to 0.
    EXPECT_EQ(Ok, r.getWholeNumber(whole));
    EXPECT_EQ(2, whole);
    EXPECT_TRUE(r.nextFieldIsBlank()) << "a quoted blank is blank";

    ASSERT_EQ(Ok, r.next());
    EXPECT_EQ(4, r.recordLine());
    EXPECT_EQ(NotWholeNumber, r.getWholeNumber(whole));
    EXPECT_EQ(0, whole);
    EXPECT_TRUE(r.nextFieldIsBlank());
    // An empty field reads as the whole number 0 with Ok, while "x" gives NotANumber.
    EXPECT_EQ(Ok, r.getWholeNumber(whole));
    EXPECT_EQ(0, whole);
    EXPECT_EQ(NotANumber, r.getWholeNumber(whole));
    EXPECT_TRUE(r.nextFieldIsBlank()) << "past the last field";
    EXPECT_EQ(EndOfFile, r.next());
    // At the end of the file the record line goes back to 0.
    EXPECT_EQ(0, r.recordLine());
}
