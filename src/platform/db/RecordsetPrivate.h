// Internals of a table recordset: its position, its page of rows in index order and its
// pending Edit/AddNew buffer. Not for use outside platform/db.
//
// Position: `cur` is the current row when hasCur; after a Delete it is the deleted row
// (curDeleted) and still anchors the next move. `page` holds rows in index order around the
// current one (page[pos] == cur) and is trusted only while pageVersion equals the table's
// change counter; otherwise the next move reads afresh after (or before) the anchor.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "platform/db/DatabasePrivate.h"
#include "platform/db/Recordset.h"

namespace qzdb {

struct Row {
    int64_t rowid = 0;
    QVector<Value> vals;
};

class RecordsetPrivate {
public:
    RecordsetPrivate(DatabasePrivate* db, std::shared_ptr<TableInfo> t, bool readOnly);

    DatabasePrivate* db;            // null once the database is closed
    std::shared_ptr<TableInfo> t;
    QString lower;                  // table name, lower case
    bool readOnly;
    bool open = true;

    // Current index: none (insertion order) or one of the table's.
    std::optional<IndexInfo> index;
    QString sqlFirst, sqlLast, sqlAfter, sqlBefore;
    QHash<QString, QString> seekSql;   // by comparison + key length

    // Position.
    Row cur;
    bool hasCur = false;
    bool curDeleted = false;
    bool eof = true;
    bool bof = true;
    bool noMatch = false;
    QVector<Row> page;
    int pos = -1;
    uint64_t pageVersion = 0;
    int nextFetch = 16;

    // Pending change.
    int editMode = dbEditNone;
    QVector<Value> buf;
    QVector<bool> dirty;
    Row editSnapshot;
    Bookmark lastModified;

    void checkOpen() const;
    void detachFromDatabase();
    uint64_t version() const { return db->versionOf(lower); }
    bool pageFresh() const { return pageVersion == version(); }

    void buildSql();
    QString afterPredicate(bool after, bool inclusive, int keyCount, bool withRowid) const;
    QString orderBy(bool reverse) const;

    QVector<Row> fetch(const QString& sql, const QList<Value>& binds, int limit);
    std::optional<Row> readRow(int64_t rowid);
    QList<Value> anchorBinds(const Row& r) const;

    void setOnly(const Row& r);     // current row = r, page = [r]
    void setNowhere();              // no current row: EOF and BOF
    void positionFirst(bool raiseWhenEmpty);
    void positionLast(bool raiseWhenEmpty);
    void refreshIfStale();
    void cancelPending();
};

}  // namespace qzdb
