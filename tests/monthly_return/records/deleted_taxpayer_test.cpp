// Another copy of the program deletes the taxpayer while this one writes under its CUIT: before
// the write starts, or while the write waits for the data file's write lock (after every check
// made before it). Each writer that stores a return, its rows, a payment total or a fiscal
// credit refuses, tells the user, and stores nothing: the deletion holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "deductions/workspace/CertificateImportData.h"
#include "deductions/workspace/PIMPORTARRETPER_MOD.h"
#include "deductions/workspace/PNUEVASEC_MOD.h"
#include "monthly_return/procedures/PPRC02_MOD.h"
#include "payments/CreditGrants.h"
#include "payments/PTOTALPAGOCTA_MOD.h"
#include "platform/forms/MsgBox.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DeletingCopy.h"
#include "support/FastLockRetry.h"
#include "support/ReturnFixture.h"
#include "taxpayer/TaxpayerDeletionRows.h"

using namespace qztest;
using certificate_test::Cuit;
using certificate_test::june;
using When = DeletingCopy::When;

namespace {

const QString NotFound = QStringLiteral("No se encontro el registro");

// Every row a taxpayer's writes may leave: the deleted tables and the import's work tables.
int rowsLeft(const ReturnFixture& data) {
    int rows = 0;
    for (const QString& t : taxpayer_test::DeletedTables + taxpayer_test::KeptTables)
        rows += data.rowCount(t);
    return rows;
}

struct Case {
    const char* name;
    // What the user is told when the taxpayer is gone before the write starts.
    const char* toldAtOnce;
    // Runs the write; `dir` holds the files it reads.
    std::function<void(const QTemporaryDir& dir)> write;
};

void importRetentions(const QTemporaryDir& dir) {
    const QString path = dir.filePath("RETEN.TXT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(certificate_test::fileOf(certificate_test::retentions(3)));
    f.close();
    QZCMDDLG_MOD::DialogSeam::queueFile(path);
    ReturnKey k = june(0);
    Integer xper = 0, xret = 1;
    PIMPORTARRETPER_MOD::Execute(k.cuit, k.year, k.month, k.sequence, xper, xret);
}

void makeReturn(int month, int sequence) {
    Currency cuit = Cuit;
    Integer year = 2013, m = Integer(month), s = Integer(sequence);
    QString result;
    EXPECT_FALSE(PPRC02_MOD::Execute(cuit, year, m, s, result));
}

const Case Cases[] = {
    {"certificate import", "Periodo Inexistente", [](const QTemporaryDir& dir) { importRetentions(dir); }},
    {"new return", "No se encontro el registro", [](const QTemporaryDir&) { makeReturn(7, 0); }},
    {"rectification", "No se encontro el registro", [](const QTemporaryDir&) { makeReturn(6, 2); }},
    {"new sequence with the rows copied", "No se encontro el registro",
     [](const QTemporaryDir&) {
         ReturnKey k = june(1);
         Integer xopc = 0, copy = 1, ret = 1, per = 1, ban = 1, bal = 1, law = 1, stop = 0;
         EXPECT_FALSE(PNUEVASEC_MOD::Execute(k.cuit, k.year, k.month, k.sequence, xopc, copy, ret, per, ban,
                                             bal, law, stop));
     }},
    {"payments total", "No se encontro el registro",
     [](const QTemporaryDir&) {
         ReturnKey k = june(0);
         EXPECT_FALSE(PTOTALPAGOCTA_MOD::Execute(k.cuit, k.year, k.month, k.sequence));
     }},
    {"credit grant", "No se encontro el registro",
     [](const QTemporaryDir&) {
         EXPECT_EQ(
             payments::saveGrant({Cuit, 2013}, {money("100"), money("1000"), Currency(), 1}, std::nullopt),
             payments::WriteResult::Failed);
     }},
    {"credit use", "No se encontro el registro",
     [](const QTemporaryDir&) {
         EXPECT_EQ(payments::saveUse({Cuit, 2012}, 3, {2013, money("300")}, std::nullopt),
                   payments::WriteResult::Failed);
     }},
    {"leaving the credit uses", "No se encontro el registro",
     [](const QTemporaryDir&) {
         EXPECT_EQ(payments::leaveUses({Cuit, 2012}, june(0)), payments::LeaveResult::Refused);
     }},
};

}  // namespace

TEST(DeletedTaxpayer, EveryWriteUnderItsCuitIsRefusedToldAndStoresNothing) {
    FastLockRetry timing;
    for (const Case& c : Cases) {
        for (const When when : {When::Now, When::WhileTheWriteWaits}) {
            const bool waits = when == When::WhileTheWriteWaits;
            ReturnFixture data;
            certificate_test::addImportData(data);
            ASSERT_EQ(
                payments::saveGrant({Cuit, 2012}, {money("500"), money("5000"), Currency(), 1}, std::nullopt),
                payments::WriteResult::Written);
            data.addCreditUse(Cuit, 2012, 1, money("10"));
            QTemporaryDir dir;
            DeletingCopy other(data.folder());
            other.deleteTaxpayer(Cuit, when);
            for (int i = 0; i < 3; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            c.write(dir);
            EXPECT_TRUE(other.committed()) << c.name << waits;
            const auto shown = qzui::MsgBoxSeam::takeShown();
            ASSERT_EQ(shown.size(), 1) << c.name << waits;
            EXPECT_EQ(shown[0].prompt, waits ? NotFound : QString::fromUtf8(c.toldAtOnce)) << c.name << waits;
            EXPECT_EQ(rowsLeft(data), 0) << c.name << waits;
            EXPECT_EQ(Qz_db->transactionLevel(), 0) << c.name << waits;
            qzui::MsgBoxSeam::clear();
            QZCMDDLG_MOD::DialogSeam::clear();
        }
    }
}
