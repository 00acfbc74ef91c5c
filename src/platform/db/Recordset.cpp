// Table recordsets: moves and seeks in index order by pages of rows, and the Edit/AddNew
// buffer with the write lock. See Recordset.h for what "current row" means after each call.
#include "platform/db/Recordset.h"

#include <QStringList>
#include <algorithm>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/RecordsetPrivate.h"
#include "platform/db/TextOrder.h"

namespace qzdb {

namespace {

// The sizes of the pages read around the current row. The first read after MoveFirst or MoveLast
// takes 32 rows, the first after a Seek or bookmark takes 16, and the first after a change makes
// the page stale takes 8.
constexpr int kFirstPage = 32;
constexpr int kAfterSeekPage = 16;
constexpr int kAfterChangePage = 8;
constexpr int kMaxPage = 256;

// Each further page is twice the size of the last, up to kMaxPage. For example, 32 becomes 64,
// then 128, then 256, and stays at 256, so long walks make fewer queries.
int grow(int n) {
    return std::min(n * 2, kMaxPage);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// RecordsetPrivate

RecordsetPrivate::RecordsetPrivate(DatabasePrivate* d, std::shared_ptr<TableInfo> table, bool ro)
    : db(d), t(std::move(table)), lower(t->name.toLower()), readOnly(ro), counter(d->counterFor(lower)) {
    // The SQL texts depend only on the table and the index, so they are built once here and again
    // on SetIndex. The counter was taken from counterFor in the initializer, so a freshness check
    // never has to look up the table.
    buildSql();
}

// The cursor must be closed while db is still set, because closing gives its statement back to the
// connection's cache. It closes without reading ahead, since the rows read could no longer be
// used.
void RecordsetPrivate::detachFromDatabase() {
    closeCursor(false);
    db = nullptr;
    open = false;
    editMode = dbEditNone;
}

// A field's direction is flipped when reverse is set: the direction is descending exactly when the
// index's flag differs from reverse. rowid always comes last, so rows with equal keys still have a
// fixed order. For example, an index (a ASC, b DESC) read in reverse gives "a" DESC, "b", rowid
// DESC.
QString RecordsetPrivate::orderBy(bool reverse) const {
    QStringList parts;
    if (index) {
        for (int i = 0; i < index->columns.size(); ++i) {
            const bool desc = index->descending[i] != reverse;
            parts << quoteId(t->fields[index->columns[i]].name) +
                         (desc ? QStringLiteral(" DESC") : QString());
        }
    }
    parts << (reverse ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return parts.join(QStringLiteral(", "));
}

// The rows after (or before) a key in index order. keyCount leading index fields are bound
// to ?1..?keyCount and, withRowid, the row id to ?keyCount+1 (ties are in row-id order).
QString RecordsetPrivate::afterPredicate(bool after, bool inclusive, int keyCount, bool withRowid) const {
    // One term for each key field compared, plus rowid as the last one. param is its ?N number in
    // the statement.
    struct Term {
        QString col;
        bool desc;
        int param;
    };
    QList<Term> terms;
    for (int i = 0; i < keyCount; ++i)
        terms.append({quoteId(t->fields[index->columns[i]].name), index->descending[i], i + 1});
    if (withRowid) terms.append({QStringLiteral("rowid"), false, keyCount + 1});

    // A single row-value comparison is right only when every term is ascending. rowid always is,
    // so only the index's own descending flags can prevent this form.
    const bool uniform = std::all_of(terms.begin(), terms.end(), [](const Term& x) { return !x.desc; });
    if (uniform) {
        // One row-value comparison: SQLite walks the index from the key.
        QStringList l, r;
        for (const Term& x : terms) {
            l << x.col;
            r << QStringLiteral("?%1").arg(x.param);
        }
        // For example, with an ascending index (a, b), after, not inclusive and withRowid, the
        // result is (a,b,rowid) > (?1,?2,?3).
        const QString op = after ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                 : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
        return QStringLiteral("(%1) %2 (%3)").arg(l.join(u','), op, r.join(u','));
    }
    // Mixed directions: spelled out, with a range on the first field so the walk starts there.
    auto strictly = [after](const Term& x) {
        // A term must be greater exactly when "after" differs from the term's descending flag.
        // Going backward on a descending field therefore also means greater.
        const bool greater = after != x.desc;
        return QStringLiteral("%1 %2 ?%3")
            .arg(x.col, greater ? QStringLiteral(">") : QStringLiteral("<"))
            .arg(x.param);
    };
    QStringList ors;
    QStringList eqs;
    for (const Term& x : terms) {
        QStringList conj = eqs;
        conj << strictly(x);
        ors << u'(' + conj.join(QStringLiteral(" AND ")) + u')';
        eqs << QStringLiteral("%1 = ?%2").arg(x.col).arg(x.param);
    }
    // inclusive adds the row whose key is exactly equal to the one bound, as Seek ">=" and "<="
    // need.
    if (inclusive) ors << u'(' + eqs.join(QStringLiteral(" AND ")) + u')';
    // The lead range on the first field is already implied by the OR terms. It is there so that
    // SQLite can start the index walk at the key instead of reading the whole table.
    const Term& first = terms.first();
    const bool greater = after != first.desc;
    const QString lead = QStringLiteral("%1 %2 ?%3")
                             .arg(first.col, greater ? QStringLiteral(">=") : QStringLiteral("<="))
                             .arg(first.param);
    return lead + QStringLiteral(" AND (") + ors.join(QStringLiteral(" OR ")) + u')';
}

// seekSql holds texts built for the previous index, so it is emptied. sqlFirstOpen has no LIMIT,
// because it stays open as a cursor. sqlLast binds its limit at ?1, because fetch puts the limit
// just after the binds it gets, and it gets none here.
void RecordsetPrivate::buildSql() {
    const QString head = QStringLiteral("SELECT %1 FROM %2").arg(t->selectColumns, t->quotedName);
    seekSql.clear();
    sqlFirstOpen = head + QStringLiteral(" ORDER BY ") + orderBy(false);
    sqlLast = head + QStringLiteral(" ORDER BY ") + orderBy(true) + QStringLiteral(" LIMIT ?1");
    if (!index) {
        // With no index the order is rowid alone: the anchor is ?1 and the limit is ?2.
        sqlAfterOpen = head + QStringLiteral(" WHERE rowid > ?1 ORDER BY rowid");
        sqlAfter = sqlAfterOpen + QStringLiteral(" LIMIT ?2");
        sqlBefore = head + QStringLiteral(" WHERE rowid < ?1 ORDER BY rowid DESC LIMIT ?2");
        return;
    }
    const int n = static_cast<int>(index->columns.size());
    sqlAfterOpen = head + QStringLiteral(" WHERE ") + afterPredicate(true, false, n, true) +
                   QStringLiteral(" ORDER BY ") + orderBy(false);
    // The n key fields take ?1..?n, the row id takes ?n+1 and the page limit takes ?n+2. For
    // example, a two-field index uses LIMIT ?4.
    sqlAfter = sqlAfterOpen + QStringLiteral(" LIMIT ?%1").arg(n + 2);
    sqlBefore = head + QStringLiteral(" WHERE ") + afterPredicate(false, false, n, true) +
                QStringLiteral(" ORDER BY ") + orderBy(true) + QStringLiteral(" LIMIT ?%1").arg(n + 2);
}

// Built the first time it is needed, and cleared by SetIndex when the table's definition is
// replaced. Parameter i+1 is field i, in the order the Update loop binds them.
const QString& RecordsetPrivate::insertText() {
    if (insertSql.isEmpty()) {
        QStringList cols, params;
        for (int i = 0; i < t->fields.size(); ++i) {
            cols << quoteId(t->fields[i].name);
            params << QStringLiteral("?%1").arg(i + 1);
        }
        insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(t->quotedName, cols.join(u','), params.join(u','));
    }
    return insertSql;
}

// Cached by the mask of changed fields. Parameters are numbered only over the changed fields, with
// rowid last. For example, the mask {false,true,false,true} on fields x,y,z,w gives SET "y" = ?1,
// "w" = ?2 WHERE rowid = ?3.
const QString& RecordsetPrivate::updateText(const QVector<bool>& changed) {
    auto it = updateSql.find(changed);
    if (it == updateSql.end()) {
        QStringList sets;
        int n = 0;
        for (int i = 0; i < changed.size(); ++i)
            if (changed[i]) sets << QStringLiteral("%1 = ?%2").arg(quoteId(t->fields[i].name)).arg(++n);
        it = updateSql.insert(changed, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                           .arg(t->quotedName, sets.join(QStringLiteral(", ")))
                                           .arg(n + 1));
    }
    return it.value();
}

// The cells hold one block of cols values per row, so whole blocks are swapped from both ends
// inward. With 3 rows, row 0 and row 2 change places and row 1 stays where it is.
void Page::reverseRows() {
    std::reverse(ids.begin(), ids.end());
    for (int a = 0, b = size() - 1; a < b; ++a, --b)
        std::swap_ranges(cells.begin() + a * cols, cells.begin() + (a + 1) * cols, cells.begin() + b * cols);
}

// Names are cached by their exact spelling, so another spelling of a known field is looked up once
// and then cached too. nextSlot is set to the slot that follows the one found.
int RecordsetPrivate::fieldIndexByName(const QString& name) const {
    auto it = slotByName.constFind(name);
    if (it != slotByName.constEnd()) {
        nextSlot = it.value() + 1;
        return asked[it.value()].col;
    }
    const int col = t->fieldIndex(name);
    // Unknown names are never cached, and they return -1 each time.
    if (col < 0) return col;
    // A caller that asks for ever new spellings does not make the list grow without end.
    if (asked.size() < 1024) {
        slotByName.insert(name, static_cast<int>(asked.size()));
        asked.push_back({name, col});
        nextSlot = static_cast<int>(asked.size());
    }
    return col;
}

namespace {

// A column of the current result row as a page cell, as valueFromColumn would read it:
// the kinds stored as the field's type are kept in place, anything that needs a conversion
// goes through valueFromColumn (and raises there, as it would). The column is read through
// its value handle: the connection is opened without a mutex, where that handle may be read
// directly, at half the calls.
Cell readColumn(Page& page, sqlite3_stmt* st, int col, const FieldDef& f) {
    // A SQL NULL gives the default Cell. Text is kept as raw UTF-8 bytes in page.utf8, as an
    // offset and a length, and is decoded only when Page::held reads it.
    sqlite3_value* v = sqlite3_column_value(st, col);
    const int type = sqlite3_value_type(v);
    Cell c;
    if (type == SQLITE_NULL) return c;
    auto converted = [&] {
        // A value that needs a conversion is stored in page.boxed, and the cell keeps its index
        // there. If valueFromColumn throws, the exception reaches appendRow, which takes the page
        // back to its size before the row.
        c.tag = Cell::Boxed;
        c.i = page.boxed.size();
        page.boxed.append(valueFromColumn(st, col, &f));
        return c;
    };
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            if (type != SQLITE_TEXT) return converted();
            {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const int n = sqlite3_value_bytes(v);
                c.tag = Cell::Utf8;
                c.i = static_cast<int64_t>(page.utf8.size());
                c.len = static_cast<uint32_t>(n);
                page.utf8.append(p, static_cast<size_t>(n));
            }
            break;
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Currency:
            if (type != SQLITE_INTEGER) return converted();
            // Currency keeps its raw integer count, so a cell holds it without any conversion.
            c.tag = f.type == FieldType::Currency ? Cell::Currency : Cell::Integer;
            c.i = sqlite3_value_int64(v);
            break;
        case FieldType::Single:
        case FieldType::Double:
        case FieldType::Date:
            // Any stored kind other than TEXT is read as a double. An INTEGER stored in a Double
            // or Date field is read this way directly.
            if (type == SQLITE_TEXT) return converted();
            c.tag = f.type == FieldType::Date ? Cell::Date : Cell::Double;
            c.d = sqlite3_value_double(v);
            break;
    }
    return c;
}

}  // namespace

namespace {

// Appends the current result row (row id at column first, the fields after it) to a page;
// on an error the page is left as it was.
void appendRow(Page& page, sqlite3_stmt* st, int first, const QList<FieldDef>& fields) {
    // The sizes of all four buffers are saved before the row is added. On any throw, the ids,
    // cells, text bytes and boxed values of the partial row are removed, so each id still has
    // exactly cols cells.
    const size_t ids = page.ids.size(), cells = page.cells.size(), bytes = page.utf8.size();
    const qsizetype boxed = page.boxed.size();
    try {
        page.ids.push_back(sqlite3_column_int64(st, first));
        const int n = static_cast<int>(fields.size());
        page.cells.resize(cells + static_cast<size_t>(n));
        Cell* out = page.cells.data() + cells;
        const FieldDef* f = fields.constData();
        for (int i = 0; i < n; ++i) out[i] = readColumn(page, st, first + 1 + i, f[i]);
    } catch (...) {
        page.ids.resize(ids);
        page.cells.resize(cells);
        page.utf8.resize(bytes);
        page.boxed.resize(boxed);
        throw;
    }
}

}  // namespace

// The statement leaves the cache for this recordset's sole use. Becoming cursorOwner lets any
// other work on the connection end this read through endCursor. The busy budget is set before the
// first step, which is what runs the query. The result is false, with the cursor already closed,
// when there is no row.
bool RecordsetPrivate::openCursor(const QString& sql, const QList<Value>& binds, int first) {
    closeCursor(false);
    sqlite3_stmt* st = db->takeStatement(sql);
    cursor = st;
    cursorSql = sql;
    cursorFirst = first;
    db->cursorOwner = this;
    int p = 1;
    for (const Value& v : binds) bindValue(st, p++, v);
    db->busyBudgetMs = db->options.writeWaitMs;
    return stepCursor();
}

// On SQLITE_DONE or on an error, the cursor is closed before returning or raising, so no read
// stays open after its end. The SQL text is copied first, so it can be passed to raise as context.
bool RecordsetPrivate::stepCursor() {
    const int rc = sqlite3_step(cursor);
    if (rc == SQLITE_ROW) return true;
    const QString sql = cursorSql;
    closeCursor(false);
    if (rc != SQLITE_DONE) db->raise(rc, sql);
    return false;
}

// materialize copies the current live row into the page before the statement is reset, since the
// values would be lost after that.
void RecordsetPrivate::closeCursor(bool keepAhead) {
    if (!cursor) return;
    materialize();
    sqlite3_stmt* st = cursor;
    cursor = nullptr;
    // Another recordset may already have taken ownership of the cursor, so ownership is given up
    // only when this one holds it.
    if (db->cursorOwner == this) db->cursorOwner = nullptr;
    // The look-ahead happens only when the current row is the last one of a fresh page, so the
    // rows read join the page without a gap. For example, with nextFetch 32, up to 32 more rows
    // are appended, and the next look-ahead takes 64. Rows appended before a failing one are kept.
    if (keepAhead && hasCur && pageFresh() && pos + 1 == page.size()) {
        // Best effort: a row that cannot be read now raises at the move that reaches it.
        try {
            for (int n = 0; n < nextFetch && sqlite3_step(st) == SQLITE_ROW; ++n)
                appendRow(page, st, cursorFirst, t->fields);
        } catch (...) {}
        nextFetch = grow(nextFetch);
    }
    db->giveBackStatement(cursorSql, st);
}

void DatabasePrivate::endCursor() {
    // Another statement is about to run on the connection, so the owner keeps its next rows as a
    // page instead of losing its place.
    if (cursorOwner) cursorOwner->closeCursor(true);
}

// Compares the Seek key with the index fields of the cursor's current row, reading the stored
// values directly. It returns nullopt when a stored kind does not match the key's kind, such as an
// integer key against a FLOAT column. Seek then lets the file compare, using equalSeekSql.
std::optional<bool> RecordsetPrivate::cursorKeyEquals(const QList<Value>& key) const {
    for (int i = 0; i < key.size(); ++i) {
        // The row id is at cursorFirst, so field k is at cursorFirst + 1 + k.
        sqlite3_value* v = sqlite3_column_value(cursor, cursorFirst + 1 + index->columns[i]);
        const int type = sqlite3_value_type(v);
        const Value& k = key[i];
        bool same;
        switch (k.kind()) {
            case Value::Kind::Integer:
            case Value::Kind::Currency:
                if (type != SQLITE_INTEGER) return std::nullopt;
                same = sqlite3_value_int64(v) ==
                       (k.kind() == Value::Kind::Currency ? k.toCurrency().raw() : k.toInt64());
                break;
            case Value::Kind::Double:
            case Value::Kind::Date:
                if (type != SQLITE_FLOAT) return std::nullopt;
                same = sqlite3_value_double(v) == k.toDouble();
                break;
            case Value::Kind::Text: {
                if (type != SQLITE_TEXT) return std::nullopt;
                const QByteArray u = k.toText().toUtf8();
                // Text is compared with compareIndexTextUtf8, and 0 means equal. The comparison is
                // not a byte comparison.
                same = compareIndexTextUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                            sqlite3_value_bytes(v), u.constData(),
                                            static_cast<int>(u.size())) == 0;
                break;
            }
            default:
                return std::nullopt;
        }
        if (!same) return false;
    }
    return true;
}

// The page holds only the row id, and no cells are read. live marks that field values come
// straight from the cursor until materialize copies them. pageVersion is the version at this
// moment, so the row counts as fresh.
void RecordsetPrivate::adoptCursorRow() {
    page.clear();
    page.cols = static_cast<int>(t->fields.size());
    page.ids.push_back(sqlite3_column_int64(cursor, cursorFirst));
    pos = 0;
    live = true;
    hasCur = true;
    curDeleted = false;
    eof = bof = false;
    pageVersion = version();
    checkCursor();
}

// The "==m" keys cannot clash with Seek's own "=m" keys in the same seekSql cache. LIMIT 1 returns
// the first equal row in index order.
QString RecordsetPrivate::equalSeekSql(int keyCount) {
    const QString sqlKey = QStringLiteral("==") + QString::number(keyCount);
    QString sql = seekSql.value(sqlKey);
    if (sql.isEmpty()) {
        QStringList eqs;
        for (int i = 0; i < keyCount; ++i)
            eqs << QStringLiteral("%1 = ?%2").arg(quoteId(t->fields[index->columns[i]].name)).arg(i + 1);
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                  .arg(t->selectColumns, t->quotedName, eqs.join(QStringLiteral(" AND ")), orderBy(false));
        seekSql.insert(sqlKey, sql);
    }
    return sql;
}

// The statement goes back to the cache when it leaves this scope. A limit of 0 means no LIMIT is
// bound. When a step fails, the rows already read stay in out and the error is raised.
void RecordsetPrivate::fetch(const QString& sql, const QList<Value>& binds, int limit, Page& out) {
    closeCursor(false);
    CachedStmt st(db, sql);
    int p = 1;
    for (const Value& v : binds) bindValue(st, p++, v);
    if (limit > 0) sqlite3_bind_int(st, p, limit);
    out.clear();
    out.cols = static_cast<int>(t->fields.size());
    db->busyBudgetMs = db->options.writeWaitMs;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) appendRow(out, st, 0, t->fields);
    if (rc != SQLITE_DONE) db->raise(rc, sql);
}

std::optional<Row> RecordsetPrivate::readRow(int64_t rowid) {
    Page rows;
    fetch(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(t->selectColumns, t->quotedName),
          {Value(rowid)}, 0, rows);
    if (rows.isEmpty()) return std::nullopt;
    return rows.rowAt(0);
}

// The binds place a new read right after or before the current row: the index fields take ?1..?n
// and the row id takes ?n+1, as afterPredicate expects. After a Delete, the saved copy of the
// deleted row provides them, so moves still continue from where that row was.
QList<Value> RecordsetPrivate::anchorBinds() const {
    QList<Value> binds;
    const bool onDeleted = !hasCur && curDeleted;
    if (index) {
        for (int col : index->columns) {
            const Value& v = onDeleted ? deleted.vals[col] : curVal(col);
            // Indexed fields are stored as their type's empty value instead of Null, so a Null is
            // bound as that empty value too. For example, a current row with a Null indexed Long
            // field and rowid 7 binds the Long field's empty value, then 7.
            binds.append(v.isNull() ? emptyValueOf(t->fields[col]) : v);
        }
    }
    binds.append(Value(onDeleted ? deleted.rowid : curRowid()));
    return binds;
}

Value Page::held(const Cell& c) const {
    if (c.tag == Cell::Utf8) return Value(QString::fromUtf8(utf8.data() + c.i, c.len));
    // A field that failed to read while its row was copied from the cursor rethrows its error
    // here. The error therefore appears when the field is read, not at the move.
    if (c.tag == Cell::Failed) std::rethrow_exception(failures[static_cast<size_t>(c.i)]);
    return boxed[c.i];
}

namespace {

// A field of a result row, as readColumn and Page::at together would give it. Inlined into
// Field: it is what a walk does for every field it reads.
[[gnu::always_inline]] inline Value columnValue(sqlite3_stmt* st, int c, const FieldDef& f) {
    // It makes the same kind decisions as readColumn but returns the Value directly, without
    // storing anything in a page.
    sqlite3_value* v = sqlite3_column_value(st, c);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return Value();
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            if (type != SQLITE_TEXT) break;
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                           sqlite3_value_bytes(v)));
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            if (type != SQLITE_INTEGER) break;
            return Value(static_cast<int64_t>(sqlite3_value_int64(v)));
        case FieldType::Currency:
            if (type != SQLITE_INTEGER) break;
            return Value(::Currency::fromRaw(sqlite3_value_int64(v)));
        case FieldType::Single:
        case FieldType::Double:
            if (type == SQLITE_TEXT) break;
            return Value(sqlite3_value_double(v));
        case FieldType::Date:
            if (type == SQLITE_TEXT) break;
            return Value(::Date::fromSerial(sqlite3_value_double(v)));
    }
    return valueFromColumn(st, c, &f);
}

}  // namespace

