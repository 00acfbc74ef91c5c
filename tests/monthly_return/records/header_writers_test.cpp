// The single-header writers on a real data file: each member's sums from the stored or given
// amounts, one rule for a compensated previous balance, only the exact header ever written,
// a wait for another copy's lock that computes from the amounts it left, and a failed update
// that is shown and leaves the row as it was.
#include <QTimer>
#include <gtest/gtest.h>
#include <iterator>

#include "monthly_return/procedures/PACTTOTAL_MOD.h"
#include "monthly_return/procedures/PPRC03_MOD.h"
#include "monthly_return/procedures/PPRC05N_MOD.h"
#include "monthly_return/procedures/PPRC05_MOD.h"
#include "monthly_return/procedures/PPRC10_MOD.h"
#include "monthly_return/procedures/PPRC11_MOD.h"
#include "monthly_return/procedures/PPRC19_MOD.h"
#include "monthly_return/procedures/PPRC20_MOD.h"
#include "monthly_return/procedures/PPRC22_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC25_MOD.h"
#include "monthly_return/procedures/PPRC31_MOD.h"
#include "monthly_return/procedures/PPRC34_MOD.h"
#include "monthly_return/procedures/PPRC35_MOD.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "support/FullDisk.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

// Builds a key for CompanyCuit, with the year defaulting to 2013; key(5, 2) is May 2013, sequence
// 2.
ReturnKey key(int month, int sequence, int year = 2013) {
    return {CompanyCuit, Integer(year), Integer(month), Integer(sequence)};
}

// Reads one header field back from the data file as a Currency, for comparing with money() values.
Currency amount(const ReturnFixture& data, const ReturnKey& k, const char* field) {
    return data.headerField(k, QString::fromUtf8(field)).toCurrency();
}

// `compensated` is a qzdb::Value so cases can pass 0, 1, 2 or null. Only 1 changes the expected
// balances below.
Fields retenAndPrevious(const char* reten, const char* previous, const qzdb::Value& compensated) {
    return {{"DJMReten", money(reten)}, {"DJMSAnt", money(previous)}, {"DJMSAntCompe", compensated}};
}

}  // namespace

// Each case is stored twice in its own month. On sequence 0, PACTTOTAL_MOD recomputes from the
// stored tax of 1000. On sequence 1, which starts with a tax of 5, PPRC03_MOD is given 1000. Both
// must end with the same balance and deposit.
TEST(HeaderWriters, BalanceAndDepositFromTheStoredTaxOrTheGivenOne) {
    ReturnFixture data;
    const Fields allSeven{{"DJMBanca", money("1")},     {"DJMDesg", money("2")},  {"DJMPagACta", money("3")},
                          {"DJMPercep", money("4")},    {"DJMReten", money("5")}, {"DJMSAnt", money("6")},
                          {"DJMCredFiscal", money("7")}};
    const Fields large{{"DJMBanca", money("100")},    {"DJMDesg", money("200")},
                       {"DJMPagACta", money("300")},  {"DJMPercep", money("400")},
                       {"DJMReten", money("500")},    {"DJMSAnt", money("10")},
                       {"DJMCredFiscal", money("1")}, {"DJMSAntCompe", 1}};
    struct Case {
        Fields deductions;
        const char *total, *deposit;
    };
    // The expected total is the tax minus every deduction, leaving out DJMSAnt when DJMSAntCompe
    // is 1. The deposit is 0 when that total is positive, and otherwise the tax minus all
    // deductions including DJMSAnt. For example, reten 1200, previous 200, compensated: total
    // 1000−1200 = −200, deposit 1000−1200−200 = −400. With reten 900 the total is 100, so the
    // deposit is 0. For `large`: total 1000−1501 = −501, deposit −511.
    const Case cases[] = {
        {retenAndPrevious("300", "200", 0), "500", "0"},
        {retenAndPrevious("1200", "200", 0), "-400", "-400"},
        {retenAndPrevious("300", "200", 1), "700", "0"},
        {retenAndPrevious("900", "200", 1), "100", "0"},
        {retenAndPrevious("1200", "200", 1), "-200", "-400"},
        {retenAndPrevious("800", "200", 0), "0", "0"},
        {retenAndPrevious("1000", "200", 1), "0", "-200"},
        {retenAndPrevious("300", "200", 2), "500", "0"},
        {retenAndPrevious("300", "200", qzdb::Value()), "500", "0"},
        {allSeven, "972", "0"},
        {large, "-501", "-511"},
    };
    // Each case gets its own month, so all pairs of headers share one fixture without clashing.
    int month = 1;
    for (const auto& c : cases) {
        const ReturnKey stored = key(month, 0), given = key(month, 1);
        ++month;
        data.addHeader(stored, Fields{{"DJMIDet", money("1000")}} + c.deductions);
        data.addHeader(given, Fields{{"DJMIDet", money("5")}} + c.deductions);

        // PACTTOTAL_MOD's three amounts play no part in the result, and the check on `ignored1`
        // shows they are left unchanged.
        Currency ignored1 = money("999"), ignored2 = money("-1"), ignored3 = money("7");
        callWithKey(stored, PACTTOTAL_MOD::Execute, ignored1, ignored2, ignored3);
        // The given tax of 1000, not the stored 5, is what gets stored and used for the balance.
        Currency exenta = money("10"), taxable = money("20"), tax = money("1000");
        callWithKey(given, PPRC03_MOD::Execute, exenta, taxable, tax);

        for (const ReturnKey& k : {stored, given}) {
            EXPECT_EQ(amount(data, k, "DJMTotal"), money(c.total)) << month << " " << k.sequence;
            EXPECT_EQ(amount(data, k, "DJMDepTotal"), money(c.deposit)) << month << " " << k.sequence;
        }
        EXPECT_EQ(amount(data, given, "DJMExenta"), money("10"));
        EXPECT_EQ(amount(data, given, "DJMBImp"), money("20"));
        EXPECT_EQ(amount(data, given, "DJMIDet"), money("1000"));
        EXPECT_EQ(ignored1, money("999"));
        EXPECT_EQ(tax, money("1000"));
    }
}

