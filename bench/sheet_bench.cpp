// The taxpayer sheet opened on a taxpayer of the accountant-scale data file (2,000 localities
// in its locality list), through the real sheet in the real main window: from the display call
// until the sheet is shown with its lists filled and every built tab loaded, for a taxpayer
// given by its place in the generated file. Target: < 100 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "platform/db/Recordset.h"
#include "taxpayer/WDATOS2.h"

namespace {

void BM_Sheet_Open(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    qzdb::Database& db = form_bench::accountantWindow();
    auto& sheet = QzForm::instance<WDATOS2>();
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        form_bench::whenShown(sheet, [&] {
            sheet.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            check.expect(!sheet.page()->row.IbRazon.isEmpty(), "the taxpayer was not loaded");
            sheet.closeRequest = QzTrue;
            sheet.UnloadForm();
        });
        Integer xtipo = 2;
        Currency cuit = accountant_data::cuitOf(int(state.range(0)));
        clock.start();
        WDATOS2::QZObjDsp(xtipo, cuit);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["target_ms"] = 100;
    state.counters["localities"] =
        double(db.Select(QStringLiteral("SELECT COUNT(*) FROM LOCALIDAD"))->Field(0).toInt64());
}
// A natural person, and an entity of legal form 9 with its partners listed.
BENCHMARK(BM_Sheet_Open)
    ->Arg(1000)
    ->Arg(1203)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