Value RecordsetPrivate::liveValue(int col) const {
    return columnValue(cursor, cursorFirst + 1 + col, t->fields.at(col));
}

// A live row keeps its row id in page.ids[0], where adoptCursorRow put it, and its values are read
// from the cursor.
Row RecordsetPrivate::curRow() const {
    if (!live) return page.rowAt(pos);
    Row r{page.ids[0], QVector<Value>(page.cols)};
    for (int c = 0; c < page.cols; ++c) r.vals[c] = liveValue(c);
    return r;
}

// live is cleared before the step, because after the step the cursor's columns belong to the next
// row or to no row. That is also why closeCursor cannot materialize the old row here.
bool RecordsetPrivate::stepLive() {
    const bool wasLive = live;
    const int64_t current = page.ids[pos];
    live = false;
    const int rc = sqlite3_step(cursor);
    if (rc == SQLITE_ROW) {
        adoptCursorRow();
        return true;
    }
    const QString sql = cursorSql;
    closeCursor(false);
    // The end of the table: the cursor is closed and MoveNext sets EOF.
    if (rc == SQLITE_DONE) return false;
    // The row left behind was only in the cursor: read it again, so the failed move leaves
    // it current as any failed move does.
    if (wasLive) {
        // If the row cannot be read again, or the read fails, there is no current row, and the
        // original error is still raised.
        try {
            if (auto r = readRow(current))
                setOnly(*r);
            else
                setNowhere();
        } catch (...) {
            setNowhere();
        }
    }
    db->raise(rc, sql);
}

