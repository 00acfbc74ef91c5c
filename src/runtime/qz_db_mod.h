// qz_db_mod: opening and closing a database held in a variable of the caller's.
#pragma once

#include <QString>
#include <memory>

#include "platform/db/Database.h"
#include "platform/types/VbTypes.h"

namespace qz_db_mod {

// When `db` is empty, opens the trimmed path with the password that the connect text gives
// (";PWD=secret", key in any case; none gives an empty password); a `db` that already holds
// a database is left alone. The engine opens every file shared and for reading and writing,
// so the exclusive and read-only flags change nothing. Failures raise the engine's DbError
// (3024 no such file, 3031 wrong password, 3343 not a data file).
void OpenDb(std::unique_ptr<qzdb::Database>& db, const QString& path, Integer exclusive, Integer readOnly,
            const QString& connect);
// Closes the database and empties the variable; an empty variable stays empty.
void CloseDb(std::unique_ptr<qzdb::Database>& db);

// The password of a connect text (the value of its PWD part), "" when it has none.
QString ConnectPassword(const QString& connect);

}  // namespace qz_db_mod
