// The checks of the certificate import as one table of records and the code each yields,
// against a real data file: the agents, the taxpayer's start of activities and the stored
// deductions read once; a record checked earlier in the import counts as stored.
#include <gtest/gtest.h>

#include <string>

#include "deductions/workspace/CertificateRecords.h"
#include "deductions/workspace/CertificateRules.h"
#include "CertificateImportData.h"

namespace {

using namespace certificate_test;
using certificate_import::CertificateChecks;
using certificate_import::FileKind;
using certificate_import::recordFromTexts;

// Taken from today's date, so the "next year" case stays in the future on any run.
const int ThisYear = Date::today().year();

// Copies the test key's CUIT, year, month and sequence into the checker's key type.
deduction_records::ReturnKey keyOf(const qztest::ReturnKey& k) {
    return {k.cuit, k.year, k.month, k.sequence};
}

// One record to check: its description, its file kind, its field texts and the code it must yield.
struct Case {
    const char* what;
    FileKind kind;
    QStringList fields;
    Integer code;
};

// A type-2 perception: field 5 is "2", fields 7 and 8 are "0", and the invoice is 1-123. `more`
// then replaces fields by their 1-based number, so {{5, "3"}} sets f[4].
QStringList type2(const Changes& more = {}) {
    QStringList f = perception({{5, "2"}, {7, "0"}, {8, "0"}, {9, "1"}, {10, "123"}});
    for (const auto& [n, text] : more) f[n - 1] = text;
    return f;
}

const FileKind Ret = FileKind::Retentions;
const FileKind Per = FileKind::Perceptions;

TEST(CertificateChecks, EachRecordYieldsItsFirstCodeInTheOrderOfReporting) {
    const QString nextYear = QString::number(ThisYear + 1) + "0101";
    // Where several rules fail, the lowest-reported code wins. Another taxpayer yields 1 even with
    // an unknown agent (2) and amount 0 (11). Certificate number 0 yields 4 before its year 1990
    // is checked. The date cases place June 2013 as the period: 20130630 passes, 20130701 yields
    // 21, and 20121215 passes.
    const Case cases[] = {
        {"a good retention", Ret, retention(), 0},
        {"a good perception", Per, perception(), 0},
        {"unknown agent with amount 0: code 2 alone", Ret, retention({{3, "XX-999"}, {9, "0"}}), 2},
        {"another taxpayer, whatever else", Ret, retention({{1, "20999999995"}, {3, "XX-999"}, {9, "0"}}), 1},
        {"another taxpayer's perception", Per, perception({{1, "20999999995"}}), 1},
        {"the agent's CUIT differs", Ret, retention({{4, "30222222223"}}), 3},
        {"certificate year 2000", Ret, retention({{7, "2000"}}), 5},
        {"certificate year 2001", Ret, retention({{7, "2001"}}), 0},
        {"certificate number 0, no year check", Ret, retention({{6, "0"}, {7, "1990"}}), 4},
        {"a perception of type 1 without number", Per, perception({{7, "0"}}), 4},
        {"a perception's year 2000", Per, perception({{8, "2000"}}), 5},
        {"31 February", Ret, retention({{8, "20130231"}}), 10},
        {"month 13", Ret, retention({{8, "20131301"}}), 8},
        {"day 00", Ret, retention({{8, "20130600"}}), 9},
        {"year 1999", Ret, retention({{8, "19991231"}}), 7},
        {"next year", Ret, retention({{8, nextYear}}), 7},
        {"last day of the period", Ret, retention({{8, "20130630"}}), 0},
        {"the month after the period", Ret, retention({{8, "20130701"}}), 21},
        {"a year before the period", Ret, retention({{8, "20121215"}}), 0},
        {"an agent without end date", Ret, retention({{8, "20130611"}}), 0},
        {"after the agent's end", Ret, retention({{3, "RB-END"}, {8, "20130611"}}), 20},
        {"on the agent's end", Ret, retention({{3, "RB-END"}, {8, "20130610"}}), 0},
        {"before the agent's start", Ret, retention({{3, "RB-NEW"}, {8, "20130619"}}), 19},
        {"before the taxpayer's start", Ret, retention({{8, "20091231"}}), 22},
        {"amount 0", Ret, retention({{9, "0"}}), 11},
        {"a negative amount", Ret, retention({{9, "-10.25"}}), 0},
        {"a perception agent withholding", Ret, retention({{3, "PB-001"}}), 12},
        {"a withholding agent perceiving", Per, perception({{3, "RB-001"}}), 12},
        {"type 2 without certificate", Per, type2(), 0},
        {"type 3 without certificate", Per, type2({{5, "3"}, {12, "77"}}), 0},
        {"type 1 with an invoice", Per, perception({{10, "5"}}), 13},
        {"type 2 with a service number", Per, type2({{12, "7"}}), 14},
        {"type 2 with a certificate", Per, type2({{7, "12"}}), 15},
        {"type 3 without service number", Per, type2({{5, "3"}}), 16},
        {"type 2 without invoice", Per, type2({{10, "0"}}), 17},
        {"text in the CUIT", Ret, retention({{1, "2012345678X"}}), 23},
        {"record number 32767", Ret, retention({{2, "32767"}}), 23},
        {"a negative record number", Ret, retention({{2, "-1"}}), 23},
        {"a certificate number with decimals", Ret, retention({{6, "12.5"}}), 23},
        {"an 11-digit certificate number", Ret, retention({{6, "12345678901"}}), 23},
        {"a branch past 16 bits", Ret, retention({{5, "40000"}}), 23},
        {"an agent code of 11 characters", Ret, retention({{3, "RB-00000001"}}), 23},
        {"a date of 9 characters", Ret, retention({{8, "201306151"}}), 23},
        {"an amount past four decimals", Ret, retention({{9, "1.23456"}}), 23},
        {"an amount past Currency", Ret, retention({{9, "99999999999999999"}}), 23},
        {"type 4", Per, perception({{5, "4"}}), 23},
        {"an invoice part past 32 bits", Per, type2({{10, "99999999999"}}), 23},
        {"a 13-digit service number", Per, type2({{5, "3"}, {12, "1234567890123"}}), 23},
        {"a missing field", Per, perception().mid(0, 11), 23},
        {"a letter in the month", Ret, retention({{8, "2013x615"}}), 23},
        {"a letter in the day", Ret, retention({{8, "2013061x"}}), 23},
        {"a date of 7 digits", Ret, retention({{8, "2013061"}}), 23},
        {"no date", Per, perception({{6, ""}}), 23},
        {"a branch past its 4 digits", Ret, retention({{5, "10000"}}), 23},
        {"a certificate year past its 4 digits", Ret, retention({{7, "20130"}}), 23},
        {"a perception's year past its 4 digits", Per, perception({{8, "20130"}}), 23},
        {"an invoice first part past its 4 digits", Per, type2({{9, "10000"}}), 23},
        {"an invoice second part past its 8 digits", Per, type2({{10, "123456789"}}), 23},
        {"the widest branch, year and invoice", Per, type2({{9, "9999"}, {10, "99999999"}}), 0},
        {"a fifth digit of a branch as zeros", Ret, retention({{5, "00001"}}), 0},
    };
    // One data file serves all cases. A new CertificateChecks for each case keeps earlier records
    // from counting as stored.
    qztest::ReturnFixture data;
    addImportData(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CertificateChecks checks(keyOf(june()), ThisYear);
        const auto e = checks.check(c.kind, recordFromTexts(c.kind, c.fields));
        EXPECT_EQ(e.code, c.code) << qPrintable(e.text);
        // The text is compared only for rule codes. Zero has no error text, and the bad-field text
        // carries the field number, as the next test shows.
        if (c.code != 0 && c.code != certificate_import::BadFieldCode) {
            EXPECT_EQ(e.text, certificate_import::errorText(c.code, c.kind));
        }
    }
}

TEST(CertificateChecks, TheMessagesAreTheProgramsOwn) {
    EXPECT_EQ(certificate_import::errorText(12, Ret), "No es Agente de Retención");
    EXPECT_EQ(certificate_import::errorText(12, Per), "No es Agente de Percepción");
    EXPECT_EQ(certificate_import::errorText(22, Per), "Fecha de Constancia Anterior a Fecha de Inicio");
    EXPECT_EQ(certificate_import::errorText(23, Per, 7), "Dato Incorrecto en Campo 7");
    EXPECT_EQ(certificate_import::errorText(24, Ret), "Nº de Registro Repetido");
    EXPECT_EQ(certificate_import::errorText(18, Per), "Ya existe Nº Factura");
    // The rule codes run from 1 to 22. Code 23 (bad or missing field) and code 24 (repeated
    // record) are not among them.
    EXPECT_EQ(certificate_import::ruleCodes(), (QList<Integer>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                               12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
    // A perception cut to 10 fields names field 11, the first one missing.
    const auto missing = recordFromTexts(Per, perception().mid(0, 10));
    EXPECT_EQ(missing.badField, 11);
}

// A record of another shape is refused at its shape, whatever its fields read as: its first
// extra field, or its first missing field, named as missing.
TEST(CertificateChecks, ARecordOfAnotherShapeIsRefusedAtItsShape) {
    QStringList spreadsheetAmount = retention();
    spreadsheetAmount[8] = "1";
    // Splitting at the comma turns the amount into "1" plus an eleventh field. The record is
    // refused at field 10 as extra, not for its amount.
    spreadsheetAmount << "234.56";  // 1,234.56 written unquoted
    const struct {
        const char* what;
        FileKind kind;
        QStringList fields;
        int badField;
        bool missing;
    } cases[] = {
        {"as the format", Ret, retention(), 0, false},
        {"an unquoted 1,234.56", Ret, spreadsheetAmount, 10, false},
        {"a perception with one more", Per, perception() << "", 13, false},
        {"an extra field after a bad one", Ret, retention({{1, "x"}}) << "1", 10, false},
        {"a missing field after a bad one", Ret, retention({{1, "x"}}).mid(0, 8), 9, true},
        {"a perception cut after its fifth field", Per, perception().mid(0, 5), 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const certificate_import::CertificateRecord r = recordFromTexts(c.kind, c.fields, 1);
        EXPECT_EQ(r.badField, c.badField);
        EXPECT_EQ(r.fieldMissing, c.missing);
    }
    // A missing field is reported as "Falta el Campo …" rather than as bad data.
    EXPECT_EQ(certificate_import::errorText(23, Per, 12, true), "Falta el Campo 12");
}

// Stored in sequence 0 of June: another sequence of June may carry it, sequence 0 may not;
// stored in May: refused in every sequence of June.
TEST(CertificateChecks, AStoredCertificateIsADuplicateUnlessInAnotherSequenceOfThePeriod) {
    qztest::ReturnFixture data;
    addImportData(data);
    data.addReturnRow("IBDJRETEN", june(0),
                      {{"DJRETNro", 1},
                       {"DJRETAgente", "RB-001"},
                       {"DJRETSuc", 1},
                       {"DJRETACons", 2013},
                       {"DJRETNCons", qztest::money("123")}});
    data.addReturnRow("IBDJPERCEP", {Cuit, 2013, 5, 0},
                      {{"DJPERNro", 1},
                       {"DJPERAgente", "PB-001"},
                       {"DJPERTipo", 1},
                       {"DJPERACons", 2013},
                       {"DJPERNCons", qztest::money("555")},
                       {"DJPERFact1", 1},
                       {"DJPERFact2", 123}});
    // The retention stored in June sequence 0 is a duplicate (6) only in sequence 0. A branch of 2
    // makes it another certificate in both sequences. May's stored perception is refused in each
    // sequence: code 6 for its certificate and code 18 for its invoice 1-123.
    for (Integer sequence : {0, 1}) {
        SCOPED_TRACE(sequence);
        CertificateChecks checks(keyOf(june(sequence)), ThisYear);
        EXPECT_EQ(checks.check(Ret, recordFromTexts(Ret, retention())).code, sequence == 0 ? 6 : 0);
        EXPECT_EQ(checks.check(Ret, recordFromTexts(Ret, retention({{5, "2"}}))).code, 0) << "another branch";
        EXPECT_EQ(checks.check(Per, recordFromTexts(Per, perception())).code, 6);
        EXPECT_EQ(checks.check(Per, recordFromTexts(Per, type2())).code, 18);
    }
}

// An earlier record of the same import counts as stored: the same certificate or invoice
// twice is refused the second time.
TEST(CertificateChecks, TheSameCertificateTwiceInOneImportIsADuplicate) {
    qztest::ReturnFixture data;
    addImportData(data);
    CertificateChecks checks(keyOf(june()), ThisYear);
    // Only the record number differs between the two calls. The second retention repeats the
    // first's certificate and yields 6, and the second type-2 perception repeats its invoice and
    // yields 18.
    EXPECT_EQ(checks.check(Ret, recordFromTexts(Ret, retention({{2, "0"}}))).code, 0);
    EXPECT_EQ(checks.check(Ret, recordFromTexts(Ret, retention({{2, "1"}}))).code, 6);
    EXPECT_EQ(checks.check(Per, recordFromTexts(Per, type2({{2, "0"}}))).code, 0);
    EXPECT_EQ(checks.check(Per, recordFromTexts(Per, type2({{2, "1"}}))).code, 18);
    // A retention's certificate is not a perception's.
    EXPECT_EQ(checks.check(Per, recordFromTexts(Per, perception({{7, "123"}}))).code, 0);
}

TEST(CertificateChecks, ASecondRecordOfTheSameCuitAndNumberIsRepeated) {
    qztest::ReturnFixture data;
    addImportData(data);
    QList<certificate_import::CertificateRecord> records{
        recordFromTexts(Ret, retention({{6, "1"}}), 1), recordFromTexts(Ret, retention({{6, "2"}}), 2),
        recordFromTexts(Ret, retention({{1, "20999999995"}, {6, "3"}}), 3)};
    // Records 0 and 1 share a CUIT and the default record number while their certificates differ.
    // Only the later one is flagged. Record 2 has another CUIT and stays unflagged.
    certificate_import::markRepeated(records);
    EXPECT_FALSE(records[0].repeated);
    EXPECT_TRUE(records[1].repeated);
    EXPECT_FALSE(records[2].repeated) << "another CUIT";
    CertificateChecks checks(keyOf(june()), ThisYear);
    // A record flagged as repeated yields code 24.
    EXPECT_EQ(checks.check(Ret, records[1]).code, 24);
}

}  // namespace
