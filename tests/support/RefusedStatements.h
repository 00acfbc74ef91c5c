// Test helper: while it lives, one connection refuses every statement that reads a table, or
// every one that adds rows, as a damaged page or a full disk would fail it. The refusal comes
// at the statement's preparation (the engine's authorizer), which installing it forces again
// for statements already prepared; the connection's own catalogue stays readable, so tables
// can still be made and dropped. Nothing in the file changes.
//
//     RefusedStatements refuse(*Qz_tmpdb, RefusedStatements::Inserts);
#pragma once

#include <cstring>
#include <sqlite3.h>

#include "platform/db/Database.h"

namespace qztest {

class RefusedStatements {
public:
    enum Kind { Reads, Inserts };

    RefusedStatements(qzdb::Database& db, Kind kind) : handle_(db.handle()), kind_(kind) {
        sqlite3_set_authorizer(handle_, &authorize, this);
    }
    ~RefusedStatements() { sqlite3_set_authorizer(handle_, nullptr, nullptr); }
    RefusedStatements(const RefusedStatements&) = delete;
    RefusedStatements& operator=(const RefusedStatements&) = delete;

    // How many statements were refused.
    int refused() const { return refused_; }

private:
    static int authorize(void* self, int action, const char* table, const char*, const char*, const char*) {
        auto* me = static_cast<RefusedStatements*>(self);
        // The catalogue and the engine's own table functions (a table's columns) stay readable.
        if (!table || std::strncmp(table, "sqlite_", 7) == 0 || std::strncmp(table, "pragma_", 7) == 0)
            return SQLITE_OK;
        const bool refuse = me->kind_ == Reads ? action == SQLITE_READ : action == SQLITE_INSERT;
        if (!refuse) return SQLITE_OK;
        ++me->refused_;
        return SQLITE_DENY;
    }

    sqlite3* handle_;
    Kind kind_;
    int refused_ = 0;
};

}  // namespace qztest
