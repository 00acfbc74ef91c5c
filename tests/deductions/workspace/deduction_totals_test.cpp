// The deduction totals of a return's header on a real data file: exact sums of its rows, the
// two counts of the previous balance, the balance after them, a header held by another copy,
// a missing header and a refused update.
#include <gtest/gtest.h>

#include <QTimer>

#include "deductions/workspace/PTOTALDESGRAV_MOD.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "deductions/workspace/PTOTALSALDO_MOD.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FastLockRetry.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
// The return used by every test below: May 2013, sequence 0.
const ReturnKey TotalsKey{CompanyCuit, 2013, 5, 0};

using Totals = bool (*)(Currency&, Integer&, Integer&, Integer&);

Currency amount(const ReturnFixture& data, const char* field, const ReturnKey& key = TotalsKey) {
    return data.headerField(key, QString::fromUtf8(field)).toCurrency();
}

// The five header totals that PTOTALRETPERBAN_MOD sets.
const char* const FiveTotals[] = {"DJMReten", "DJMPercep", "DJMBanca", "DJMDesg", "DJMSAnt"};

}  // namespace

TEST(DeductionTotals, AReturnWithoutRowsGetsFiveZerosAndItsBalance) {
    ReturnFixture data;
    // Stale values everywhere, so that zeros after the call prove each total was recomputed.
    Fields stale{{"DJMIDet", money("100")}, {"DJMTotal", money("1")}};
    for (const char* f : FiveTotals) stale.append({QString::fromUtf8(f), money("3")});
    data.addHeader(TotalsKey, stale);
    ReturnKey k = TotalsKey;
    EXPECT_TRUE(PTOTALRETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    for (const char* f : FiveTotals) EXPECT_EQ(amount(data, f), Currency()) << f;
    // The balance is DJMIDet minus the five zeros: 100.
    EXPECT_EQ(amount(data, "DJMTotal"), money("100"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(DeductionTotals, EachKindSumsExactlyItsOwnReturnsRows) {
    ReturnFixture data;
    data.addHeader(TotalsKey, {{"DJMIDet", money("1000")}});
    data.addHeader({CompanyCuit, 2013, 5, 1}, {{"DJMIDet", money("1000")}});
    for (int n : {1, 2, 3})
        data.addReturnRow("IBDJRETEN", TotalsKey, {{"DJRETNro", n}, {"DJRETImp", money("0.0001")}});
    // A null amount adds nothing: three rows of 0.0001 total exactly 0.0003.
    data.addReturnRow("IBDJRETEN", TotalsKey, {{"DJRETNro", 4}, {"DJRETImp", qzdb::Value()}});
    data.addReturnRow("IBDJRETEN", {CompanyCuit, 2013, 5, 1}, {{"DJRETNro", 1}, {"DJRETImp", money("500")}});
    data.addReturnRow("IBDJPERCEP", TotalsKey, {{"DJPERNro", 1}, {"DJPERImp", money("20.10")}});
    data.addReturnRow("IBDJPERCEP", TotalsKey, {{"DJPERNro", 2}, {"DJPERImp", money("-0.10")}});
    data.addReturnRow("IBDJBANCA", TotalsKey, {{"DJBANNro", 1}, {"DJBANImp", money("30")}});
    data.addReturnRow("IBSALDO", TotalsKey,
                      {{"IbSaldoNro", 1}, {"IbSaldoImp", money("40")}, {"IbSaldoCompensa", 0}});
    data.addReturnRow("IBDESGRA", TotalsKey, {{"IbDesgraNro", 1}, {"IbDesgraImp", money("5.1234")}});

    ReturnKey k = TotalsKey;
    // PTOTALDESGRAV_MOD writes only DJMDesg and the balance: 1000 - 5.1234 = 994.8766.
    EXPECT_TRUE(PTOTALDESGRAV_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(amount(data, "DJMDesg"), money("5.1234"));
    EXPECT_EQ(amount(data, "DJMReten"), Currency());  // only its own total
    EXPECT_EQ(amount(data, "DJMTotal"), money("994.8766"));

    EXPECT_TRUE(PTOTALRETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(amount(data, "DJMReten"), money("0.0003"));
    // Perceptions add a negative row: 20.10 - 0.10 = 20.
    EXPECT_EQ(amount(data, "DJMPercep"), money("20"));
    EXPECT_EQ(amount(data, "DJMBanca"), money("30"));
    EXPECT_EQ(amount(data, "DJMSAnt"), money("40"));
    EXPECT_EQ(amount(data, "DJMDesg"), money("5.1234"));
    // 1000 - 0.0003 - 20 - 30 - 40 - 5.1234 = 904.8763.
    EXPECT_EQ(amount(data, "DJMTotal"), money("904.8763"));
    EXPECT_EQ(amount(data, "DJMReten", {CompanyCuit, 2013, 5, 1}),
              Currency());  // the other sequence untouched
}

TEST(DeductionTotals, ThePreviousBalanceCountsDifferentlyForItsTwoWriters) {
    ReturnFixture data;
    data.addHeader(TotalsKey, {{"DJMIDet", money("1000")}});
    data.addReturnRow("IBSALDO", TotalsKey,
                      {{"IbSaldoNro", 1}, {"IbSaldoImp", money("100")}, {"IbSaldoCompensa", 0}});
    data.addReturnRow("IBSALDO", TotalsKey,
                      {{"IbSaldoNro", 2}, {"IbSaldoImp", money("50")}, {"IbSaldoCompensa", 1}});
    ReturnKey k = TotalsKey;
    // PTOTALSALDO_MOD sums only uncompensated rows (100), and sets DJMSAntCompe because a
    // compensated row exists.
    EXPECT_TRUE(PTOTALSALDO_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(amount(data, "DJMSAnt"), money("100"));
    EXPECT_EQ(data.headerField(TotalsKey, "DJMSAntCompe").toInt64(), 1);
    EXPECT_EQ(amount(data, "DJMTotal"), money("1000"));  // a compensated balance is not subtracted

    EXPECT_TRUE(PTOTALRETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    // PTOTALRETPERBAN_MOD counts both rows: 100 + 50 = 150.
    EXPECT_EQ(amount(data, "DJMSAnt"), money("150"));
    EXPECT_EQ(data.headerField(TotalsKey, "DJMSAntCompe").toInt64(), 1);

    // Without rows the flag goes back to 0.
    data.db().Execute(QStringLiteral("DELETE FROM IBSALDO"), {});
    EXPECT_TRUE(PTOTALSALDO_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(amount(data, "DJMSAnt"), Currency());
    EXPECT_EQ(data.headerField(TotalsKey, "DJMSAntCompe").toInt64(), 0);
}

// The return is gone (another copy deleted it or its taxpayer): its totals are refused, which
// the user is told, and no other return is written in its place.
TEST(DeductionTotals, AReturnWithoutHeaderWritesNothingAndIsRefused) {
    ReturnFixture data;
    // Only sequence 1 has a header; sequence 0 has rows but no header, and the header of sequence
    // 1 must not be written in its place.
    data.addHeader({CompanyCuit, 2013, 5, 1}, {{"DJMReten", money("7")}});
    data.addReturnRow("IBDJRETEN", TotalsKey, {{"DJRETNro", 1}, {"DJRETImp", money("10")}});
    const QStringList before = data.returnRows();
    for (Totals totals :
         {PTOTALRETPERBAN_MOD::Execute, PTOTALSALDO_MOD::Execute, PTOTALDESGRAV_MOD::Execute}) {
        ReturnKey k = TotalsKey;
        // One OK for the single message each module shows.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_FALSE(totals(k.cuit, k.year, k.month, k.sequence));
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].prompt, QStringLiteral("No se encontro el registro"));
    }
    EXPECT_EQ(data.returnRows(), before);
}

TEST(DeductionTotals, AHeaderHeldByAnotherCopyIsWrittenOnceReleased) {
    ReturnFixture data;
    FastLockRetry timing;
    data.addHeader(TotalsKey, {{"DJMIDet", money("1000")}});
    data.addReturnRow("IBDJRETEN", TotalsKey, {{"DJRETNro", 1}, {"DJRETImp", money("300")}});

    auto other = data.folder().secondConnection();
    auto theirs = other->OpenRecordset(QStringLiteral("IBDJMAE"));
    theirs->SetIndex(QStringLiteral("IIBDJMAE"));
    theirs->Seek(QStringLiteral("="), {CompanyCuit, 2013, 5, 0});
    theirs->Edit();
    theirs->SetField(QStringLiteral("DJMIDet"), money("2000"));
    // The other copy releases the header after 40 ms. The timer only fires while an event loop
    // runs, so the update lands while Execute is retrying.
    QTimer::singleShot(40, [&] { theirs->Update(); });

    ReturnKey k = TotalsKey;
    EXPECT_TRUE(PTOTALRETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(amount(data, "DJMIDet"), money("2000"));
    EXPECT_EQ(amount(data, "DJMReten"), money("300"));
    // The balance uses the value the other copy saved: 2000 - 300 = 1700.
    EXPECT_EQ(amount(data, "DJMTotal"), money("1700"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(DeductionTotals, ARefusedUpdateIsShownAndTheHeaderKeepsItsTotals) {
    ReturnFixture data;
    data.addHeader(TotalsKey,
                   {{"DJMIDet", money("1000")}, {"DJMReten", money("1")}, {"DJMTotal", money("999")}});
    data.addReturnRow("IBDJRETEN", TotalsKey, {{"DJRETNro", 1}, {"DJRETImp", money("300")}});
    const QStringList before = data.returnRows();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    const bool full = data.runOnFullDisk(0, [&] {
        ReturnKey k = TotalsKey;
        // The refused update makes Execute return false and leaves no transaction open.
        EXPECT_FALSE(PTOTALRETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
        EXPECT_EQ(Qz_db->transactionLevel(), 0);
    });
    EXPECT_TRUE(full);
    // The totals' failure; the balance, in the same unit, is not tried.
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    for (const auto& m : shown)
        EXPECT_TRUE(m.prompt.contains(QStringLiteral("3026"))) << m.prompt.toStdString();
    // The header keeps its old totals, 1 and 999.
    EXPECT_EQ(data.returnRows(), before);
}
