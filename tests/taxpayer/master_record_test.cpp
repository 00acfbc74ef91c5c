// The master row's write and reads on a real data file: the role rule, the update of every
// field but the key, the outcomes of a write that does not happen, lock waits, Nulls, and
// the reads that find nothing.
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/forms/MsgBox.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "taxpayer/PGRABAMAE_MOD.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"
#include "taxpayer/PTRAEMAE_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;
using namespace qzui;

namespace {

constexpr int64_t X = 30712345671;

// A row whose every field differs with k.
TaxpayerRow sample(int64_t c, int k) {
    const QString s = QString::number(k);
    TaxpayerRow r;
    r.IbCuit = cuit(c);
    r.IbRazon = "RAZON " + s;
    r.IbLetra = QString(QChar(u'A' + k));
    r.IbMop = Integer(k + 1);
    r.IbReg = 1000 + k;
    r.IbFanta = "FANTASIA " + s;
    r.IbCalle = "CALLE " + s;
    r.IbPuerta = 200 + k;
    r.IbPiso = "P" + s;
    r.IbDpto = "D" + s;
    r.IbOfic = "O" + s;
    r.LocCod = Integer(10 + k);
    r.IbCateg = QString(QChar(u'A' + k));
    r.IbPram = Integer(1 + k);
    r.IbPers = Integer(2 + k);
    r.PJurCod = Integer(3 + k);
    r.IbEmp = Integer(4 + k);
    r.IbSuc = Integer(5 + k);
    r.IbFirNomb = "FIRMANTE " + s;
    r.CarCod = Integer(6 + k);
    r.IbTipoDoc = Integer(7 + k);
    r.IbNroDoc = 20000000 + k;
    r.IbMail = "m" + s + "@x.com";
    r.IbFecInicio = Date::fromYmd(2001 + k, 2, 3);
    r.IbFecInsc = Date::fromYmd(2002 + k, 4, 5);
    r.IbFecCierre = Integer(8 + k);
    r.IbBarrio = "BARRIO " + s;
    r.IbTel = 3410000000.0 + k;
    r.IbCaracCuit = cuit(20123456786 + k);
    r.IbTorre = "T" + s;
    r.IbManz = "M" + s;
    r.IbLote = "L" + s;
    r.IbSucesion = Integer(k % 2);
    return r;
}

TaxpayerRow stored(int64_t c) {
    TaxpayerRow r;
    QString locPos;
    EXPECT_TRUE(PTRAEMAE_MOD::Read(cuit(c), r, locPos));
    return r;
}

// The sheet's call, every parameter a variable of its own.
qzproc::WriteOutcome execute(Integer mode, const TaxpayerRow& r, Integer naturalRole, Integer entityRole) {
    TaxpayerRow v = r;
    return PGRABAMAE_MOD::Execute(
        mode, naturalRole, v.IbCalle, v.IbCateg, v.IbCuit, v.IbDpto, v.IbEmp, v.IbFanta, v.IbFecCierre,
        v.IbFecInicio, v.IbFecInsc, v.IbFirNomb, v.IbLetra, v.IbMail, v.IbMop, v.IbNroDoc, v.IbOfic, v.IbPers,
        v.IbPiso, v.IbPuerta, v.IbRazon, v.IbReg, v.IbPram, v.IbSuc, v.IbTipoDoc, v.LocCod, v.PJurCod,
        v.IbBarrio, v.IbCaracCuit, v.IbTel, v.IbTorre, v.IbLote, v.IbManz, entityRole, v.IbSucesion);
}

class MasterRecord : public ::testing::Test {
protected:
    void SetUp() override {
        qz_stdfu_mod::setEditRetryTiming(5, 60000);
        // The CUITs just before and after the taxpayer under test.
        for (int64_t c : {X - 1, X + 1}) ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(c, 9)).written);
        neighbours = dump("IBMAE");
    }
    void TearDown() override { qz_stdfu_mod::setEditRetryTiming(2000, 60000); }

    // IBMAE apart from the taxpayer under test is as SetUp left it.
    void expectNeighboursUntouched() {
        QStringList now = dump("IBMAE");
        now.removeIf(
            [](const QString& row) { return row.startsWith(qzdb::Value(cuit(X)).debugText() + "|"); });
        EXPECT_EQ(now, neighbours);
    }

    qztest::DataFolder folder;
    QStringList neighbours;
};

}  // namespace