// Each field failure is stored as a Failed cell holding its exception instead of being thrown.
// Closing the cursor therefore never fails because of one bad column.
void RecordsetPrivate::materialize() {
    if (!live) return;
    live = false;
    const int n = static_cast<int>(t->fields.size());
    page.cells.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        try {
            page.cells[static_cast<size_t>(i)] = readColumn(page, cursor, cursorFirst + 1 + i, t->fields[i]);
        } catch (...) {
            Cell c;
            c.tag = Cell::Failed;
            c.i = static_cast<int64_t>(page.failures.size());
            page.failures.push_back(std::current_exception());
            page.cells[static_cast<size_t>(i)] = c;
        }
    }
}

// The page is swapped rather than copied, so the caller's buffer, usually spare, gets the old
// page's memory for reuse.
void RecordsetPrivate::setPage(Page& p, int at) {
    live = false;
    page.swap(p);
    pos = at;
    hasCur = true;
    curDeleted = false;
    eof = bof = false;
    pageVersion = version();
}

void RecordsetPrivate::setOnly(const Row& r) {
    spare.setOnly(r);
    setPage(spare, 0);
}

// There is no current row, so both BOF and EOF are true, as for an empty table.
void RecordsetPrivate::setNowhere() {
    closeCursor(false);
    live = false;
    hasCur = false;
    curDeleted = false;
    eof = bof = true;
    page.clear();
    pos = -1;
}

