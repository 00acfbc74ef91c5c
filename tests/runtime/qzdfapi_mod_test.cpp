// The delimited-file library as the importers call it: open results, the record loop, typed
// field reads with their conversions, and a table of bad files that must end cleanly.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/delimited/DelimitedStatus.h"
#include "runtime/qzdfapi_mod.h"

using namespace qzdfapi_mod;

namespace {

// The reader is called without a handle, so its open file is shared state between calls. TearDown
// closes it so a test that stops partway does not leave a file open for the next test, and each
// test gets its own temporary directory.
class QzdfapiTest : public ::testing::Test {
protected:
    void TearDown() override { QZDFRClose(); }

    // The file is truncated, so writing under the same name again replaces the earlier contents.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("f.txt")) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// What an importer does with the open result.
QString openMessage(Integer result) {
    // A non-negative result is success. -2 maps to the open error, and any other negative value
    // maps to the import error.
    if (result >= 0) return QString();
    return result == -2 ? QStringLiteral("Error de Apertura") : QStringLiteral("Error de Importación");
}

}  // namespace

TEST_F(QzdfapiTest, ReadsANomenclatureRecordIntoItsTypes) {
    // The quoted description contains the separator, and the doubled quotes inside "Obs" collapse
    // to one. The single high byte is read as Windows-1252 and becomes the accented letter seen in
    // the expected description.
    const QByteArray record =
        "620100;\"Servicios de consultor\xED"
        "a; desarrollo\";3.5;620100;0;620100;0;\"Obs \"\"A\"\"\";"
        "3.5;4;4.25;5;\"S\";\"J \";12\r\n";
    // The second argument is the record-length limit and the last two are the separator and the
    // quote delimiter. A return of 0 means the file opened.
    ASSERT_EQ(0, QZDFROpen(write(record), 1288, ";", "\""));
    // QZDFRNext moves to the first record. Each Read call then takes the next field in order, so
    // the reads must follow the column order.
    ASSERT_EQ(0, QZDFRNext());
    Long actCod = -1, codV = -1, cod23 = -1, codAfip = -1, cod27 = -1;
    QString des, obs, marca, rubLet;
    Currency alic, a09, a10, a11, a12;
    Integer sRubCod = -1;
    EXPECT_EQ(0, ReadNumberField(actCod));
    EXPECT_EQ(0, ReadTextField(des, 254));
    EXPECT_EQ(0, ReadNumberField(alic));
    EXPECT_EQ(0, ReadNumberField(codV));
    EXPECT_EQ(0, ReadNumberField(cod23));
    EXPECT_EQ(0, ReadNumberField(codAfip));
    EXPECT_EQ(0, ReadNumberField(cod27));
    EXPECT_EQ(0, ReadTextField(obs, 254));
    EXPECT_EQ(0, ReadNumberField(a09));
    EXPECT_EQ(0, ReadNumberField(a10));
    EXPECT_EQ(0, ReadNumberField(a11));
    EXPECT_EQ(0, ReadNumberField(a12));
    EXPECT_EQ(0, ReadTextField(marca, 1));
    EXPECT_EQ(0, ReadTextField(rubLet, 2));
    EXPECT_EQ(0, ReadNumberField(sRubCod));
    EXPECT_EQ(620100, actCod);
    EXPECT_EQ(QString::fromUtf8("Servicios de consultoría; desarrollo"), des);
    // Currency keeps four decimal places in its raw value: 3.5 becomes 35000 and 4.25 becomes
    // 42500.
    EXPECT_EQ(35000, alic.raw());
    EXPECT_EQ(0, cod23);
    EXPECT_EQ("Obs \"A\"", obs);
    EXPECT_EQ(42500, a11.raw());
    EXPECT_EQ("S", marca);
    EXPECT_EQ("J ", rubLet);  // texts are not trimmed
    EXPECT_EQ(12, sRubCod);
    // Once the last record is used up, QZDFRNext returns nonzero.
    EXPECT_NE(0, QZDFRNext());
    EXPECT_EQ(0, QZDFRClose());
}

TEST_F(QzdfapiTest, ReadsACertificateRecordWithACuit) {
    // Retention certificate: comma separated, length 200, the CUIT exact to eleven digits.
    ASSERT_EQ(0, QZDFROpen(write("20123456786,3,\"RB-001\",30712345679,\"20240115\",1234.56,2024,1\r\n"), 200,
                           ",", "\""));
    ASSERT_EQ(0, QZDFRNext());
    Currency cuit, agentCuit, amount;
    Integer nro = 0, year = 0, branch = 0;
    QString agent, date;
    ReadNumberField(cuit);
    ReadNumberField(nro);
    ReadTextField(agent, 10);
    ReadNumberField(agentCuit);
    ReadTextField(date, 8);
    ReadNumberField(amount);
    ReadNumberField(year);
    ReadNumberField(branch);
    // The eleven-digit CUIT is held exactly: 20123456786 × 10000 = 201234567860000.
    EXPECT_EQ(201234567860000, cuit.raw());
    EXPECT_EQ(3, nro);
    EXPECT_EQ("RB-001", agent);
    EXPECT_EQ(307123456790000, agentCuit.raw());
    EXPECT_EQ("20240115", date);
    EXPECT_EQ(12345600, amount.raw());
    EXPECT_EQ(2024, year);
    EXPECT_EQ(1, branch);
    Double d = 0;
    // The record has only eight fields, so a ninth read reports NoSuchField.
    EXPECT_EQ(qzdelim::NoSuchField, QZDFRGetNumber(d));
}

TEST_F(QzdfapiTest, NumberConversionsToTheVariablesType) {
    struct Case {
        const char* field;
        Long status;
        Integer asInteger;
        Long asLong;
        int64_t asCurrencyRaw;
    };
    // Whole-number types round halves to the even neighbour: 2.5→2, 3.5→4 and -2.5→-2. Currency
    // keeps the fraction. A comma decimal is not a number, and a failed read sets the variable to
    // 0, replacing the 99.
    const Case cases[] = {
        {"2.5", 0, 2, 2, 25000},  // halves go to the even neighbour
        {"3.5", 0, 4, 4, 35000},
        {"-2.5", 0, -2, -2, -25000},
        {"-32768", 0, -32768, -32768, -327680000},
        {"", 0, 0, 0, 0},  // an empty number is 0
        {"  ", 0, 0, 0, 0},
        {"abc", qzdelim::NotANumber, 0, 0, 0},
        {"1,5", qzdelim::NotANumber, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The same text is written three times so each variable type reads its own copy of the
        // field.
        const QByteArray line = QByteArray(c.field) + ";" + c.field + ";" + c.field + "\n";
        ASSERT_EQ(0, QZDFROpen(write(line), 100, ";", "\"")) << c.field;
        ASSERT_EQ(0, QZDFRNext());
        Integer i = 99;
        Long l = 99;
        Currency m = Currency::fromRaw(99);
        EXPECT_EQ(c.status, ReadNumberField(i)) << c.field;
        EXPECT_EQ(c.status, ReadNumberField(l)) << c.field;
        EXPECT_EQ(c.status, ReadNumberField(m)) << c.field;
        EXPECT_EQ(c.asInteger, i) << c.field;
        EXPECT_EQ(c.asLong, l) << c.field;
        EXPECT_EQ(c.asCurrencyRaw, m.raw()) << c.field;
        QZDFRClose();
    }
}

TEST_F(QzdfapiTest, ANumberThatDoesNotFitReadsAsZeroInsteadOfOverflowing) {
    // 32768 and -32769 lie outside the Integer range and 2147483648 lies outside the Long range.
    // Exponent notation is rejected as not a number, and the twenty-digit value is too large for
    // Currency.
    ASSERT_EQ(0, QZDFROpen(write("32768;-32769;2147483648;1e3;99999999999999999999\n"), 100, ";", "\""));
    ASSERT_EQ(0, QZDFRNext());
    Integer i = 5;
    Long l = 5;
    Currency m = Currency::fromRaw(5);
    EXPECT_EQ(qzdelim::OutOfRange, ReadNumberField(i));
    EXPECT_EQ(0, i);
    // The variable is reset to 5 so the second failed read is also seen to write 0.
    i = 5;
    EXPECT_EQ(qzdelim::OutOfRange, ReadNumberField(i));
    EXPECT_EQ(0, i);
    EXPECT_EQ(qzdelim::OutOfRange, ReadNumberField(l));
    EXPECT_EQ(0, l);
    l = 5;
    EXPECT_EQ(qzdelim::NotANumber, ReadNumberField(l));
    EXPECT_EQ(0, l);
    EXPECT_EQ(qzdelim::OutOfRange, ReadNumberField(m));
    EXPECT_EQ(0, m.raw());
}

TEST_F(QzdfapiTest, OpenResultsAndTheMessagesTheyLeadTo) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool create;
        const char* separator;
        const char* delimiter;
        const char* message;
    };
    // Every case opens with a limit of 25, so thirty digits are too long. The separator must be a
    // single character that differs from the delimiter. An empty delimiter turns quoting off,
    // which is why a lone quote is then accepted.
    const Case cases[] = {
        {"good file", "1;a\n", true, ";", "\"", ""},
        {"missing file", "", false, ";", "\"", "Error de Apertura"},
        {"binary file",
         QByteArray("\x7F"
                    "ELF\0\0\0",
                    7),
         true, ";", "\"", "Error de Importación"},
        {"not Windows-1252", "1;caf\xC3\xA9\n", true, ";", "\"", "Error de Importación"},
        {"lone quote", "1;\"a\n", true, ";", "\"", "Error de Importación"},
        {"record too long", QByteArray(30, '1') + "\n", true, ";", "\"", "Error de Importación"},
        {"two-character separator", "1;a\n", true, ";;", "\"", "Error de Importación"},
        {"separator equal to delimiter", "1;a\n", true, "\"", "\"", "Error de Importación"},
        {"no delimiter", "\"1;a\n", true, ";", "", ""},
    };
    for (const auto& c : cases) {
        // The missing-file case uses a path that is never written.
        const QString path = c.create ? write(c.bytes) : dir.filePath("nothing-here.txt");
        const Integer result =
            QZDFROpen(path, 25, QString::fromLatin1(c.separator), QString::fromLatin1(c.delimiter));
        EXPECT_EQ(QString::fromUtf8(c.message), openMessage(result)) << c.name;
        QZDFRClose();
    }
}

