// Transactions, the write lock between two copies of the program (two connections on one
// file), the reads Idle ends, and SQL with bound parameters.
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

#include "DbTestUtil.h"

using namespace qzdb;
using namespace qztest;

namespace {

// Each test starts with an empty LOCALIDAD table of three fields and the ILOCALIDAD index on
// LocCod. The helpers take a Database, so the same code can write through db or through a second
// connection opened by reopen().
class TransTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        TableDef t;
        t.name = QStringLiteral("LOCALIDAD");
        t.fields = {field(QStringLiteral("LocCod"), FieldType::Integer),
                    field(QStringLiteral("LocDes"), FieldType::Text, 30),
                    field(QStringLiteral("LocProv"), FieldType::Integer)};
        t.indexes = {index(QStringLiteral("ILOCALIDAD"), {QStringLiteral("LocCod")}, true, true)};
        db->CreateTable(t);
    }

    // LocProv is never set here, so it reads as Null. The counter test relies on Null converting
    // to 0: two increments give 2.
    static void add(Database& d, int code, const QString& name) {
        auto rs = d.OpenRecordset(QStringLiteral("LOCALIDAD"));
        rs->AddNew();
        rs->SetField(QStringLiteral("LocCod"), code);
        rs->SetField(QStringLiteral("LocDes"), name);
        rs->Update();
    }

    // The count is read through the column alias n and narrowed to int. It counts the rows this
    // connection can see.
    static int count(Database& d) {
        auto q = d.Select(QStringLiteral("SELECT count(*) AS n FROM LOCALIDAD"));
        return static_cast<int>(q->Field(QStringLiteral("n")).toInt64());
    }

    // Codes 1..n, in one transaction.
    void addCodes(int n) {
        // A single BeginTrans wraps all n inserts, so they commit together. For example,
        // addCodes(300) makes one commit, not 300.
        db->BeginTrans();
        for (int code = 1; code <= n; ++code) add(*db, code, QStringLiteral("L%1").arg(code));
        db->CommitTrans();
    }

    // The codes from the current row to the end, in the order the walk gives them.
    static QList<int> restOfWalk(Recordset& rs) {
        QList<int> codes;
        // The walk starts from the current row, not from MoveFirst, so the list shows where a walk
        // stood. It is empty when the recordset is already at EOF.
        for (; !rs.isEOF(); rs.MoveNext()) codes << rs.Field(QStringLiteral("LocCod")).toInteger();
        return codes;
    }

    // Both ends are included, so codesFrom(10, 21) has twelve codes. It is empty when first is
    // greater than last.
    static QList<int> codesFrom(int first, int last) {
        QList<int> codes;
        for (int code = first; code <= last; ++code) codes << code;
        return codes;
    }

    // Another copy's checkpoint of the log's end (the whole log folded back into the file and
    // emptied): false while a read or a transaction of another connection keeps it back.
    static bool foldsLogBack(Database& other) {
        // A truncating checkpoint returns SQLITE_BUSY when a reader or a writer of another
        // connection stops it from finishing. The two frame counts are filled in, but only the
        // return code decides the result.
        int logFrames = 0, folded = 0;
        return sqlite3_wal_checkpoint_v2(other.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                         &folded) == SQLITE_OK;
    }

    static QString nameOf(Database& d, int code) {
        auto rs = d.OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
        rs->SetIndex(QStringLiteral("ILOCALIDAD"));
        rs->Seek(QStringLiteral("="), {code});
        return rs->NoMatch() ? QStringLiteral("<none>") : rs->Field(QStringLiteral("LocDes")).toText();
    }
};

}  // namespace