// The first row stays live in an open forward read. kFirstPage is the size of the look-ahead made
// when something else ends that read.
void RecordsetPrivate::positionFirst(bool raiseWhenEmpty) {
    noMatch = false;
    if (!openCursor(sqlFirstOpen, {}, 0)) {
        setNowhere();
        if (raiseWhenEmpty) throw DbError::fromNumber(err::NoCurrentRecord);
        return;
    }
    adoptCursorRow();
    nextFetch = kFirstPage;
}

// The last 32 rows are read in reverse index order and then put back in index order, with the last
// row current. nextFetch becomes 64 for the MovePrevious that may follow.
void RecordsetPrivate::positionLast(bool raiseWhenEmpty) {
    fetch(sqlLast, {}, kFirstPage, spare);
    noMatch = false;
    if (spare.isEmpty()) {
        setNowhere();
        if (raiseWhenEmpty) throw DbError::fromNumber(err::NoCurrentRecord);
        return;
    }
    spare.reverseRows();
    const int last = spare.size() - 1;
    setPage(spare, last);
    nextFetch = grow(kFirstPage);
}

// If the row is gone, a copy of it is kept in deleted and curDeleted is set. anchorBinds can then
// still place the next move after it.
void RecordsetPrivate::rereadCurrent() {
    const int64_t id = curRowid();
    if (auto r = readRow(id)) {
        setOnly(*r);
    } else {
        deleted = curRow();
        hasCur = false;
        curDeleted = true;
        page.clear();
        pos = -1;
        pageVersion = version();
    }
    nextFetch = kAfterChangePage;
}

