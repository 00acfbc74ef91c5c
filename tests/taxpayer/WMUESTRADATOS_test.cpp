// The taxpayer deletion on a real data file: what the panel shows, that only its confirm
// deletes, that exactly the CUIT's rows of the fifteen tables go, and that a failure part way
// (an engine error, a full disk, a lock the user declines to wait for) leaves every row.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/db/DbError.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "support/FullDisk.h"
#include "taxpayer/PBORRACONTRIB_MOD.h"
#include "taxpayer/TaxpayerDeletionRows.h"
#include "taxpayer/WMUESTRADATOS.h"

using namespace taxpayer_test;

namespace {

const QString Panel = QStringLiteral("WMUESTRADATOS");
const Currency Before = cuit(20123456785LL);
const Currency Target = Person;  // 20123456786
const Currency After = cuit(20123456787LL);

WMUESTRADATOS& panel() {
    return QzForm::instance<WMUESTRADATOS>();
}
QString shown(const char* box) {
    return FormDriver::control<QLineEdit>(Panel, QString::fromLatin1(box))->text();
}

class DeletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        addTaxpayerRows(Before);
        addTaxpayerRows(After);
        othersOnly = dumpAll();
    }
    void TearDown() override {
        PBORRACONTRIB_MOD::setAfterStepHook({});
        qz_stdfu_mod::setEditRetryTiming(2000, 60000);
        QzForm::discardAll();
    }

    // Opens the panel on `c`, runs the steps in it, and closes it with its cancel button when
    // they left it open; the CUIT handed back.
    Currency open(Currency c, const std::function<void()>& steps) {
        FormDriver d;
        d.whenShown(Panel, [&] {
            steps();
            if (panel().isLoaded()) FormDriver::click(Panel, "Btn_cancel");
        });
        FormDriver::keepProgramOpen();
        WMUESTRADATOS::QZObjDsp(c);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_FALSE(panel().isLoaded());
        return c;
    }

    qztest::DataFolder folder;
    QStringList othersOnly;  // every table before the target's rows were added
};

}  // namespace

TEST_F(DeletionTest, TheConfirmAndTheEliminarCommandDeleteExactlyTheCuitsRows) {
    for (const bool byCommand : {false, true}) {
        SCOPED_TRACE(byCommand ? "Eliminar" : "Btn_borrar");
        addTaxpayerRows(Target);
        const QStringList withTarget = dumpAll();
        const Currency back = open(Target, [&] {
            EXPECT_EQ(shown("edtQZVIbcuit2"), "20-12345678-6");
            EXPECT_EQ(shown("edtQZA64"), "PEREZ ANA");
            EXPECT_EQ(shown("edtQZA65"), "B");
            EXPECT_EQ(shown("edtQZA66"), "3");
            EXPECT_EQ(shown("edtQZA67"), "1234");
            if (byCommand) {
                QString id = "Eliminar";
                panel().QZDspMnu(id);
            } else {
                FormDriver::click(Panel, "Btn_borrar");
            }
        });
        EXPECT_EQ(back, Target);
        EXPECT_EQ(rowsOfCuit(Target), 0);
        for (const QString& t : DeletedTables) EXPECT_EQ(countOf(t, Target), 0) << t.toStdString();
        EXPECT_EQ(rowsOfCuit(Target, KeptTables), 4);
        // The neighbours' rows are as they were; the kept tables keep the target's rows.
        EXPECT_NE(dumpAll(), withTarget);
        for (const QString& t : KeptTables) {
            Qz_db->Execute("DELETE FROM " + t + " WHERE IbCuit = ?", {Target});
        }
        EXPECT_EQ(dumpAll(), othersOnly);
        EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
    }
}

