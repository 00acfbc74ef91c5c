// The procedure-module pattern on a real data file: opening with an empty table, Null on
// load, a prefix loop, and the one-row change, insert and delete with their statuses,
// messages and lock waits.
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/db/DbTestUtil.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/qz_stdfu_mod_db.h"

using namespace qzdb;
using namespace qztest;
using namespace qzui;

namespace {

// A small procedure module in the shape the Parts give.
struct ActivityProc {
    // bind ties each column name to one of these members, and the table writes each row it loads
    // into them. The tests then read the row straight from the members.
    qzproc::ProcTable act;
    qzproc::ProcStatus st;
    Currency IbCuit;
    Integer IbActivNro = 0;
    QString IbActivDes;
    Currency IbActivMin;
    Date IbActivFec;

    // This resets the status and the table, then binds the five buffer members; every test calls
    // it before open.
    void init() {
        st.reset();
        act.reset();
        act.bind(QStringLiteral("IbCuit"), &IbCuit);
        act.bind(QStringLiteral("IbActivNro"), &IbActivNro);
        act.bind(QStringLiteral("IbActivDes"), &IbActivDes);
        act.bind(QStringLiteral("IbActivMin"), &IbActivMin);
        act.bind(QStringLiteral("IbActivFec"), &IbActivFec);
    }
};

// This builds a Currency from a whole number at 10000 raw units per unit, so cuit(20) has raw
// value 200000.
Currency cuit(int64_t n) {
    return Currency::fromRaw(n * 10000);
}

class ProcTableTest : public DbFixture {
protected:
    // IBACTIV has a two-column index, IIBACTIV, on IbCuit and IbActivNro. It orders the prefix
    // loop and refuses a second (20, 1).
    void SetUp() override {
        DbFixture::SetUp();
        TableDef t;
        t.name = QStringLiteral("IBACTIV");
        t.fields = {field(QStringLiteral("IbCuit"), FieldType::Currency),
                    field(QStringLiteral("IbActivNro"), FieldType::Integer),
                    field(QStringLiteral("IbActivDes"), FieldType::Text, 10),
                    field(QStringLiteral("IbActivMin"), FieldType::Currency),
                    field(QStringLiteral("IbActivFec"), FieldType::Date)};
        t.indexes = {index(QStringLiteral("IIBACTIV"),
                           {QStringLiteral("IbCuit"), QStringLiteral("IbActivNro")}, true, true)};
        db->CreateTable(t);
        // Qz_db points the procedure code at this test's database. TearDown clears it so nothing
        // keeps the pointer once the fixture's database is gone.
        Qz_db = db.get();
        Qz_ErrNo = 0;
        Qz_ErrText.clear();
        // A short retry interval means the lock-contention tests wait only milliseconds.
        qz_stdfu_mod::setEditRetryTiming(5, 60000);
    }
    void TearDown() override {
        Qz_db = nullptr;
        qz_stdfu_mod::setEditRetryTiming(2000, 60000);
        // The restore hook is cleared because one test installs a lambda that captures a local
        // counter.
        qzproc::setRestoreMousePointerHook({});
    }

    // This fills every column except IbActivFec and returns the outcome unchanged. minRaw is a raw
    // amount, for example 25000.
    qzproc::WriteOutcome insert(ActivityProc& p, int64_t c, int nro, const QString& des, int64_t minRaw = 0) {
        return p.act.insert([&](Recordset& rs) {
            rs.SetField(QStringLiteral("IbCuit"), cuit(c));
            rs.SetField(QStringLiteral("IbActivNro"), nro);
            rs.SetField(QStringLiteral("IbActivDes"), des);
            rs.SetField(QStringLiteral("IbActivMin"), Currency::fromRaw(minRaw));
        });
    }

    ActivityProc p;
};

}  // namespace

TEST_F(ProcTableTest, EmptyTableIsAcceptedAndTheBufferIsEmpty) {
    p.init();
    // Putting values in the buffer first shows that opening an empty table clears it: the text
    // becomes empty and the number 0, with notFound set.
    p.IbActivDes = QStringLiteral("basura");
    p.IbActivNro = 9;
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    EXPECT_EQ(QzTrue, p.act.notFound);
    EXPECT_TRUE(p.IbActivDes.isEmpty());
    EXPECT_EQ(0, p.IbActivNro);
    // Seeking on an empty table lands at the end, so the loop body never runs.
    p.act.seekFrom({cuit(20)});
    EXPECT_TRUE(p.act.atEnd());
    int loops = 0;
    while (!p.act.atEnd()) {
        ++loops;
        p.act.moveNext();
    }
    EXPECT_EQ(0, loops);
}