// PPRC10_MOD takes the balance from the stored tax: 1000−300−200 = 500, with its third amount of
// 5000 unused. It leaves DJMDepTotal at 77, unlike PACTTOTAL_MOD.
TEST(HeaderWriters, Pprc10StoresTheBasesAndTheBalanceFromTheStoredTax) {
    ReturnFixture data;
    const ReturnKey k = key(5, 0);
    data.addHeader(k, Fields{{"DJMIDet", money("1000")}, {"DJMDepTotal", money("77")}} +
                          retenAndPrevious("300", "200", 0));
    Currency exenta = money("10"), taxable = money("20"), ignored = money("5000");
    callWithKey(k, PPRC10_MOD::Execute, exenta, taxable, ignored);
    EXPECT_EQ(amount(data, k, "DJMExenta"), money("10"));
    EXPECT_EQ(amount(data, k, "DJMBImp"), money("20"));
    EXPECT_EQ(amount(data, k, "DJMIDet"), money("1000"));
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("500"));
    EXPECT_EQ(amount(data, k, "DJMDepTotal"), money("77"));
}

// 50 − (banca 30 + reten 20 + previous 30) = −30 for the total. PPRC05N_MOD sets the deposit to 0
// even though the total is negative.
TEST(HeaderWriters, Pprc05nStoresTheGivenTaxAndNothingToDeposit) {
    ReturnFixture data;
    const ReturnKey k = key(5, 0);
    data.addHeader(k,
                   Fields{{"DJMIDet", money("0")}, {"DJMDepTotal", money("99")}, {"DJMBanca", money("30")}} +
                       retenAndPrevious("20", "30", 0));
    Currency tax = money("50");
    callWithKey(k, PPRC05N_MOD::Execute, tax);
    EXPECT_EQ(amount(data, k, "DJMIDet"), money("50"));
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("-30"));
    EXPECT_EQ(amount(data, k, "DJMDepTotal"), money("0"));
}

// The given 12345.6789 is stored as the total, although 1000−300 would give 700. The deposit stays
// null and the tax is untouched.
TEST(HeaderWriters, Pprc05StoresTheGivenBalanceEvenWhenItDisagrees) {
    ReturnFixture data;
    const ReturnKey k = key(5, 0);
    data.addHeader(k, {{"DJMIDet", money("1000")}, {"DJMReten", money("300")}});
    Currency balance = money("12345.6789");
    callWithKey(k, PPRC05_MOD::Execute, balance);
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("12345.6789"));
    EXPECT_TRUE(data.headerField(k, "DJMDepTotal").isNull());
    EXPECT_EQ(amount(data, k, "DJMIDet"), money("1000"));
}