TEST_F(MasterRecord, TheNaturalPersonsRoleWinsOverTheEntitysRole) {
    struct Case {
        Integer natural, entity, stored;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{2, 9, 2}, Case{0, 9, 9}, Case{3, 0, 3}}) {
        EXPECT_EQ(PGRABAMAE_MOD::RoleOf(c.natural, c.entity), c.stored);
        ASSERT_TRUE(execute(0, sample(X, 0), c.natural, c.entity).written);
        EXPECT_EQ(stored(X).CarCod, c.stored);
        ASSERT_TRUE(execute(1, sample(X, 1), c.entity, c.natural).written);  // the update too
        EXPECT_EQ(stored(X).CarCod, PGRABAMAE_MOD::RoleOf(c.entity, c.natural));
        Qz_db->Execute("DELETE FROM IBMAE WHERE IbCuit = ?", {cuit(X)});
    }
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(MasterRecord, InsertStoresEveryFieldAsPassedAndReadsItBack) {
    TaxpayerRow row = sample(X, 0);
    row.IbRazon = "O'HIGGINS \"100%\" _[A]";  // bound values: stored as they are
    row.IbCalle = "  calle  ";                // neither trimmed nor upper-cased
    ASSERT_TRUE(execute(0, row, 0, row.CarCod).written);
    EXPECT_EQ(stored(X), row);
    expectNeighboursUntouched();
}

TEST_F(MasterRecord, UpdateSetsAllOtherFieldsAndKeepsTheKey) {
    ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(X, 0)).written);
    const TaxpayerRow changed = sample(X, 1);
    const qzproc::WriteOutcome out = execute(1, changed, changed.CarCod, 0);
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(stored(X), changed);
    EXPECT_EQ(countOf("IBMAE", cuit(X)), 1);
    expectNeighboursUntouched();
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(MasterRecord, AWriteThatDoesNotHappenSaysWhyAndChangesNothing) {
    ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(X, 0)).written);
    const QStringList before = dump("IBMAE");

    // Insert of a stored CUIT: the stored row stays, nothing shown.
    qzproc::WriteOutcome out = PGRABAMAE_MOD::Write(0, sample(X, 1));
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.text, "Ya existe el registro");

    // Update of a CUIT not stored (its seek reaches the next one): nothing inserted, nothing shown.
    out = PGRABAMAE_MOD::Write(1, sample(X - 2, 1));
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.status, PGRABAMAE_MOD::NotFoundError);
    EXPECT_EQ(out.text, "No se encontro el registro");
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
    EXPECT_EQ(dump("IBMAE"), before);

    // A text longer than its field: refused by the engine, shown once, nothing cut or written.
    for (Integer mode : {Integer(0), Integer(1)}) {
        TaxpayerRow tooLong = sample(mode == 0 ? X + 5 : X, 2);
        tooLong.IbLetra = "ABC";
        MsgBoxSeam::queueAnswer(vbOK);
        out = PGRABAMAE_MOD::Write(mode, tooLong);
        EXPECT_FALSE(out.written) << mode;
        EXPECT_EQ(out.status, qzdb::err::FieldTooSmall) << mode;
        ASSERT_EQ(MsgBoxSeam::takeShown().size(), 1) << mode;
        EXPECT_EQ(dump("IBMAE"), before) << mode;
    }
}

TEST_F(MasterRecord, UpdateWaitsForAnotherCopysLockOrStopsWhenTheUserDeclines) {
    ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(X, 0)).written);
    auto other = otherCopy(folder);
    auto held = other->OpenRecordset("IBMAE");
    held->SetIndex("IIBMAE");
    held->Seek("=", {cuit(X)});
    held->Edit();

    // Released a moment later: the update goes through.
    QTimer::singleShot(30, [&] { held->CancelUpdate(); });
    EXPECT_TRUE(PGRABAMAE_MOD::Write(1, sample(X, 1)).written);
    EXPECT_EQ(stored(X), sample(X, 1));

    // Held on, and the user gives up waiting: nothing written, only the question shown.
    held->Seek("=", {cuit(X)});
    held->Edit();
    qz_stdfu_mod::setEditRetryTiming(5, 20);
    MsgBoxSeam::queueAnswer(vbNo);
    const qzproc::WriteOutcome out = PGRABAMAE_MOD::Write(1, sample(X, 2));
    held->CancelUpdate();
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(qzdb::DbError::isLockConflict(out.status));
    ASSERT_EQ(MsgBoxSeam::shown().size(), 1);
    EXPECT_EQ(MsgBoxSeam::shown()[0].prompt, QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion));
    EXPECT_EQ(stored(X), sample(X, 1));
}

