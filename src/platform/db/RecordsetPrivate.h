// Internals of a table recordset: its position, its page of rows in index order and its
// pending Edit/AddNew buffer. Not for use outside platform/db.
//
// Position: when hasCur, the current row is page row `pos`. `page` holds rows in index order
// around it, read together; it is trusted for moves only while pageVersion equals the
// table's change counter, otherwise the next move reads afresh after (or before) the
// current row's key. After a Delete there is no current row and `deleted` (the removed
// row) anchors the next move.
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

// Rows stored flat: one allocation per page, not per row.
struct Page {
    int cols = 0;
    QVector<int64_t> ids;
    QVector<Value> vals;

    int size() const { return static_cast<int>(ids.size()); }
    bool isEmpty() const { return ids.isEmpty(); }
    const Value& at(int row, int col) const { return vals[row * cols + col]; }
    Row rowAt(int row) const { return Row{ids[row], vals.mid(row * cols, cols)}; }
    void clear() {
        ids.clear();
        vals.clear();
    }
    void reverseRows();
    static Page of(const Row& r) {
        Page p;
        p.cols = static_cast<int>(r.vals.size());
        p.ids = {r.rowid};
        p.vals = r.vals;
        return p;
    }
};

class RecordsetPrivate {
public:
    RecordsetPrivate(DatabasePrivate* db, std::shared_ptr<TableInfo> t, bool readOnly);

    DatabasePrivate* db;  // null once the database is closed
    std::shared_ptr<TableInfo> t;
    QString lower;  // table name, lower case
    bool readOnly;
    bool open = true;

    // Current index: none (insertion order) or one of the table's.
    std::optional<IndexInfo> index;
    QString sqlFirst, sqlLast, sqlAfter, sqlBefore;
    QHash<QString, QString> seekSql;  // by comparison + key length
    // The writes' texts, built once for the table's definition in use (t): the INSERT of
    // every field, and an UPDATE per set of changed fields.
    QString insertSql;
    QHash<QVector<bool>, QString> updateSql;
    const QString& insertText();
    const QString& updateText(const QVector<bool>& changed);

    // Position.
    bool hasCur = false;
    bool curDeleted = false;
    Row deleted;
    bool eof = true;
    bool bof = true;
    bool noMatch = false;
    Page page;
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
    std::shared_ptr<DatabasePrivate::Counter> counter;
    uint64_t version() const { return db->globalVersion * 0x100000000ull + counter->value; }
    // Field positions by the names callers use, so a lookup needs no case folding.
    mutable QHash<QString, int> fieldByName;
    int fieldIndex(const QString& name) const {
        auto it = fieldByName.constFind(name);
        if (it != fieldByName.constEnd()) return it.value();
        const int i = t->fieldIndex(name);
        if (i >= 0) fieldByName.insert(name, i);
        return i;
    }
    bool pageFresh() const { return pageVersion == version(); }

    void buildSql();
    QString afterPredicate(bool after, bool inclusive, int keyCount, bool withRowid) const;
    QString orderBy(bool reverse) const;

    Page fetch(const QString& sql, const QList<Value>& binds, int limit);
    std::optional<Row> readRow(int64_t rowid);
    // The key of the current row (or of the deleted one) and its row id, to read on from.
    QList<Value> anchorBinds() const;

    int64_t curRowid() const { return page.ids[pos]; }
    const Value& curVal(int col) const { return page.at(pos, col); }
    Row curRow() const { return page.rowAt(pos); }
    void setPage(Page&& p, int at);
    void setOnly(const Row& r);  // current row = r, page = [r]
    void setNowhere();           // no current row: EOF and BOF
    void positionFirst(bool raiseWhenEmpty);
    void positionLast(bool raiseWhenEmpty);
    void refreshIfStale();
    void cancelPending();
};

}  // namespace qzdb
