// Internals of a table recordset: its position, its page of rows in index order and its
// pending Edit/AddNew buffer. Not for use outside platform/db.
//
// Position: when hasCur, the current row is page row `pos`. `page` holds rows in index order
// around it, read together; it is trusted for moves only while pageVersion equals the
// table's change counter, otherwise the next move reads afresh after (or before) the
// current row's key. After a Delete there is no current row and `deleted` (the removed
// row) anchors the next move.
//
// The open read. Invariants, checked in debug builds (checkCursor, DatabasePrivate::checkReads):
// - One per connection: at most one recordset has a cursor, and it is the connection's
//   cursorOwner. Every other statement runs to its end and is reset before its call returns,
//   so outside a transaction the connection holds a read of the file only while a cursor is
//   open, and after Idle it holds none.
// - Who ends it: its owner, at any call other than a step on along it; and the connection
//   (endCursor) before it runs any other statement and at Idle, which the program calls each
//   time it waits for the user. Nothing else resets the cursor's statement.
// - What a walk keeps: while the cursor is open it stands on the current row (live: hasCur,
//   one row in the page, its fields read from the statement). Ending it copies that row into
//   the page and keeps the rows the cursor would have given next (while the page is fresh),
//   so the walk carries on from its current row, every row once and in order, by reading on
//   after the current row's key. Ending it inside a transaction leaves the transaction and
//   its locks as they were.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <QVector>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DatabasePrivate.h"
#include "platform/db/Recordset.h"

namespace qzdb {

struct Row {
    int64_t rowid = 0;
    QVector<Value> vals;
};

// One field of a page row as read: numbers in place, text as its UTF-8 bytes in the page's
// buffer (made into a QString only when the field is read), anything else as a Value.
struct Cell {
    enum Tag : uint8_t { Null, Integer, Double, Currency, Date, Utf8, Boxed, Failed };
    Tag tag = Null;
    uint32_t len = 0;  // Utf8: byte count
    union {
        int64_t i = 0;  // Integer, Currency (raw); Utf8: offset in the buffer; Boxed, Failed: index
        double d;       // Double, Date (serial)
    };
};

// Rows stored flat, their buffers kept from one read to the next: a page costs no allocation
// per row or per field.
struct Page {
    int cols = 0;
    std::vector<int64_t> ids;
    std::vector<Cell> cells;
    std::string utf8;
    QVector<Value> boxed;
    std::vector<std::exception_ptr> failures;  // a field that could not be read, raised when read