TEST(HeaderWriters, Pprc34ResetsTheNextSequenceAndGivesTheCallersBack) {
    ReturnFixture data;
    data.addHeader(key(5, 2), {{"DJMIDet", money("10")},
                               {"DJMTotal", money("1")},
                               {"DJMInteres", money("2")},
                               {"DJMDepTotal", money("3")}});
    data.addHeader(key(5, 3), {{"DJMIDet", money("70")},
                               {"DJMReten", money("30")},
                               {"DJMTotal", money("5")},
                               {"DJMInteres", money("3")},
                               {"DJMDepTotal", money("8")}});
    data.addHeader(key(6, 2), {{"DJMIDet", money("10")}, {"DJMTotal", money("1")}});
    data.addHeader(key(6, 4), {{"DJMIDet", money("10")}, {"DJMTotal", money("1")}});
    // A snapshot of the first stored row, compared after the call to show it is left as it was.
    const QString secondBefore = data.returnRows()[0];

    Currency cuit = CompanyCuit;
    Integer year = 2013, may = 5, sequence = 2;
    // Called with sequence 2, PPRC34_MOD resets sequence 3 and hands back `sequence` as passed.
    EXPECT_TRUE(PPRC34_MOD::Execute(cuit, year, may, sequence));
    EXPECT_EQ(sequence, 2);
    EXPECT_EQ(data.returnRows()[0], secondBefore);
    // The reset total is the tax alone, 70, with the reten of 30 kept but not subtracted. Interest
    // and deposit become 0.
    EXPECT_EQ(amount(data, key(5, 3), "DJMTotal"), money("70"));
    EXPECT_EQ(amount(data, key(5, 3), "DJMInteres"), money("0"));
    EXPECT_EQ(amount(data, key(5, 3), "DJMDepTotal"), money("0"));
    EXPECT_EQ(amount(data, key(5, 3), "DJMReten"), money("30"));

    // No sequence 3 in June (the seek lands on 4), and no sequence after the highest possible.
    const QStringList before = data.returnRows();
    Integer june = 6;
    // With 32767 there is no next sequence to reset. In both calls the procedure still returns
    // true and leaves `sequence` as passed.
    for (Integer s : {Integer(2), Integer(32767)}) {
        sequence = s;
        EXPECT_TRUE(PPRC34_MOD::Execute(cuit, year, june, sequence));
        EXPECT_EQ(sequence, s);
    }
    EXPECT_EQ(data.returnRows(), before);
}

// PPRC19_MOD stores the given interest, and PPRC20_MOD keeps the stored one, with null read as 0.
// Either way the deposit is total plus interest, with a null total read as 0. For example, −30 + 4
// = −26, and null + 1 = 1. DJMTotal is compared as a Value, so its nulls must stay null.
TEST(HeaderWriters, InterestAndAmountToDeposit) {
    ReturnFixture data;
    struct Case {
        qzdb::Value total, storedInterest;
        const char* interest;  // given to PPRC19_MOD; nullptr: PPRC20_MOD
        const char *storedAfter, *deposit;
    };
    const Case cases[] = {
        {money("-30"), money("9"), "0", "0", "-30"},  // the sign of the balance does not matter
        {money("100"), qzdb::Value(), "2.5", "2.5", "102.5"},
        {qzdb::Value(), money("9"), "1", "1", "1"},
        {money("-30"), money("4"), nullptr, "4", "-26"},
        {money("100"), qzdb::Value(), nullptr, "0", "100"},
    };
    int month = 1;
    for (const auto& c : cases) {
        // The post-increment gives each case its own month; the failure messages show the next
        // month.
        const ReturnKey k = key(month++, 0);
        data.addHeader(k,
                       {{"DJMIDet", money("500")}, {"DJMTotal", c.total}, {"DJMInteres", c.storedInterest}});
        if (c.interest) {
            Currency interest = money(c.interest);
            callWithKey(k, PPRC19_MOD::Execute, interest);
        } else {
            callWithKey(k, PPRC20_MOD::Execute);
        }
        EXPECT_EQ(amount(data, k, "DJMInteres"), money(c.storedAfter)) << month;
        EXPECT_EQ(amount(data, k, "DJMDepTotal"), money(c.deposit)) << month;
        EXPECT_EQ(data.headerField(k, "DJMTotal"), c.total) << month;
    }
}

