// The activity procedures on a real data file: next number, use by a return line, delete of
// the exact key only (also after a lock wait), and the has-activities flag. Rows of the CUITs
// just before and after never count and never go.
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/forms/MsgBox.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "taxpayer/PBORRAACT_MOD.h"
#include "taxpayer/PCHEQUEAACT_MOD.h"
#include "taxpayer/PCONTROLACTIV_MOD.h"
#include "taxpayer/PTRAEULTACT_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;
using namespace qzui;

namespace {

constexpr int64_t X = 30712345671;

void addActivity(int64_t c, int nro) {
    addRow("IBACTIV", {{"IbCuit", cuit(c)}, {"IbActivNro", nro}, {"ActCod", 11111}});
}

void addReturnLine(int64_t c, int year, int month, int sec, int nro) {
    addRow("IBDJACT", {{"IbCuit", cuit(c)},
                       {"DJMAno", year},
                       {"DJMMes", month},
                       {"DJMSec", sec},
                       {"IbActivNro", nro},
                       {"DJANro", 1}});
}

Integer nextNumber(int64_t c) {
    Currency v = cuit(c);
    Integer nro = 99;
    PTRAEULTACT_MOD::Execute(v, nro);
    return nro;
}

Integer hasActivities(int64_t c) {
    Currency v = cuit(c);
    Integer flag = 7;
    PCONTROLACTIV_MOD::Execute(v, flag);
    return flag;
}

// Deletes activity `nro` of the CUIT; `written`: whether the deletion is to go through (a missing
// row is no failure).
void remove(int64_t c, int nro, bool written = true) {
    Currency v = cuit(c);
    Integer n = Integer(nro);
    EXPECT_EQ(PBORRAACT_MOD::Execute(v, n).written, written) << c << "/" << nro;
}

class Activities : public ::testing::Test {
protected:
    void SetUp() override {
        qz_stdfu_mod::setEditRetryTiming(5, 60000);
        for (int n : {1, 2, 3, 7}) addActivity(X - 1, n);
        for (int n : {1, 2, 5}) addActivity(X, n);
        addActivity(X + 1, 1);
    }
    void TearDown() override { qz_stdfu_mod::setEditRetryTiming(2000, 60000); }
    qztest::DataFolder folder;
};

}  // namespace

TEST_F(Activities, NextNumberAndHasActivitiesSeeOnlyTheTaxpayersRows) {
    EXPECT_EQ(nextNumber(X), 6);
    EXPECT_EQ(hasActivities(X), 1);
    for (int64_t none : {X - 2, X + 3, int64_t{0}}) {  // the seek reaches a neighbour, or the end
        EXPECT_EQ(nextNumber(none), 1) << none;
        EXPECT_EQ(hasActivities(none), 0) << none;
    }
}

TEST_F(Activities, DeleteTakesOnlyTheExactKey) {
    const QStringList before = dump("IBACTIV");
    remove(X, 4);  // the seek lands on 5
    remove(X, 8);  // ... on the next CUIT's first row
    remove(X + 3, 1);
    EXPECT_EQ(dump("IBACTIV"), before);

    remove(X, 5);
    EXPECT_EQ(nextNumber(X), 3);
    EXPECT_EQ(countOf("IBACTIV", cuit(X)), 2);
    remove(X, 1);
    remove(X, 2);
    EXPECT_EQ(hasActivities(X), 0);
    EXPECT_EQ(countOf("IBACTIV", cuit(X - 1)), 4);
    EXPECT_EQ(countOf("IBACTIV", cuit(X + 1)), 1);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(Activities, DeleteWaitsForAnotherCopyAndChecksTheKeyAgain) {
    auto other = otherCopy(folder);
    auto held = other->OpenRecordset("IBACTIV");
    held->SetIndex("IIBACTIV");

    // The other copy lets go: the row goes.
    held->Seek("=", {cuit(X), 5});
    held->Edit();
    QTimer::singleShot(30, [&] { held->CancelUpdate(); });
    remove(X, 5);
    EXPECT_EQ(nextNumber(X), 3);

    // The other copy renumbers the row while we wait: it is no longer ours to delete.
    held->Seek("=", {cuit(X), 2});
    held->Edit();
    held->SetField("IbActivNro", 4);
    QTimer::singleShot(30, [&] { held->Update(); });
    MsgBoxSeam::queueAnswer(vbYes);  // "modificados por otro usuario"
    remove(X, 2, false);
    EXPECT_EQ(MsgBoxSeam::shown().size(), 1);
    EXPECT_EQ(nextNumber(X), 5);
    EXPECT_EQ(countOf("IBACTIV", cuit(X)), 2);
}

TEST_F(Activities, AReturnLineInAnyPeriodMarksItsActivityUsed) {
    addReturnLine(X - 1, 2020, 1, 0, 3);
    addReturnLine(X, 2019, 12, 0, 1);
    addReturnLine(X, 2021, 6, 1, 2);
    addReturnLine(X + 1, 2020, 1, 0, 3);
    struct Case {
        int64_t cuit;
        int nro;
        Integer flag;
    };
    for (const Case& c :
         {Case{X, 2, 1}, Case{X, 1, 1}, Case{X, 3, 0}, Case{X, 5, 0}, Case{X - 2, 3, 0}, Case{X + 2, 3, 0}}) {
        Currency v = cuit(c.cuit);
        Integer nro = Integer(c.nro);
        Integer flag = 7;
        PCHEQUEAACT_MOD::Execute(v, nro, flag);
        EXPECT_EQ(flag, c.flag) << c.cuit << " " << c.nro;
    }
}
