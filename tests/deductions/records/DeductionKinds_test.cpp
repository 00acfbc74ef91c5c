// The access paths of the deduction tables on a real data file: one return, one taxpayer, one
// row and one account, each staying on its own rows; Nulls read as empty values.
#include <gtest/gtest.h>

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DeductionKinds.h"
#include "deductions/records/DeductionWrites.h"
#include "platform/db/Recordset.h"
#include "runtime/FieldValue.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using namespace deduction_records;

namespace {

using qztest::CompanyCuit;
const qztest::ReturnKey K{CompanyCuit, 2013, 5, 0};
const deduction_records::ReturnKey R{CompanyCuit, 2013, 5, 0};

}  // namespace

TEST(DeductionKinds, WalksStayOnTheirReturnTaxpayerAndRow) {
    ReturnFixture data;
    for (int n : {1, 3})
        data.addReturnRow("IBDJRETEN", {CompanyCuit, 2013, 5, 0},
                          {{"DJRETNro", n}, {"DJRETImp", money("1.25")}});
    data.addReturnRow("IBDJRETEN", {CompanyCuit, 2013, 5, 1}, {{"DJRETNro", 1}, {"DJRETImp", money("7")}});
    data.addReturnRow("IBDJRETEN", {CompanyCuit, 2013, 5, 0}, {{"DJRETNro", 4}, {"DJRETImp", qzdb::Value()}});
    data.addReturnRow("IBDJRETEN", {cuitOf(30712345678), 2013, 5, 0},
                      {{"DJRETNro", 1}, {"DJRETImp", money("9")}});

    DeductionRows rows(Kind::Retention);
    rows.open(qzproc::ReadOnly);
    QList<int> lines;
    for (rows.seekReturn(R); rows.inReturn(R); rows.moveNext()) lines << rows.lineNumber;
    EXPECT_EQ(lines, (QList<int>{1, 3, 4}));
    int ofTaxpayer = 0;
    for (rows.seekTaxpayer(CompanyCuit); rows.ofTaxpayer(CompanyCuit); rows.moveNext()) ++ofTaxpayer;
    EXPECT_EQ(ofTaxpayer, 4);
    EXPECT_FALSE(rows.findRow(R, 2));  // the seek lands on line 3, which is not the row asked for
    EXPECT_TRUE(rows.findRow(R, 3));
    EXPECT_TRUE(rows.findRow(R, 4));
    EXPECT_EQ(rows.amount, Currency());  // Null
    EXPECT_FALSE(rows.findRow({CompanyCuit, 2013, 5, 2}, 1));
    rows.close();

    EXPECT_EQ(sumOfReturn(Kind::Retention, R), money("2.50"));
    EXPECT_EQ(sumOfReturn(Kind::Perception, R), Currency());
}

TEST(DeductionKinds, AnAccountMayCarrySeveralCollectionsAndIsMatchedExactly) {
    ReturnFixture data;
    for (int n : {1, 2}) data.addReturnRow("IBDJBANCA", K, {{"DJBANNro", n}, {"CBUNro", "ab01"}});
    EXPECT_EQ(data.rowsOfReturn("IBDJBANCA", K), 2);
    EXPECT_TRUE(accountInUse(CompanyCuit, QStringLiteral("ab01")));
    EXPECT_FALSE(accountInUse(CompanyCuit, QStringLiteral("AB01")));
    EXPECT_FALSE(accountInUse(CompanyCuit, QStringLiteral("ab0")));
    EXPECT_FALSE(accountInUse(cuitOf(30712345678), QStringLiteral("ab01")));
}

// Each kind's fields are bound once for every reader and writer: each must name a column of the
// kind's table, held in a member of the column's type.
TEST(DeductionKinds, EachKindsFieldsAreColumnsOfItsTableInMembersOfTheirType) {
    ReturnFixture data;
    RetentionFields retention;
    PerceptionFields perception;
    BankFields bank;
    BalanceFields balance;
    const QList<QPair<Kind, FieldList>> kinds{{retention.kind, retention.fields()},
                                              {perception.kind, perception.fields()},
                                              {bank.kind, bank.fields()},
                                              {balance.kind, balance.fields()}};
    for (const auto& [kind, fields] : kinds) {
        const QString table = describe(kind).table;
        const auto declared = data.db().GetTableDef(table).fields;
        for (const auto& [name, var] : fields) {
            const auto column = std::find_if(declared.begin(), declared.end(),
                                             [&](const qzdb::FieldDef& f) { return f.name == name; });
            ASSERT_NE(column, declared.end()) << table.toStdString() << "." << name.toStdString();
            EXPECT_EQ(qzfield::fieldType(qzfield::kindOf(var)), column->type) << name.toStdString();
        }
    }
}

// A row written from its fields reads back the same through the same binding.
TEST(DeductionKinds, AWrittenRowReadsBackThroughItsFields) {
    ReturnFixture data;
    data.addTaxpayer(CompanyCuit);
    data.addHeader(K);
    const PerceptionFields written{"AG1",  2,          Date::fromYmd(2013, 5, 2), money("123"), 2013, 7,
                                   654321, money("99")};
    Integer line = 0;
    ASSERT_TRUE(insertWithNextNumber(
        written.kind, R, [&](qzdb::Recordset& rs) { writeFields(rs, written, money("10.5")); }, line));
    PerceptionFields read;
    DeductionRows rows(read.kind);
    bindFields(rows, read);
    rows.open(qzproc::ReadOnly);
    ASSERT_TRUE(rows.findRow(R, Integer(line - 1)));  // line is the number after the one used
    EXPECT_EQ(rows.amount, money("10.5"));
    EXPECT_EQ(read.DJPERAgente, "AG1");
    EXPECT_EQ(read.DJPERTipo, 2);
    EXPECT_EQ(read.DJPERFecha, Date::fromYmd(2013, 5, 2));
    EXPECT_EQ(read.DJPERNCons, money("123"));
    EXPECT_EQ(read.DJPERACons, 2013);
    EXPECT_EQ(read.DJPERFact1, 7);
    EXPECT_EQ(read.DJPERFact2, 654321);
    EXPECT_EQ(read.DJPERNServ, money("99"));
    rows.close();
}