// PPRC22_MOD overwrites DJMIDet but leaves the total at 700 rather than 40−300. PPRC35_MOD
// overwrites DJMExenta only, and the deposit stays null.
TEST(HeaderWriters, Pprc22AndPprc35StoreOneAmountAndRecomputeNothing) {
    ReturnFixture data;
    const ReturnKey k = key(5, 0);
    data.addHeader(k, {{"DJMIDet", money("1000")},
                       {"DJMReten", money("300")},
                       {"DJMTotal", money("700")},
                       {"DJMExenta", money("5")},
                       {"DJMBImp", money("6")}});
    Currency tax = money("40"), exenta = money("9");
    callWithKey(k, PPRC22_MOD::Execute, tax);
    callWithKey(k, PPRC35_MOD::Execute, exenta);
    EXPECT_EQ(amount(data, k, "DJMIDet"), money("40"));
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("700"));
    EXPECT_EQ(amount(data, k, "DJMExenta"), money("9"));
    EXPECT_EQ(amount(data, k, "DJMBImp"), money("6"));
    EXPECT_TRUE(data.headerField(k, "DJMDepTotal").isNull());
}

// Every balance writer on the same data gives 1000−300 = 700, leaving out the compensated previous
// balance of 200.
TEST(HeaderWriters, ACompensatedPreviousBalanceIsLeftOutByEveryBalanceFromTheDeductions) {
    ReturnFixture data;
    for (int s = 0; s < 4; ++s)
        data.addHeader(key(5, s), Fields{{"DJMIDet", money("1000")}} + retenAndPrevious("300", "200", 1));
    Currency zero, tax = money("1000"), exenta, taxable;
    callWithKey(key(5, 0), PACTTOTAL_MOD::Execute, zero, zero, zero);
    callWithKey(key(5, 1), PPRC03_MOD::Execute, exenta, taxable, tax);
    callWithKey(key(5, 2), PPRC10_MOD::Execute, exenta, taxable, zero);
    callWithKey(key(5, 3), PPRC05N_MOD::Execute, tax);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(amount(data, key(5, s), "DJMTotal"), money("700")) << s;
}

// The headers are absent, so a seek that lands on the next row, (5,2) or (7,1), must not be taken
// for a match. Every row must stay as it was.
TEST(HeaderWriters, AMissingHeaderIsNeverStoodInForByTheRowTheSeekReaches) {
    Currency zero, one = money("1");
    Date day = ymd(2013, 6, 10);
    QString write = QStringLiteral("G"), option = QStringLiteral("P"), mark = QStringLiteral("P");
    const std::function<void(ReturnKey)> writers[] = {
        [&](ReturnKey k) { callWithKey(k, PACTTOTAL_MOD::Execute, zero, zero, zero); },
        [&](ReturnKey k) { callWithKey(k, PPRC03_MOD::Execute, one, one, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC10_MOD::Execute, one, one, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC05N_MOD::Execute, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC05_MOD::Execute, one); },
        [&](ReturnKey k) {
            // Lowering the sequence makes PPRC34_MOD's next sequence the missing one.
            k.sequence -= 1;  // works on the sequence after the one given
            callWithKey(k, PPRC34_MOD::Execute);
        },
        [&](ReturnKey k) { callWithKey(k, PPRC19_MOD::Execute, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC20_MOD::Execute); },
        [&](ReturnKey k) { callWithKey(k, PPRC22_MOD::Execute, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC35_MOD::Execute, one); },
        [&](ReturnKey k) { callWithKey(k, PPRC11_MOD::Execute, day); },
        [&](ReturnKey k) { callWithKey(k, PPRC24_MOD::Execute, write, option, day); },
        [&](ReturnKey k) { callWithKey(k, PPRC25_MOD::Execute); },
        [&](ReturnKey k) { callWithKey(k, PPRC31_MOD::Execute, mark); },
    };
    // Each writer but PPRC34_MOD (a next sequence not made yet is passed over) refuses: the
    // header is gone, which the user is told.
    const auto refusedByEach = [&](const ReturnKey& k) {
        for (const auto& w : writers) {
            // One OK is queued per writer. PPRC34_MOD shows nothing, so one answer is left over,
            // and the clear below drops it.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            w(k);
        }
        QStringList shown;
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) shown << m.prompt;
        qzui::MsgBoxSeam::clear();
        // Exactly one prompt per refusing writer, all the same text.
        EXPECT_EQ(shown,
                  QStringList(int(std::size(writers)) - 1, QStringLiteral("No se encontro el registro")));
    };
    {
        // The block ends this empty fixture before `data` is built.
        ReturnFixture empty;
        refusedByEach(key(5, 1));
        // A refusing writer on an empty file creates no row.
        EXPECT_TRUE(empty.returnRows().isEmpty());
    }
    ReturnFixture data;
    const Fields amounts{{"DJMIDet", money("100")},
                         {"DJMReten", money("30")},
                         {"DJMTotal", money("3")},
                         {"DJMInteres", money("4")},
                         {"DJMDepTotal", money("5")}};
    data.addHeader(key(5, 0), amounts);
    data.addHeader(key(5, 2), amounts);  // a higher sequence
    data.addHeader(key(7, 1), amounts);  // a later period
    const QStringList before = data.returnRows();
    // (5,1) lies between two stored sequences, and (6,1) lies in a month with no rows before a
    // later period.
    refusedByEach(key(5, 1));
    refusedByEach(key(6, 1));
    EXPECT_EQ(data.returnRows(), before);
}