TEST_F(QzdfapiTest, BadFilesEndTheRecordLoopCleanly) {
    // Each file is read the way the due-date import reads it: four numbers per record until
    // QZDFRNext says stop. None may crash or loop forever.
    struct Case {
        const char* name;
        QByteArray bytes;
        Integer openResult;
        QList<QList<Long>> records;
    };
    // A missing field reads as 0 and extra fields are ignored. A last line with no line end still
    // counts as a record. Files rejected at open produce no records.
    const QList<Case> cases = {
        {"empty file", "", 0, {}},
        {"no line end at the end", "1,7,202401,20240215", 0, {{1, 7, 202401, 20240215}}},
        {"too few fields", "1,7\r\n", 0, {{1, 7, 0, 0}}},
        {"too many fields",
         "1,7,202401,20240215,9,9\r\n2,0,202402,20240315\r\n",
         0,
         {{1, 7, 202401, 20240215}, {2, 0, 202402, 20240315}}},
        {"empty due date", "1,7,202401,\r\n", 0, {{1, 7, 202401, 0}}},
        {"quoted numbers", "\"1\",7,\"202401\",20240215\n", 0, {{1, 7, 202401, 20240215}}},
        {"record longer than 25", "1,7,202401,20240215,,,,,,,,,,\r\n", qzdelim::RecordTooLong, {}},
        {"lone quote", "1,7,\"202401,20240215\r\n", qzdelim::BadQuoting, {}},
        {"binary", QByteArray("1,7\0\0\xFF\xFE", 7), qzdelim::NotText, {}},
        {"undefined byte", "1,\x9D,202401,20240215\n", qzdelim::NotWindows1252, {}},
    };
    for (const auto& c : cases) {
        const Integer opened = QZDFROpen(write(c.bytes), 25, ",", "\"");
        EXPECT_EQ(c.openResult, opened) << c.name;
        QList<QList<Long>> records;
        if (opened >= 0) {
            int guard = 0;
            // The guard stops the loop after 99 records, so a QZDFRNext that never ends makes the
            // comparison fail instead of hanging.
            while (QZDFRNext() == 0 && ++guard < 100) {
                Integer category = 0, digit = 0;
                Long period = 0, due = 0;
                ReadNumberField(category);
                ReadNumberField(digit);
                ReadNumberField(period);
                ReadNumberField(due);
                records << QList<Long>{category, digit, period, due};
            }
            QZDFRClose();
        }
        EXPECT_EQ(c.records, records) << c.name;
    }
}

