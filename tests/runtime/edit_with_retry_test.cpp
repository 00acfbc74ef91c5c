// The lock-retry edit: it waits while another copy holds the lock, keeps events running,
// asks after a long wait, and reports failures that are not locks.
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/db/DbTestUtil.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_db.h"

using namespace qzdb;
using namespace qztest;
using namespace qzui;

namespace {

class EditRetryTest : public DbFixture {
protected:
    // The setup opens two connections to the same data. holder, on the other connection, is the
    // copy that takes the lock; mine, on the fixture's database, is the one that retries. Both sit
    // on the single row with LocCod 1.
    void SetUp() override {
        DbFixture::SetUp();
        TableDef t;
        t.name = QStringLiteral("LOCALIDAD");
        t.fields = {field(QStringLiteral("LocCod"), FieldType::Integer),
                    field(QStringLiteral("LocDes"), FieldType::Text, 30)};
        db->CreateTable(t);
        auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
        rs->AddNew();
        rs->SetField(QStringLiteral("LocCod"), 1);
        rs->Update();
        other = reopen();
        holder = other->OpenRecordset(QStringLiteral("LOCALIDAD"));
        holder->MoveFirst();
        mine = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
        mine->MoveFirst();
        // The first timing value is 5 ms, and 60000 as the second keeps the question away in the
        // tests that don't shorten it. The error globals are cleared because the last test checks
        // that Qz_ErrNo stays 0.
        qz_stdfu_mod::setEditRetryTiming(5, 60000);
        Qz_ErrNo = 0;
        Qz_ErrText.clear();
    }
    // This puts the timing back to 2000 and 60000 so later tests in the process don't inherit the
    // short values.
    void TearDown() override { qz_stdfu_mod::setEditRetryTiming(2000, 60000); }

    std::unique_ptr<Database> other;
    std::unique_ptr<Recordset> holder, mine;
};

}  // namespace

TEST_F(EditRetryTest, NoLockNoWait) {
    // With nobody holding the lock, it answers false (no wait) and leaves mine in edit mode.
    EXPECT_FALSE(qz_stdfu_mod::EditWithRetry(*mine));
    EXPECT_EQ(dbEditInProgress, mine->EditMode());
}

TEST_F(EditRetryTest, WaitsWhileTheOtherCopyHoldsTheLockThenEdits) {
    holder->Edit();
    holder->SetField(QStringLiteral("LocDes"), QStringLiteral("DEL OTRO"));
    bool eventsRan = false;
    // The timer can only fire if EditWithRetry processes events while it waits, so eventsRan
    // proves the loop kept them running. The timer's Update releases the lock.
    QTimer::singleShot(30, [&] {
        eventsRan = true;
        holder->Update();
    });
    EXPECT_TRUE(qz_stdfu_mod::EditWithRetry(*mine));
    EXPECT_TRUE(eventsRan);
    ASSERT_EQ(dbEditInProgress, mine->EditMode());
    EXPECT_EQ(QStringLiteral("DEL OTRO"),
              mine->Field(QStringLiteral("LocDes")).toText());  // read under the lock
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(EditRetryTest, AfterALongWaitTheUserMayStopAndIsTold) {
    // A second value of 20 makes the question come after about 20 ms of waiting. Answering No
    // stops the retry, leaves no edit open and reports the lock error.
    qz_stdfu_mod::setEditRetryTiming(5, 20);
    holder->Edit();
    MsgBoxSeam::queueAnswer(vbNo);
    const auto attempt = qz_stdfu_mod::EditWithRetryDetailed(*mine);
    EXPECT_TRUE(attempt.waited);
    EXPECT_TRUE(DbError::isLockConflict(attempt.errorNumber));
    EXPECT_EQ(dbEditNone, mine->EditMode());
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_EQ(QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion), MsgBoxSeam::shown()[0].prompt);
    EXPECT_EQ(vbYesNo + vbQuestion, MsgBoxSeam::shown()[0].style);
}

TEST_F(EditRetryTest, KeepWaitingAfterTheQuestionThenEdit) {
    qz_stdfu_mod::setEditRetryTiming(5, 20);
    holder->Edit();
    for (int i = 0; i < 50; ++i) MsgBoxSeam::queueAnswer(vbYes);  // however slow the machine
    // Cancelling the other edit at 45 ms frees the lock after at least one question has been
    // answered Yes.
    QTimer::singleShot(45, [&] { holder->CancelUpdate(); });
    EXPECT_TRUE(qz_stdfu_mod::EditWithRetry(*mine));
    EXPECT_EQ(dbEditInProgress, mine->EditMode());
    EXPECT_GE(MsgBoxSeam::shown().size(), 1);
}

TEST_F(EditRetryTest, AFailureThatIsNotALockIsShownNotSkipped) {
    // Deleting the row makes mine's edit fail with RecordDeleted, which is not a lock. It is shown
    // at once without waiting, and Qz_ErrNo is left at 0.
    holder->Delete();
    MsgBoxSeam::queueAnswer(vbOK);
    const auto attempt = qz_stdfu_mod::EditWithRetryDetailed(*mine);
    EXPECT_FALSE(attempt.waited);
    EXPECT_EQ(err::RecordDeleted, attempt.errorNumber);
    EXPECT_EQ(dbEditNone, mine->EditMode());
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_TRUE(MsgBoxSeam::shown()[0].prompt.startsWith(QStringLiteral("Error No.  3167 : ")));
    EXPECT_EQ(0, Qz_ErrNo);
}
