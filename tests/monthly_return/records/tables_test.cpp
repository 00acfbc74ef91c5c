// The return tables of a new data file: their columns, keys and indexes.
#include <gtest/gtest.h>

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
