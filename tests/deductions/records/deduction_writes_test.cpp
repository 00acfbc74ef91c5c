// Numbering, inserting and deleting deduction rows on a real data file: next line numbers of
// each kind, the period's return made first, inserts that take their number in one write
// transaction and say whether they stored, and deletes of exactly one key.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "deductions/records/PBORRABAN_MOD.h"
#include "deductions/records/PBORRAPER_MOD.h"
#include "deductions/records/PBORRARET_MOD.h"
#include "deductions/records/PCARGABAN_MOD.h"
#include "deductions/records/PCARGAPER_MOD.h"
#include "deductions/records/PCARGARET_MOD.h"
#include "deductions/records/PDESGRAVTRAE_MOD.h"
#include "deductions/records/PGRABAPER_MOD.h"
#include "deductions/records/PGRABARET_MOD.h"
#include "deductions/records/PSALDOTRAE_MOD.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "support/FastLockRetry.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
// Return key of CompanyCuit for May 2013, sequence 0. Most tests below write under it, and rows
// placed under other sequences or months check that the code keeps to this one key.
const ReturnKey WriteKey{CompanyCuit, 2013, 5, 0};

using NextNumber = bool (*)(Currency&, Integer&, Integer&, Integer&, Integer&);

// Pairs a table and its line-number field with the routine that hands out the next number, so that
// one test loop covers every kind of deduction.
struct NumberedTable {
    const char* table;
    const char* field;
    NextNumber next;
};
// Four kinds of deduction. Later tests that need only one kind use entry 0, the retentions.
const NumberedTable NextNumberFamily[] = {
    {"IBDJRETEN", "DJRETNro", PCARGARET_MOD::Execute},
    {"IBDJPERCEP", "DJPERNro", PCARGAPER_MOD::Execute},
    {"IBDJBANCA", "DJBANNro", PCARGABAN_MOD::Execute},
    {"IBDESGRA", "IbDesgraNro", PDESGRAVTRAE_MOD::Execute},
};

// Seeds -7 so that a routine which never writes its out-parameter shows up as -7 instead of a
// plausible 0 or 1. The routine's bool result is ignored here.
Integer nextNumber(const NumberedTable& t, ReturnKey key) {
    Integer number = -7;
    t.next(key.cuit, key.year, key.month, key.sequence, number);
    return number;
}

// Adds one row per number under the key, with only the key and the line field set.
void addLines(ReturnFixture& data, const char* table, const char* field, const ReturnKey& key,
              QList<int> lines) {
    for (int n : lines) data.addReturnRow(table, key, {{field, n}});
}

// A retention of 10.00 through the insert; the number handed in is what the caller had.
bool insertRetention(ReturnKey key, Integer& number) {
    // The amounts, dates and agent are fixed, so only the key and the in/out number differ between
    // calls.
    Integer year = 2013, branch = 1;
    QString agent = QStringLiteral("R1");
    Date date = ymd(2013, 5, 10);
    Currency amount = money("10"), certificate = money("123");
    // Tests below expect `number` to come back as the stored line plus one after a success, and
    // unchanged after a failure.
    return PGRABARET_MOD::Execute(key.cuit, key.year, key.month, key.sequence, year, agent, date, amount,
                                  certificate, branch, number);
}

// Line numbers stored for one return, in the order the fixture lists them.
QList<int> retentionLines(const ReturnFixture& data, const ReturnKey& key = WriteKey) {
    return data.numbersOfReturn("IBDJRETEN", "DJRETNro", key);
}

}  // namespace

