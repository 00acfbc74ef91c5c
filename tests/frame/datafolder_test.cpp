// The data-folder fixture that other tests stand on: globals, INI file, the two layouts, and
// a clean slate for every test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "frame/DataFile.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"

TEST(DataFolderFixture, SetsTheGlobalsWritesTheIniAndCleansUp) {
    QString root;
    {
        // A default-constructed fixture opens its data file and points the globals Qz_db,
        // Qz_DataPath and Qz_GraphPath at itself.
        qztest::DataFolder folder;
        root = folder.root();
        ASSERT_NE(folder.db(), nullptr);
        EXPECT_EQ(Qz_db, folder.db());
        EXPECT_EQ(Qz_DataPath, folder.dataPath());
        // File names are appended straight onto the data path, as with QZ_DATA.MDB just below, so
        // the trailing slash is part of what the fixture promises.
        EXPECT_TRUE(Qz_DataPath.endsWith('/'));
        EXPECT_EQ(Qz_GraphPath, folder.graphPath());
        EXPECT_TRUE(QFileInfo::exists(Qz_DataPath + "QZ_DATA.MDB"));

        // Reading the INI back through QSettings checks that the QZFiles keys hold exactly the
        // fixture's own paths.
        QSettings ini(folder.iniPath(), QSettings::IniFormat);
        EXPECT_EQ(ini.value("QZFiles/DataPath").toString(), folder.dataPath());
        EXPECT_EQ(ini.value("QZFiles/GraphPath").toString(), folder.graphPath());
        EXPECT_TRUE(folder.iniPath().endsWith(".INI"));
    }
    // Once the scope closes, the destructor must have reset both globals and deleted the whole
    // folder tree.
    EXPECT_EQ(Qz_db, nullptr);
    EXPECT_TRUE(Qz_DataPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(DataFolderFixture, EachFolderStartsFromAFreshDataFile) {
    {
        qztest::DataFolder folder;
        // The row is added inside a first fixture. The second fixture is made after the first is
        // destroyed, so zero rows proves that no data file is reused.
        auto rs = folder.db()->OpenRecordset("IBMAE");
        rs->AddNew();
        // The CUIT is held as a Currency with four decimals, hence the factor 10000, the same as
        // Currency::Scale.
        rs->SetField("IbCuit", qzdb::Value(Currency::fromRaw(20123456786LL * 10000)));
        rs->Update();
    }
    qztest::DataFolder folder;
    EXPECT_EQ(folder.db()->OpenRecordset("IBMAE", qzdb::dbReadOnly)->RecordCount(), 0);
}

TEST(DataFolderFixture, CanLeaveTheDataFileClosed) {
    // With Open::No the file is created but not opened, so Qz_db stays null.
    qztest::DataFolder folder(qztest::DataFolder::Layout::Current, qztest::DataFolder::Open::No);
    EXPECT_EQ(Qz_db, nullptr);
    EXPECT_TRUE(QFileInfo::exists(folder.dataFile()));
    // The program opens it with the options that made it.
    auto db = qzdatafile::OpenOrCreateDataFile(folder.dataPath(), qzdatafile::defaultPassword());
    // The table exists, so the file was made in the current layout and the default password opens
    // it.
    EXPECT_TRUE(db->TableExists("IBANOS"));
}

TEST(DataFolderFixture, OldLayoutLacksWhatTheSchemaUpgradeAdds) {
    qztest::DataFolder folder(qztest::DataFolder::Layout::Old);
    qzdb::Database& db = *folder.db();
    EXPECT_FALSE(db.TableExists("IBANOS"));
    // The 2013 fields are missing, while the fields they sit beside exist.
    EXPECT_FALSE(db.FieldExists("MINESP", "MINIMP2013"));
    EXPECT_FALSE(db.FieldExists("IBACTIV", "IBACTIVMINANUAL2013"));
    EXPECT_FALSE(db.FieldExists("IBUNIDAD", "UNIMINIMO2013"));
    // Everything else is there.
    EXPECT_TRUE(db.FieldExists("MINESP", "MinImp"));
    EXPECT_TRUE(db.FieldExists("IBACTIV", "IbActivMinAnual"));
    EXPECT_TRUE(db.FieldExists("IBUNIDAD", "UniMinimo"));
    // The difference of one is IBANOS, the only table the old layout lacks.
    EXPECT_EQ(db.TableNames().size(), qzdatafile::allTables().size() - 1);
    // The old layout is still seeded with every shipped legal form.
    EXPECT_EQ(db.OpenRecordset("PERJURI", qzdb::dbReadOnly)->RecordCount(),
              qzdatafile::shippedLegalForms().size());
}

TEST(DataFolderFixture, CurrentLayoutHasWhatTheSchemaUpgradeAdds) {
    qztest::DataFolder folder;
    qzdb::Database& db = *folder.db();
    EXPECT_TRUE(db.TableExists("IBANOS"));
    // The upgrade also brings the key index of the new table.
    EXPECT_TRUE(db.IndexExists("IBANOS", "IIBANOS1"));
    EXPECT_TRUE(db.FieldExists("MINESP", "MINIMP2013"));
    EXPECT_TRUE(db.FieldExists("IBACTIV", "IBACTIVMINANUAL2013"));
    EXPECT_TRUE(db.FieldExists("IBUNIDAD", "UNIMINIMO2013"));
}