// Only Edit holds the write lock, because AddNew never takes it. db is null once the recordset has
// been detached, and nothing is released then.
void RecordsetPrivate::cancelPending() {
    if (editMode == dbEditNone) return;
    const bool wasEdit = editMode == dbEditInProgress;
    editMode = dbEditNone;
    buf.clear();
    dirty.clear();
    if (wasEdit && db) db->releaseEditLock();
}

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(std::unique_ptr<RecordsetPrivate> p) : d(std::move(p)) {}

Recordset::~Recordset() {
    try {
        // Close may commit through releaseEditLock. A destructor must not throw, so the error is
        // dropped.
        Close();
    } catch (...) {
        // A failing commit while closing has already rolled the transaction back.
    }
}

void Recordset::Close() {
    // open is cleared first, so calling Close again returns at once even when this call throws.
    if (!d->open) return;
    d->open = false;
    if (!d->db) return;
    DatabasePrivate* db = d->db;
    d->closeCursor(false);
    // The recordset leaves the database's list before cancelPending, which may fail. db is cleared
    // on both paths, so the object never points to the connection again.
    db->recordsets.removeAll(d.get());
    try {
        d->cancelPending();
    } catch (...) {
        d->db = nullptr;
        throw;
    }
    d->db = nullptr;
}

bool Recordset::isOpen() const {
    return d->open && d->db;
}
QString Recordset::tableName() const {
    return d->t->name;
}
bool Recordset::isReadOnly() const {
    return d->readOnly;
}

void Recordset::SetIndex(const QString& name) {
    d->checkOpen();
    d->closeCursor(false);
    d->cancelPending();
    if (name.isEmpty()) {
        d->index.reset();
    } else {
        // The table's definition as it is now: an index made after the open is found.
        d->db->syncSchema();
        // The definition is read again, so field positions may have changed. For that reason the
        // INSERT and UPDATE texts and the cached field-name slots are all dropped with the old
        // definition.
        auto fresh = d->db->requireTable(d->t->name);
        const IndexInfo* ix = fresh->findIndex(name);
        if (!ix) throw DbError::fromNumber(err::NotAnIndex, name);
        d->t = fresh;
        d->insertSql.clear();
        d->updateSql.clear();
        d->forgetFieldNames();
        d->index = *ix;
    }
    d->buildSql();
    // Moves to the first row in the new order. An empty table leaves both BOF and EOF set, without
    // raising.
    d->positionFirst(false);
}

QString Recordset::Index() const {
    return d->index ? d->index->name : QString();
}

QStringList Recordset::IndexFields() const {
    QStringList names;
    if (d->index)
        for (int col : d->index->columns) names << d->t->fields[col].name;
    return names;
}