    int size() const { return static_cast<int>(ids.size()); }
    bool isEmpty() const { return ids.empty(); }
    Value at(int row, int col) const {
        const Cell& c = cells[static_cast<size_t>(row) * cols + col];
        switch (c.tag) {
            case Cell::Null:
                return Value();
            case Cell::Integer:
                return Value(c.i);
            case Cell::Double:
                return Value(c.d);
            case Cell::Currency:
                return Value(::Currency::fromRaw(c.i));
            case Cell::Date:
                return Value(::Date::fromSerial(c.d));
            case Cell::Utf8:
            case Cell::Boxed:
            case Cell::Failed:
                break;
        }
        return held(c);
    }
    Value held(const Cell& c) const;  // Utf8, Boxed and Failed
    Row rowAt(int row) const {
        Row r{ids[row], QVector<Value>(cols)};
        for (int c = 0; c < cols; ++c) r.vals[c] = at(row, c);
        return r;
    }
    void clear() {
        ids.clear();
        cells.clear();
        utf8.clear();
        boxed.clear();
        failures.clear();
    }
    void appendBoxed(const Value& v) {
        Cell c;
        c.tag = Cell::Boxed;
        c.i = boxed.size();
        boxed.append(v);
        cells.push_back(c);
    }
    void reverseRows();
    void swap(Page& o) noexcept {
        std::swap(cols, o.cols);
        ids.swap(o.ids);
        cells.swap(o.cells);
        utf8.swap(o.utf8);
        boxed.swap(o.boxed);
        failures.swap(o.failures);
    }
    void setOnly(const Row& r) {
        clear();
        cols = static_cast<int>(r.vals.size());
        ids.push_back(r.rowid);
        for (const Value& v : r.vals) appendBoxed(v);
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
    QString sqlLast, sqlAfter, sqlBefore;
    QString sqlFirstOpen, sqlAfterOpen;  // sqlFirst and sqlAfter without their limit, for a cursor
    QHash<QString, QString> seekSql;     // by comparison + key length
    // Whether the cursor's row has the (bound) key in its leading index fields, compared as
    // the index compares them; nullopt when a stored value is not of the key's kind.
    std::optional<bool> cursorKeyEquals(const QList<Value>& key) const;
    QString equalSeekSql(int keyCount);  // the first row equal to the key, by the file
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
    Page spare;  // the next page is read into this one, then swapped in
    int pos = -1;
    uint64_t pageVersion = 0;
    int nextFetch = 16;

    // Pending change.
    int editMode = dbEditNone;
    QVector<Value> buf;
    QVector<bool> dirty;
    Row editSnapshot;
    Bookmark lastModified;

    // The open cursor (see DatabasePrivate::cursorOwner): a forward read whose last row read
    // is the page's last row. Kept only while the page is fresh; `first` is the column of
    // the row id in its rows (a Seek's has its match test before it).
    sqlite3_stmt* cursor = nullptr;
    QString cursorSql;
    int cursorFirst = 0;
    // Starts a cursor on its first row; false (and no cursor) when there is none.
    bool openCursor(const QString& sql, const QList<Value>& binds, int first);
    // Steps the cursor; false at its end, which ends it.
    bool stepCursor();
    // The cursor's row becomes the current row, live.
    void adoptCursorRow();
    // Moves the cursor on to the next row and makes it the current row, its fields read from
    // the cursor when asked for (live): a walk copies no field it does not read. False at the
    // end, which ends the cursor. The fields are copied to the page (materialize) before the
    // cursor moves elsewhere or ends.
    bool stepLive();
    bool live = false;
    Value liveValue(int col) const;
    void materialize();
    // keepAhead: another statement is about to run, and the rows the cursor would give next
    // are kept as the page (nextFetch of them), so a walk does not start again at each row.
    void closeCursor(bool keepAhead);
    // Debug builds: the open read's invariants above hold for this recordset.
    void checkCursor() const {
        Q_ASSERT(!live || cursor);
        Q_ASSERT(!cursor ||
                 (db && db->cursorOwner == this && live && hasCur && pos == 0 && page.size() == 1));
    }

    [[gnu::always_inline]] void checkOpen() const {
        if (!open || !db || !db->db) throw DbError::fromNumber(err::ObjectClosed);
    }
    void detachFromDatabase();
    std::shared_ptr<DatabasePrivate::Counter> counter;
    uint64_t version() const { return db->globalVersion * 0x100000000ull + counter->value; }
    // Field positions by the names callers use, so a lookup needs no case folding. A caller
    // reads a row's fields in the same order row after row, so the name after the one last
    // asked for is tried first: most lookups are then one comparison, not a hash.
    struct NameSlot {
        QString name;
        int col;
    };
    mutable std::vector<NameSlot> asked;     // names as first asked for, in that order
    mutable QHash<QString, int> slotByName;  // position in asked
    mutable int nextSlot = 0;
    [[gnu::always_inline]] int fieldIndex(const QString& name) const {
        const size_t next = static_cast<size_t>(nextSlot);
        if (next < asked.size() && sameText(asked[next].name, name)) {
            ++nextSlot;
            return asked[next].col;
        }
        if (!asked.empty() && sameText(asked[0].name, name)) {  // the next row, read in the same order
            nextSlot = 1;
            return asked[0].col;
        }
        return fieldIndexByName(name);
    }
    int fieldIndexByName(const QString& name) const;
    // Callers mostly pass the same string object (or a literal) each time: its characters
    // are then the very ones kept, and no comparison is needed.
    static bool sameText(const QString& a, const QString& b) {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    void forgetFieldNames() {
        asked.clear();
        slotByName.clear();
        nextSlot = 0;
    }
    bool pageFresh() const { return pageVersion == version(); }

    void buildSql();
    QString afterPredicate(bool after, bool inclusive, int keyCount, bool withRowid) const;
    QString orderBy(bool reverse) const;

    // Reads up to limit rows (all when 0) into out, replacing what it held.
    void fetch(const QString& sql, const QList<Value>& binds, int limit, Page& out);
    std::optional<Row> readRow(int64_t rowid);
    // The key of the current row (or of the deleted one) and its row id, to read on from.
    QList<Value> anchorBinds() const;

    int64_t curRowid() const { return page.ids[pos]; }
    Value curVal(int col) const { return live ? liveValue(col) : page.at(pos, col); }
    Row curRow() const;
    void setPage(Page& p, int at);  // takes p's rows (p gets the old ones' buffers)
    void setOnly(const Row& r);     // current row = r, page = [r]
    void setNowhere();              // no current row: EOF and BOF
    void positionFirst(bool raiseWhenEmpty);
    void positionLast(bool raiseWhenEmpty);
    void refreshIfStale() {
        if (hasCur && !pageFresh()) rereadCurrent();
    }
    void rereadCurrent();  // the table changed: the current row as stored now, or deleted
    void cancelPending();
};

}  // namespace qzdb
