// The return lists on the accountant-scale data file (2,000 taxpayers, 240,000 returns),
// through the real panels in the real main window:
//  - WFRM01 opened, a taxpayer chosen in its combo and the first page shown (< 100 ms);
//  - WFRM01P opened on a taxpayer until its first page shows (< 100 ms).
// The taxpayer is the one with twenty years of returns, so the counters pass over all of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "monthly_return/lists/WFRM01.h"
#include "monthly_return/lists/WFRM01P.h"
#include "platform/grid/DataGrid.h"

namespace {

// Taxpayer 0 ("CONTRIBUYENTE 0000") has returns over every year of the file.
const int Taxpayer = 0;

void BM_ReturnList_OpenAndChooseTaxpayer(benchmark::State& state) {
    form_bench::accountantWindow();
    auto& list = QzForm::instance<WFRM01>();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        WFRM01::QZObjDsp();
        auto* combo = list.findChild<QComboBox*>(QStringLiteral("dynQZVIbcuit"));
        const int index = combo->findText(QStringLiteral("CONTRIBUYENTE 0000"));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        list.repaint();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["rows"] = double(list.scratchRowCount());
        state.counters["target_ms"] = 100;
        list.closeRequest = QzTrue;
        list.UnloadForm();
    }
}
BENCHMARK(BM_ReturnList_OpenAndChooseTaxpayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_ReturnListOfTaxpayer_Open(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    form_bench::accountantWindow();
    auto& list = QzForm::instance<WFRM01P>();
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        form_bench::whenShown(list, [&] {
            list.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            check.expect(list.scratchRowCount() > 0, "no returns listed");
            state.counters["rows"] = double(list.scratchRowCount());
            state.counters["target_ms"] = 100;
            list.closeRequest = QzTrue;
            list.UnloadForm();
        });
        Currency cuit = accountant_data::cuitOf(Taxpayer);
        clock.start();
        WFRM01P::QZObjDsp(cuit);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_ReturnListOfTaxpayer_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