void Recordset::Seek(const QString& comparison, const QList<Value>& key) {
    d->checkOpen();
    d->cancelPending();
    if (!d->index) throw DbError::fromNumber(err::NoCurrentIndex);
    const QString op = comparison.trimmed();
    static const QStringList ops{QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                 QStringLiteral("<="), QStringLiteral("<")};
    if (!ops.contains(op)) throw DbError::fromNumber(err::InvalidArgument);
    const int m = static_cast<int>(key.size());
    // The key may give fewer values than the index has fields, but at least one. For example, a
    // key of 2 values on a 3-field index compares the first two fields only.
    if (m == 0 || m > d->index->columns.size()) throw DbError::fromNumber(err::InvalidArgument);

    QList<Value> binds;
    for (int i = 0; i < m; ++i) {
        FieldDef f = d->t->fields[d->index->columns[i]];
        // Memo is used so that coercing a key longer than a Text field's size does not raise 3163.
        if (f.type == FieldType::Text) f.type = FieldType::Memo;  // a longer key just finds nothing
        const Value v = coerceToField(f, key[i]);
        binds.append(v.isNull() ? emptyValueOf(f) : v);
    }
    // "=", ">=" and ">" read on in index order from the row found: the read stays open for
    // the moves that follow. "=" reads from the first row at or after the key, which is the
    // row sought when that row's key equals it.
    const bool equal = op == u"=";
    const bool forward = equal || op.startsWith(u'>');
    // The cache key combines the operator and the key count, for example ">=2".
    const QString sqlKey = op + QString::number(m);
    QString sql = d->seekSql.value(sqlKey);
    if (sql.isEmpty()) {
        const QString head =
            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(d->t->selectColumns, d->t->quotedName);
        QString where;
        // "=" uses the same inclusive forward predicate as ">=". Whether the key really matches is
        // checked on the first row found.
        if (op == u"=" || op == u">=") {
            where = d->afterPredicate(true, true, m, false);
        } else if (op == u">") {
            where = d->afterPredicate(true, false, m, false);
        } else if (op == u"<=") {
            where = d->afterPredicate(false, true, m, false);
        } else {
            where = d->afterPredicate(false, false, m, false);
        }
        // "<" and "<=" read in reverse index order with LIMIT 1, which gives the nearest row
        // before the key. For example, an ascending integer index holding 3, 7 and 12, searched
        // with "<" 10, finds 7.
        sql = head + where + QStringLiteral(" ORDER BY ") + d->orderBy(!forward);
        if (!forward) sql += QStringLiteral(" LIMIT 1");
        d->seekSql.insert(sqlKey, sql);
    }
    bool found;
    if (forward) {
        found = d->openCursor(sql, binds, 0);
        if (found && equal) {
            const std::optional<bool> same = d->cursorKeyEquals(binds);
            if (!same) {
                // A stored value not of its field's kind: the file compares it.
                d->fetch(d->equalSeekSql(m), binds, 0, d->spare);
                found = !d->spare.isEmpty();
            } else if (!*same) {
                d->closeCursor(false);
                found = false;
            }
        }
    } else {
        d->fetch(sql, binds, 0, d->spare);
        found = !d->spare.isEmpty();
    }
    if (!found) {
        d->setNowhere();
        d->noMatch = true;
        return;
    }
    // The cursor is still open only when a forward seek found its row through it.
    if (d->cursor)
        d->adoptCursorRow();
    else
        d->setPage(d->spare, 0);
    d->noMatch = false;
    d->nextFetch = kAfterSeekPage;
}

bool Recordset::NoMatch() const {
    return d->noMatch;
}

void Recordset::MoveFirst() {
    d->checkOpen();
    d->cancelPending();
    d->positionFirst(true);
}

void Recordset::MoveLast() {
    d->checkOpen();
    d->cancelPending();
    d->positionLast(true);
}

void Recordset::MoveNext() {
    d->checkOpen();
    d->cancelPending();
    if (d->eof) throw DbError::fromNumber(err::NoCurrentRecord);
    d->noMatch = false;
    // Neither a current row nor a deleted one means the recordset is at BOF. If the table is empty
    // there, the result is EOF with BOF cleared.
    if (!d->hasCur && !d->curDeleted) {  // at BOF: the first row, if any
        d->positionFirst(false);
        if (!d->hasCur) {
            d->eof = true;
            d->bof = false;
        }
        return;
    }
    // A live row has a page of size 1, so this fast path never applies to it, and it steps the
    // cursor below instead.
    if (d->hasCur && d->pageFresh() && d->pos + 1 < d->page.size()) {
        ++d->pos;
        return;
    }
    // On along the open read, or a read opened after the current (or deleted) row.
    bool found;
    if (d->cursor && d->hasCur && d->pageFresh()) {
        if (d->stepLive()) return;
        found = false;
    } else {
        // After a change, the page starts small again, at 8 rows, because more changes may follow.
        if (!d->pageFresh()) d->nextFetch = kAfterChangePage;
        found = d->openCursor(d->sqlAfterOpen, d->anchorBinds(), 0);
    }
    // No row after the anchor: the recordset is at EOF and BOF is cleared.
    if (!found) {
        d->hasCur = false;
        d->curDeleted = false;
        d->eof = true;
        d->bof = false;
        d->page.clear();
        d->pos = -1;
        d->pageVersion = d->version();
        return;
    }
    d->adoptCursorRow();
    // The page is at least 16 rows after a new forward read.
    d->nextFetch = std::max(d->nextFetch, kAfterSeekPage);
}

void Recordset::MovePrevious() {
    d->checkOpen();
    d->cancelPending();
    if (d->bof) throw DbError::fromNumber(err::NoCurrentRecord);
    d->noMatch = false;
    if (!d->hasCur && !d->curDeleted) {  // at EOF: the last row, if any
        d->positionLast(false);
        if (!d->hasCur) {
            d->bof = true;
            d->eof = false;
        }
        return;
    }
    if (d->hasCur && d->pageFresh() && d->pos > 0) {
        --d->pos;
        return;
    }
    // There is no backward cursor, so each step back past the page reads nextFetch rows before the
    // anchor in reverse order, and the page grows each time: 8, 16, 32 and so on.
    if (!d->pageFresh()) d->nextFetch = kAfterChangePage;
    d->fetch(d->sqlBefore, d->anchorBinds(), d->nextFetch, d->spare);
    d->nextFetch = grow(d->nextFetch);
    if (d->spare.isEmpty()) {
        d->hasCur = false;
        d->curDeleted = false;
        d->bof = true;
        d->eof = false;
        d->page.clear();
        d->pos = -1;
        d->pageVersion = d->version();
        return;
    }
    // The page is put in index order, and its last row, the one just before the anchor, becomes
    // current.
    d->spare.reverseRows();
    const int last = d->spare.size() - 1;
    d->setPage(d->spare, last);
}

bool Recordset::isEOF() const {
    return d->eof;
}
bool Recordset::isBOF() const {
    return d->bof;
}

int64_t Recordset::RecordCount() const {
    d->checkOpen();
    // Counts the whole table each time it is called. The count does not depend on the index or the
    // position.
    CachedStmt st(d->db, QStringLiteral("SELECT count(*) FROM ") + d->t->quotedName);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) d->db->raise(rc);
    return sqlite3_column_int64(st, 0);
}