// Code 2 is added at level 2 and rolled back there alone. Code 3 is added in a new level 2, which
// commits into level 1. After reopening, codes 1 and 3 remain. On the fresh connection, rolling
// back code 4 leaves the count at 2.
TEST_F(TransTest, CommitKeepsAndRollbackUndoesNestedLevelsByLevel) {
    db->BeginTrans();
    add(*db, 1, QStringLiteral("UNO"));
    db->BeginTrans();
    add(*db, 2, QStringLiteral("DOS"));
    EXPECT_EQ(2, db->transactionLevel());
    db->Rollback();  // only level 2
    db->BeginTrans();
    add(*db, 3, QStringLiteral("TRES"));
    db->CommitTrans();
    db->CommitTrans();
    EXPECT_EQ(0, db->transactionLevel());
    db->Close();
    auto again = reopen();
    EXPECT_EQ(QStringLiteral("UNO"), nameOf(*again, 1));
    EXPECT_EQ(QStringLiteral("<none>"), nameOf(*again, 2));
    EXPECT_EQ(QStringLiteral("TRES"), nameOf(*again, 3));

    again->BeginTrans();
    add(*again, 4, QStringLiteral("CUATRO"));
    again->Rollback();
    EXPECT_EQ(2, count(*again));
}

// At level 0, both Commit and Rollback raise CommitWithoutBegin. Five BeginTrans calls succeed and
// a sixth raises TooManyTransactions, so five levels is the depth this test fixes.
TEST_F(TransTest, TransactionErrors) {
    EXPECT_EQ(err::CommitWithoutBegin, errorOf([&] { db->CommitTrans(); }));
    EXPECT_EQ(err::CommitWithoutBegin, errorOf([&] { db->Rollback(); }));
    for (int i = 0; i < 5; ++i) db->BeginTrans();
    EXPECT_EQ(err::TooManyTransactions, errorOf([&] { db->BeginTrans(); }));
    // The five levels are unwound, so the test ends at level 0.
    for (int i = 0; i < 5; ++i) db->Rollback();
}

// The open transaction holding code 1 is dropped at Close. A fresh connection counts 0 rows.
TEST_F(TransTest, AnOpenTransactionIsLostOnCloseNotHalfWritten) {
    db->BeginTrans();
    add(*db, 1, QStringLiteral("UNO"));
    db->Close();
    EXPECT_EQ(0, count(*reopen()));
}

// The Edit on mine takes the write lock. The Edit on theirs fails with a lock conflict and leaves
// its EditMode at dbEditNone, so no half-started edit remains.
TEST_F(TransTest, EditHoldsTheWriteLockAgainstTheOtherCopyUntilUpdate) {
    add(*db, 1, QStringLiteral("UNO"));
    add(*db, 2, QStringLiteral("DOS"));
    auto other = reopen();
    auto mine = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    auto theirs = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
    mine->SetIndex(QStringLiteral("ILOCALIDAD"));
    theirs->SetIndex(QStringLiteral("ILOCALIDAD"));
    mine->Seek(QStringLiteral("="), {1});
    theirs->Seek(QStringLiteral("="), {1});

    mine->Edit();
    const int lockError = errorOf([&] { theirs->Edit(); });
    EXPECT_TRUE(DbError::isLockConflict(lockError)) << lockError;
    EXPECT_EQ(dbEditNone, theirs->EditMode());
    // Other writes of the other copy wait briefly, then meet the lock too.
    theirs->AddNew();
    theirs->SetField(QStringLiteral("LocCod"), 9);
    EXPECT_TRUE(DbError::isLockConflict(errorOf([&] { theirs->Update(); })));
    // CancelUpdate drops the pending new row with code 9, so the later Edit on theirs starts from
    // the current row.
    theirs->CancelUpdate();
    // The other copy still reads.
    EXPECT_EQ(QStringLiteral("UNO"), theirs->Field(QStringLiteral("LocDes")).toText());

    mine->SetField(QStringLiteral("LocDes"), QStringLiteral("PRIMERO"));
    mine->Update();
    // Released: the other copy edits the row afresh and sees the change.
    theirs->Edit();
    // Edit reads the row again under the lock, so theirs sees "PRIMERO" and not the "UNO" it read
    // before.
    EXPECT_EQ(QStringLiteral("PRIMERO"), theirs->Field(QStringLiteral("LocDes")).toText());
    theirs->SetField(QStringLiteral("LocProv"), 5);
    theirs->Update();
    EXPECT_EQ(0, errorOf([&] { mine->Edit(); }));  // the other copy's Update released it
    EXPECT_EQ(5, mine->Field(QStringLiteral("LocProv")).toInteger());
    mine->CancelUpdate();
}