TEST_F(ProcTableTest, NullOnLoadAndAPrefixLoop) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    // The rows go in as (20,2), (20,1) and (30,1), yet the loop reads them in index order.
    ASSERT_TRUE(insert(p, 20, 2, QStringLiteral("B"), 25000).written);
    ASSERT_TRUE(insert(p, 20, 1, QStringLiteral("A"), 10000).written);
    ASSERT_TRUE(insert(p, 30, 1, QStringLiteral("C"), 99990000).written);
    {  // a row whose non-key fields were never set
        // This row is written through a plain recordset, so IbActivDes, IbActivMin and IbActivFec
        // stay Null.
        auto rs = db->OpenRecordset(QStringLiteral("IBACTIV"));
        rs->AddNew();
        rs->SetField(QStringLiteral("IbCuit"), cuit(20));
        rs->SetField(QStringLiteral("IbActivNro"), 3);
        rs->Update();
    }
    p.act.seekFrom({cuit(20)});
    Currency total;
    QStringList seen;
    // The loop stops at the first row whose IbCuit is not 20, so (30,1) is skipped. The Null row
    // loads as empty text, a zero amount and an empty date, giving "3:" in seen and a total of
    // 10000 + 25000 + 0 = 35000.
    while (!p.act.atEnd() && p.IbCuit == cuit(20)) {
        total = Currency::fromRaw(total.raw() + p.IbActivMin.raw());
        seen << QStringLiteral("%1:%2").arg(p.IbActivNro).arg(p.IbActivDes);
        if (p.IbActivNro == 3) {
            EXPECT_TRUE(p.IbActivFec.isEmpty());
        }
        p.act.moveNext();
    }
    EXPECT_EQ(QStringList({"1:A", "2:B", "3:"}), seen);
    EXPECT_EQ(35000, total.raw());
}

TEST_F(ProcTableTest, InsertDuplicateGivesStatusOneWithoutAMessage) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    ASSERT_TRUE(insert(p, 20, 1, QStringLiteral("PRIMERA")).written);
    // The second insert of key (20,1) fails. noteOutcome copies the outcome into the status as
    // number 1 with its text, and no message box is shown for a duplicate.
    const auto out = insert(p, 20, 1, QStringLiteral("SEGUNDA"));
    qzproc::noteOutcome(p.st, out);
    EXPECT_FALSE(out.written);
    EXPECT_EQ(1, p.st.number);
    EXPECT_EQ(QStringLiteral("Ya existe el registro"), p.st.text);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
    // No transaction is left open, and the first row is still there unchanged.
    EXPECT_EQ(0, db->transactionLevel());
    p.act.seekEqual({cuit(20), 1});
    EXPECT_EQ(QStringLiteral("PRIMERA"), p.IbActivDes);
}

TEST_F(ProcTableTest, AnyOtherInsertFailureIsReportedNeverSuccess) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    MsgBoxSeam::queueAnswer(vbOK);
    // DEMASIADO LARGO has 15 characters for a 10-character field. The result is FieldTooSmall,
    // shown once, with nothing stored and no edit left open.
    const auto out = insert(p, 20, 1, QStringLiteral("DEMASIADO LARGO"));
    EXPECT_FALSE(out.written);
    EXPECT_EQ(err::FieldTooSmall, out.status);
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_TRUE(MsgBoxSeam::shown()[0].prompt.startsWith(QStringLiteral("Error No.  3163 : ")));
    EXPECT_EQ(0, db->transactionLevel());
    EXPECT_EQ(0, p.act.rs().RecordCount());
    EXPECT_EQ(dbEditNone, p.act.rs().EditMode());
}

TEST_F(ProcTableTest, InsertMakesTheNewRowCurrent) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    ASSERT_TRUE(insert(p, 20, 5, QStringLiteral("NUEVA")).written);
    // loadRow refills the buffer from the current row, which after an insert is the new one.
    p.act.loadRow();
    EXPECT_EQ(5, p.IbActivNro);
}

TEST_F(ProcTableTest, ChangeWritesOneRowInItsOwnTransaction) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A")).written);
    p.act.seekEqual({cuit(20), 1});
    ASSERT_EQ(QzFalse, p.act.notFound);
    // The first lambda is the check on the buffer and the second writes the fields. After writing,
    // located goes back to QzFalse and the transaction is committed, as the second connection's
    // read shows.
    const auto out = p.act.change(
        [&] { return p.IbCuit == cuit(20) && p.IbActivNro == 1; },
        [](Recordset& rs) { rs.SetField(QStringLiteral("IbActivDes"), QStringLiteral("CAMBIADA")); });
    EXPECT_TRUE(out.written);
    EXPECT_EQ(QzFalse, p.act.located);
    EXPECT_EQ(0, db->transactionLevel());
    auto other = reopen();  // committed: another connection reads it
    auto q = other->Select(QStringLiteral("SELECT IbActivDes FROM IBACTIV"));
    EXPECT_EQ(QStringLiteral("CAMBIADA"), q->Field(0).toText());
}