Value Recordset::Field(const QString& name) const {
    const RecordsetPrivate& p = *d;
    p.checkOpen();
    const int i = p.fieldIndex(name);
    if (i < 0) throw DbError::fromNumber(err::ItemNotFound, name);
    // During Edit or AddNew, the field shows the buffer, including values set but not yet stored.
    if (p.editMode != dbEditNone) return p.buf[i];
    // The fast path uses only the const view. When the page is stale, refreshIfStale reads again
    // before the errors for a deleted or missing row are checked.
    if (p.hasCur && p.pageFresh()) {
        if (p.live) return columnValue(p.cursor, p.cursorFirst + 1 + i, p.t->fields.at(i));
        return p.page.at(p.pos, i);
    }
    d->refreshIfStale();
    if (d->curDeleted) throw DbError::fromNumber(err::RecordDeleted);
    if (!d->hasCur) throw DbError::fromNumber(err::NoCurrentRecord);
    return d->curVal(i);
}

void Recordset::SetField(const QString& name, const Value& value) {
    d->checkOpen();
    const int i = d->fieldIndex(name);
    if (i < 0) throw DbError::fromNumber(err::ItemNotFound, name);
    if (d->readOnly) throw DbError::fromNumber(err::ReadOnly);
    if (d->editMode == dbEditNone) throw DbError::fromNumber(err::UpdateWithoutEdit);
    // The value is converted as it is assigned, so errors 3163, 3349 and 3421 are raised here
    // rather than at Update.
    d->buf[i] = coerceToField(d->t->fields[i], value);
    d->dirty[i] = true;
}

QStringList Recordset::FieldNames() const {
    QStringList names;
    for (const FieldDef& f : d->t->fields) names << f.name;
    return names;
}

FieldDef Recordset::FieldDefOf(const QString& name) const {
    const int i = d->fieldIndex(name);
    if (i < 0) throw DbError::fromNumber(err::ItemNotFound, name);
    return d->t->fields[i];
}

void Recordset::Edit() {
    d->checkOpen();
    d->closeCursor(false);
    if (d->readOnly) throw DbError::fromNumber(err::ReadOnly);
    d->cancelPending();
    if (d->curDeleted) throw DbError::fromNumber(err::RecordDeleted);
    if (!d->hasCur) throw DbError::fromNumber(err::NoCurrentRecord);
    DatabasePrivate* db = d->db;
    // Waiting 0 ms means a held lock fails at once with a lock error. editHolders is counted
    // before the read, so every path out balances it with releaseEditLock.
    if (!db->physical) db->beginImmediate(0);  // never waits: the caller decides to retry
    ++db->editHolders;
    std::optional<Row> fresh;
    try {
        fresh = d->readRow(d->curRowid());
    } catch (...) {
        db->releaseEditLock();
        throw;
    }
    if (!fresh) {
        db->releaseEditLock();
        d->deleted = d->curRow();
        d->hasCur = false;
        d->curDeleted = true;
        d->page.clear();
        d->pos = -1;
        throw DbError::fromNumber(err::RecordDeleted);
    }
    // The row as stored now, under the lock.
    d->setOnly(*fresh);
    // editSnapshot is the row as read under the lock. Update compares against it if the lock was
    // given up in the meantime.
    d->editSnapshot = *fresh;
    d->buf = fresh->vals;
    d->dirty = QVector<bool>(d->buf.size(), false);
    d->editMode = dbEditInProgress;
}

void Recordset::AddNew() {
    d->checkOpen();
    if (d->readOnly) throw DbError::fromNumber(err::ReadOnly);
    d->cancelPending();
    // Every field starts as Null. No lock is taken, and the row that was current stays current.
    d->buf = QVector<Value>(d->t->fields.size());
    d->dirty = QVector<bool>(d->buf.size(), false);
    d->editMode = dbEditAdd;
}

void Recordset::Update() {
    d->checkOpen();
    d->closeCursor(false);
    if (d->editMode == dbEditNone) throw DbError::fromNumber(err::UpdateWithoutEdit);
    DatabasePrivate* db = d->db;
    const bool adding = d->editMode == dbEditAdd;

    // Checks and the values to store. Indexed fields get the empty value instead of Null.
    auto fresh = db->requireTable(d->t->name);
    const bool sameDefinition = fresh == d->t;
    QVector<Value> values = d->buf;
    for (int i = 0; i < values.size(); ++i) {
        const FieldDef& f = d->t->fields[i];
        if (values[i].isNull()) {
            if (f.required) throw DbError::fromNumber(err::RequiredNull, f.name);
            const int j = sameDefinition ? i : fresh->fieldIndex(f.name);
            if (j >= 0 && fresh->indexed[j]) values[i] = emptyValueOf(f);
        } else if (!f.allowZeroLength && (adding || d->dirty[i]) &&
                   (f.type == FieldType::Text || f.type == FieldType::Memo) && values[i].toText().isEmpty()) {
            throw DbError::fromNumber(err::ZeroLengthNotAllowed, f.name);
        }
    }

    if (adding) {
        {
            // The inner scope resets the statement before afterWrite commits.
            CachedStmt st(db, d->insertText());
            for (int i = 0; i < values.size(); ++i) bindValue(st, i + 1, values[i]);
            db->stepWrite(st);
        }
        const int64_t rowid = sqlite3_last_insert_rowid(db->db);
        d->editMode = dbEditNone;
        d->buf.clear();
        d->dirty.clear();
        d->lastModified = Bookmark::fromRowId(rowid);
        db->touch(d->lower);
        // The row current before AddNew stays current.
        if (d->hasCur) d->setOnly(d->curRow());
        db->afterWrite();
        return;
    }

    // Edit: the lock may have been given up by a commit made meanwhile; then take it again
    // and make sure the row is still as it was read.
    if (!db->physical) {
        // This wait uses writeWaitMs, unlike Edit's wait of 0 ms. Comparing the row with the
        // snapshot finds a change made by another connection while the lock was free.
        db->beginImmediate(db->options.writeWaitMs);
        std::optional<Row> now = d->readRow(d->editSnapshot.rowid);
        if (!now || now->vals != d->editSnapshot.vals) {
            d->cancelPending();
            if (!now) {
                d->deleted = d->editSnapshot;
                d->hasCur = false;
                d->curDeleted = true;
                d->page.clear();
                d->pos = -1;
                throw DbError::fromNumber(err::RecordDeleted);
            }
            d->setOnly(*now);
            throw DbError::fromNumber(err::DataChanged);
        }
    }
    Row updated{d->editSnapshot.rowid, values};
    // When no field was set, no UPDATE runs and the counter is not touched, but the Edit still
    // ends and releases its lock.
    if (d->dirty.contains(true)) {
        CachedStmt st(db, d->updateText(d->dirty));
        int p = 0;
        for (int i = 0; i < values.size(); ++i)
            if (d->dirty[i]) bindValue(st, ++p, values[i]);
        sqlite3_bind_int64(st, p + 1, updated.rowid);
        db->stepWrite(st);
        db->touch(d->lower);
    }
    d->editMode = dbEditNone;
    d->buf.clear();
    d->dirty.clear();
    d->lastModified = Bookmark::fromRowId(updated.rowid);
    // The current row shows the values as stored, with empty values instead of Null in indexed
    // fields.
    d->setOnly(updated);
    try {
        db->releaseEditLock();
    } catch (...) {
        // If the commit in releaseEditLock fails, the row shown may never have been stored, so the
        // current row is read again before rethrowing.
        d->refreshIfStale();
        throw;
    }
}

