// The taxpayer roll and the deletion of a taxpayer on the accountant-scale data file (2,000
// taxpayers, 240,000 returns, 1,000,000 deduction rows), through the real panel in the real
// main window:
//  - opening the roll until its list and the first taxpayer's counters show (< 100 ms), and
//    the same on taxpayer-only files of 1, 10 and 100 times as many taxpayers, to see how it grows;
//  - a filter typed and confirmed with Enter, reloading over 2,000 names (< 100 ms);
//  - moving to another row, whose counters are read (< 50 ms);
//  - deleting a taxpayer with twenty years of returns and their deductions, committed, on a
//    copy of the kept file (< 1 s), beside raw sqlite3 deletes by CUIT of another such taxpayer
//    in one committed transaction on the same copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "platform/db/Recordset.h"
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

// Opens the roll on Qz_db once, timed until its list and the first row's counters are painted;
// the list must hold `taxpayers` rows. Returns the time in ms; *cpuMs gets the process's CPU
// time over the same span.
double openRollOnce(bench_check::CaseCheck& check, int taxpayers, double* cpuMs = nullptr) {
    QElapsedTimer clock;
    double ms = 0, cpu = 0;
    const auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double cpuStart = 0;
    form_bench::whenShown(roll(), [&] {
        roll().repaint();
        ms = clock.nsecsElapsed() / 1e6;
        cpu = cpuNow() - cpuStart;
        check.expect(roll().scratchRowCount() == taxpayers, "the roll is not complete");
        roll().closeRequest = QzTrue;
        roll().UnloadForm();
    });
    cpuStart = cpuNow();
    clock.start();
    WCONTRIB::QZObjDsp();
    if (cpuMs) *cpuMs = cpu;
    return ms;
}

void BM_Roll_Open(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    form_bench::accountantWindow();
    for (auto _ : state) state.SetIterationTime(openRollOnce(check, accountant_data::Taxpayers) / 1000.0);
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_Roll_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// How opening the roll grows: the taxpayer-only files of 2,000, 20,000 and 200,000 taxpayers
// (1, 10 and 100 times the kept file's), opened one after the other in each iteration, so that
// the sizes compared were measured under the same load of the machine. Each size's median
// time and CPU time go to the counters "size <rows> ms" and "size <rows> cpu", which the
// runner's growth line reads; the iteration's time is that of the three openings.
void BM_Roll_Growth(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    form_bench::accountantWindow();
    static const int Scales[] = {1, 10, 100};
    static std::map<int, std::unique_ptr<qzdb::Database>> files;
    for (int scale : Scales)
        if (!files[scale]) files[scale] = accountant_data::openRoll(scale);
    std::map<int, std::vector<double>> ms, cpu;
    for (auto _ : state) {
        double total = 0;
        for (int scale : Scales) {
            Qz_db = files[scale].get();
            double cpuMs = 0;
            const double m = openRollOnce(check, accountant_data::rollTaxpayers(scale), &cpuMs);
            ms[scale].push_back(m);
            cpu[scale].push_back(cpuMs);
            total += m;
        }
        state.SetIterationTime(total / 1000.0);
    }
    form_bench::accountantWindow();  // Qz_db back on the kept file
    for (int scale : Scales) {
        const std::string size = "size " + std::to_string(accountant_data::rollTaxpayers(scale));
        state.counters[size + " ms"] = median(ms[scale]);
        state.counters[size + " cpu"] = median(cpu[scale]);
    }
}
BENCHMARK(BM_Roll_Growth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Roll_FilterEnter(benchmark::State& state) {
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
        state.counters["target_ms"] = 100;
    });
}
BENCHMARK(BM_Roll_FilterEnter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Roll_RowChange(benchmark::State& state) {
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
        state.counters["target_ms"] = 50;
    });
}
BENCHMARK(BM_Roll_RowChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Taxpayers with twenty years of returns, none of the big returns: the engine and the raw
// side each delete their own, one after the other, on one copy of the kept file.
int nextLongTaxpayer() {
    static int next = 100;
    next += 20;
    return next;
}

double rawDeleteMs(const QString& path, const Currency& cuit) {
    sqlite3* raw = accountant_data::openRaw(path, SQLITE_OPEN_READWRITE);
    sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = OFF;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);  // the key derivation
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
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close_v2(raw);
    return ms;
}

int rowsOf(qzdb::Database& db, const Currency& cuit) {
    int rows = 0;
    for (const char* table : TaxpayerTables)
        rows += int(db.Select(QStringLiteral("SELECT COUNT(*) FROM ") + table + " WHERE IbCuit = ?", {cuit})
                        ->Field(0)
                        .toInt64());
    return rows;
}

// The deletion of a taxpayer with twenty years of returns and their deductions, committed, on
// a copy of the kept file; beside it raw sqlite3 deletes by CUIT in one committed transaction.
void BM_TaxpayerDelete(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    form_bench::accountantWindow();
    static accountant_data::Copy copy;
    Qz_db = copy.db.get();
    double engineMs = 0, rawMs = 0;
    int rows = 0;
    for (auto _ : state) {
        Currency c = accountant_data::cuitOf(nextLongTaxpayer());
        const Currency other = accountant_data::cuitOf(nextLongTaxpayer());
        rows = rowsOf(*copy.db, c);
        QElapsedTimer clock;
        clock.start();
        check.expect(PBORRACONTRIB_MOD::Execute(c), "the deletion failed");
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000.0);
        check.expect(rowsOf(*copy.db, c) == 0, "rows were left");
        copy.db->Idle();
        engineMs += ms;
        rawMs += rawDeleteMs(copy.path, other);
    }
    form_bench::accountantWindow();  // Qz_db back on the kept file
    state.counters["rows"] = rows;
    state.counters["raw_ms"] = rawMs / double(state.iterations());
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_TaxpayerDelete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