// errorOf gives 0 when the call succeeds. The lock is held twice by mine and released once by
// CancelUpdate and once when the recordset goes out of scope.
TEST_F(TransTest, CancelUpdateAndCloseReleaseTheLock) {
    add(*db, 1, QStringLiteral("UNO"));
    auto other = reopen();
    auto theirs = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
    {
        auto mine = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
        mine->MoveFirst();
        mine->Edit();
        EXPECT_NE(0, errorOf([&] { theirs->Edit(); }));
        mine->CancelUpdate();
        EXPECT_EQ(0, errorOf([&] { theirs->Edit(); }));
        theirs->CancelUpdate();
        mine->Edit();
        EXPECT_NE(0, errorOf([&] { theirs->Edit(); }));
    }  // closing the recordset cancels its edit
    EXPECT_EQ(0, errorOf([&] { theirs->Edit(); }));
    theirs->CancelUpdate();
}

// The counter in LocProv starts as Null, which reads as 0. Mine writes 1. Theirs, retried after
// mine's Update, reads 1 and writes 2.
TEST_F(TransTest, TheSecondCopyWaitsThenWritesAndNothingIsLost) {
    add(*db, 1, QStringLiteral("UNO"));
    auto other = reopen();
    auto mine = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    auto theirs = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
    mine->MoveFirst();
    theirs->MoveFirst();
    // Both add to the counter in LocProv; the second one meets the lock, waits, retries.
    mine->Edit();
    ASSERT_NE(0, errorOf([&] { theirs->Edit(); }));
    mine->SetField(QStringLiteral("LocProv"), mine->Field(QStringLiteral("LocProv")).toInteger() + 1);
    mine->Update();
    theirs->Edit();  // reads the row under the lock: sees 1
    theirs->SetField(QStringLiteral("LocProv"), theirs->Field(QStringLiteral("LocProv")).toInteger() + 1);
    theirs->Update();
    // MoveFirst reads the row again, so mine sees theirs' write. The value 2 shows that neither
    // increment was lost.
    mine->MoveFirst();
    EXPECT_EQ(2, mine->Field(QStringLiteral("LocProv")).toInteger());
}

// Edit on a row the other connection has deleted raises RecordDeleted instead of editing a row
// that is gone.
TEST_F(TransTest, EditOfARowTheOtherCopyDeletedRaises3167) {
    add(*db, 1, QStringLiteral("UNO"));
    auto other = reopen();
    auto mine = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    mine->MoveFirst();
    auto theirs = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
    theirs->MoveFirst();
    theirs->Delete();
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { mine->Edit(); }));
    // The failed Edit left no lock behind.
    add(*other, 2, QStringLiteral("DOS"));
    // Row 1 is gone and row 2 was added by the other connection, so db counts 1. This also shows
    // the insert was committed.
    EXPECT_EQ(1, count(*db));
}

// The insert goes through its own recordset, with no user transaction. It commits even while the
// same connection holds an open Edit.
TEST_F(TransTest, WritesOutsideAUserTransactionAreDurableAtOnceWhileAnotherEditIsOpen) {
    add(*db, 1, QStringLiteral("UNO"));
    auto editing = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    editing->MoveFirst();
    editing->Edit();  // holds the write lock
    add(*db, 2, QStringLiteral("DOS"));
    // Another connection sees the insert: it was committed, not parked behind the edit.
    auto other = reopen();
    EXPECT_EQ(QStringLiteral("DOS"), nameOf(*other, 2));
    // And the edit still holds the lock.
    auto theirs = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
    theirs->MoveFirst();
    EXPECT_NE(0, errorOf([&] { theirs->Edit(); }));
    editing->SetField(QStringLiteral("LocDes"), QStringLiteral("UNO BIS"));
    editing->Update();
    // Update both writes the edit and releases the lock, and the other connection reads "UNO BIS"
    // at once.
    EXPECT_EQ(QStringLiteral("UNO BIS"), nameOf(*other, 1));
}

