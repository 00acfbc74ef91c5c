// The scoped transaction: each object ends its own level only, so procedures can run inside
// a caller's transaction and a failure in one of them leaves the caller's work to the caller.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DbTestUtil.h"
#include "platform/db/Transaction.h"

using namespace qzdb;
using namespace qztest;

namespace {

class ScopedTransactionTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        TableDef t{QStringLiteral("LOCALIDAD"),
                   {field(QStringLiteral("LocCod"), FieldType::Integer)},
                   {index(QStringLiteral("ILOCALIDAD"), {QStringLiteral("LocCod")}, true, true)}};
        db->CreateTable(t);
    }

    void add(int code) {
        auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
        rs->AddNew();
        rs->SetField(QStringLiteral("LocCod"), code);
        rs->Update();
    }

    // The codes stored once the file is read again from disk.
    QList<int> codesOnDisk() {
        db->Close();
        auto again = reopen();
        QList<int> codes;
        auto rs = again->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
        rs->SetIndex(QStringLiteral("ILOCALIDAD"));
        for (; !rs->isEOF(); rs->MoveNext()) codes << rs->Field(QStringLiteral("LocCod")).toLong();
        return codes;
    }
};

}  // namespace

TEST_F(ScopedTransactionTest, ANestedFailureUndoesOnlyTheInnerLevelAndTheOuterCommits) {
    Transaction outer(*db);
    add(1);
    try {
        Transaction inner(*db);
        add(2);
        throw std::runtime_error("inner work fails");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(1, db->transactionLevel());
    add(3);
    outer.commit();
    EXPECT_EQ(0, db->transactionLevel());
    EXPECT_EQ((QList<int>{1, 3}), codesOnDisk());
}

TEST_F(ScopedTransactionTest, ADestructorWithoutCommitUndoesOnlyItsLevelNotTheCallers) {
    db->BeginTrans();
    add(1);
    {
        Transaction own(*db);
        add(2);
        EXPECT_EQ(2, db->transactionLevel());
    }
    EXPECT_EQ(1, db->transactionLevel());
    db->CommitTrans();
    EXPECT_EQ((QList<int>{1}), codesOnDisk());
}

TEST_F(ScopedTransactionTest, CommittedLevelsStayAndAnUncommittedOutermostLevelLeavesNothing) {
    {
        Transaction outer(*db);
        Transaction inner(*db);
        add(1);
        inner.commit();
        EXPECT_FALSE(inner.active());
        EXPECT_TRUE(outer.active());
    }
    EXPECT_EQ(0, db->transactionLevel());
    {
        Transaction t(*db);
        add(2);
        t.commit();
    }
    EXPECT_EQ((QList<int>{2}), codesOnDisk());
}

TEST_F(ScopedTransactionTest, ALevelEndedByTheEngineIsNotEndedAgain) {
    db->BeginTrans();
    {
        Transaction own(*db);
        add(1);
        db->Rollback();  // the level is gone already
        EXPECT_FALSE(own.active());
        EXPECT_EQ(err::CommitWithoutBegin, errorOf([&] { own.commit(); }));
    }
    EXPECT_EQ(1, db->transactionLevel());
    db->CommitTrans();
    {
        Transaction left(*db);
        add(2);
        db->Close();  // rolls everything back; the destructor must not fail
    }
    EXPECT_EQ((QList<int>{}), codesOnDisk());
}
