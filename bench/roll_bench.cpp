// The taxpayer roll and the deletion of a taxpayer on the accountant-scale data file (2,000
// taxpayers, 240,000 returns, 1,000,000 deduction rows), through the real panel in the real
// main window:
//  - opening the roll until its list and the first taxpayer's counters show (< 100 ms);
//  - a filter typed and confirmed with Enter, reloading over 2,000 names (< 100 ms);
//  - moving to another row, whose counters are read (< 50 ms);
//  - deleting a taxpayer with twenty years of returns and their deductions (< 1 s), beside raw
//    sqlite3 deletes by CUIT in one transaction on the same file. Both sides run inside a
//    transaction that is rolled back afterwards, so the kept file stays as it was; the commit
//    itself is left out of both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>

#include <sqlite3.h>

#include "AccountantData.h"
#include "FormBench.h"
#include "frame/DataFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "taxpayer/PBORRACONTRIB_MOD.h"
#include "taxpayer/WCONTRIB.h"

namespace {

const char* const TaxpayerTables[] = {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSOCIOS", "IBSALDO",
                                      "IBPAGACUE", "IBDESGRA",   "IBDJMAE",   "IBDJACT",  "IBCBU",
                                      "IBBENEF1",  "IBBENEF",    "IBUNIDAD",  "IBACTIV",  "IBMAE"};

WCONTRIB& roll() {
    return QzForm::instance<WCONTRIB>();
}

// Opens the roll and runs `inside` once it is shown, then closes it.
void withRoll(const std::function<void()>& inside) {
    form_bench::whenShown(roll(), [&] {
        inside();
        roll().closeRequest = QzTrue;
        roll().UnloadForm();
    });
    WCONTRIB::QZObjDsp();
}

void BM_WCONTRIB_Open(benchmark::State& state) {
    form_bench::accountantWindow();
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        form_bench::whenShown(roll(), [&] {
            roll().repaint();
            ms = clock.nsecsElapsed() / 1e6;
            if (roll().scratchRowCount() != accountant_data::Taxpayers)
                state.SkipWithError("the roll is not complete");
            roll().closeRequest = QzTrue;
            roll().UnloadForm();
        });
        clock.start();
        WCONTRIB::QZObjDsp();
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_WCONTRIB_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WCONTRIB_FilterEnter(benchmark::State& state) {
    form_bench::accountantWindow();
    withRoll([&] {
        auto* filter = roll().findChild<QLineEdit*>(QStringLiteral("edtQZVIbrazon"));
        int n = 0;
        for (auto _ : state) {
            // Alternate two filters so that each Enter reloads; the names are "CONTRIBUYENTE n".
            const QString text = (n++ % 2) ? QStringLiteral("1") : QStringLiteral("2");
            filter->setFocus();
            filter->setText(text);
            QElapsedTimer clock;
            clock.start();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(filter, &enter);
            roll().repaint();
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        }
        state.counters["listed"] = double(roll().scratchRowCount());
    });
}
BENCHMARK(BM_WCONTRIB_FilterEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WCONTRIB_RowChange(benchmark::State& state) {
    form_bench::accountantWindow();
    withRoll([&] {
        qzgrid::DataGrid* grid = roll().grid();
        grid->setFocus();
        QApplication::processEvents();
        int row = 0;
        for (auto _ : state) {
            row = (row + 1) % 20;
            QElapsedTimer clock;
            clock.start();
            grid->setRow(row);
            roll().repaint();
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        }
    });
}
BENCHMARK(BM_WCONTRIB_RowChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The taxpayer with twenty years of returns and the return with 1,000 deductions.
Currency longestTaxpayer() {
    return accountant_data::cuitOf(accountant_data::bigReturnTaxpayer());
}

double rawDeleteMs(const Currency& cuit) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(accountant_data::dataFile()).constData(), &raw, SQLITE_OPEN_READWRITE,
                    nullptr);
    const QByteArray key = qzdatafile::defaultPassword().toUtf8();
    sqlite3_key(raw, key.constData(), int(key.size()));
    sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = OFF;",
                 nullptr, nullptr, nullptr);
    qzdb::registerTextCollation(raw);
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const char* table : TaxpayerTables) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("DELETE FROM ") + table + " WHERE IbCuit = ?";
        sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, cuit.raw());
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(raw);
    return ms;
}

void BM_PBORRACONTRIB_Delete(benchmark::State& state) {
    qzdb::Database& db = form_bench::accountantWindow();
    const Currency cuit = longestTaxpayer();
    int rows = 0;
    for (const char* table : TaxpayerTables)
        rows += int(db.Select(QStringLiteral("SELECT COUNT(*) FROM ") + table + " WHERE IbCuit = ?", {cuit})
                        ->Field(0)
                        .toInt64());
    double engineMs = 0, rawMs = 0;
    for (auto _ : state) {
        double ms = 0;
        {
            qzdb::Transaction keep(db);  // rolled back: the kept file stays whole
            Currency c = cuit;
            QElapsedTimer clock;
            clock.start();
            if (!PBORRACONTRIB_MOD::Execute(c)) state.SkipWithError("the deletion failed");
            ms = clock.nsecsElapsed() / 1e6;
        }
        state.SetIterationTime(ms / 1000.0);
        engineMs += ms;
        rawMs += rawDeleteMs(cuit);
    }
    state.counters["rows"] = rows;
    state.counters["engine_ms"] = engineMs / double(state.iterations());
    state.counters["raw_ms"] = rawMs / double(state.iterations());
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
}
BENCHMARK(BM_PBORRACONTRIB_Delete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
