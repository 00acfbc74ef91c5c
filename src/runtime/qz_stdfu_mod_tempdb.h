// qz_stdfu_mod, scratch-database part: the file in the temporary folder that holds the
// tables behind the grids, the random names of that file and of its tables, the helpers with
// which a grid defines its table, and fresh temporary file names.
//
// Invariants:
// - The scratch file is always created new and exclusively: a file that already exists
//   under a drawn name is never opened, reused or deleted; another name is drawn.
// - It is keyed with a random key made for that file and held nowhere else, so grid rows
//   (taxpayers' data among them) never reach the temporary folder in the clear, and a file
//   left behind by a crash cannot be read.
// - OpenTempDb(0) closes and deletes exactly the file this run created (and its journal).
// - While open, the file is claimed (FileHold): another copy never takes it for a leftover.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/TableDef.h"
#include "platform/types/VbTypes.h"

namespace qzdb {
class Database;
class Recordset;
}  // namespace qzdb

namespace qz_stdfu_mod {

// mode != 0: makes sure the scratch database is open in Qz_tmpdb (the first call creates it,
// later calls do nothing). mode 0: closes it and deletes its file; nothing when it is closed.
// A failure to create it shows " Error no. <n> <text>" and ends the program.
void OpenTempDb(Integer mode);

// "_qz", a zero and four random digits: "_qz00000" to "_qz09999".
QString RandomTempName();

// Adds a field to a table definition not yet created. type is the engine's number
// (3 Integer, 4 Long, 5 Currency, 8 Date, 10 Text with size, 12 Memo); text and memo fields
// accept the empty text; autoIncrement makes the field a Long counter whatever the type.
void AppendField(qzdb::TableDef& tableDef, const QString& fieldName, Integer type, Long size,
                 bool autoIncrement);
void AppendPlainField(qzdb::TableDef& tableDef, const QString& fieldName, Integer type, Long size);

// Replaces an index of an existing table. fieldList uses the original syntax: field names
// separated by ";", each optionally preceded by "+" (ascending) or "-" (descending).
// Deleting the old index never fails; creating the new one raises DbError to the caller.
void CreateIndex(qzdb::Database& db, const QString& tableName, const QString& indexName,
                 const QString& fieldList, bool unique, Integer primary);

// The full name of a file that does not exist yet, in the folder given (or, when none is
// given, the temporary folder), else in the program's folder. When every name drawn exists
// it shows "Error Cannot Open File in <folder>" and returns an empty text.
QString TempFileName(const std::optional<QString>& folder = std::nullopt);

// The folder the scratch database goes to: the trimmed TEMP, else the trimmed TMP, else the
// system's temporary folder; always ending in the path separator.
QString TempFolder();

// Deletes the scratch files that runs killed before they could delete them left in the
// temporary folder: only scratch names no running copy holds (see FileHold). Returns the names.
QStringList RemoveScratchLeftovers();

// State of the scratch database, for the shut-down and for tests.
bool TempDbIsOpen();
QString TempDbPath();  // the file in use, or the last one used

// The body that every grid's scratch-table routine shares: opens the scratch database,
// defines the table as "QZ SF LINE" (Long) followed by the columns in order, under a name
// drawn with RandomTempName, with the index "QZ KEY" on "QZ SF LINE" (neither unique nor
// primary), and opens a recordset on it with "QZ KEY" current.
// A name in use draws another, at most ten names; then "Serializer Error" is shown. An error
// 3204 repeats the failing step a few times at most. Any other error shows
// " Error creating SubFile" followed at once by its number. On failure nothing is left
// behind: tableName is empty, table is null and the function returns false.
bool CreateGridTable(const QList<qzdb::FieldDef>& columns, QString& tableName,
                     std::unique_ptr<qzdb::Recordset>& table);

// The grid table's line field and index.
inline const QString LineField = QStringLiteral("QZ SF LINE");
inline const QString LineIndex = QStringLiteral("QZ KEY");

// Test seams: the random source behind RandomTempName (returns r in [0, 1); an empty
// function restores the real one), and how often CreateGridTable repeats a step on 3204.
void setRandomSourceForTests(std::function<double()> source);
constexpr int MaxRepeatsOn3204 = 3;

}  // namespace qz_stdfu_mod