TEST_F(MasterRecord, ReadsOfACuitNotStoredLeaveOrClearTheirOutputs) {
    addRow("LOCALIDAD", {{"LocCod", 10}, {"LocDes", "ROSARIO"}, {"LocPos", "2000"}});
    ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(X, 0)).written);

    // Found: the postal code of its locality.
    TaxpayerRow row;
    QString locPos = "x";
    ASSERT_TRUE(PTRAEMAE_MOD::Read(cuit(X), row, locPos));
    EXPECT_EQ(locPos, "2000");

    // Not stored: every output of the 34 as passed, LocPos too.
    TaxpayerRow v = sample(X + 3, 4);
    const TaxpayerRow passed = v;
    locPos = "9999";
    Integer carCod = 55;
    PTRAEMAE_MOD::Execute(carCod, v.IbCalle, v.IbCateg, v.IbCuit, v.IbDpto, v.IbEmp, v.IbFanta, v.IbFecCierre,
                          v.IbFecInicio, v.IbFecInsc, v.IbFirNomb, v.IbLetra, v.IbMail, v.IbMop, v.IbNroDoc,
                          v.IbOfic, v.IbPers, v.IbPiso, v.IbPuerta, v.IbRazon, v.IbReg, v.IbPram, v.IbSuc,
                          v.IbTipoDoc, v.LocCod, v.PJurCod, locPos, v.IbBarrio, v.IbCaracCuit, v.IbTel,
                          v.IbTorre, v.IbLote, v.IbManz, v.IbSucesion);
    EXPECT_EQ(v, passed);
    EXPECT_EQ(carCod, 55);
    EXPECT_EQ(locPos, "9999");

    // The name: found, then a miss empties it instead of keeping the previous taxpayer's.
    Currency c = cuit(X);
    QString name = "OTRO";
    PTRAECONTRIB_MOD::Execute(c, name);
    EXPECT_EQ(name, "RAZON 0");
    for (int64_t miss : {X + 3, X - 5, int64_t{0}}) {
        c = cuit(miss);
        PTRAECONTRIB_MOD::Execute(c, name);
        EXPECT_EQ(name, "") << miss;
        name = "RAZON 0";
    }
}

TEST_F(MasterRecord, AStoredNullReadsAsEmptyAndAMissingLocalityGivesNoPostalCode) {
    addRow("IBMAE", {{"IbCuit", cuit(X)}, {"LocCod", 77}});
    TaxpayerRow v = sample(X, 3);
    v.CarCod = 0;  // carCod below is the output
    Integer carCod = 5;
    QString locPos = "2000";
    PTRAEMAE_MOD::Execute(carCod, v.IbCalle, v.IbCateg, v.IbCuit, v.IbDpto, v.IbEmp, v.IbFanta, v.IbFecCierre,
                          v.IbFecInicio, v.IbFecInsc, v.IbFirNomb, v.IbLetra, v.IbMail, v.IbMop, v.IbNroDoc,
                          v.IbOfic, v.IbPers, v.IbPiso, v.IbPuerta, v.IbRazon, v.IbReg, v.IbPram, v.IbSuc,
                          v.IbTipoDoc, v.LocCod, v.PJurCod, locPos, v.IbBarrio, v.IbCaracCuit, v.IbTel,
                          v.IbTorre, v.IbLote, v.IbManz, v.IbSucesion);
    TaxpayerRow empty;
    empty.IbCuit = cuit(X);
    empty.LocCod = 77;
    EXPECT_EQ(v, empty);
    EXPECT_EQ(carCod, 0);
    EXPECT_EQ(locPos, "");
    EXPECT_EQ(v.IbFecInicio, Date::empty());
}

TEST_F(MasterRecord, WritesJoinACallersTransaction) {
    for (bool commit : {false, true}) {
        Qz_db->BeginTrans();
        ASSERT_TRUE(PGRABAMAE_MOD::Write(0, sample(X, 0)).written);
        ASSERT_TRUE(PGRABAMAE_MOD::Write(1, sample(X, 1)).written);
        EXPECT_EQ(Qz_db->transactionLevel(), 1);
        commit ? Qz_db->CommitTrans() : Qz_db->Rollback();
        EXPECT_EQ(countOf("IBMAE", cuit(X)), commit ? 1 : 0) << commit;
    }
    EXPECT_EQ(stored(X), sample(X, 1));
    expectNeighboursUntouched();
}
