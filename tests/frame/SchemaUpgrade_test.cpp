// The start-up schema upgrade on real data files: an older-layout file gets the 2013 columns
// and IBANOS with its indexes, exactly as a new file declares them; a current file, or one
// upgraded already, is left as it is; names in other letter case count as present.
#include <gtest/gtest.h>

#include "frame/DataFile.h"
#include "frame/SchemaUpgrade.h"
#include "frame/VAVEREZ.h"
#include "frame/QZ_DISP_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "runtime/PrintQt.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

using qztest::DataFolder;

// The layout of a table as text, to compare two files or two moments. Fields and indexes
// are listed by name: a column added later sits at the end of its table.
QString layout(qzdb::Database& db, const QString& table) {
    const qzdb::TableDef t = db.GetTableDef(table);
    QStringList fields;
    for (const qzdb::FieldDef& f : t.fields)
        fields << QString("%1/%2/%3").arg(f.name.toUpper()).arg(int(f.type)).arg(f.size);
    QStringList indexes;
    for (const qzdb::IndexDef& ix : t.indexes) {
        QString s =
            QString("[%1 %2%3").arg(ix.name.toUpper()).arg(ix.primary ? "P" : "").arg(ix.unique ? "U" : "");
        for (const qzdb::IndexField& f : ix.fields) s += " " + f.name.toUpper();
        indexes << s + "]";
    }
    fields.sort();
    indexes.sort();
    return t.name + ": " + fields.join(' ') + " " + indexes.join(' ');
}

QString layouts(qzdb::Database& db) {
    QString s;
    for (const char* t : {"MINESP", "IBACTIV", "IBUNIDAD", "IBANOS"})
        if (db.TableExists(t)) s += layout(db, t) + "\n";
    return s;
}

qzdb::FieldDef fieldOf(qzdb::Database& db, const QString& table, const QString& field) {
    for (const qzdb::FieldDef& f : db.GetTableDef(table).fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return f;
    ADD_FAILURE() << "no field " << field.toStdString() << " in " << table.toStdString();
    return {};
}

TEST(SchemaUpgrade, AnOlderFileGetsTheColumnsAndIbanosAsANewFileHasThem) {
    DataFolder old(DataFolder::Layout::Old);
    qzdb::Database& db = *old.db();
    ASSERT_FALSE(db.TableExists("IBANOS"));
    ASSERT_FALSE(db.FieldExists("MINESP", "MINIMP2013"));

    const SchemaUpgrade::Changes changes = SchemaUpgrade::Execute(db);
    EXPECT_TRUE(changes.createdIbanos);
    EXPECT_EQ(changes.addedColumns,
              (QStringList{"MINESP.MINIMP2013", "IBACTIV.IBACTIVMINANUAL2013", "IBUNIDAD.UNIMINIMO2013"}));

    struct Column {
        const char* table;
        const char* field;
    };
    for (const Column c : {Column{"MINESP", "MINIMP2013"}, Column{"IBACTIV", "IBACTIVMINANUAL2013"},
                           Column{"IBUNIDAD", "UNIMINIMO2013"}}) {
        ASSERT_TRUE(db.FieldExists(c.table, c.field)) << c.field;
        EXPECT_EQ(fieldOf(db, c.table, c.field).type, qzdb::FieldType::Currency) << c.field;
    }
    EXPECT_TRUE(db.IndexExists("IBANOS", "IIBANOS"));
    EXPECT_TRUE(db.IndexExists("IBANOS", "IIBANOS1"));

    // The upgraded file now has the layout of a file made today.
    DataFolder current;
    EXPECT_EQ(layouts(db), layouts(*current.db()));
    EXPECT_EQ(layout(db, "IBANOS"),
              "IBANOS: IBANOSAN/7/0 IBANOSIMP/5/0 IBANOSMAR/10/1 IBCUIT/7/0 [IIBANOS PU IBCUIT IBANOSAN] "
              "[IIBANOS1  IBCUIT]");
}

TEST(SchemaUpgrade, RowsOfAnOlderFileKeepTheirValuesAndTheNewColumnsCanBeWritten) {
    DataFolder old(DataFolder::Layout::Old);
    qzdb::Database& db = *old.db();
    {
        auto rs = db.OpenRecordset("MINESP");
        rs->AddNew();
        rs->SetField("MinNro", qzdb::Value(3));
        rs->SetField("MinAct", qzdb::Value(633120));
        rs->SetField("MinCateg", "1");
        rs->SetField("MinImp", Currency(30));
        rs->Update();
    }
    SchemaUpgrade::Execute(db);
    auto rs = db.OpenRecordset("MINESP");
    rs->SetIndex("IMINESP");
    rs->Seek("=", {qzdb::Value(3)});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Field("MinImp").toCurrency(), Currency(30));
    EXPECT_TRUE(rs->Field("MinImp2013").isNull());
    rs->Edit();
    rs->SetField("MinImp2013", Currency::fromRaw(655050));
    rs->Update();
    rs->Seek("=", {qzdb::Value(3)});
    EXPECT_EQ(rs->Field("MINIMP2013").toCurrency(), Currency::fromRaw(655050));
}

