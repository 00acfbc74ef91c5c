// Deleting every deduction and payment on account of one return, on a real data file: the six
// tables lose that return's rows only, with or without its header.
#include <gtest/gtest.h>

#include "deductions/workspace/PBORRATODORETPERBAN_MOD.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

// Pairs a deduction table with the field that numbers a return's rows inside it.
struct TableRow {
    const char *table, *numberField;
};
// The six tables that hold a return's deductions and payments on account. addDeductions fills them
// and deductionsOf counts them, so a table added here is both seeded and checked.
const TableRow DeductionTables[] = {{"IBDJRETEN", "DJRETNro"},   {"IBDJPERCEP", "DJPERNro"},
                                    {"IBDJBANCA", "DJBANNro"},   {"IBSALDO", "IbSaldoNro"},
                                    {"IBDESGRA", "IbDesgraNro"}, {"IBPAGACUE", "IbPagaCueNro"}};

// Adds `each` rows to every table for return k, numbered 1..each in the table's number field; with
// each = 2 the return gets 12 rows.
void addDeductions(ReturnFixture& data, const ReturnKey& k, int each) {
    for (const auto& t : DeductionTables)
        for (int n = 1; n <= each; ++n) data.addReturnRow(t.table, k, {{t.numberField, n}});
}

// Sums the rows of return k over the six tables, so a return given one row per table counts 6.
int deductionsOf(const ReturnFixture& data, const ReturnKey& k) {
    int rows = 0;
    for (const auto& t : DeductionTables) rows += data.rowsOfReturn(QString::fromUtf8(t.table), k);
    return rows;
}

}  // namespace

TEST(DeductionsDeletion, EveryRowOfTheReturnGoesAndNoOtherEvenWithoutItsHeader) {
    ReturnFixture data;
    const ReturnKey gone{CompanyCuit, 2013, 3, 1};
    data.addHeader({CompanyCuit, 2013, 3, 0});
    addDeductions(data, {CompanyCuit, 2013, 3, 0}, 1);
    // Sequence 1 keeps its rows but has no IBDJMAE header, so the deletion must not depend on
    // finding one.
    addDeductions(data, gone, 2);  // no header: the normal case
    addDeductions(data, {CompanyCuit, 2013, 3, 2}, 1);
    addDeductions(data, {CompanyCuit, 2013, 4, 1}, 1);
    // Same year, month and sequence as the deleted return but another cuit, so the match must
    // include the cuit.
    addDeductions(data, {cuitOf(30712345678), 2013, 3, 1}, 1);
    // A row outside the six tables, for the same cuit, that must survive the deletion.
    addRow(data.db(), "IBBENEF1",
           {{"IbCuit", CompanyCuit}, {"IbBenefAno", 2012}, {"IbBenefMes", 3}, {"IbBenefMesAno", 2013}});

    for (int call = 0; call < 2; ++call) {  // the second finds nothing to delete
        ReturnKey k = gone;
        EXPECT_TRUE(PBORRATODORETPERBAN_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
        // Execute gets the fields of a copy of the key, and the sequence must come back still 1.
        EXPECT_EQ(k.sequence, 1);
        EXPECT_EQ(deductionsOf(data, gone), 0);
        for (const ReturnKey& other :
             {ReturnKey{CompanyCuit, 2013, 3, 0}, ReturnKey{CompanyCuit, 2013, 3, 2},
              ReturnKey{CompanyCuit, 2013, 4, 1}, ReturnKey{cuitOf(30712345678), 2013, 3, 1}})
            EXPECT_EQ(deductionsOf(data, other), 6);
        // The header of sequence 0 is the only IBDJMAE row, and it stays.
        EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
        EXPECT_EQ(data.rowCount("IBBENEF1"), 1);
    }
    // Neither call may show a message box.
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}
