// The payment-on-account procedures on a real data file: the next line number of a return,
// the settlement duplicate check across the taxpayer's returns, and the return's payments
// total with the balance recomputed, a missing header and a refused header write.
#include <gtest/gtest.h>

#include <QTimer>
#include <sqlite3.h>

#include "payments/PBUSCALIQ_MOD.h"
#include "payments/PPAGOACTATRAE_MOD.h"
#include "payments/PTOTALPAGOCTA_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FastLockRetry.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
const Currency OtherCuit = cuitOf(20123456786);

ReturnKey key(int month, int sequence = 0, int year = 2013, Currency cuit = CompanyCuit) {
    return {cuit, Integer(year), Integer(month), Integer(sequence)};
}

Currency amount(const ReturnFixture& data, const ReturnKey& k, const char* field) {
    return data.headerField(k, QString::fromUtf8(field)).toCurrency();
}

}  // namespace

TEST(PaymentProcedures, NextLineNumberIsTheReturnsHighestPlusOne) {
    struct Case {
        QList<int> lines;
        int next;
    };
    const Case cases[] = {{{}, 1}, {{1, 3}, 4}, {{1, 2}, 3}, {{1, 2, 3}, 4}};
    for (const Case& c : cases) {
        ReturnFixture data;
        for (int line : c.lines) data.addPayment(key(3), line);
        // Neighbours in key order on both sides never count.
        data.addPayment(key(3, 1), 9);
        data.addPayment(key(2), 8);
        data.addPayment(key(3, 0, 2013, OtherCuit), 7);
        Integer next = 0;
        callWithKey(key(3), PPAGOACTATRAE_MOD::Execute, next);
        EXPECT_EQ(next, c.next) << c.lines.size();
    }
}

TEST(PaymentProcedures, SettlementIsADuplicateInAnotherPeriodOrTheSameReturnOutsideUpdate) {
    ReturnFixture data;
    data.addPayment(key(3), 1,
                    {{"IbPagaCueLiqDel", 5}, {"IbPagaCueLiqAno", 2012}, {"IbPagaCueLiqNro", 4567}});
    struct Case {
        ReturnKey checked;
        int office, year;
        Long number;
        const char* mode;
        Integer flag;
    };
    const Case cases[] = {
        {key(3, 1), 5, 2012, 4567, "INS", 0},        // a rectification of the same month
        {key(4), 5, 2012, 4567, "INS", 1},           // another month
        {key(3, 0, 2014), 5, 2012, 4567, "INS", 1},  // the same month of another year
        {key(4), 5, 2012, 4567, "UPD", 1},           // another period counts in "UPD" too
        {key(3), 5, 2012, 4567, "INS", 1},           // the same return
        {key(3), 5, 2012, 4567, "UPD", 0},
        {key(3), 5, 2012, 4567, "UPD  ", 0},                    // the mode right-trimmed
        {key(3, 0, 2013, OtherCuit), 5, 2012, 4567, "INS", 0},  // another taxpayer
        {key(4), 6, 2012, 4567, "INS", 0},                      // another office, year or number
        {key(4), 5, 2011, 4567, "INS", 0},
        {key(4), 5, 2012, 4568, "INS", 0},
    };
    for (const Case& c : cases) {
        Integer office = Integer(c.office), year = Integer(c.year), flag = 7;
        Long number = c.number;
        QString mode = QString::fromUtf8(c.mode);
        callWithKey(c.checked, PBUSCALIQ_MOD::Execute, office, year, number, flag, mode);
        EXPECT_EQ(flag, c.flag) << c.checked.year << "/" << c.checked.month << "/" << c.checked.sequence
                                << " " << c.mode << " " << c.office << " " << c.year << " " << c.number;
    }
}