// Required and zero-length rules are checked only at Update. After each refusal the new row stays
// pending, so setting the fields and calling Update again succeeds. A RecordCount of 1 shows that
// the refused Updates added nothing.
TEST_F(TransTest, RequiredAndZeroLengthRulesAtUpdate) {
    TableDef t;
    t.name = QStringLiteral("REGLAS");
    t.fields = {field(QStringLiteral("Req"), FieldType::Long),
                field(QStringLiteral("NoVacio"), FieldType::Text, 5)};
    t.fields[0].required = true;
    t.fields[1].allowZeroLength = false;
    db->CreateTable(t);
    auto rs = db->OpenRecordset(QStringLiteral("REGLAS"));
    rs->AddNew();
    EXPECT_EQ(err::RequiredNull, errorOf([&] { rs->Update(); }));
    rs->SetField(QStringLiteral("Req"), 1);
    rs->SetField(QStringLiteral("NoVacio"), QString());
    EXPECT_EQ(err::ZeroLengthNotAllowed, errorOf([&] { rs->Update(); }));
    rs->SetField(QStringLiteral("NoVacio"), QStringLiteral("x"));
    rs->Update();
    EXPECT_EQ(1, rs->RecordCount());
}

TEST_F(TransTest, SelectAndExecuteBindEveryValue) {
    add(*db, 1, QStringLiteral("O'B\"; DROP TABLE LOCALIDAD;--"));
    add(*db, 2, QStringLiteral("Neuquén"));
    add(*db, 3, QStringLiteral("NEUQUÉN"));
    // The parameter "neuquén" matches both "Neuquén" and "NEUQUÉN", so case and accent are
    // compared as in compareIndexText. Field names are looked up ignoring case, as "loccod" shows.
    auto q =
        db->Select(QStringLiteral("SELECT LocCod, LocDes FROM LOCALIDAD WHERE LocDes = ? ORDER BY LocCod"),
                   {QStringLiteral("neuquén")});
    ASSERT_EQ(2, q->RecordCount());  // text compares as the indexes do
    EXPECT_EQ(Value(2), q->Field(QStringLiteral("loccod")));
    q->MoveNext();
    EXPECT_EQ(Value(3), q->Field(0));
    q->MoveNext();
    EXPECT_TRUE(q->isEOF());
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { q->Field(0); }));

    auto odd = db->Select(QStringLiteral("SELECT LocCod FROM LOCALIDAD WHERE LocDes = ?"),
                          {QStringLiteral("O'B\"; DROP TABLE LOCALIDAD;--")});
    EXPECT_EQ(1, odd->RecordCount());
    // Execute returns the number of rows changed, here 1. TableExists then shows that the stored
    // quote-and-comment text never ran as SQL.
    EXPECT_EQ(1, db->Execute(QStringLiteral("DELETE FROM LOCALIDAD WHERE LocCod = ?"), {1}));
    EXPECT_TRUE(db->TableExists(QStringLiteral("LOCALIDAD")));
    // Three calls each raise InvalidArgument: text with a second statement, Select with a
    // statement that is not a SELECT, and a "?" with no value bound to it.
    EXPECT_EQ(err::InvalidArgument,
              errorOf([&] { db->Execute(QStringLiteral("DELETE FROM LOCALIDAD; DROP TABLE LOCALIDAD")); }));
    EXPECT_EQ(err::InvalidArgument, errorOf([&] { db->Select(QStringLiteral("DELETE FROM LOCALIDAD")); }));
    EXPECT_EQ(err::InvalidArgument,
              errorOf([&] { db->Select(QStringLiteral("SELECT * FROM LOCALIDAD WHERE LocCod = ?")); }));
    // The table name is matched ignoring case. The return value is the number of rows deleted, 2.
    EXPECT_EQ(2, db->DeleteAllRows(QStringLiteral("localidad")));
    EXPECT_EQ(0, count(*db));
}

