// Test helper: while it lives, the program's connection refuses the n-th row written to a
// table within each transaction (a trigger raising an abort), as a full disk or a damaged page
// would refuse it. The trigger and its counter are temporary objects of that connection: the
// data file itself does not change.
//
//     for (int n = 1; !saved; ++n) { RefusedWrite refuse("IBDJMAE", "UPDATE", n); ...click... }
#pragma once

#include <QString>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "runtime/Globals.h"

namespace qztest {

class RefusedWrite {
public:
    RefusedWrite(const char* table, const char* event, int n) {
        run("CREATE TEMP TABLE refused_count(n INTEGER); INSERT INTO refused_count VALUES (0);");
        run(QStringLiteral("CREATE TEMP TRIGGER refused_write BEFORE %1 ON main.%2 BEGIN "
                           "UPDATE refused_count SET n = n + 1; "
                           "SELECT RAISE(ABORT, 'refused') WHERE (SELECT n FROM refused_count) = %3; END;")
                .arg(QString::fromLatin1(event), QString::fromLatin1(table))
                .arg(n));
    }
    ~RefusedWrite() { run("DROP TRIGGER temp.refused_write; DROP TABLE temp.refused_count;"); }
    RefusedWrite(const RefusedWrite&) = delete;
    RefusedWrite& operator=(const RefusedWrite&) = delete;

private:
    static void run(const QString& sql) {
        sqlite3_exec(Qz_db->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
};

}  // namespace qztest
