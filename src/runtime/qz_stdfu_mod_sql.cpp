// qz_stdfu_mod: SQL statements with their values bound, never spliced into the text.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"

namespace qz_stdfu_mod {

namespace {

qsizetype placeholderCount(const QString& sql) {
    // Counts every question mark in the text.
    return sql.count(u'?');
}

}  // namespace

bool RunSql(const SqlCommand& command) {
    if (Qz_db == nullptr) return false;
    try {
        Qz_db->Execute(command.sql, command.params);
        return true;
    } catch (const qzdb::DbError&) {
        return false;  // the original ignored every error of these statements
    }
}

bool RunSql(const QString& sql) {
    return RunSql(SqlCommand{sql, {}});
}

// The value is appended only while fewer values are bound than the text has question marks;
// further binds return the command unchanged.
SqlCommand BindSqlValue(const SqlCommand& command, const qzdb::Value& value) {
    SqlCommand bound = command;
    if (bound.params.size() < placeholderCount(bound.sql)) bound.params.append(value);
    return bound;
}

SqlCommand BindSqlValue(const QString& sql, const qzdb::Value& value) {
    return BindSqlValue(SqlCommand{sql, {}}, value);
}

// For example, the values {1, 2, 3} with prefix "IN (" and suffix ")" give "IN (?, ?, ?)" and
// three parameters.
SqlCommand SqlValueList(const QList<qzdb::Value>& values, const QString& prefix, const QString& suffix) {
    SqlCommand command{prefix + suffix, {}};
    if (values.isEmpty()) return command;
    // The first value's kind decides the conversion applied to every value. Integer, Double and
    // Currency values are all bound through toInt64.
    const qzdb::Value::Kind kind = values.first().kind();
    QStringList marks;
    for (const qzdb::Value& v : values) {
        switch (kind) {
            case qzdb::Value::Kind::Integer:
            case qzdb::Value::Kind::Double:
            case qzdb::Value::Kind::Currency:
                command.params.append(qzdb::Value(v.toInt64()));
                break;
            case qzdb::Value::Kind::Date:
                command.params.append(qzdb::Value(v.toDate()));
                break;
            case qzdb::Value::Kind::Text:
                command.params.append(qzdb::Value(v.toText()));
                break;
            case qzdb::Value::Kind::Null:
                // A first value that is Null gives prefix plus suffix with no parameters.
                return command;
        }
        marks << QStringLiteral("?");
    }
    command.sql = prefix + marks.join(QStringLiteral(", ")) + suffix;
    return command;
}

}  // namespace qz_stdfu_mod