TEST(DeductionLineNumbers, EachKindGivesTheHighestLineOfTheReturnPlusOne) {
    for (const auto& t : NextNumberFamily) {
        ReturnFixture data;
        data.addTaxpayer(CompanyCuit);
        data.addHeader(WriteKey);
        data.addHeader({CompanyCuit, 2013, 5, 1});
        // With no line stored yet, numbering starts at 1.
        EXPECT_EQ(nextNumber(t, WriteKey), 1) << t.table;
        addLines(data, t.table, t.field, WriteKey, {1, 2, 5});
        addLines(data, t.table, t.field, {CompanyCuit, 2013, 5, 1}, {9});  // another sequence
        addLines(data, t.table, t.field, {CompanyCuit, 2013, 6, 0}, {8});  // a later period
        EXPECT_EQ(nextNumber(t, WriteKey), 6) << t.table;
        // Both headers were added by hand, so a count of 2 shows that numbering added no header of
        // its own.
        EXPECT_EQ(data.rowCount("IBDJMAE"), 2) << t.table;  // the period had a return
    }
}

// With no header for the period, numbering still gives 1 and creates a sequence 0 header whose
// DJMCP01 is "X" and whose DJMTotal is zero.
TEST(DeductionLineNumbers, APeriodWithoutReturnGetsSequenceZeroFirst) {
    for (const auto& t : NextNumberFamily) {
        ReturnFixture data;
        data.addTaxpayer(CompanyCuit);
        EXPECT_EQ(nextNumber(t, WriteKey), 1) << t.table;
        EXPECT_EQ(data.headerField(WriteKey, "DJMCP01").toText(), QStringLiteral("X")) << t.table;
        EXPECT_EQ(data.headerField(WriteKey, "DJMTotal").toCurrency(), Currency()) << t.table;
    }
    // The period's only return is sequence 1: asking for sequence 0 creates nothing.
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader({CompanyCuit, 2013, 5, 1});
    // A header already exists for sequence 1, so no sequence 0 header is made: the count stays 1
    // and DJMCP01 reads as Null.
    EXPECT_EQ(nextNumber(NextNumberFamily[0], WriteKey), 1);
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
    EXPECT_TRUE(data.headerField(WriteKey, "DJMCP01").isNull());
}

// The outputs are number, several and has. With no balance row and no other header, they come back
// as 1, 0, 0. After one IBSALDO row and two more headers are added (one of the same taxpayer, one
// of another), they come back as 2, 1, 1.
TEST(DeductionLineNumbers, PreviousBalancePreparationTellsOfABalanceAndOfOtherReturns) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader(WriteKey);
    ReturnKey k = WriteKey;
    // The flags are seeded -1 so that an output left unwritten would show.
    Integer number = 0, several = -1, has = -1;
    PSALDOTRAE_MOD::Execute(k.cuit, k.year, k.month, k.sequence, number, several, has);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(several, 0);
    EXPECT_EQ(has, 0);

    data.addReturnRow("IBSALDO", WriteKey, {{"IbSaldoNro", 1}, {"IbSaldoImp", money("5")}});
    data.addHeader({CompanyCuit, 2011, 1, 2});
    data.addHeader({cuitOf(30712345678), 2013, 5, 0});
    PSALDOTRAE_MOD::Execute(k.cuit, k.year, k.month, k.sequence, number, several, has);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(several, 1);
    EXPECT_EQ(has, 1);
}