TEST(HeaderWriters, AWriterWaitsForAnotherCopyAndComputesFromWhatItStored) {
    ReturnFixture data;
    // Lowers the first edit-retry value from 2000 to 5 for this test; TimingBack puts 2000 back at
    // scope end.
    qz_stdfu_mod::setEditRetryTiming(5, 60000);
    struct TimingBack {
        ~TimingBack() { qz_stdfu_mod::setEditRetryTiming(2000, 60000); }
    } timingBack;
    const ReturnKey k = key(5, 0);
    data.addHeader(k, {{"DJMIDet", money("1000")}, {"DJMReten", money("300")}});

    // The second connection holds an edit on the same header with DJMReten set to 1450, committed
    // by the timer after 40 ms.
    auto other = data.folder().secondConnection();
    auto theirs = other->OpenRecordset(QStringLiteral("IBDJMAE"));
    theirs->SetIndex(QStringLiteral("IIBDJMAE"));
    theirs->Seek(QStringLiteral("="), {CompanyCuit, 2013, 5, 0});
    theirs->Edit();
    theirs->SetField(QStringLiteral("DJMReten"), money("1450"));
    // The timer fires only while the writer's wait lets events run. The expected 1450 shows the
    // other copy's update landed before the writer read the row.
    QTimer::singleShot(40, [&] { theirs->Update(); });

    Currency zero;
    callWithKey(k, PACTTOTAL_MOD::Execute, zero, zero, zero);
    EXPECT_EQ(amount(data, k, "DJMReten"), money("1450"));
    // 1000−1450 = −450. With no previous balance, the deposit equals the total.
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("-450"));
    EXPECT_EQ(amount(data, k, "DJMDepTotal"), money("-450"));
    // Waiting for the lock shows the user nothing.
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(HeaderWriters, AFailedUpdateIsShownAndLeavesTheRowAsItWas) {
    ReturnFixture data;
    const ReturnKey k = key(5, 0);
    data.addHeader(k, {{"DJMIDet", money("1000")},
                       {"DJMReten", money("300")},
                       {"DJMTotal", money("1")},
                       {"DJMDepTotal", money("2")}});
    // Closes the fixture's connection so the data file is opened afresh inside the FullDisk scope.
    data.folder().close();
    {
        FullDisk disk(0);
        std::unique_ptr<qzdb::Database> db = openDataFileAt(data.folder().dataFile());
        // Qz_db points at this connection for the writer and is reset to null before `db` is
        // destroyed at the end of the block.
        Qz_db = db.get();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Currency zero;
        callWithKey(k, PACTTOTAL_MOD::Execute, zero, zero, zero);
        EXPECT_TRUE(disk.wasFull());
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt,
                  QStringLiteral("Error No.  3026 : No hay suficiente espacio en el disco."));
        // No transaction is left open after the failed update.
        EXPECT_EQ(db->transactionLevel(), 0);
        Qz_db = nullptr;
    }
    // Reopened after FullDisk ends, to read what the file really holds: the earlier 1 and 2.
    std::unique_ptr<qzdb::Database> db = openDataFileAt(data.folder().dataFile());
    auto q = db->Select(QStringLiteral("SELECT DJMTotal, DJMDepTotal FROM IBDJMAE"));
    EXPECT_EQ(q->Field(0).toCurrency(), money("1"));
    EXPECT_EQ(q->Field(1).toCurrency(), money("2"));
}
