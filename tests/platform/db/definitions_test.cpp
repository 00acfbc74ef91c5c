// Table, field and index definitions: made, tested for, read back and deleted, with the
// engine's errors for each refusal.
#include <gtest/gtest.h>

#include "DbTestUtil.h"

using namespace qzdb;
using namespace qztest;

namespace {

TableDef everyType() {
    TableDef t;
    t.name = QStringLiteral("IBANOS");
    t.fields = {field(QStringLiteral("IbFlag"), FieldType::Boolean),
                field(QStringLiteral("IbByte"), FieldType::Byte),
                field(QStringLiteral("IbInt"), FieldType::Integer),
                field(QStringLiteral("IbLong"), FieldType::Long),
                field(QStringLiteral("IBANOSIMP"), FieldType::Currency),
                field(QStringLiteral("IbSingle"), FieldType::Single),
                field(QStringLiteral("IBCUIT"), FieldType::Double),
                field(QStringLiteral("IbFecha"), FieldType::Date),
                field(QStringLiteral("IBANOSMAR"), FieldType::Text, 1),
                field(QStringLiteral("IbNota"), FieldType::Memo)};
    t.fields[8].required = true;
    t.fields[9].allowZeroLength = false;
    t.indexes = {
        index(QStringLiteral("IIBANOS"), {QStringLiteral("IBCUIT"), QStringLiteral("IbLong")}, true, true),
        index(QStringLiteral("IIBANOS1"), {QStringLiteral("IBCUIT"), QStringLiteral("-IbFecha")})};
    return t;
}

}  // namespace

TEST_F(DbFixture, TableDefinitionReadsBackAsCreated) {
    const TableDef t = everyType();
    db->CreateTable(t);
    const TableDef back = reopen()->GetTableDef(QStringLiteral("ibanos"));
    EXPECT_EQ(t.name, back.name);
    ASSERT_EQ(t.fields.size(), back.fields.size());
    for (int i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, back.fields[i].name);
        EXPECT_EQ(t.fields[i].type, back.fields[i].type) << t.fields[i].name.toStdString();
        EXPECT_EQ(t.fields[i].type == FieldType::Text ? t.fields[i].size : 0, back.fields[i].size)
            << t.fields[i].name.toStdString();
        EXPECT_EQ(t.fields[i].required, back.fields[i].required);
        EXPECT_EQ(t.fields[i].allowZeroLength, back.fields[i].allowZeroLength);
    }
    ASSERT_EQ(2, back.indexes.size());
    for (int i = 0; i < 2; ++i) {
        const IndexDef& a = t.indexes[i];
        const IndexDef& b = back.indexes[i].name == a.name ? back.indexes[i] : back.indexes[1 - i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.unique, b.unique);
        EXPECT_EQ(a.primary, b.primary);
        ASSERT_EQ(a.fields.size(), b.fields.size());
        for (int k = 0; k < a.fields.size(); ++k) {
            EXPECT_EQ(a.fields[k].name, b.fields[k].name);
            EXPECT_EQ(a.fields[k].descending, b.fields[k].descending);
        }
    }
}

TEST_F(DbFixture, ExistenceTestsIgnoreCase) {
    db->CreateTable(everyType());
    EXPECT_TRUE(db->TableExists(QStringLiteral("IbAnOs")));
    EXPECT_FALSE(db->TableExists(QStringLiteral("IBANO")));
    EXPECT_TRUE(db->FieldExists(QStringLiteral("ibanos"), QStringLiteral("ibanosmar")));
    EXPECT_FALSE(db->FieldExists(QStringLiteral("ibanos"), QStringLiteral("MINIMP2013")));
    EXPECT_FALSE(db->FieldExists(QStringLiteral("NOTABLE"), QStringLiteral("X")));
    EXPECT_TRUE(db->IndexExists(QStringLiteral("IBANOS"), QStringLiteral("iibanos1")));
    EXPECT_EQ(QStringList({"IBANOS"}), db->TableNames());
}