TEST(DeductionInserts, AnInsertTakesTheNextNumberItselfAndHandsBackTheOneAfter) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader(WriteKey);
    addLines(data, "IBDJRETEN", "DJRETNro", WriteKey, {1, 2, 3});
    Integer number = 0;
    EXPECT_TRUE(insertRetention(WriteKey, number));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(retentionLines(data), (QList<int>{1, 2, 3, 4}));

    // Every field lands where it belongs, whatever the order of the arguments.
    ReturnKey k = WriteKey;
    Integer year = 2012, fact1 = 3, type = 3, perNumber = 99;
    Long fact2 = 4567890;
    QString agent = QStringLiteral("P-106");
    Date date = ymd(2013, 4, 30);
    Currency amount = money("12.34"), certificate = money("0"), service = money("123456789012");
    EXPECT_TRUE(PGRABAPER_MOD::Execute(k.cuit, k.year, k.month, k.sequence, year, agent, fact1, fact2, date,
                                       amount, certificate, service, type, perNumber));
    EXPECT_EQ(perNumber, 2);
    // No WHERE clause is needed, because the one perception just inserted is the only row in
    // IBDJPERCEP.
    auto q = data.db().Select(
        QStringLiteral("SELECT DJPERNro, DJPERAgente, DJPERTipo, DJPERFecha, DJPERNCons, "
                       "DJPERACons, DJPERFact1, DJPERFact2, DJPERImp, DJPERNServ FROM IBDJPERCEP"));
    ASSERT_FALSE(q->isEOF());
    EXPECT_EQ(q->Field(0).toInt64(), 1);
    EXPECT_EQ(q->Field(1).toText(), QStringLiteral("P-106"));
    EXPECT_EQ(q->Field(2).toInt64(), 3);
    EXPECT_EQ(q->Field(3).toDate(), ymd(2013, 4, 30));
    EXPECT_EQ(q->Field(4).toCurrency(), Currency());
    EXPECT_EQ(q->Field(5).toInt64(), 2012);
    EXPECT_EQ(q->Field(6).toInt64(), 3);
    EXPECT_EQ(q->Field(7).toInt64(), 4567890);
    EXPECT_EQ(q->Field(8).toCurrency(), money("12.34"));
    EXPECT_EQ(q->Field(9).toCurrency(), money("123456789012"));
    // A successful insert shows no message.
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

// Deleting 2 leaves 1 and 3, and the insert takes 4 (the maximum plus one), so 2 stays free.
// Deleting 3 leaves 1 and 2, so the maximum plus one is 3 again.
TEST(DeductionInserts, NumbersFreedInTheMiddleStayFreeTheLastOneIsTakenAgain) {
    struct Case {
        int deleted;
        QList<int> after;
    };
    for (const Case& c : {Case{2, {1, 3, 4}}, Case{3, {1, 2, 3}}}) {
        ReturnFixture data;
        data.addTaxpayer(CompanyCuit);
        data.addHeader(WriteKey);
        addLines(data, "IBDJRETEN", "DJRETNro", WriteKey, {1, 2, 3});
        ReturnKey k = WriteKey;
        Integer line = Integer(c.deleted), number = 0;
        EXPECT_TRUE(PBORRARET_MOD::Execute(k.cuit, k.year, k.month, k.sequence, line));
        EXPECT_TRUE(insertRetention(WriteKey, number));
        EXPECT_EQ(retentionLines(data), c.after) << c.deleted;
    }
}

TEST(DeductionInserts, AReturnAtTheHighestLineStoresNothingAndSaysSo) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader(WriteKey);
    addLines(data, "IBDJRETEN", "DJRETNro", WriteKey, {32766});
    Integer number = 0;
    EXPECT_TRUE(insertRetention(WriteKey, number));
    EXPECT_EQ(number, 32767);  // never wraps to a negative number

    EXPECT_EQ(nextNumber(NextNumberFamily[0], WriteKey), 32767);
    // The answer is queued before the call because the message box takes its answer from the
    // queue.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    number = 9;
    // The failed insert leaves `number` at 9, stores no third row and shows one message whose text
    // contains 3349.
    EXPECT_FALSE(insertRetention(WriteKey, number));
    EXPECT_EQ(number, 9);
    EXPECT_EQ(retentionLines(data), (QList<int>{32766, 32767}));
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("3349"))) << shown[0].prompt.toStdString();
}

TEST(DeductionInserts, AnInsertMeetingAnotherCopysWriteLockIsReportedAndStoresNothing) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    // The retry timing object is created before the lock is met and stays alive for the whole
    // test.
    FastLockRetry timing(30);
    auto other = data.folder().secondConnection();
    // The second connection's open transaction is the lock that the insert runs into.
    other->BeginTrans();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);  // stop waiting
    Integer number = 4;
    EXPECT_FALSE(insertRetention(WriteKey, number));
    // The other transaction is rolled back before the second insert, so that insert can go
    // through.
    other->Rollback();
    // The failed insert leaves no retention, no sequence 0 header and no open transaction on
    // Qz_db.
    EXPECT_EQ(number, 4);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion));
    EXPECT_EQ(data.rowCount("IBDJRETEN"), 0);
    EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
    EXPECT_EQ(Qz_db->transactionLevel(), 0);

    // Once the other copy is done, the same insert goes through, the period's return with it.
    EXPECT_TRUE(insertRetention(WriteKey, number));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
}