void Recordset::CancelUpdate() {
    d->checkOpen();
    d->cancelPending();
}

int Recordset::EditMode() const {
    return d->editMode;
}

void Recordset::Delete() {
    d->checkOpen();
    d->closeCursor(false);
    if (d->readOnly) throw DbError::fromNumber(err::ReadOnly);
    DatabasePrivate* db = d->db;
    // A pending AddNew is dropped. A pending Edit is kept, so its write lock is used for the
    // delete.
    if (d->editMode == dbEditAdd) d->cancelPending();
    if (d->editMode == dbEditNone) d->refreshIfStale();
    if (d->curDeleted) throw DbError::fromNumber(err::RecordDeleted);
    if (!d->hasCur) throw DbError::fromNumber(err::NoCurrentRecord);
    const bool editing = d->editMode == dbEditInProgress;
    if (editing && !db->physical) db->beginImmediate(db->options.writeWaitMs);
    int changed = 0;
    {
        CachedStmt st(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(d->t->quotedName));
        sqlite3_bind_int64(st, 1, d->curRowid());
        db->stepWrite(st);
        changed = sqlite3_changes(db->db);
    }
    db->touch(d->lower);
    d->editMode = dbEditNone;
    d->buf.clear();
    d->dirty.clear();
    d->deleted = d->curRow();
    d->hasCur = false;
    d->curDeleted = true;
    d->page.clear();
    d->pos = -1;
    d->pageVersion = d->version();
    // The deleted state is set even when no row was removed. The lock is released, or the write
    // committed, before error 3167 is raised for a row already gone.
    if (editing)
        db->releaseEditLock();
    else
        db->afterWrite();
    if (changed == 0) throw DbError::fromNumber(err::RecordDeleted);
}

Bookmark Recordset::GetBookmark() const {
    d->checkOpen();
    if (d->curDeleted) throw DbError::fromNumber(err::RecordDeleted);
    if (!d->hasCur) throw DbError::fromNumber(err::NoCurrentRecord);
    // The bookmark is the row id, so it stays valid across index changes until the row is deleted.
    return Bookmark::fromRowId(d->curRowid());
}

void Recordset::SetBookmark(const Bookmark& bookmark) {
    d->checkOpen();
    if (bookmark.isNull()) throw DbError::fromNumber(err::InvalidBookmark);
    d->cancelPending();
    std::optional<Row> r = d->readRow(bookmark.rowId());
    // When the row is gone, the current position does not change, but any pending Edit or AddNew
    // has already been cancelled.
    if (!r) throw DbError::fromNumber(err::RecordDeleted);
    d->setOnly(*r);
    d->noMatch = false;
    d->nextFetch = kAfterSeekPage;
}

Bookmark Recordset::LastModified() const {
    d->checkOpen();
    if (d->lastModified.isNull()) throw DbError::fromNumber(err::InvalidBookmark);
    return d->lastModified;
}

// ---------------------------------------------------------------------------------------
// QueryResult

QueryResult::QueryResult(QStringList names, QList<QList<Value>> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {
    pos_ = rows_.isEmpty() ? 0 : 0;
}

int QueryResult::fieldCount() const {
    return static_cast<int>(names_.size());
}
QString QueryResult::fieldName(int i) const {
    return names_.value(i);
}

Value QueryResult::Field(int i) const {
    // Field checks the column index first, then the position. An empty result raises
    // NoCurrentRecord for any valid column.
    if (i < 0 || i >= names_.size()) throw DbError::fromNumber(err::ItemNotFound, QString::number(i));
    if (pos_ < 0 || pos_ >= rows_.size()) throw DbError::fromNumber(err::NoCurrentRecord);
    return rows_[pos_][i];
}

Value QueryResult::Field(const QString& name) const {
    // Names are matched without regard to case, and the first match wins.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return Field(i);
    throw DbError::fromNumber(err::ItemNotFound, name);
}

void QueryResult::MoveFirst() {
    if (rows_.isEmpty()) throw DbError::fromNumber(err::NoCurrentRecord);
    pos_ = 0;
}

void QueryResult::MoveLast() {
    if (rows_.isEmpty()) throw DbError::fromNumber(err::NoCurrentRecord);
    pos_ = static_cast<int>(rows_.size()) - 1;
}

void QueryResult::MoveNext() {
    if (isEOF()) throw DbError::fromNumber(err::NoCurrentRecord);
    // From the last row, pos_ becomes the size, which isEOF reports. From row 0, MovePrevious
    // gives -1, which isBOF reports.
    ++pos_;
}

void QueryResult::MovePrevious() {
    if (isBOF()) throw DbError::fromNumber(err::NoCurrentRecord);
    --pos_;
}

bool QueryResult::isEOF() const {
    // An empty result is at both EOF and BOF, whatever pos_ is.
    return rows_.isEmpty() || pos_ >= rows_.size();
}
bool QueryResult::isBOF() const {
    return rows_.isEmpty() || pos_ < 0;
}
int QueryResult::RecordCount() const {
    return static_cast<int>(rows_.size());
}

}  // namespace qzdb