// The first field has eleven characters and is cut to ten. The empty field clears the variable,
// the quoted comma stays in the name, and no text is padded out to its length.
TEST_F(QzdfapiTest, TextFieldsAreCutAndNeverPadded) {
    ASSERT_EQ(0, QZDFROpen(write("AR-00000012,,\"PEREZ, JUAN\"\n"), 200, ",", "\""));
    ASSERT_EQ(0, QZDFRNext());
    QString code, empty = "x", name, missing = "x";
    EXPECT_EQ(0, ReadTextField(code, 10));
    EXPECT_EQ(0, ReadTextField(empty, 8));
    EXPECT_EQ(0, ReadTextField(name, 44));
    // A read past the last field reports NoSuchField and still empties the variable.
    EXPECT_EQ(qzdelim::NoSuchField, ReadTextField(missing, 8));
    EXPECT_EQ("AR-0000001", code);
    EXPECT_EQ("", empty);
    EXPECT_EQ("PEREZ, JUAN", name);
    EXPECT_EQ("", missing);
    QString buffer;
    EXPECT_EQ(qzdelim::NoSuchField, QZDFRGetText(buffer, 5));
}

// With nothing open, reads report NoRecord and zero or empty their variable, and closing returns a
// negative value.
TEST_F(QzdfapiTest, CallsWithoutAnOpenFileFailWithoutHarm) {
    QZDFRClose();
    EXPECT_NE(0, QZDFRNext());
    Integer i = 3;
    EXPECT_EQ(qzdelim::NoRecord, ReadNumberField(i));
    EXPECT_EQ(0, i);
    QString text = "x";
    EXPECT_EQ(qzdelim::NoRecord, ReadTextField(text, 5));
    EXPECT_EQ("", text);
    EXPECT_LT(QZDFRClose(), 0);
}

