/*
 * Connects start-up and shut-down to the data file, the scratch database and the registry of named
 * panels. OpenDataFile hands its opened Database to the global Qz_db and records the password
 * together with that pointer, so DataFilePassword can tell whether the current Qz_db is the file
 * it opened. CloseDataFile unsets Qz_db before it closes and deletes the file.
 */
#include "frame/StartupHooks.h"

#include <memory>

#include "frame/DataFile.h"
#include "frame/Registry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace qzframe {

namespace {
// The password of the file OpenDataFile opened, valid while that file is Qz_db.
QString g_password;
// Pairs g_password with the one Database it belongs to; any Qz_db set another way fails this match
// and gets the default password.
const qzdb::Database* g_passwordOf = nullptr;
}  // namespace

bool OpenDataFile(const QString& folder, const QString& password, QString& message) {
    try {
        std::unique_ptr<qzdb::Database> db = qzdatafile::OpenOrCreateDataFile(folder, password);
        // Ownership moves from the unique_ptr to the global; CloseDataFile deletes it.
        Qz_db = db.release();
        g_password = password;
        g_passwordOf = Qz_db;
        return true;
    } catch (const qzdatafile::DataFileError& e) {
        message = e.message();
    } catch (const qzdb::DbError& e) {
        message = QString("No se pudo abrir el archivo de datos %1: %2")
                      .arg(folder + qzdatafile::dataFileName(), QString::fromStdString(e.what()));
    }
    // Both kinds of failure leave Qz_db unset, with message filled in.
    Qz_db = nullptr;
    return false;
}

QString DataFilePassword() {
    return Qz_db && Qz_db == g_passwordOf ? g_password : qzdatafile::defaultPassword();
}

void CloseDataFile() {
    if (!Qz_db) return;
    qzdb::Database* db = Qz_db;
    Qz_db = nullptr;
    db->Close();
    delete db;
}

void IdleDataFile() {
    if (Qz_db) Qz_db->Idle();
}

void CloseScratchDatabase() {
    // Passing 0 makes OpenTempDb close the scratch database rather than open one.
    qz_stdfu_mod::OpenTempDb(0);
}

bool OpenObjectByName(const QString& name) {
    return qzregistry::openForm(name);
}

}  // namespace qzframe
