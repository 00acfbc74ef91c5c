// The deductions entry form opened on the return of the accountant-scale data file that holds
// 1,000 deduction rows over the five kinds, through the real form in the real main window: from
// the display call until the form is shown with its five pages loaded, as at its start.
// Target: < 100 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "AccountantData.h"
#include "FormBench.h"
#include "deductions/workspace/WNUEVARPB.h"

namespace {

void BM_WNUEVARPB_OpenBigReturn(benchmark::State& state) {
    form_bench::accountantWindow();
    auto& form = QzForm::instance<WNUEVARPB>();
    Long listed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        form_bench::whenShown(form, [&] {
            form.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            listed = 0;
            for (int p = 1; p <= 5; ++p) listed += form.page(p)->scratchRowCount();
            form.closeRequest = QzTrue;
            form.UnloadForm();
        });
        Integer type = 1, month = 12, year = accountant_data::LastYear, sequence = 0, page = 1, system = 0;
        Currency cuit = accountant_data::cuitOf(accountant_data::bigReturnTaxpayer());
        QString name;
        Date due;
        clock.start();
        WNUEVARPB::QZObjDsp(type, cuit, name, month, year, sequence, page, due, system);
        state.SetIterationTime(ms / 1000.0);
    }
    if (listed != accountant_data::BigReturnRows) state.SkipWithError("the return's rows were not all listed");
    state.counters["rows"] = double(listed);
}
BENCHMARK(BM_WNUEVARPB_OpenBigReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