TEST_F(QzdfapiTest, OpeningWhileAFileIsOpenStartsTheNewFile) {
    ASSERT_EQ(0, QZDFROpen(write("1\n2\n", "a.txt"), 10, ";", "\""));
    ASSERT_EQ(0, QZDFRNext());
    // An import that ended without closing must not block the next one.
    ASSERT_EQ(0, QZDFROpen(write("9\n", "b.txt"), 10, ";", "\""));
    ASSERT_EQ(0, QZDFRNext());
    Long v = 0;
    ReadNumberField(v);
    EXPECT_EQ(9, v);
    EXPECT_NE(0, QZDFRNext());
}

TEST_F(QzdfapiTest, DateFieldsWriteAndReadBack) {
    const QString path = dir.filePath("dates.txt");
    // Writing follows the order QZDFWOpen, the fields, QZDFWEndRecord and then QZDFWClose.
    ASSERT_EQ(0, QZDFWOpen(path, ",", "\""));
    EXPECT_EQ(0, WriteDateField(Date::fromSerial(45351)));
    // An empty Date is written as an empty field and reads back as an empty Date.
    EXPECT_EQ(0, WriteDateField(Date()));
    EXPECT_EQ(0, QZDFWEndRecord());
    EXPECT_EQ(0, QZDFWClose());
    EXPECT_NE(0, WriteDateField(Date::fromSerial(1)));  // no file being written

    ASSERT_EQ(0, QZDFROpen(path, 200, ",", "\""));
    ASSERT_EQ(0, QZDFRNext());
    Date d;
    EXPECT_EQ(0, ReadDateField(d));
    EXPECT_EQ(45351, d.serial());
    // The date is set to a non-empty value first, so the test shows that reading the empty field
    // overwrites it.
    d = Date::fromSerial(3);
    EXPECT_EQ(0, ReadDateField(d));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(qzdelim::NoSuchField, ReadDateField(d));
}
