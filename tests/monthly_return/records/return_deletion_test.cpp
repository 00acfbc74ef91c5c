// Deleting returns on a real data file: the lines and header of exactly one return, whole or
// not at all, and through the one helper together with its deductions and payments on account.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC04_MOD.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

ReturnKey key(int month, int sequence) {
    return {CompanyCuit, 2013, Integer(month), Integer(sequence)};
}

// The return tables and the six tables of its deductions and payments.
const char* const ReturnTables[] = {"IBDJMAE",   "IBDJACT", "IBDJRETEN", "IBDJPERCEP",
                                    "IBDJBANCA", "IBSALDO", "IBDESGRA",  "IBPAGACUE"};

// A return with two lines, two retentions, a perception, a bank collection, a previous
// balance, a deduction by law and three payments on account.
void addFullReturn(ReturnFixture& data, const ReturnKey& k) {
    data.addHeader(k, {{"DJMIDet", money("700")}});
    data.addLine(k, 1, {{"DJAImp", money("1000")}});
    data.addLine(k, 2, {{"DJAImp", money("2000")}});
    for (int n : {1, 2}) data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", n}, {"DJRETImp", money("10")}});
    data.addReturnRow("IBDJPERCEP", k, {{"DJPERNro", 1}});
    data.addReturnRow("IBDJBANCA", k, {{"DJBANNro", 1}});
    data.addReturnRow("IBSALDO", k, {{"IbSaldoNro", 1}});
    data.addReturnRow("IBDESGRA", k, {{"IbDesgraNro", 1}});
    for (int n : {1, 2, 3}) data.addReturnRow("IBPAGACUE", k, {{"IbPagaCueNro", n}});
}

int rowsOfReturn(const ReturnFixture& data, const ReturnKey& k) {
    int rows = 0;
    for (const char* table : ReturnTables) rows += data.rowsOfReturn(QString::fromUtf8(table), k);
    return rows;
}

bool deleteLinesAndHeader(const ReturnKey& k) {
    ReturnKey copy = k;
    const bool deleted = PPRC04_MOD::Execute(copy.cuit, copy.year, copy.month, copy.sequence);
    EXPECT_EQ(copy.sequence, k.sequence);
    return deleted;
}

}  // namespace

TEST(ReturnDeletion, OnlyTheLinesAndHeaderOfThatReturnGo) {
    ReturnFixture data;
    addFullReturn(data, key(3, 0));
    addFullReturn(data, key(3, 1));
    data.addLine(key(4, 0), 1);  // lines whose header is missing
    data.addLine(key(4, 0), 2);
    data.addHeader(key(5, 0));  // a header without lines
    data.addHeader(key(6, 0));
    data.addLine(key(6, 0), 1);
    data.addHeader(key(6, 1));  // the next sequence stays
    data.addLine(key(6, 1), 1);
    const int deductionsOfSequence1 = rowsOfReturn(data, key(3, 1)) - 3;

    struct Case {
        ReturnKey key;
        int headersAndLines;
    };
    const Case cases[] = {{key(3, 1), 3}, {key(4, 0), 2}, {key(5, 0), 1}, {key(6, 0), 2}, {key(7, 0), 0}};
    for (const auto& c : cases) {
        const int before = data.rowCount("IBDJMAE") + data.rowCount("IBDJACT");
        EXPECT_TRUE(deleteLinesAndHeader(c.key));
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", c.key) + data.rowsOfReturn("IBDJACT", c.key), 0);
        EXPECT_EQ(before - data.rowCount("IBDJMAE") - data.rowCount("IBDJACT"), c.headersAndLines);
    }
    // The deductions are left to their own procedure.
    EXPECT_EQ(rowsOfReturn(data, key(3, 1)), deductionsOfSequence1);
    EXPECT_EQ(rowsOfReturn(data, key(3, 0)), 12);
    EXPECT_EQ(rowsOfReturn(data, key(6, 1)), 2);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(ReturnDeletion, AReturnGoesWithItsDeductionsButNotWithTheMonthsFiscalCredit) {
    ReturnFixture data;
    addFullReturn(data, key(3, 0));
    addFullReturn(data, key(3, 1));
    addFullReturn(data, key(4, 1));
    addRow(data.db(), "IBBENEF1",
           {{"IbCuit", CompanyCuit}, {"IbBenefAno", 2012}, {"IbBenefMes", 3}, {"IbBenefMesAno", 2013}});
    const QStringList sequence0Before = [&] {
        QStringList rows = data.returnRows();
        return rows.filter(QStringLiteral("|2013|3|0|"));
    }();

    EXPECT_TRUE(monthly_return::deleteReturnWithDeductions({CompanyCuit, 2013, 3, 1}));
    EXPECT_EQ(rowsOfReturn(data, key(3, 1)), 0);
    EXPECT_EQ(rowsOfReturn(data, key(3, 0)), 12);
    EXPECT_EQ(rowsOfReturn(data, key(4, 1)), 12);
    EXPECT_EQ(data.returnRows().filter(QStringLiteral("|2013|3|0|")), sequence0Before);
    EXPECT_EQ(data.rowCount("IBBENEF1"), 1);

    // A return that is not there: nothing happens and nothing is shown.
    EXPECT_TRUE(monthly_return::deleteReturnWithDeductions({CompanyCuit, 2013, 3, 1}));
    EXPECT_TRUE(monthly_return::deleteReturnWithDeductions({CompanyCuit, 2014, 1, 0}));
    EXPECT_EQ(rowsOfReturn(data, key(3, 0)) + rowsOfReturn(data, key(4, 1)), 24);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

// The deletions reach the disk together or not at all: a full disk leaves the whole return with
// every deduction, and the error is shown once.
TEST(ReturnDeletion, AFullDiskLeavesTheWholeReturnWithItsDeductions) {
    ReturnFixture data;
    addFullReturn(data, key(3, 0));
    const QStringList before = data.returnRows();
    for (int64_t budget : {0, 5000, 9000}) {
        for (bool withDeductions : {true, false}) {
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            const bool full = data.runOnFullDisk(budget, [&] {
                EXPECT_FALSE(withDeductions
                                 ? monthly_return::deleteReturnWithDeductions({CompanyCuit, 2013, 3, 0})
                                 : deleteLinesAndHeader(key(3, 0)));
                EXPECT_EQ(Qz_db->transactionLevel(), 0);
            });
            EXPECT_TRUE(full) << budget;
            const auto shown = qzui::MsgBoxSeam::takeShown();
            ASSERT_EQ(shown.size(), 1) << budget;
            EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("3026"))) << shown[0].prompt.toStdString();
            EXPECT_EQ(data.returnRows(), before);
            EXPECT_EQ(rowsOfReturn(data, key(3, 0)), 12);
        }
    }
}
