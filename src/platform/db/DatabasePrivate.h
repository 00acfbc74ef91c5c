// Internals shared by Database and Recordset: the connection, its statement cache, the
// schema cache, the write lock and transaction state, and the change counters that keep the
// recordsets' pages fresh. Not for use outside platform/db.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"
#include "platform/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qzdb {

class RecordsetPrivate;

// A table's schema as the engine uses it.
struct IndexInfo {
    QString name;        // as created
    QString sqlName;     // the name in the file: table + "." + name ("!" for primary)
    QList<int> columns;  // field positions, in key order
    QList<bool> descending;
    bool unique = false;
    bool primary = false;
};

struct TableInfo {
    QString name;  // as created
    QList<FieldDef> fields;
    QHash<QString, int> fieldByLowerName;
    QList<IndexInfo> indexes;
    QVector<bool> indexed;  // per field: part of some index (never stored Null)
    QString quotedName;
    QString selectColumns;  // "rowid, "f1", "f2"..."

    int fieldIndex(const QString& name) const;  // -1 when unknown
    const IndexInfo* findIndex(const QString& name) const;
};

// Quotes an identifier for SQL ("a""b").
QString quoteId(const QString& name);

// The declared type of a field in the file, and back.
QString declaredType(const FieldDef& f);
FieldDef fieldFromDeclared(const QString& name, const QString& declared);

// Converts a value to a field's type, as assigning it to the field does (3163, 3349, 3421).
Value coerceToField(const FieldDef& f, const Value& v);
// The empty value of a field's type (stored in place of Null in indexed fields).
Value emptyValueOf(const FieldDef& f);
// A value as read from the file, typed as the field.
Value valueFromColumn(sqlite3_stmt* st, int col, const FieldDef* f);
// Binds a value (Currency as its raw count, Date as its serial).
void bindValue(sqlite3_stmt* st, int pos, const Value& v);

class DatabasePrivate;

// A prepared statement taken from the cache; reset and cleared when it goes out of scope.
// While any is in use the cache is never trimmed.
class CachedStmt {
public:
    CachedStmt(DatabasePrivate* d, const QString& sql);
    ~CachedStmt();
    CachedStmt(const CachedStmt&) = delete;
    CachedStmt& operator=(const CachedStmt&) = delete;
    sqlite3_stmt* get() const { return st_; }
    operator sqlite3_stmt*() const { return st_; }

private:
    DatabasePrivate* d_;
    sqlite3_stmt* st_;
};

class DatabasePrivate {
public:
    ~DatabasePrivate();

    sqlite3* db = nullptr;
    QString path;
    OpenOptions options;

    // --- statements ---
    QHash<QString, sqlite3_stmt*> statements;
    int statementsInUse = 0;
    sqlite3_stmt* prepare(const QString& sql);     // cached; ends the open cursor first
    sqlite3_stmt* prepareNew(const QString& sql);  // not cached
    void clearStatements();
    void exec(const char* sql);  // no result rows; raises on error
    // Steps a statement that writes; raises the mapped error.
    void stepWrite(sqlite3_stmt* st, const QString& context = QString());

    // --- errors ---
    [[noreturn]] void raise(int rc, const QString& context = QString()) const;

    // --- query columns ---
    // The names and types of a cached SELECT's columns: reading the declarations at every run
    // is slow. Kept while the statement is not prepared again (its schema changed).
    struct SelectColumns {
        int prepared = 0;  // SQLITE_STMTSTATUS_REPREPARE when read
        QStringList names;
        QList<std::optional<FieldDef>> types;
    };
    QHash<sqlite3_stmt*, SelectColumns> selectColumns;
    const SelectColumns& columnsOf(sqlite3_stmt* st);

    // --- schema ---
    QHash<QString, std::shared_ptr<TableInfo>> tables;             // by lower-case name
    std::shared_ptr<TableInfo> tableInfo(const QString& name);     // nullptr when none
    std::shared_ptr<TableInfo> requireTable(const QString& name);  // 3078 when none
    void schemaChanged() {
        tables.clear();
        selectColumns.clear();
    }
    // Another connection (another copy, or the start-up upgrade's own open) may have changed
    // the definitions: forget what is cached when the file's schema version moved.
    int schemaVersion = -1;
    void syncSchema();

    // --- change counters (keep pages fresh) ---
    // A recordset holds its table's counter, so checking freshness costs no lookup.
    struct Counter {
        uint64_t value = 0;
    };
    uint64_t globalVersion = 1;
    QHash<QString, std::shared_ptr<Counter>> tableVersions;  // by lower-case name
    std::shared_ptr<Counter> counterFor(const QString& lowerName) {
        auto& c = tableVersions[lowerName];
        if (!c) c = std::make_shared<Counter>();
        return c;
    }
    void touch(const QString& lowerName) { ++counterFor(lowerName)->value; }
    void touchAll() { ++globalVersion; }

    // --- write lock and transactions ---
    // physical: an SQLite write transaction is open (BEGIN IMMEDIATE). It is held while a
    // user transaction is open or a recordset holds an Edit; it is committed as soon as
    // neither is the case, and after every write made outside a user transaction.
    bool physical = false;
    int userLevel = 0;
    bool savepointAt[6] = {false, false, false, false, false, false};
    int editHolders = 0;  // recordsets in Edit mode holding the lock
    int blockDepth = 0;   // inside writeBlock: commits wait for its end

    int busyBudgetMs = 0;  // how long the busy handler waits
    QElapsedTimer busyTimer;

    void beginImmediate(int waitMs);
    // Commits the open write transaction; when Edits still hold the lock, takes it again at
    // once if it can (otherwise each pending Edit takes it again, and checks its row, at
    // Update).
    void commitNow();
    // Ends a write made outside a user transaction: commit unless a user transaction is open.
    void afterWrite();
    // Runs work inside one write transaction (or a savepoint inside the open one), rolled
    // back on failure.
    void writeBlock(const std::function<void()>& work);
    void releaseEditLock();  // an Edit ended (Update, CancelUpdate, Delete, Close)

    // --- the open cursor ---
    // One recordset at a time may leave its forward read open after its current row, so that
    // the next move steps it instead of starting a statement again. Anything else run on the
    // connection ends it first (the owner keeps the next rows as a page): that statement then
    // sees the file as it is now, and no read stays open behind a write or a schema change.
    RecordsetPrivate* cursorOwner = nullptr;
    void endCursor();
    // Debug builds: the open read's invariants (RecordsetPrivate.h) hold for every recordset,
    // and no statement but the cursor and those in use has a read under way.
#ifndef QT_NO_DEBUG
    void checkReads() const;
#else
    void checkReads() const {}
#endif
    // A statement out of the cache for a cursor's sole use, and back in when the cursor ends.
    sqlite3_stmt* takeStatement(const QString& sql);
    void giveBackStatement(const QString& sql, sqlite3_stmt* st);

    // --- recordsets ---
    QList<RecordsetPrivate*> recordsets;
    bool tableHasOpenRecordsets(const QString& lowerName) const;
};

}  // namespace qzdb