// Another copy deleted the taxpayer, its returns with it: an insert for it stores no row and
// makes no return for the period again; the line numbering makes none either.
TEST(DeductionInserts, ATaxpayerDeletedByAnotherCopyGetsNoRowAndNoReturnBack) {
    // The second connection deletes the taxpayer and its headers behind the first connection's
    // back.
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader(WriteKey);
    auto other = data.folder().secondConnection();
    for (const char* table : {"IBMAE", "IBDJMAE"})
        other->Execute(QStringLiteral("DELETE FROM %1 WHERE IbCuit = ?").arg(table), {CompanyCuit});
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    Integer number = 4;
    EXPECT_FALSE(insertRetention(WriteKey, number));
    EXPECT_EQ(number, 4);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("No se encontro el registro"));
    // Numbering still answers 1, but the header count staying at 0 shows that it did not recreate
    // the return.
    EXPECT_EQ(nextNumber(NextNumberFamily[0], WriteKey), 1);
    EXPECT_EQ(data.rowCount("IBDJRETEN"), 0);
    EXPECT_EQ(data.rowCount("IBDJMAE"), 0);
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
}

// Rows 1 and 3 sit under WriteKey and row 2 sits under sequence 1. Every delete returns true and
// leaves its argument unchanged, but only row 3 of WriteKey is removed.
TEST(DeductionDeletes, OnlyTheRowOfAllFiveKeyPartsGoes) {
    using Delete = bool (*)(Currency&, Integer&, Integer&, Integer&, Integer&);
    struct Case {
        const char* table;
        const char* field;
        Delete remove;
    };
    for (const Case& c : {Case{"IBDJRETEN", "DJRETNro", PBORRARET_MOD::Execute},
                          Case{"IBDJPERCEP", "DJPERNro", PBORRAPER_MOD::Execute},
                          Case{"IBDJBANCA", "DJBANNro", PBORRABAN_MOD::Execute}}) {
        ReturnFixture data;
        data.addTaxpayer(CompanyCuit);
        addLines(data, c.table, c.field, WriteKey, {1, 3});
        addLines(data, c.table, c.field, {CompanyCuit, 2013, 5, 1}, {2});
        for (int line : {2, 4, 3}) {  // 2 and 4 are missing: nothing goes, not the row a seek lands on
            ReturnKey k = WriteKey;
            Integer n = Integer(line);
            EXPECT_TRUE(c.remove(k.cuit, k.year, k.month, k.sequence, n)) << c.table;
            EXPECT_EQ(n, line);
        }
        EXPECT_EQ(data.numbersOfReturn(c.table, c.field, WriteKey), QList<int>{1}) << c.table;
        EXPECT_EQ(data.numbersOfReturn(c.table, c.field, {CompanyCuit, 2013, 5, 1}), QList<int>{2})
            << c.table;
    }
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(DeductionDeletes, AFailedDeletionIsShownAndTheRowStays) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    addLines(data, "IBDJRETEN", "DJRETNro", WriteKey, {1});
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // runOnFullDisk reports whether the disk filled while the callback ran. With a budget of 0 the
    // test requires that it did, so the delete really met a write failure.
    const bool full = data.runOnFullDisk(0, [&] {
        ReturnKey k = WriteKey;
        Integer line = 1;
        EXPECT_FALSE(PBORRARET_MOD::Execute(k.cuit, k.year, k.month, k.sequence, line));
    });
    EXPECT_TRUE(full);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    // One message is shown, its text containing 3026, and row 1 is still stored.
    EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("3026"))) << shown[0].prompt.toStdString();
    EXPECT_EQ(retentionLines(data), QList<int>{1});
}
