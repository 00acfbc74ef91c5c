// The start-up upgrade of the data file, run by the menu form's start on every start: the
// schema upgrade (the 2013 columns of MINESP, IBACTIV and IBUNIDAD, and the table IBANOS with
// its indexes, added when missing), then the reference-data upgrade (PACTCARACTER_MOD).
//
// It works on the open data file Qz_db, never on a file found by name. Names of tables and
// columns are compared without regard to case, as the engine treats them. A file that is up
// to date is left unchanged. The added columns and IBANOS are made exactly as a new data
// file declares them, so an upgraded file and a new one hold the same layout.
#pragma once

#include <QStringList>

namespace qzdb {
class Database;
}

namespace SchemaUpgrade {

// What one run added.
struct Changes {
    QStringList addedColumns;  // "TABLE.COLUMN"
    bool createdIbanos = false;
    bool any() const { return createdIbanos || !addedColumns.isEmpty(); }
};

// Adds what is missing, all in one transaction: either everything missing is added or
// nothing is. A file that lacks nothing is only read. Throws qzdb::DbError when the engine
// refuses.
Changes Execute(qzdb::Database& db);

// The menu form's user event U11V012: the schema upgrade and then the reference-data upgrade
// on Qz_db (nothing when no data file is open). A database failure is shown with its number
// and text and ends the program, as any unexpected failure does: the program must not run on
// a half-upgraded file. When another copy holds the write lock and the file needs the schema
// upgrade, it waits as the lock retry does (asking whether to go on waiting); when the user
// stops waiting it says so (LockedAtStartMessage) and ends. The reference-data upgrade meets
// a lock as every procedure does: it waits, or reports and keeps the old rows.
void RunStartupUpgrades();
// Its two steps, in that order (the start-up profile times each): the schema upgrade, false
// when the program cannot go on (no data file, or the user stopped waiting for the lock), and
// the reference-data upgrade.
bool UpgradeSchemaAtStart();
void UpgradeReferenceDataAtStart();

extern const char* const LockedAtStartMessage;

}  // namespace SchemaUpgrade
