// The taxpayer deletion stopped by force: a child process (this test program run again)
// deletes a taxpayer on a data file and is killed while it works. Afterwards the data file
// must hold either every row as before or the taxpayer wholly gone, never half of it.
//
// The same test body is the child when QZ_TAXPAYER_KILL_CHILD names the data file; with
// QZ_TAXPAYER_KILL_HOLD set the child stops inside the deletion's transaction once the
// returns are gone and the master row is not, and waits there to be killed.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <thread>

#include "frame/DataFile.h"
#include "support/ChildRun.h"
#include "taxpayer/PBORRACONTRIB_MOD.h"
#include "taxpayer/TaxpayerDeletionRows.h"

using namespace taxpayer_test;

namespace {

const char* const ChildVariable = "QZ_TAXPAYER_KILL_CHILD";
const char* const HoldVariable = "QZ_TAXPAYER_KILL_HOLD";
const Currency Target = Person;
constexpr int ReturnsOfTarget = 240;  // twenty years

void runAsChild(const QString& file, bool hold) {
    qzdatafile::setOpenOptions(qztest::fastOpenOptions());
    std::unique_ptr<qzdb::Database> db = qztest::openDataFileAt(file);
    Qz_db = db.get();
    if (hold) {
        PBORRACONTRIB_MOD::setAfterStepHook([](int step) {
            if (step != 8) return;  // the return headers are gone, the master row is not
            qztest::sayToParent("DELETION-HALF-DONE");
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        });
    }
    qztest::sayToParent("DELETION-STARTED");
    Currency c = Target;
    if (PBORRACONTRIB_MOD::Execute(c)) qztest::sayToParent("DELETION-DONE");
    Qz_db = nullptr;
}

bool startChild(QProcess& child, const QString& file, bool hold, const QByteArray& marker) {
    QProcessEnvironment env;
    env.insert(ChildVariable, file);
    if (hold) env.insert(HoldVariable, "1");
    return qztest::startChildRun(child, env, QStringLiteral("TaxpayerDeletionKill.*"), marker);
}

class TaxpayerDeletionKill : public ::testing::Test {
protected:
    static bool isChild() { return !qEnvironmentVariableIsEmpty(ChildVariable); }
    void SetUp() override {
        if (isChild()) return;  // the child works on the parent's data file
        data = std::make_unique<qztest::DataFolder>();
        addTaxpayerRows(cuit(20123456785LL));
        addTaxpayerRows(cuit(20123456787LL));
        othersOnly = dumpAll();
        addTaxpayerRows(Target);
        // Twenty years of returns with a line and a retention each, so the deletion takes a while.
        Qz_db->BeginTrans();
        for (int i = 0; i < ReturnsOfTarget; ++i) {
            const Fields key{
                {"IbCuit", Target}, {"DJMAno", 1990 + i / 12}, {"DJMMes", i % 12 + 1}, {"DJMSec", 0}};
            addRow("IBDJMAE", key);
            addRow("IBDJACT", key + Fields{{"IbActivNro", 1}, {"DJANro", 1}});
            addRow("IBDJRETEN", key + Fields{{"DJRETNro", 1}});
        }
        Qz_db->CommitTrans();
        withTarget = dumpAll();
        data->close();
    }
    void TearDown() override { data.reset(); }

    // The data file after the child: as before, or the target wholly gone.
    void expectWholeOrGone(bool mustBeGone) {
        data->reopen();
        const QStringList rows = dumpAll();
        if (mustBeGone || rows != withTarget) {
            EXPECT_EQ(rowsOfCuit(Target), 0);
            for (const QString& t : KeptTables)
                Qz_db->Execute("DELETE FROM " + t + " WHERE IbCuit = ?", {Target});
            EXPECT_EQ(dumpAll(), othersOnly);
        }
        data->close();
    }

    std::unique_ptr<qztest::DataFolder> data;
    QStringList othersOnly, withTarget;
};

}  // namespace

TEST_F(TaxpayerDeletionKill, AKilledDeletionLeavesTheTaxpayerWholeOrGone) {
    if (isChild()) {
        runAsChild(qEnvironmentVariable(ChildVariable), !qEnvironmentVariableIsEmpty(HoldVariable));
        return;
    }

    // Killed with the returns deleted and the master row not yet: every row is back.
    {
        QProcess child;
        ASSERT_TRUE(startChild(child, data->dataFile(), true, "DELETION-HALF-DONE"));
        child.kill();
        child.waitForFinished(10000);
        data->reopen();
        EXPECT_EQ(dumpAll(), withTarget);
        data->close();
    }

    // Killed at moments the child does not choose: each time whole or gone.
    for (int delayMs : {5, 30, 80}) {
        SCOPED_TRACE(delayMs);
        QProcess child;
        ASSERT_TRUE(startChild(child, data->dataFile(), false, "DELETION-STARTED"));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        child.kill();
        child.waitForFinished(10000);
        expectWholeOrGone(false);
    }

    // Left to finish: gone.
    QProcess child;
    ASSERT_TRUE(startChild(child, data->dataFile(), false, "DELETION-DONE"));
    child.waitForFinished(10000);
    expectWholeOrGone(true);
}
