// The start-up's and shut-down's calls into parts of the program that are built on their
// own: opening the data file, the scratch database, and panels opened by name. Kept here
// so that QZ_DISP_MOD reads as the sequence it is.
#pragma once

#include <QString>

namespace qzframe {

// Opens (or makes, when there is none) QZ_DATA.MDB in `folder` into Qz_db. On failure
// returns false with a message that names the file and the reason.
bool OpenDataFile(const QString& folder, const QString& password, QString& message);
// The password Qz_db was opened with by OpenDataFile (the default one when it was opened
// otherwise): backups and restores check their copies with it.
QString DataFilePassword();
// Closes Qz_db when it is open and unsets it.
void CloseDataFile();
// Frees the data file's locks (the engine's idle call) when it is open.
void IdleDataFile();
// Closes and deletes the scratch database.
void CloseScratchDatabase();
// Opens a panel or runs a procedure by the name its subsystem registered; false for a name
// nobody registered.
bool OpenObjectByName(const QString& name);

}  // namespace qzframe