TEST_F(DbFixture, DefinitionRefusalsCarryTheEngineNumbers) {
    db->CreateTable(everyType());
    TableDef noFields;
    noFields.name = QStringLiteral("VACIA");
    TableDef badName;
    badName.name = QStringLiteral("A.B");
    badName.fields = {field(QStringLiteral("X"), FieldType::Long)};
    TableDef twice;
    twice.name = QStringLiteral("DOBLE");
    twice.fields = {field(QStringLiteral("X"), FieldType::Long), field(QStringLiteral("x"), FieldType::Long)};
    struct Case {
        const char* what;
        std::function<void()> call;
        int expected;
    };
    const Case cases[] = {
        {"table exists", [&] { db->CreateTable(everyType()); }, err::TableExists},
        {"table exists other case",
         [&] {
             TableDef t = everyType();
             t.name = QStringLiteral("ibanos");
             db->CreateTable(t);
         },
         err::TableExists},
        {"no fields", [&] { db->CreateTable(noFields); }, err::NoFields},
        {"bad table name", [&] { db->CreateTable(badName); }, err::InvalidName},
        {"field twice", [&] { db->CreateTable(twice); }, err::FieldExists},
        {"append existing field",
         [&] {
             db->AppendField(QStringLiteral("IBANOS"), field(QStringLiteral("IBCUIT"), FieldType::Double));
         },
         err::FieldExists},
        {"append to missing table",
         [&] { db->AppendField(QStringLiteral("NOPE"), field(QStringLiteral("X"), FieldType::Double)); },
         err::TableNotFound},
        {"index exists",
         [&] {
             db->CreateIndex(QStringLiteral("IBANOS"),
                             index(QStringLiteral("IIBANOS1"), {QStringLiteral("IbInt")}));
         },
         err::IndexExists},
        {"second primary",
         [&] {
             db->CreateIndex(QStringLiteral("IBANOS"),
                             index(QStringLiteral("IIBANOS2"), {QStringLiteral("IbInt")}, true, true));
         },
         err::PrimaryKeyExists},
        {"index on unknown field",
         [&] {
             db->CreateIndex(QStringLiteral("IBANOS"),
                             index(QStringLiteral("IIBANOS3"), {QStringLiteral("Nope")}));
         },
         err::ItemNotFound},
        {"delete unknown index", [&] { db->DeleteIndex(QStringLiteral("IBANOS"), QStringLiteral("Nope")); },
         err::ItemNotFound},
        {"delete unknown table", [&] { db->DeleteTable(QStringLiteral("Nope")); }, err::ItemNotFound},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, errorOf(c.call)) << c.what;
    EXPECT_FALSE(db->TableExists(QStringLiteral("DOBLE")));
    EXPECT_FALSE(db->TableExists(QStringLiteral("VACIA")));
}

TEST_F(DbFixture, AppendedFieldsAndNewIndexesServeNewRecordsets) {
    TableDef t;
    t.name = QStringLiteral("MINESP");
    t.fields = {field(QStringLiteral("MinNro"), FieldType::Integer),
                field(QStringLiteral("MinImp"), FieldType::Currency)};
    db->CreateTable(t);
    {
        auto rs = db->OpenRecordset(QStringLiteral("MINESP"));
        for (int i : {2, 1}) {
            rs->AddNew();
            rs->SetField(QStringLiteral("MinNro"), i);
            rs->Update();
        }
    }
    db->AppendField(QStringLiteral("MINESP"), field(QStringLiteral("MINIMP2013"), FieldType::Double));
    db->CreateIndex(QStringLiteral("MINESP"),
                    index(QStringLiteral("IMINESP"), {QStringLiteral("MinNro")}, true, true));
    auto rs = db->OpenRecordset(QStringLiteral("MINESP"));
    rs->SetIndex(QStringLiteral("IMINESP"));
    rs->MoveFirst();
    EXPECT_EQ(1, rs->Field(QStringLiteral("MinNro")).toInteger());
    EXPECT_TRUE(rs->Field(QStringLiteral("MINIMP2013")).isNull());  // existing rows: Null
    rs->Edit();
    rs->SetField(QStringLiteral("MINIMP2013"), Currency::fromRaw(1234500));  // a double field fed a currency
    rs->Update();
    EXPECT_EQ(Value(123.45), rs->Field(QStringLiteral("MINIMP2013")));
    EXPECT_EQ(Value(Currency::fromRaw(1234500)), Value(rs->Field(QStringLiteral("MINIMP2013")).toCurrency()));
}

TEST_F(DbFixture, UniqueIndexOverDuplicatesIsRefusedAndNothingChanges) {
    TableDef t;
    t.name = QStringLiteral("FECAUX");
    t.fields = {field(QStringLiteral("FecCat"), FieldType::Integer)};
    db->CreateTable(t);
    auto rs = db->OpenRecordset(QStringLiteral("FECAUX"));
    for (int i = 0; i < 2; ++i) {
        rs->AddNew();
        rs->SetField(QStringLiteral("FecCat"), 1);
        rs->Update();
    }
    EXPECT_EQ(err::DuplicateKey, errorOf([&] {
                  db->CreateIndex(QStringLiteral("FECAUX"),
                                  index(QStringLiteral("IFECAUX"), {QStringLiteral("FecCat")}, true));
              }));
    EXPECT_FALSE(db->IndexExists(QStringLiteral("FECAUX"), QStringLiteral("IFECAUX")));
    EXPECT_EQ(2, rs->RecordCount());
}

