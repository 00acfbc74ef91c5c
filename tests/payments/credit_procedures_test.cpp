// The fiscal-credit procedures on a real data file: the regime in force for a year, the
// credit and its monthly limit, deleting one use, and the credit used in a return's month
// into its header with the balance recomputed.
#include <gtest/gtest.h>

#include "payments/FiscalCredit.h"
#include "payments/PBORRACREDFIS_MOD.h"
#include "payments/PTOTALCREDFIS_MOD.h"
#include "payments/PTRAEBENEF_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
const Currency Other = cuitOf(20123456786);

ReturnKey key(int month, int sequence = 0, int year = 2013) {
    return {CompanyCuit, Integer(year), Integer(month), Integer(sequence)};
}

Currency amount(const ReturnFixture& data, const ReturnKey& k, const char* field) {
    return data.headerField(k, QString::fromUtf8(field)).toCurrency();
}

QStringList uses(ReturnFixture& data) {
    QStringList rows;
    for (auto q = data.db().Select(
             "SELECT IbCuit, IbBenefAno, IbBenefMes FROM IBBENEF1 ORDER BY IbCuit, IbBenefAno, IbBenefMes");
         !q->isEOF(); q->MoveNext()) {
        rows << QStringLiteral("%1/%2/%3")
                    .arg(q->Field(0).toCurrency().toString())
                    .arg(q->Field(1).toLong())
                    .arg(q->Field(2).toLong());
    }
    return rows;
}

}  // namespace

TEST(CreditProcedures, RegimeInForceForAYear) {
    ReturnFixture data;
    Integer regime = 9;
    Integer year = 2013;
    PTRAEBENEF_MOD::Execute(year, regime);
    EXPECT_EQ(regime, 0);  // no regimes at all

    data.addRegime(1, 2000, 2007, 5);
    data.addRegime(2, 2008, 2012, 10);
    data.addRegime(3, 2013, 0, 10);
    const QList<QPair<int, int>> cases{{1999, 0}, {2000, 1}, {2007, 1}, {2008, 2},
                                       {2012, 2}, {2013, 3}, {2030, 3}};
    for (const auto& [y, expected] : cases) {
        year = Integer(y);
        regime = 9;
        PTRAEBENEF_MOD::Execute(year, regime);
        EXPECT_EQ(regime, expected) << y;
    }
    // Of overlapping regimes the highest number wins.
    data.addRegime(4, 2010, 2011, 20);
    year = 2011;
    PTRAEBENEF_MOD::Execute(year, regime);
    EXPECT_EQ(regime, 4);
    year = 2012;
    PTRAEBENEF_MOD::Execute(year, regime);
    EXPECT_EQ(regime, 2);
}

TEST(CreditProcedures, CreditAndMonthlyLimitRoundHalvesToEven) {
    struct Case {
        int percent;
        const char *tax, *credit, *limit;
    };
    const Case cases[] = {
        {10, "1234.57", "123.457", "10.2881"},    {10, "9999.99", "999.999", "83.3332"},
        {10, "1234.5675", "123.4568", "10.2881"}, {10, "1234.5665", "123.4566", "10.2880"},
        {5, "0.03", "0.0015", "0.0001"},          {10, "0.0216", "0.0022", "0.0002"},
    };
    for (const Case& c : cases) {
        const Currency credit = payments::fiscalCredit(Integer(c.percent), money(c.tax));
        EXPECT_EQ(credit, money(c.credit)) << c.tax;
        EXPECT_EQ(payments::monthlyCreditLimit(credit), money(c.limit)) << c.tax;
    }
}

TEST(CreditProcedures, DeletesOneUseAndPassesOverAMissingOne) {
    ReturnFixture data;
    data.addCreditUse(CompanyCuit, 2012, 3, money("100"));
    data.addCreditUse(CompanyCuit, 2012, 5, money("50"));
    data.addCreditUse(Other, 2012, 4, money("10"));
    struct Case {
        int year, month;
        QStringList left;
    };
    const Case cases[] = {
        {2012,
         4,
         {"20123456786/2012/4", "30712345677/2012/3", "30712345677/2012/5"}},  // missing: the next stays
        {2011, 3, {"20123456786/2012/4", "30712345677/2012/3", "30712345677/2012/5"}},
        {2012, 3, {"20123456786/2012/4", "30712345677/2012/5"}},
    };
    for (const Case& c : cases) {
        Currency cuit = CompanyCuit;
        Integer year = Integer(c.year), month = Integer(c.month);
        EXPECT_TRUE(PBORRACREDFIS_MOD::Execute(cuit, year, month));
        EXPECT_EQ(uses(data), c.left) << c.year << "/" << c.month;
        EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
    }
}

TEST(CreditProcedures, TotalIsTheCreditUsedInTheReturnsMonthWhateverTheSequence) {
    ReturnFixture data;
    data.addCreditUse(CompanyCuit, 2012, 3, money("100.00"));
    data.addCreditUse(CompanyCuit, 2012, 4, money("50.00"));
    data.addCreditUse(CompanyCuit, 2013, 3, money("7"));  // used in 2014
    data.addCreditUse(CompanyCuit, 2011, 3, money("8"));  // used in 2012
    data.addCreditUse(Other, 2012, 3, money("9"));
    struct Case {
        ReturnKey k;
        const char *credit, *balance;
    };
    const Case cases[] = {
        {key(3), "100", "900"},
        {key(3, 1), "100", "900"},
        {key(4), "50", "950"},
        {key(5), "0", "1000"},
    };
    for (const Case& c : cases) {
        data.addHeader(
            c.k, {{"DJMIDet", money("1000")}, {"DJMCredFiscal", money("33")}, {"DJMTotal", money("967")}});
        callWithKey(c.k, PTOTALCREDFIS_MOD::Execute);
        EXPECT_EQ(amount(data, c.k, "DJMCredFiscal"), money(c.credit)) << c.k.month << "/" << c.k.sequence;
        EXPECT_EQ(amount(data, c.k, "DJMTotal"), money(c.balance)) << c.k.month << "/" << c.k.sequence;
        EXPECT_EQ(amount(data, c.k, "DJMDepTotal"), money("0"));
    }
    // A missing header: nothing written, the user told.
    const QStringList before = data.returnRows();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    ReturnKey missing = key(6);
    EXPECT_FALSE(PTOTALCREDFIS_MOD::Execute(missing.cuit, missing.year, missing.month, missing.sequence));
    EXPECT_EQ(data.returnRows(), before);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("No se encontro el registro"));
}
