// Another copy of the program working on the same data file while this copy's forms wait for
// the user: each kind of form (a transaction form after its seek, a work panel with its grid, a
// return form) holds no read of the file then, so the other copy folds its whole log back into
// the file and its commits do not make the log grow.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <memory>

#include <sqlite3.h>

#include "monthly_return/forms/WFRM02.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "reference/PanelTestSupport.h"
#include "reference/TLOCALIDAD.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"
#include "taxpayer/WCONTRIB.h"

namespace {

// The other copy's commits in each round: a few hundred show what thousands do, since its
// log is folded back every few pages (below).
constexpr int Commits = 150;

class OtherCopy {
public:
    explicit OtherCopy(const qztest::DataFolder& folder)
        : db_(folder.secondConnection()), log_(folder.dataFile() + QStringLiteral("-wal")) {
        // Folded back every 16 pages rather than every 1,000; its commits need not reach the disk.
        sqlite3* h = db_->handle();
        sqlite3_exec(h, "PRAGMA wal_autocheckpoint = 16", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }

    // The whole log folded back into the file and emptied, as a checkpoint of the file's end
    // does; false when a read of another connection keeps it from the end.
    bool foldLogBack() {
        int logFrames = 0, folded = 0;
        return sqlite3_wal_checkpoint_v2(db_->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                         &folded) == SQLITE_OK;
    }

    // n commits of one row each; the log's size in bytes afterwards.
    qint64 commitRows(int n) {
        for (int i = 0; i < n; ++i, ++next_)
            qztest::addRow(
                *db_, "AGENTES",
                {{"AGAgente", QStringLiteral("Z%1").arg(next_)}, {"AGNombre", QStringLiteral("OTRA COPIA")}});
        return QFileInfo(log_).size();
    }

private:
    std::unique_ptr<qzdb::Database> db_;
    QString log_;
    int next_ = 0;
};

// The program back in its event loop for a moment, waiting for the user.
void waitForUser() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

class WaitingFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        other = std::make_unique<OtherCopy>(data.folder());
        ASSERT_TRUE(other->foldLogBack());
        logWithNoFormOpen = other->commitRows(Commits);
    }

    // Opens a form through `display`; once it is shown and waits for the user, the other copy
    // folds its log back and commits, and `close` closes the form.
    void whileWaiting(const QString& form, const std::function<void()>& afterShown,
                      const std::function<void()>& display, const std::function<void()>& close) {
        bool folded = false;
        qint64 log = -1;
        driver.whenShown(form, [&] {
            afterShown();
            waitForUser();
            folded = other->foldLogBack();
            log = other->commitRows(Commits);
            close();
        });
        display();
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_EQ(FormDriver::form(form), nullptr) << "the form is still open";
        EXPECT_TRUE(folded) << "a read of this copy kept the other copy from folding back its log";
        EXPECT_LE(log, 2 * logWithNoFormOpen) << "with no form open the log held " << logWithNoFormOpen;
    }

    qztest::ReturnFixture data;
    FormDriver driver;
    std::unique_ptr<OtherCopy> other;
    qint64 logWithNoFormOpen = 0;
};

}  // namespace

TEST_F(WaitingFormTest, ATransactionFormOpenedOnARowOrForANewOneHoldsNoRead) {
    for (int code : {5, 57, 60})
        qztest::addRow(data.db(), "LOCALIDAD", {{"LocCod", code}, {"LocDes", QStringLiteral("ROSARIO")}});
    const QString form = QStringLiteral("TLOCALIDAD");
    struct Case {
        const char* mode;
        Integer code;
    };
    // Changing a row seeks it; a new row's form only opens its table.
    for (const Case& c : {Case{"UPD", 5}, Case{"INS", 58}}) {
        SCOPED_TRACE(c.mode);
        whileWaiting(
            form, [] {},
            [&] {
                QString mode = QString::fromLatin1(c.mode);
                Integer code = c.code;
                TLOCALIDAD::QZObjDsp(mode, code);
            },
            [&] { FormDriver::click(form, "Btn_cancel"); });
    }
}

TEST_F(WaitingFormTest, TheTaxpayerRollWithItsGridOnARowHoldsNoRead) {
    // More taxpayers than the grid's first page: the roll reads on as the user scrolls.
    {
        qzdb::Transaction tx(data.db());
        for (int i = 0; i < 150; ++i)
            data.addTaxpayer(qztest::cuitOf(20100000000LL + i),
                             {{"IbRazon", QStringLiteral("CONTRIBUYENTE %1").arg(i)}});
        tx.commit();
    }
    const QString form = QStringLiteral("WCONTRIB");
    whileWaiting(
        form, [&] { qzreftest::goToRow(form, 3); }, [] { WCONTRIB::QZObjDsp(); },
        [&] { FormDriver::click(form, "Btn_cancelar"); });
}

TEST_F(WaitingFormTest, AReturnFormWithItsLinesHoldsNoRead) {
    qztest::ReturnKey k = data.addWorkedReturn();
    // The next month's return: reading the lines stops at its first line.
    const qztest::ReturnKey next{k.cuit, k.year, Integer(k.month + 1), 0};
    data.addHeader(next);
    data.addLine(next, 1);
    const QString form = QStringLiteral("WFRM02");
    whileWaiting(
        form, [] {},
        [&] {
            QString name = QStringLiteral("CONTRIBUYENTE"), mode = QStringLiteral("N");
            WFRM02::QZObjDsp(k.cuit, name, k.year, k.month, k.sequence, mode);
        },
        [&] { FormDriver::key(form, "ctrS18gs", Qt::Key_Escape); });
}

TEST_F(WaitingFormTest, AWalkThatWaitsForTheUserHoldsNoReadMeanwhileAndCarriesOnFromItsRow) {
    // A dialog waiting in the middle of a walk, as a procedure that asks the user does.
    {
        qzdb::Transaction tx(data.db());
        for (int code = 9001; code <= 9040; ++code)
            qztest::addRow(data.db(), "LOCALIDAD",
                           {{"LocCod", code}, {"LocDes", QStringLiteral("L%1").arg(code)}});
        tx.commit();
    }
    auto walk = data.db().OpenRecordset(QStringLiteral("LOCALIDAD"), qzdb::dbReadOnly);
    walk->SetIndex(QStringLiteral("ILOCALIDAD"));
    QList<int> seen, expected;
    bool folded = false;
    for (walk->Seek(QStringLiteral(">="), {9001}); !walk->isEOF(); walk->MoveNext()) {
        seen << walk->Field(QStringLiteral("LocCod")).toInteger();
        if (seen.size() == 20) {
            waitForUser();
            folded = other->foldLogBack();
        }
    }
    for (int code = 9001; code <= 9040; ++code) expected << code;
    EXPECT_TRUE(folded) << "the walk's read outlived the wait";
    EXPECT_EQ(seen, expected);
}