TEST_F(ProcTableTest, AFailedUpdateIsReportedAndRolledBack) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A")).written);
    EXPECT_TRUE(insert(p, 20, 2, QStringLiteral("B")).written);
    p.act.seekEqual({cuit(20), 2});
    MsgBoxSeam::queueAnswer(vbOK);
    // Moving the row onto an existing key.
    const auto out = p.act.change([] { return true; },
                                  [](Recordset& rs) {
                                      rs.SetField(QStringLiteral("IbActivDes"), QStringLiteral("X"));
                                      rs.SetField(QStringLiteral("IbActivNro"), 1);
                                  });
    // Changing (20,2) to number 1 hits the unique index. The result is DuplicateKey, and this time
    // it is shown as a message, unlike the duplicate insert.
    EXPECT_FALSE(out.written);
    EXPECT_EQ(err::DuplicateKey, out.status);
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_EQ(QStringLiteral("Ya existe el registro"), MsgBoxSeam::shown()[0].prompt);
    EXPECT_EQ(0, db->transactionLevel());
    // After the rollback, row 2 still reads B. The other connection can then delete it, which
    // shows the lock was released.
    p.act.seekEqual({cuit(20), 2});
    EXPECT_EQ(QStringLiteral("B"), p.IbActivDes);
    // The lock is free again: another copy can write.
    auto other = reopen();
    EXPECT_EQ(1, other->Execute(QStringLiteral("DELETE FROM IBACTIV WHERE IbActivNro = ?"), {2}));
}

TEST_F(ProcTableTest, TwoCopiesContendTheSecondWaitsThenWritesNothingLost) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A"), 10000).written);
    auto other = reopen();
    auto theirs = other->OpenRecordset(QStringLiteral("IBACTIV"));
    theirs->MoveFirst();
    theirs->Edit();  // the other copy adds 5 to the minimum, slowly
    theirs->SetField(
        QStringLiteral("IbActivMin"),
        Currency::fromRaw(theirs->Field(QStringLiteral("IbActivMin")).toCurrency().raw() + 50000));
    // The other copy commits 40 ms later. change waits for the lock, reloads the row and writes
    // 10000 + 50000 + 20000 = 80000 raw, so neither update is lost.
    QTimer::singleShot(40, [&] { theirs->Update(); });

    p.act.seekEqual({cuit(20), 1});
    const auto out = p.act.change([&] { return p.IbCuit == cuit(20) && p.IbActivNro == 1; },
                                  [&](Recordset& rs) {
                                      // Works from the row reloaded after the wait: 1 + 5, then + 2.
                                      rs.SetField(QStringLiteral("IbActivMin"),
                                                  Currency::fromRaw(p.IbActivMin.raw() + 20000));
                                  });
    EXPECT_TRUE(out.written);
    auto q = other->Select(QStringLiteral("SELECT IbActivMin FROM IBACTIV"));
    EXPECT_EQ(Value(Currency::fromRaw(80000)), q->Field(0));
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(ProcTableTest, ARowWhoseKeyChangedWhileWaitingIsNotWrittenAndTheUserIsTold) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A")).written);
    auto other = reopen();
    auto theirs = other->OpenRecordset(QStringLiteral("IBACTIV"));
    theirs->MoveFirst();
    theirs->Edit();
    // The other copy moves the row to number 7 while change waits. The reloaded buffer then fails
    // the check, so nothing is written, the user is asked with the DataChanged text, and the
    // queued No is the answer.
    theirs->SetField(QStringLiteral("IbActivNro"), 7);
    QTimer::singleShot(30, [&] { theirs->Update(); });
    p.act.seekEqual({cuit(20), 1});
    MsgBoxSeam::queueAnswer(vbNo);
    const auto out = p.act.change(
        [&] { return p.IbActivNro == 1; },
        [](Recordset& rs) { rs.SetField(QStringLiteral("IbActivDes"), QStringLiteral("PERDIDA")); });
    EXPECT_FALSE(out.written);
    EXPECT_EQ(err::DataChanged, out.status);
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_EQ(QStringLiteral("Los datos fueron modificados por otro usuario\nDescarta modificaciones"),
              MsgBoxSeam::shown()[0].prompt);
    // The row keeps the other copy's 7 and its original A.
    auto q = other->Select(QStringLiteral("SELECT IbActivNro, IbActivDes FROM IBACTIV"));
    EXPECT_EQ(Value(7), q->Field(0));
    EXPECT_EQ(QStringLiteral("A"), q->Field(1).toText());
}

