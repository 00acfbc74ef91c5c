// The declarations themselves: every table of the data file is declared once, by name, and
// each declaration is well formed (fields named once, sizes only on texts, indexes over
// declared fields, a unique key index).
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "frame/DataFile.h"

using qzdb::FieldType;
using qzdb::TableDef;

namespace {

// Builds the table list once, on the first call, and keeps it for later calls. A name that is not
// declared throws instead of returning a reference to nothing, and gtest reports the uncaught
// exception as a failure of the test that asked.
const TableDef& table(const QString& name) {
    static const QList<TableDef> all = qzdatafile::allTables();
    const TableDef* t = qzdatafile::findTable(all, name);
    if (!t) throw std::runtime_error("no table " + name.toStdString());
    return *t;
}

}  // namespace

TEST(TableDeclarations, EveryTableOfTheDataFileIsDeclaredOnce) {
    const QStringList expected = {
        "IBANOS",    "CARACTER",  "MINESP",     "IBCREDFIS", "ACTIVIDADES", "ACTRUBRO",   "ACTSRUBRO",
        "FECVENCI",  "FECAUX",    "IBTASAS",    "AGENTES",   "AGEAUX",      "TIPOCUENTA", "LOCALIDAD",
        "IBMAE",     "PERJURI",   "IBACTIV",    "IBUNIDAD",  "IBSOCIOS",    "IBCBU",      "IBDJMAE",
        "IBDJACT",   "IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSALDO",     "IBDESGRA",   "AUXRETEN",
        "AUXPERCEP", "IMPORTA",   "IBPAGACUE",  "IBBENEF",   "IBBENEF1",    "IBARCHIVO",
    };
    QStringList declared;
    for (const TableDef& t : qzdatafile::allTables()) declared << t.name;
    // Both lists are sorted copies, so the order of declaration does not matter. A name missing
    // from either side, or an extra one, makes them differ.
    QStringList a = expected, b = declared;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    // A set drops repeats, so a set smaller than the list means some table is declared twice.
    EXPECT_EQ(QSet<QString>(declared.begin(), declared.end()).size(), declared.size());
}

TEST(TableDeclarations, EachDeclarationIsWellFormed) {
    for (const TableDef& t : qzdatafile::allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QSet<QString> fieldNames;
        for (const qzdb::FieldDef& f : t.fields) {
            // Names are compared upper-cased, so "IbCuit" and "IBCUIT" would count as the same
            // field.
            EXPECT_FALSE(fieldNames.contains(f.name.toUpper())) << f.name.toStdString();
            fieldNames.insert(f.name.toUpper());
            // Text fields carry a length of 1 to 255, and every other type must leave the size at
            // 0.
            if (f.type == FieldType::Text) {
                EXPECT_GE(f.size, 1) << f.name.toStdString();
                EXPECT_LE(f.size, 255) << f.name.toStdString();
            } else {
                EXPECT_EQ(f.size, 0) << f.name.toStdString();
            }
            EXPECT_TRUE(f.allowZeroLength) << f.name.toStdString();
            EXPECT_FALSE(f.required) << f.name.toStdString();
        }
        // An assertion here ends the whole test, not just this table, so indexes.first() below is
        // never reached on an empty list.
        ASSERT_FALSE(t.indexes.isEmpty());
        QSet<QString> indexNames;
        for (const qzdb::IndexDef& ix : t.indexes) {
            EXPECT_FALSE(indexNames.contains(ix.name.toUpper())) << ix.name.toStdString();
            indexNames.insert(ix.name.toUpper());
            EXPECT_FALSE(ix.fields.isEmpty());
            for (const qzdb::IndexField& f : ix.fields) {
                // Checked against the names gathered by the field loop above, upper-cased on both
                // sides, so that loop must run before this one.
                EXPECT_TRUE(fieldNames.contains(f.name.toUpper()))
                    << ix.name.toStdString() << " names " << f.name.toStdString();
            }
            if (ix.primary) {
                EXPECT_TRUE(ix.unique) << ix.name.toStdString();
            }
        }
        // The first index is the table's own: "I" + table name, except the fiscal-credit uses.
        const QString keyName = t.name == "IBBENEF1" ? QString("IIBBENEF11") : "I" + t.name;
        // For example, IBMAE expects its first index to be named IIBMAE, while IBBENEF1 expects
        // IIBBENEF11.
        EXPECT_EQ(t.indexes.first().name, keyName);
        // Every table has a unique key except the agents' staging rows, which may repeat a code.
        EXPECT_EQ(t.indexes.first().unique, t.name != "AGEAUX");
    }
}