TEST(SchemaUpgrade, ASecondRunAndACurrentFileChangeNothing) {
    DataFolder old(DataFolder::Layout::Old);
    SchemaUpgrade::Execute(*old.db());
    const QString once = layouts(*old.db());
    EXPECT_FALSE(SchemaUpgrade::Execute(*old.db()).any());
    EXPECT_EQ(layouts(*old.db()), once);

    DataFolder current;
    const QString before = layouts(*current.db());
    EXPECT_FALSE(SchemaUpgrade::Execute(*current.db()).any());
    EXPECT_EQ(layouts(*current.db()), before);
}

TEST(SchemaUpgrade, NamesInOtherLetterCaseCountAsPresent) {
    DataFolder old(DataFolder::Layout::Old);
    qzdb::Database& db = *old.db();
    qzdb::TableDef ibanos;
    ibanos.name = "IbAnos";
    qzdb::FieldDef f;
    f.name = "Otro";
    f.type = qzdb::FieldType::Long;
    ibanos.fields << f;
    db.CreateTable(ibanos);
    qzdb::FieldDef col;
    col.name = "MinImp2013";
    col.type = qzdb::FieldType::Currency;
    db.AppendField("minesp", col);

    const SchemaUpgrade::Changes changes = SchemaUpgrade::Execute(db);
    EXPECT_FALSE(changes.createdIbanos);
    EXPECT_EQ(changes.addedColumns, (QStringList{"IBACTIV.IBACTIVMINANUAL2013", "IBUNIDAD.UNIMINIMO2013"}));
    EXPECT_EQ(layout(db, "IBANOS"), "IbAnos: OTRO/4/0 ");
}

// The menu form's start runs the upgrade on the open data file, on every start.
TEST(SchemaUpgrade, TheMenuFormStartUpgradesTheOpenDataFile) {
    DataFolder old(DataFolder::Layout::Old);
    {
        FormDriver d;
        FormDriver::answer(qzui::vbOK);  // the empty nomenclature's warning
        FormDriver::openMenuForm();
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Debe Actualizar el Nomenclador!"});
    }
    EXPECT_TRUE(old.db()->TableExists("IBANOS"));
    EXPECT_TRUE(old.db()->FieldExists("IBUNIDAD", "UNIMINIMO2013"));
    const QString once = layouts(*old.db());
    {
        FormDriver d;
        FormDriver::answer(qzui::vbOK);
        FormDriver::openMenuForm();
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Debe Actualizar el Nomenclador!"});
    }
    EXPECT_EQ(layouts(*old.db()), once);
}

// A failing upgrade must not let the program run on: it says why and ends.
TEST(SchemaUpgrade, AFailureIsShownAndEndsTheProgram) {
    DataFolder folder(DataFolder::Layout::Old);
    folder.db()->Close();
    struct Ended {};
    QZ_LOCFU_MOD::setEndProgramHandler([] { throw Ended{}; });
    FormDriver::answer(qzui::vbOK);
    EXPECT_THROW(SchemaUpgrade::RunStartupUpgrades(), Ended);
    QZ_LOCFU_MOD::setEndProgramHandler({});
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Error 3420")) << shown[0].toStdString();
}

}  // namespace

namespace {

// The data file with another copy of the program in the middle of a write.
struct OtherCopyWriting {
    explicit OtherCopyWriting(const DataFolder& folder)
        : db(qzdb::Database::Open(folder.dataFile(), qzdatafile::defaultPassword(),
                                  qzdatafile::openOptions())) {
        db->BeginTrans();
        qz_stdfu_mod::setEditRetryTiming(5, 0);
    }
    ~OtherCopyWriting() {
        qz_stdfu_mod::setEditRetryTiming(2000, 60000);
        QZ_LOCFU_MOD::setEndProgramHandler({});
        db->Rollback();
    }
    std::unique_ptr<qzdb::Database> db;
};

struct Ended {};

}  // namespace

// A second copy starting while the first writes: its up-to-date file needs nothing, so the
// start-up writes nothing, meets no lock and the program goes on.
TEST(SchemaUpgrade, AStartWhileAnotherCopyWritesAnUpToDateFileGoesOn) {
    DataFolder folder;
    FormDriver::answer(qzui::vbOK);
    SchemaUpgrade::RunStartupUpgrades();  // brings the shipped reference rows up to date
    FormDriver::takeMessages();
    OtherCopyWriting other(folder);
    QZ_LOCFU_MOD::setEndProgramHandler([] { throw Ended{}; });
    FormDriver::answer(qzui::vbOK);
    EXPECT_NO_THROW(SchemaUpgrade::RunStartupUpgrades());
    // Only the reminder every start with this file shows: no question, no error.
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Debe Actualizar el Nomenclador!"});
}

// An older file that must be upgraded while another copy writes: the start-up waits with the
// lock retry's question; answered No, it says why it cannot go on and ends, the file untouched.
TEST(SchemaUpgrade, AnUpgradeMeetingAnotherCopysLockAsksThenTellsAndEnds) {
    DataFolder folder(DataFolder::Layout::Old);
    const QString before = layouts(*folder.db());
    OtherCopyWriting other(folder);
    QZ_LOCFU_MOD::setEndProgramHandler([] { throw Ended{}; });
    FormDriver::answer(qzui::vbNo);
    FormDriver::answer(qzui::vbOK);
    EXPECT_THROW(SchemaUpgrade::RunStartupUpgrades(), Ended);
    EXPECT_EQ(FormDriver::takeMessages(),
              (QStringList{QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion),
                           QString::fromUtf8(SchemaUpgrade::LockedAtStartMessage)}));
    EXPECT_EQ(layouts(*folder.db()), before);
}
