// The return tables of a new data file: their columns, keys and indexes.
#include <gtest/gtest.h>

#include "monthly_return/records/ReturnHeader.h"
#include "runtime/FieldValue.h"
#include "support/ReturnFixture.h"

using namespace qztest;

TEST(ReturnTables, HeaderAndLineTablesWithTheirKeys) {
    ReturnFixture data;
    const auto header = data.db().GetTableDef("IBDJMAE");
    const auto lines = data.db().GetTableDef("IBDJACT");
    EXPECT_EQ(header.fields.size(), 27);
    EXPECT_EQ(lines.fields.size(), 14);

    struct Case {
        qzdb::TableDef table;
        QString index;
        QStringList fields;
        bool unique;
    };
    const Case cases[] = {
        {header, "IIBDJMAE", {"IbCuit", "DJMAno", "DJMMes", "DJMSec"}, true},
        {lines, "IIBDJACT", {"IbCuit", "DJMAno", "DJMMes", "DJMSec", "IbActivNro", "DJANro"}, true},
        {lines, "IIBDJACT1", {"IbCuit", "IbActivNro"}, false},
    };
    for (const auto& c : cases) {
        const auto it = std::find_if(c.table.indexes.begin(), c.table.indexes.end(),
                                     [&](const qzdb::IndexDef& ix) { return ix.name == c.index; });
        ASSERT_NE(it, c.table.indexes.end()) << c.index.toStdString();
        QStringList fields;
        for (const auto& f : it->fields) fields << f.name;
        EXPECT_EQ(fields, c.fields) << c.index.toStdString();
        EXPECT_EQ(it->unique, c.unique) << c.index.toStdString();
    }
}

TEST(ReturnTables, ANewHeaderReadsAsZerosAndEmpties) {
    ReturnFixture data;
    const ReturnKey key{cuitOf(30712345677), 2013, 3, 0};
    data.addHeader(key);
    for (const char* amount : {"DJMIDet", "DJMTotal", "DJMDepTotal", "DJMInteres"})
        EXPECT_EQ(data.headerField(key, amount).toCurrency(), Currency()) << amount;
    EXPECT_TRUE(data.headerField(key, "DJMFecPago").toDate().isEmpty());
    EXPECT_EQ(data.headerField(key, "DJMMarc1").toText(), "");
    // Two lines of one activity in two returns: the activity index takes both.
    data.addLine(key, 1);
    data.addLine({key.cuit, 2013, 3, 1}, 1);
    EXPECT_TRUE(data.lineField({key.cuit, 2013, 3, 1}, 1, "DJAImp").isNull());
}

// The header row is the one description of IBDJMAE its readers share: a column added to the
// table without its member, or a member of another type than its column, would be read by none.
TEST(ReturnTables, TheHeaderRowHoldsEveryDeclaredColumnInAMemberOfItsType) {
    ReturnFixture data;
    const auto declared = data.db().GetTableDef("IBDJMAE").fields;
    monthly_return::HeaderRow row;
    const auto& columns = monthly_return::HeaderRow::columns();
    ASSERT_EQ(columns.size(), declared.size());
    for (qsizetype i = 0; i < declared.size(); ++i) {
        const auto& c = columns[i];
        EXPECT_EQ(QString::fromLatin1(c.name), declared[i].name);
        const qzfield::VarRef var = std::visit([&](auto m) { return qzfield::VarRef(&(row.*m)); }, c.member);
        EXPECT_EQ(qzfield::fieldType(qzfield::kindOf(var)), declared[i].type) << c.name;
        EXPECT_STREQ(monthly_return::HeaderRow::columnOf(c.member), c.name);
    }
}

// What a header holds is what the row reads, the columns the procedures never write included.
TEST(ReturnTables, TheHeaderRowReadsEveryColumnAsStored) {
    ReturnFixture data;
    const ReturnKey key{cuitOf(30712345677), 2013, 3, 1};
    data.addHeader(key, {{"DJMTotal", money("12.34")},
                         {"DJMSAntCompe", 1},
                         {"DJMFecVenc", qzdb::Value(Date::fromYmd(2013, 4, 15))},
                         {"DJMMarca", "X"},
                         {"DJMCImp", 9},
                         {"DJMNFor", 7}});
    bool read = false;
    monthly_return::readHeader(key, [&](const monthly_return::HeaderRow& h) {
        read = true;
        EXPECT_EQ(h.key().sequence, 1);
        EXPECT_EQ(h.DJMTotal, money("12.34"));
        EXPECT_EQ(h.DJMSAntCompe, 1);
        EXPECT_EQ(h.DJMFecVenc, Date::fromYmd(2013, 4, 15));
        EXPECT_EQ(h.DJMMarca, "X");
        EXPECT_EQ(h.DJMCImp, 9);
        EXPECT_EQ(h.DJMNFor, 7);
        EXPECT_TRUE(h.DJMFecPago.isEmpty());  // Null
    });
    EXPECT_TRUE(read);
}