// Plain columns come back with their table types, Currency and Date. The window sum has no table
// type and comes back as the raw int64 sum: 15000 + 2500 = 17500.
TEST_F(TransTest, SelectTypesPlainFieldsAndLeavesSumsRaw) {
    TableDef t;
    t.name = QStringLiteral("IBPAGACUE");
    t.fields = {field(QStringLiteral("Imp"), FieldType::Currency),
                field(QStringLiteral("Fec"), FieldType::Date)};
    db->CreateTable(t);
    auto rs = db->OpenRecordset(QStringLiteral("IBPAGACUE"));
    for (int64_t raw : {15000, 2500}) {
        rs->AddNew();
        rs->SetField(QStringLiteral("Imp"), Currency::fromRaw(raw));
        rs->SetField(QStringLiteral("Fec"), Date::fromSerial(45000));
        rs->Update();
    }
    auto q = db->Select(QStringLiteral("SELECT Imp, Fec, sum(Imp) OVER () AS total FROM IBPAGACUE"));
    EXPECT_EQ(Value(Currency::fromRaw(15000)), q->Field(QStringLiteral("Imp")));
    EXPECT_EQ(Value(Date::fromSerial(45000)), q->Field(QStringLiteral("Fec")));
    EXPECT_EQ(Value(int64_t{17500}), q->Field(QStringLiteral("total")));
}