TEST(PaymentProcedures, TotalIsTheExactSumAndTheBalanceFollows) {
    struct Case {
        QList<const char*> amounts;
        const char *total, *balance, *deposit;
    };
    const Case cases[] = {
        {{"100.10", "0.05"}, "100.15", "899.85", "0"},
        {{"1200", "0.01"}, "1200.01", "-200.01", "-200.01"},
        {{}, "0", "1000", "0"},
    };
    for (const Case& c : cases) {
        ReturnFixture data;
        const ReturnKey k = key(3);
        data.addHeader(k,
                       {{"DJMIDet", money("1000")}, {"DJMPagACta", money("55")}, {"DJMTotal", money("945")}});
        data.addHeader(key(3, 1), {{"DJMIDet", money("1000")}, {"DJMPagACta", money("55")}});
        int line = 1;
        for (const char* a : c.amounts) data.addPayment(k, line++, {{"IbPagaCueImp", money(a)}});
        data.addPayment(key(3, 1), 1, {{"IbPagaCueImp", money("3")}});
        data.addPayment(key(3, 0, 2013, OtherCuit), 1, {{"IbPagaCueImp", money("4")}});

        callWithKey(k, PTOTALPAGOCTA_MOD::Execute);
        EXPECT_EQ(amount(data, k, "DJMPagACta"), money(c.total)) << c.total;
        EXPECT_EQ(amount(data, k, "DJMTotal"), money(c.balance)) << c.total;
        EXPECT_EQ(amount(data, k, "DJMDepTotal"), money(c.deposit)) << c.total;
        EXPECT_EQ(amount(data, key(3, 1), "DJMPagACta"), money("55"));
        EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
    }
}

// The return is gone (another copy deleted it or its taxpayer): its total is refused, which the
// user is told, and no neighbouring return is written in its place.
TEST(PaymentProcedures, MissingHeaderGetsNothingAndIsRefused) {
    ReturnFixture data;
    data.addHeader(key(3, 1), {{"DJMIDet", money("1000")}, {"DJMPagACta", money("55")}});
    data.addHeader(key(4), {{"DJMIDet", money("1000")}, {"DJMPagACta", money("55")}});
    data.addPayment(key(3), 1, {{"IbPagaCueImp", money("10")}});
    const QStringList before = data.returnRows();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    ReturnKey k = key(3);
    EXPECT_FALSE(PTOTALPAGOCTA_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
    EXPECT_EQ(data.returnRows(), before);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("No se encontro el registro"));
}

// A header write the data file refuses is shown, leaves the header as it was and no
// transaction open.
TEST(PaymentProcedures, RefusedHeaderWriteIsShownAndLeavesTheHeader) {
    ReturnFixture data;
    data.addHeader(key(3),
                   {{"DJMIDet", money("1000")}, {"DJMPagACta", money("55")}, {"DJMTotal", money("945")}});
    data.addPayment(key(3), 1, {{"IbPagaCueImp", money("10")}});
    ASSERT_EQ(sqlite3_exec(
                  Qz_db->handle(),
                  "CREATE TRIGGER refuse BEFORE UPDATE ON IBDJMAE BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    callWithKey(key(3), PTOTALPAGOCTA_MOD::Execute);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    // The total's write refused and shown; the balance's, in the same unit, is not tried.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].prompt.startsWith("Error No.")) << shown[0].prompt.toStdString();
    EXPECT_EQ(amount(data, key(3), "DJMPagACta"), money("55"));
    EXPECT_EQ(amount(data, key(3), "DJMTotal"), money("945"));
    EXPECT_EQ(Qz_db->transactionLevel(), 0);
    qzui::MsgBoxSeam::clear();
}

// Another copy adds a payment of 50 while the total is written: the sum is read under the
// header's write lock, so the total waits for that payment and counts it.
TEST(PaymentProcedures, TheTotalCountsAPaymentAnotherCopyAddsMeanwhile) {
    ReturnFixture data;
    FastLockRetry timing;
    const ReturnKey k = key(3);
    data.addHeader(k, {{"DJMIDet", money("1000")}, {"DJMPagACta", money("100")}, {"DJMTotal", money("900")}});
    data.addPayment(k, 1, {{"IbPagaCueImp", money("100")}});
    auto other = data.folder().secondConnection();
    {
        qzdb::Transaction theirs(*other);
        other->Execute(
            QStringLiteral("INSERT INTO IBPAGACUE (IbCuit, DJMAno, DJMMes, DJMSec, IbPagaCueNro, "
                           "IbPagaCueTipo, IbPagaCueLiqDel, IbPagaCueLiqAno, IbPagaCueLiqNro, "
                           "IbPagaCueConcep, IbPagaCueImp) VALUES (?, 2013, 3, 0, 2, 1, 1, 2013, 2, '', ?)"),
            {CompanyCuit, money("50")});
        QTimer::singleShot(40, [&] { theirs.commit(); });
        callWithKey(k, PTOTALPAGOCTA_MOD::Execute);
    }
    EXPECT_EQ(amount(data, k, "DJMPagACta"), money("150"));
    EXPECT_EQ(amount(data, k, "DJMTotal"), money("850"));
    EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
}