TEST_F(ProcTableTest, RemoveDeletesTheLocatedRow) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A")).written);
    EXPECT_TRUE(insert(p, 20, 2, QStringLiteral("B")).written);
    p.act.seekEqual({cuit(20), 1});
    // remove takes only the check. Afterwards, seeking (20,1) finds nothing and one row remains.
    EXPECT_TRUE(p.act.remove([] { return true; }).written);
    p.act.seekEqual({cuit(20), 1});
    EXPECT_EQ(QzTrue, p.act.notFound);
    EXPECT_EQ(1, p.act.rs().RecordCount());
}

TEST_F(ProcTableTest, FinishClosesEveryTableAndRestoresThePointer) {
    int restored = 0;
    // The hook counts its calls so the test can see that finishProcedure restores the pointer once
    // for both tables.
    qzproc::setRestoreMousePointerHook([&] { ++restored; });
    p.init();
    qzproc::ProcTable second;
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    // An empty index name is accepted for a table opened without an order.
    second.open(*db, QStringLiteral("IBACTIV"), QString(), qzproc::ReadOnly);
    qzproc::finishProcedure({&p.act, &second});
    EXPECT_FALSE(p.act.isOpen());
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(1, restored);
    db->DeleteTable(QStringLiteral("IBACTIV"));  // no recordset left open on it
}

// An exception out of a unit's writes (an amount past the currency's range, or any other) is a
// refusal shown to the user: every row of the unit is undone and the caller goes on.
TEST_F(ProcTableTest, AnExceptionInAUnitIsShownAsARefusalAndUndoesItsRows) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString shown;
    };
    // Each case inserts a row inside inOneTransaction and then fails. The overflow case adds one
    // to the largest raw amount; the other case throws a runtime_error whose text is appended to
    // NotStoredText.
    const Case cases[] = {
        {"overflow", [] { (void)(Currency::fromRaw(INT64_MAX) + Currency(1)); },
         QString::fromUtf8(qzproc::AmountOverflowText)},
        {"other", [] { throw std::runtime_error("sin espacio"); },
         QString::fromUtf8(qzproc::NotStoredText) + QStringLiteral("sin espacio")},
    };
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    for (const Case& c : cases) {
        MsgBoxSeam::queueAnswer(vbOK);
        bool committed = true;
        // inOneTransaction must catch the failure, show it once, answer false and roll back the
        // insert, so the count is 0 again before the next case.
        EXPECT_NO_THROW(committed = qzproc::inOneTransaction([&] {
                            EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A")).written);
                            c.fail();
                            return true;
                        }));
        EXPECT_FALSE(committed) << c.what;
        // takeShown empties the list, so the second case counts only its own message.
        const auto shown = MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_EQ(shown[0].prompt, c.shown) << c.what;
        EXPECT_EQ(0, db->transactionLevel()) << c.what;
        EXPECT_EQ(0, db->Select(QStringLiteral("SELECT COUNT(*) FROM IBACTIV"))->Field(0).toInt64())
            << c.what;
    }
}

// The same inside a one-row write: a field worked out past the currency's range is refused,
// shown, and the row stays as it was.
TEST_F(ProcTableTest, AnAmountPastTheRangeInAOneRowWriteIsRefusedAndTheRowStays) {
    p.init();
    p.act.open(*db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    // The row starts with description A and raw amount 5.
    EXPECT_TRUE(insert(p, 20, 1, QStringLiteral("A"), 5).written);
    p.act.seekEqual({cuit(20), 1});
    MsgBoxSeam::queueAnswer(vbOK);
    qzproc::WriteOutcome out;
    EXPECT_NO_THROW(out = p.act.change([] { return true; },
                                       [](Recordset& rs) {
                                           rs.SetField(QStringLiteral("IbActivDes"), QStringLiteral("B"));
                                           rs.SetField(QStringLiteral("IbActivMin"),
                                                       Currency::fromRaw(INT64_MAX) + Currency(1));
                                       }));
    // The overflow in the field computation gives status 6, the overflow message and no open
    // transaction. The row stays unchanged even though IbActivDes was set first.
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.status, 6);
    const auto shown = MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8(qzproc::AmountOverflowText));
    EXPECT_EQ(0, db->transactionLevel());
    auto q = db->Select(QStringLiteral("SELECT IbActivDes, IbActivMin FROM IBACTIV"));
    EXPECT_EQ(q->Field(0).toText(), QStringLiteral("A"));
    EXPECT_EQ(q->Field(1).toCurrency(), Currency::fromRaw(5));
}