TEST(TableDeclarations, FieldCountsMatchTheTablesTheyDeclare) {
    struct Case {
        const char* table;
        int fields;
    };
    const Case cases[] = {
        {"IBMAE", 33},       {"IBACTIV", 21},   {"IBUNIDAD", 7},  {"IBSOCIOS", 8},   {"IBCBU", 8},
        {"PERJURI", 2},      {"IBDJMAE", 27},   {"IBDJACT", 14},  {"IBDJRETEN", 11}, {"IBDJPERCEP", 14},
        {"IBDJBANCA", 8},    {"IBSALDO", 14},   {"IBDESGRA", 8},  {"AUXRETEN", 12},  {"AUXPERCEP", 15},
        {"IMPORTA", 6},      {"IBPAGACUE", 12}, {"IBBENEF", 6},   {"IBBENEF1", 5},   {"IBARCHIVO", 7},
        {"ACTIVIDADES", 15}, {"ACTRUBRO", 3},   {"ACTSRUBRO", 3}, {"FECVENCI", 6},   {"FECAUX", 4},
        {"IBTASAS", 10},     {"AGENTES", 6},    {"AGEAUX", 6},    {"TIPOCUENTA", 2}, {"LOCALIDAD", 4},
        {"IBANOS", 4},       {"CARACTER", 2},   {"MINESP", 5},    {"IBCREDFIS", 5},
    };
    // Each lookup goes through table(), which throws on an undeclared name, so a misspelled case
    // fails instead of comparing against nothing.
    for (const Case& c : cases) EXPECT_EQ(table(c.table).fields.size(), c.fields) << c.table;
}

TEST(TableDeclarations, SecondaryIndexesAreDeclared) {
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
        bool unique;
    };
    // Field names here are compared exactly and in order, so each case spells them as declared,
    // for example IBCUIT in capitals for IBANOS.
    const Case cases[] = {
        {"IBMAE", "IIBMAE3", {"LocCod"}, false},
        {"LOCALIDAD", "ILOC1", {"LocDes"}, false},
        {"IBDJACT", "IIBDJACT1", {"IbCuit", "IbActivNro"}, false},
        {"IBDJBANCA", "IIBDJBANCA2", {"IbCuit", "CBUNro"}, false},
        {"IBANOS", "IIBANOS", {"IBCUIT", "IBANOSAN"}, true},
        {"IBANOS", "IIBANOS1", {"IBCUIT"}, false},
        {"ACTSRUBRO", "IACTSRUBRO", {"SRubCod", "RubLet"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const qzdb::IndexDef* found = nullptr;
        // A later index of the same name would overwrite an earlier match.
        // EachDeclarationIsWellFormed keeps index names distinct within a table.
        for (const qzdb::IndexDef& ix : table(c.table).indexes)
            if (ix.name == c.index) found = &ix;
        ASSERT_NE(found, nullptr);
        QStringList names;
        for (const qzdb::IndexField& f : found->fields) names << f.name;
        EXPECT_EQ(names, c.fields);
        EXPECT_EQ(found->unique, c.unique);
    }
}

TEST(TableDeclarations, UpgradeColumnsCarryTheNamesTheUpgradeLooksFor) {
    // The start-up upgrade compares these names exactly; a new file must not look old to it.
    struct Case {
        const char* table;
        const char* field;
    };
    for (const Case& c : {Case{"MINESP", "MINIMP2013"}, Case{"IBACTIV", "IBACTIVMINANUAL2013"},
                          Case{"IBUNIDAD", "UNIMINIMO2013"}}) {
        bool found = false;
        for (const qzdb::FieldDef& f : table(c.table).fields)
            found = found || (f.name == c.field && f.type == FieldType::Currency);
        EXPECT_TRUE(found) << c.table << "." << c.field;
    }
}
