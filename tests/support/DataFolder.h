// Test fixture: a fresh data folder in a temporary folder, with the program's INI file
// ([QZFiles] DataPath, GraphPath) and a data file, opened and set as the program's globals
// (Qz_DataPath, Qz_GraphPath, Qz_db). The destructor closes the data file, clears those
// globals and removes the folder.
//
// Layout::Current gives the data file the program makes today; Layout::Old gives one from
// before the start-up schema upgrade (no IBANOS, no 2013 columns), for the upgrade's tests.
//
// Data files are made once per layout and process and copied for each fixture, so a fixture
// costs a file copy and one open. They are keyed with few derivation rounds
// (qzdatafile::setOpenOptions) so that every open stays fast; the fixture sets those options
// while it lives, and anything that opens the data file takes them from qzdatafile.
//
// Ownership of Qz_db: the fixture deletes the database it opened unless the code under test
// has already taken it down (Qz_db no longer points at it; the shut-down deletes it).
#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "support/TableRows.h"

namespace qztest {

class DataFolder {
public:
    enum class Layout { Current, Old };
    enum class Open { Yes, No };

    explicit DataFolder(Layout layout = Layout::Current, Open open = Open::Yes);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The temporary folder that holds everything (the INI file sits here).
    QString root() const;
    // The data folder, ending in "/" as Qz_DataPath does.
    QString dataPath() const;
    // The data file inside it.
    QString dataFile() const;
    // The INI file named after the running program, as the start-up looks for it.
    QString iniPath() const;
    // The picture folder the INI file names.
    QString graphPath() const;

    // The open data file (Qz_db); null with Open::No or after the program closed it.
    qzdb::Database* db() const;

    // Closes the data file and clears Qz_db, e.g. before a test starts the program itself.
    void close();
    // Opens the data file again after close() and sets it as Qz_db.
    void reopen();

    // A second connection to the data file, as another copy of the program has (lock and
    // changed-by-another tests).
    std::unique_ptr<qzdb::Database> secondConnection() const;

private:
    QTemporaryDir dir_;
    qzdb::Database* db_ = nullptr;
    qzdb::OpenOptions savedOptions_;
};

// The tables of a data file from before the start-up schema upgrade: every declared table
// except IBANOS, and MINESP, IBACTIV and IBUNIDAD without their 2013 columns.
QList<qzdb::TableDef> oldLayoutTables();

// Opens a data file (a data folder's, a backup) with the data password and the options in force.
std::unique_ptr<qzdb::Database> openDataFileAt(const QString& path);

// Few key-derivation rounds for test data files.
qzdb::OpenOptions fastOpenOptions();

}  // namespace qztest