TEST_F(DbFixture, IndexesOfOneNameInTwoTablesAreIndependent) {
    for (const char* name : {"_qz01111", "_qz02222"}) {
        TableDef t;
        t.name = QString::fromLatin1(name);
        t.fields = {field(QStringLiteral("QZ SF LINE"), FieldType::Long),
                    field(QStringLiteral("LocDes"), FieldType::Text, 30)};
        t.indexes = {index(QStringLiteral("QZ KEY"), {QStringLiteral("QZ SF LINE")})};
        db->CreateTable(t);
        db->CreateIndex(t.name, index(QStringLiteral("LocDes"), {QStringLiteral("LocDes")}));
    }
    db->DeleteIndex(QStringLiteral("_qz01111"), QStringLiteral("LocDes"));
    EXPECT_FALSE(db->IndexExists(QStringLiteral("_qz01111"), QStringLiteral("LocDes")));
    EXPECT_TRUE(db->IndexExists(QStringLiteral("_qz02222"), QStringLiteral("LocDes")));
    EXPECT_TRUE(db->IndexExists(QStringLiteral("_qz01111"), QStringLiteral("QZ KEY")));
}

TEST_F(DbFixture, DeleteTableRefusedWhileARecordsetIsOpen) {
    db->CreateTable(everyType());
    auto rs = db->OpenRecordset(QStringLiteral("IBANOS"));
    EXPECT_EQ(err::TableLockedExclusive, errorOf([&] { db->DeleteTable(QStringLiteral("IBANOS")); }));
    EXPECT_TRUE(DbError::isLockConflict(err::TableLockedExclusive));
    rs->Close();
    db->DeleteTable(QStringLiteral("ibanos"));
    EXPECT_FALSE(db->TableExists(QStringLiteral("IBANOS")));
    db->CreateTable(everyType());  // the name can be used again
    EXPECT_TRUE(db->TableExists(QStringLiteral("IBANOS")));
}

TEST_F(DbFixture, ManyShortLivedTablesKeepWorking) {
    // The grids make and drop a table per panel; the statements for them must not pile up
    // nor break the recordsets still open.
    TableDef keep;
    keep.name = QStringLiteral("KEEP");
    keep.fields = {field(QStringLiteral("N"), FieldType::Long)};
    keep.indexes = {index(QStringLiteral("IKEEP"), {QStringLiteral("N")})};
    db->CreateTable(keep);
    auto kept = db->OpenRecordset(QStringLiteral("KEEP"));
    kept->SetIndex(QStringLiteral("IKEEP"));
    for (int t = 0; t < 60; ++t) {
        TableDef def;
        def.name = QStringLiteral("_qz%1").arg(t, 5, 10, QChar(u'0'));
        def.fields = {field(QStringLiteral("QZ SF LINE"), FieldType::Long),
                      field(QStringLiteral("Txt"), FieldType::Text, 10)};
        def.indexes = {index(QStringLiteral("QZ KEY"), {QStringLiteral("QZ SF LINE")})};
        db->CreateTable(def);
        auto rs = db->OpenRecordset(def.name);
        rs->SetIndex(QStringLiteral("QZ KEY"));
        for (int i = 0; i < 3; ++i) {
            rs->AddNew();
            rs->SetField(QStringLiteral("QZ SF LINE"), i);
            rs->Update();
        }
        for (const char* op : {"=", ">=", ">", "<=", "<"}) rs->Seek(QString::fromLatin1(op), {1});
        for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious()) {}
        kept->AddNew();
        kept->SetField(QStringLiteral("N"), t);
        kept->Update();
        kept->Seek(QStringLiteral("="), {t});
        ASSERT_FALSE(kept->NoMatch());
        if (t >= 50) {
            rs->Close();
            db->DeleteTable(def.name);
        }
    }
    int n = 0;
    for (kept->MoveFirst(); !kept->isEOF(); kept->MoveNext()) ++n;
    EXPECT_EQ(60, n);
}

TEST_F(DbFixture, DefinitionsChangedThroughAnotherConnectionAreSeen) {
    // The start-up upgrade opens the data file a second time to add fields and tables.
    TableDef t;
    t.name = QStringLiteral("IBACTIV");
    t.fields = {field(QStringLiteral("IbCuit"), FieldType::Currency)};
    db->CreateTable(t);
    {
        auto rs = db->OpenRecordset(QStringLiteral("IBACTIV"));
        rs->AddNew();
        rs->Update();
    }
    EXPECT_FALSE(db->FieldExists(QStringLiteral("IBACTIV"), QStringLiteral("IBACTIVMINANUAL2013")));
    {
        auto second = reopen();
        second->AppendField(QStringLiteral("IBACTIV"),
                            field(QStringLiteral("IBACTIVMINANUAL2013"), FieldType::Double));
        second->CreateIndex(QStringLiteral("IBACTIV"),
                            index(QStringLiteral("IIBACTIV"), {QStringLiteral("IbCuit")}, true, true));
    }
    EXPECT_TRUE(db->FieldExists(QStringLiteral("IBACTIV"), QStringLiteral("IBACTIVMINANUAL2013")));
    auto rs = db->OpenRecordset(QStringLiteral("IBACTIV"));
    rs->SetIndex(QStringLiteral("IIBACTIV"));
    rs->MoveFirst();
    rs->Edit();
    rs->SetField(QStringLiteral("IBACTIVMINANUAL2013"), 12.5);
    rs->Update();
    EXPECT_EQ(Value(12.5), rs->Field(QStringLiteral("IBACTIVMINANUAL2013")));
}
