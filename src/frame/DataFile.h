// The data file QZ_DATA.MDB: what a complete one holds, and the opening used by the start-up,
// which first makes a new file when the data folder has none.
// Invariant: a data file is either complete (every declared table and index, and the rows
// that come with it) or absent. A new file is built under a temporary name and renamed only
// when complete; an existing file is never changed by a failed open.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/types/VbTypes.h"

namespace qzdatafile {

// The data file's name inside the data folder.
QString dataFileName();

// The data file's password when the installation does not set another.
QString defaultPassword();

// Every table of a complete data file, as the subsystems that own them registered them.
QList<qzdb::TableDef> allTables();

// The table of that name (any letter case), or null.
const qzdb::TableDef* findTable(const QList<qzdb::TableDef>& tables, const QString& name);

// Rows that come with a new data file: legal forms (PERJURI) and account types (TIPOCUENTA).
QList<QPair<Integer, QString>> shippedLegalForms();
QList<QPair<Integer, QString>> shippedAccountTypes();

// The engine options with which every data file is made and opened. A file can only be
// opened with the key-derivation rounds it was made with, so whoever opens the data file
// (the start-up, the schema upgrade, backup and restore) takes them from here. Tests set
// fewer rounds to stay fast.
const qzdb::OpenOptions& openOptions();
void setOpenOptions(const qzdb::OpenOptions& options);

// A data file that cannot be made or opened. The message names the file and the reason,
// ready to be shown to the user.
class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Opens folder/QZ_DATA.MDB with the password; when the folder holds no such file, makes a
// new complete one first, unless a change log of the missing file (-wal, -shm) is there: that
// is refused and left untouched. Throws DataFileError when the file cannot be made or opened,
// or opens but does not take writes (read-only, disk full); an existing file is then left as
// it was.
std::unique_ptr<qzdb::Database> OpenOrCreateDataFile(const QString& folder, const QString& password);

// Makes a new data file at path with these tables and the rows that come with it. The file is
// built under a temporary name beside path and renamed when complete. Throws DataFileError
// (also when path exists); on failure nothing is left at path or under the temporary name.
void CreateDataFile(const QString& path, const QString& password, const QList<qzdb::TableDef>& tables);

}  // namespace qzdatafile
