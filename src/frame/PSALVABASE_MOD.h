// PSALVABASE_MOD: the backup and the restore of the data file, done inside the program.
//
// Backup copies the open data file to a work file in the chosen folder, checks that the copy
// opens with the data file's password and holds the program's tables, and only then gives it
// the name QZ_DATABKP.MDB (replacing an older backup in one step). A failure leaves any older
// backup as it was and says so.
//
// Restore copies the chosen file into the data folder under a work name and checks it the
// same way; a file that is not a data file of the program is refused and the current data
// stay as they were. Only then does it close the open data file, put the copy in its place in
// one step (the previous file is kept aside until the restored one has opened), reopen it as
// Qz_db and bring it up to date with the start-up upgrades, so the program goes on working
// with the restored data. Restore is refused while other windows than the menu are open,
// since they work on the data file being replaced.
#pragma once

#include "platform/types/VbTypes.h"

namespace PSALVABASE_MOD {

// mode 1: backup; any other value: restore.
void Execute(Integer& mode);

// The backup's file name in the chosen folder.
extern const char* const BackupFileName;  // "QZ_DATABKP.MDB"

}  // namespace PSALVABASE_MOD