TEST_F(DeletionTest, ACuitWithoutMasterRowShowsZerosAndStillLosesItsOtherRows) {
    addTaxpayerRows(Target, false);
    open(Target, [] {
        EXPECT_EQ(shown("edtQZVIbcuit2"), "20-12345678-6");
        EXPECT_EQ(shown("edtQZA64"), "");
        EXPECT_EQ(shown("edtQZA65"), "");
        EXPECT_EQ(shown("edtQZA66"), "0");
        EXPECT_EQ(shown("edtQZA67"), "0");
        FormDriver::click(Panel, "Btn_borrar");
    });
    EXPECT_EQ(rowsOfCuit(Target), 0);
    for (const QString& t : KeptTables) Qz_db->Execute("DELETE FROM " + t + " WHERE IbCuit = ?", {Target});
    EXPECT_EQ(dumpAll(), othersOnly);
}

TEST_F(DeletionTest, EveryOtherWayOutDeletesNothing) {
    addTaxpayerRows(Target);
    const QStringList before = dumpAll();
    struct Case {
        const char* how;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Enter", [] { FormDriver::key(Panel, "edtQZA64", Qt::Key_Return); }},
        {"confirm", [] { panel().QZMoveMnu(7); }},
        {"refresh", [] { panel().QZMoveMnu(4); }},
        {"Esc", [] { FormDriver::key(Panel, "edtQZA64", Qt::Key_Escape); }},
        {"Btn_cancel", [] { FormDriver::click(Panel, "Btn_cancel"); }},
        {"close box", [] { panel().subWindow()->close(); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(open(Target, c.act), Target) << c.how;
        EXPECT_EQ(dumpAll(), before) << c.how;
    }
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(DeletionTest, AnEngineErrorPartWayLeavesEveryRowAndIsShownOnce) {
    addTaxpayerRows(Target);
    const QStringList before = dumpAll();
    for (const int failingStep : {1, 8, 14, 15}) {
        PBORRACONTRIB_MOD::setAfterStepHook([failingStep](int step) {
            if (step == failingStep) throw qzdb::DbError::fromNumber(qzdb::err::LockedByUser);
        });
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        int shown = 0;
        bool stayed = false;
        open(Target, [&] {
            FormDriver::click(Panel, "Btn_borrar");
            shown = int(qzui::MsgBoxSeam::takeShown().size());
            stayed = panel().isLoaded();
        });
        EXPECT_EQ(shown, 1) << failingStep;
        EXPECT_TRUE(stayed) << failingStep;  // on the taxpayer still whole
        EXPECT_EQ(Qz_db->transactionLevel(), 0);
        EXPECT_EQ(dumpAll(), before) << failingStep;
    }
}

TEST_F(DeletionTest, AFullDiskLeavesEveryRowAndIsShownOnce) {
    addTaxpayerRows(Target);
    const QStringList before = dumpAll();
    for (const int64_t budget : {0, 4000, 12000}) {
        folder.close();
        bool full = false;
        {
            qztest::FullDisk disk(budget);
            std::unique_ptr<qzdb::Database> db = qztest::openDataFileAt(folder.dataFile());
            Qz_db = db.get();
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            Currency c = Target;
            EXPECT_FALSE(PBORRACONTRIB_MOD::Execute(c));
            EXPECT_EQ(Qz_db->transactionLevel(), 0);
            full = disk.wasFull();
            Qz_db = nullptr;
        }
        folder.reopen();
        EXPECT_TRUE(full) << budget;
        EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 1) << budget;
        EXPECT_EQ(dumpAll(), before) << budget;
    }
}

TEST_F(DeletionTest, ALockTheUserDeclinesToWaitForLeavesEveryRow) {
    addTaxpayerRows(Target);
    const QStringList before = dumpAll();
    qz_stdfu_mod::setEditRetryTiming(5, 20);
    auto other = otherCopy(folder);
    other->BeginTrans();  // another copy writing: it holds the data file's write lock
    qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);
    QList<qzui::ShownMessage> asked;
    open(Target, [&] {
        FormDriver::click(Panel, "Btn_borrar");
        asked = qzui::MsgBoxSeam::takeShown();
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].prompt, QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion));
    other->Rollback();
    other.reset();
    EXPECT_EQ(dumpAll(), before);

    // Once the other copy is done, the same deletion goes through.
    Currency c = Target;
    EXPECT_TRUE(PBORRACONTRIB_MOD::Execute(c));
    EXPECT_EQ(rowsOfCuit(Target), 0);
}
