// Recordset: a table-type recordset, the stand-in for the original engine's. It walks one
// table in the order of its current index (text compared case-insensitively, ties in
// insertion order), or in insertion order when no index is set.
//
// The current row, after each operation:
// - Open and SetIndex: the first row in the new order; at EOF and BOF when the table is empty.
// - MoveFirst / MoveLast: the first / last row; 3021 when the table is empty (EOF and BOF
//   are then both true).
// - MoveNext: the next row, or EOF (no current row) after the last; 3021 when already at EOF.
//   From BOF it goes to the first row. MovePrevious mirrors it.
// - Seek: the row found (NoMatch false). "=", ">=", ">" take the first row in index order
//   that satisfies the comparison; "<=", "<" the last. The key may give all the index's
//   fields or only its leading ones; the comparison is then on those. A Seek that finds
//   nothing sets NoMatch and leaves no current row, with EOF and BOF both true: a loop
//   "while not EOF" does not run and a row loader sees "not found"; MoveFirst/MoveLast work.
// - NoMatch tells how the last positioning went: a Seek sets it, and any move, SetIndex or
//   SetBookmark clears it, so a row loader that tests it never trusts a stale failure.
// - AddNew + Update: the row that was current before AddNew stays current; the new row is
//   LastModified (SetBookmark(LastModified()) makes it current).
// - Edit + Update: the edited row stays current, at its new place in the order.
// - Delete: no current row (reading a field raises 3167) until a move; MoveNext goes to the
//   row after the deleted one, MovePrevious to the row before it.
// - Moving, seeking or closing while an Edit or AddNew is pending cancels it (as
//   CancelUpdate), which releases the write lock.
//
// A forward walk (MoveFirst, the forward seeks, MoveNext) reads on from one open read of the
// file, a field taken from it when asked for; anything else done on the same database ends
// that read, and the walk goes on from its current row, the next rows kept as a page. Other
// moves read a page at a time. What was read is kept until a write through the same database
// changes the table; a change made by another copy of the program is seen once the walk's
// read or page ends, at a Seek or at Edit (which always reads the row afresh under the lock).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"
#include "platform/db/Value.h"

namespace qzdb {

class Database;
class RecordsetPrivate;

// A row's bookmark: valid while the row exists; compares equal for the same row.
class Bookmark {
public:
    Bookmark() = default;  // the Null bookmark
    static Bookmark fromRowId(int64_t rowId) {
        Bookmark b;
        b.rowId_ = rowId;
        b.valid_ = true;
        return b;
    }
    bool isNull() const { return !valid_; }
    int64_t rowId() const { return rowId_; }
    QString toString() const { return valid_ ? QString::number(rowId_) : QString(); }
    bool operator==(const Bookmark&) const = default;

private:
    int64_t rowId_ = 0;
    bool valid_ = false;
};

enum EditModeValue : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    QString tableName() const;  // as the table was created
    bool isReadOnly() const;

    // --- Index and seek ---------------------------------------------------------------
    // Sets the current index by name (case-insensitive); 3800 when the table has no such
    // index. An empty name returns to insertion order.
    void SetIndex(const QString& name);
    QString Index() const;
    // Fields of the current index, in order.
    QStringList IndexFields() const;
    // comparison: "=", ">=", ">", "<=", "<" (3001 otherwise); key: 1..n values for the
    // index's leading fields (3001 when more than the index has); 3019 without an index.
    void Seek(const QString& comparison, const QList<Value>& key);
    bool NoMatch() const;

    // --- Moves ----------------------------------------------------------------------
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool isEOF() const;
    bool isBOF() const;
    // Number of rows in the table.
    int64_t RecordCount() const;

    // --- Fields ---------------------------------------------------------------------
    // The field's value in the current row (or in the pending Edit/AddNew buffer).
    // 3265 unknown field; 3021 no current row; 3167 current row deleted.
    Value Field(const QString& name) const;
    // Assigns a field of the pending Edit/AddNew buffer, converted to the field's type.
    // 3020 when no Edit/AddNew is pending; 3163 text longer than the field;
    // 3349 a number the field cannot hold; 3421 a value of the wrong kind.
    void SetField(const QString& name, const Value& value);
    QStringList FieldNames() const;
    FieldDef FieldDefOf(const QString& name) const;  // 3265 unknown field

    // --- Changes --------------------------------------------------------------------
    // Edit: takes the write lock at once (lock error 3260 when another copy holds it, nothing
    // changed then), re-reads the current row under the lock (3167 when it was deleted
    // meanwhile) and starts the edit buffer. 3021 without a current row; 3027 read-only.
    void Edit();
    // AddNew: starts a new-row buffer with every field Null. 3027 read-only.
    void AddNew();
    // Update: writes the buffer. 3022 duplicate key in a unique index; 3314 a required field
    // is Null; 3020 nothing pending; lock errors when the write lock cannot be had. On an
    // error the buffer stays pending (fix it and Update again, or CancelUpdate).
    void Update();
    // CancelUpdate: drops the buffer and releases the write lock taken by Edit. Does nothing
    // when nothing is pending.
    void CancelUpdate();
    int EditMode() const;
    // Delete: deletes the current row. 3021 without a current row; 3027 read-only.
    void Delete();

    // --- Bookmarks ------------------------------------------------------------------
    Bookmark GetBookmark() const;                // 3021 without a current row
    void SetBookmark(const Bookmark& bookmark);  // 3159 Null bookmark; 3167 row deleted
    Bookmark LastModified() const;               // 3159 when nothing was written yet

    // Closes the recordset (cancelling a pending edit). Closing twice does nothing; any
    // other use afterwards raises 3420.
    void Close();
    bool isOpen() const;

private:
    explicit Recordset(std::unique_ptr<RecordsetPrivate> p);
    friend class Database;
    friend class DatabasePrivate;
    std::unique_ptr<RecordsetPrivate> d;
};

// QueryResult: the rows of one SELECT, read in full when it ran; moves as a recordset's.
// Starts on the first row (EOF and BOF when there is none).
class QueryResult {
public:
    int fieldCount() const;
    QString fieldName(int i) const;
    Value Field(const QString& name) const;  // 3265 unknown; 3021 no current row
    Value Field(int i) const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool isEOF() const;
    bool isBOF() const;
    int RecordCount() const;

    QueryResult(QStringList names, QList<QList<Value>> rows);

private:
    QStringList names_;
    QList<QList<Value>> rows_;
    int pos_ = 0;  // -1 BOF, rows_.size() EOF
};

}  // namespace qzdb