// make drops IBSALDO when it exists and creates it again with another type. The same query text
// must then return the new type each time, also after the other connection rebuilt the table.
TEST_F(TransTest, SelectTypesColumnsOfATableMadeAgain) {
    // The same query text, its table made again with another type by this copy or another.
    auto make = [](Database& d, FieldType type, const Value& v) {
        if (d.TableExists(QStringLiteral("IBSALDO"))) d.DeleteTable(QStringLiteral("IBSALDO"));
        TableDef t;
        t.name = QStringLiteral("IBSALDO");
        t.fields = {field(QStringLiteral("Imp"), type, type == FieldType::Text ? 10 : 0)};
        d.CreateTable(t);
        auto rs = d.OpenRecordset(QStringLiteral("IBSALDO"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Imp"), v);
        rs->Update();
    };
    auto imp = [&] { return db->Select(QStringLiteral("SELECT Imp FROM IBSALDO"))->Field(0); };
    make(*db, FieldType::Currency, Currency::fromRaw(12500));
    EXPECT_EQ(Value(Currency::fromRaw(12500)), imp());
    make(*db, FieldType::Date, Date::fromSerial(45000));
    EXPECT_EQ(Value(Date::fromSerial(45000)), imp());
    auto other = reopen();
    make(*other, FieldType::Text, QStringLiteral("12500"));
    EXPECT_EQ(Value(QStringLiteral("12500")), imp());
    // The query runs a second time, so the Text result must also hold on a repeated run.
    EXPECT_EQ(Value(QStringLiteral("12500")), imp());
}

// The recordset shows its own uncommitted edit "CAMBIO". After Rollback it reads "UNO" again
// without moving.
TEST_F(TransTest, RecordsetsSeeARollback) {
    add(*db, 1, QStringLiteral("UNO"));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    rs->MoveFirst();
    db->BeginTrans();
    rs->Edit();
    rs->SetField(QStringLiteral("LocDes"), QStringLiteral("CAMBIO"));
    rs->Update();
    EXPECT_EQ(QStringLiteral("CAMBIO"), rs->Field(QStringLiteral("LocDes")).toText());
    db->Rollback();
    EXPECT_EQ(QStringLiteral("UNO"), rs->Field(QStringLiteral("LocDes")).toText());
}

// Each case places a fresh walk, calls Idle, and then requires the other connection's truncating
// checkpoint to succeed, which only happens once db's read has ended. After that the walk must go
// on from its row to 300.
TEST_F(TransTest, IdleEndsTheReadAMoveLeftOpenAndTheWalkCarriesOnFromItsRow) {
    addCodes(300);
    auto other = reopen();
    struct Case {
        const char* what;
        std::function<void(Recordset&)> move;
        int current;
    };
    // "a walk past its first page" starts at row 1 after SetIndex, so 40 MoveNext calls stop at
    // 41. A Seek ">" of 299 lands on 300, the last row, so the rest of that walk is just {300}.
    const Case cases[] = {
        {"SetIndex (the first row)", [](Recordset&) {}, 1},
        {"MoveFirst", [](Recordset& rs) { rs.MoveFirst(); }, 1},
        {"a walk past its first page",
         [](Recordset& rs) {
             for (int i = 0; i < 40; ++i) rs.MoveNext();
         },
         41},
        {"Seek =", [](Recordset& rs) { rs.Seek(QStringLiteral("="), {150}); }, 150},
        {"Seek >=", [](Recordset& rs) { rs.Seek(QStringLiteral(">="), {199}); }, 199},
        {"Seek > on the last row", [](Recordset& rs) { rs.Seek(QStringLiteral(">"), {299}); }, 300},
    };
    for (const Case& c : cases) {
        auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
        rs->SetIndex(QStringLiteral("ILOCALIDAD"));
        c.move(*rs);
        db->Idle();
        EXPECT_TRUE(foldsLogBack(*other)) << c.what;
        EXPECT_EQ(restOfWalk(*rs), codesFrom(c.current, 300)) << c.what;
    }

    // A walk idled every few rows, the other copy folding its log back and writing meanwhile,
    // gives every row once, in order.
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    QList<int> seen;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        seen << rs->Field(QStringLiteral("LocCod")).toInteger();
        // Idle runs every 7 rows: 42 times over 300 rows. Every 70 rows (70, 140, 210, 280) the
        // other connection checkpoints and updates code 1, and the walk must still give each of
        // codes 1 to 300 exactly once, in order.
        if (seen.size() % 7 == 0) db->Idle();
        if (seen.size() % 70 == 0) {
            EXPECT_TRUE(foldsLogBack(*other)) << seen.size();
            other->Execute(QStringLiteral("UPDATE LOCALIDAD SET LocProv = ? WHERE LocCod = 1"),
                           {Value(static_cast<int>(seen.size()))});
        }
    }
    EXPECT_EQ(seen, codesFrom(1, 300));
    db->Idle();  // nothing open: nothing to do
    EXPECT_TRUE(foldsLogBack(*other));
}

// The transaction holds the file, so the other connection's insert of code 99 meets the lock and
// its checkpoint fails. The walk from code 10 still sees code 21, which is uncommitted, so it
// gives 10 to 21.
TEST_F(TransTest, IdleInsideATransactionEndsOnlyTheWalksReadAndTheTransactionGoesOn) {
    addCodes(20);
    auto other = reopen();
    auto editing = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    editing->MoveFirst();
    db->BeginTrans();
    add(*db, 21, QStringLiteral("NUEVA"));
    editing->Edit();
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    rs->Seek(QStringLiteral("="), {10});
    db->Idle();
    // The transaction keeps the file: the other copy can neither write nor fold the log back.
    EXPECT_TRUE(DbError::isLockConflict(errorOf([&] { add(*other, 99, QStringLiteral("OTRA")); })));
    EXPECT_FALSE(foldsLogBack(*other));
    // The walk goes on inside it, its own row included; the pending Edit writes.
    EXPECT_EQ(restOfWalk(*rs), codesFrom(10, 21));
    editing->SetField(QStringLiteral("LocDes"), QStringLiteral("CAMBIO"));
    editing->Update();
    EXPECT_EQ(QStringLiteral("CAMBIO"), nameOf(*db, 1));
    // Still one transaction: the rollback undoes all of it.
    db->Rollback();
    EXPECT_EQ(20, count(*db));
    EXPECT_EQ(QStringLiteral("L1"), nameOf(*db, 1));
    // Once the transaction has ended and nothing is open, Idle leaves nothing that blocks, and the
    // checkpoint succeeds.
    db->Idle();
    EXPECT_TRUE(foldsLogBack(*other));
}
