// The deductions entry form opened on the big returns of the accountant-scale data file
// (1,000, 10,000 and 100,000 deduction rows over the five kinds), through the real form in the
// real main window: from the display call until the form is shown with its five pages loaded,
// as at its start. Target: < 100 ms whatever the return's size.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "AccountantData.h"
#include "FormBench.h"
#include "deductions/workspace/WNUEVARPB.h"
#include "platform/db/Recordset.h"

namespace {

int rowsOfReturn(qzdb::Database& db, const Currency& cuit) {
    int rows = 0;
    for (const char* table : {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSALDO", "IBDESGRA"})
        rows += int(db.Select(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IbCuit = ? AND DJMAno = ? AND "
                                             "DJMMes = 12 AND DJMSec = 0")
                                  .arg(QLatin1String(table)),
                              {cuit, accountant_data::LastYear})
                        ->Field(0)
                        .toInt64());
    return rows;
}

void BM_DeductionsForm_Open(benchmark::State& state) {
    qzdb::Database& db = form_bench::accountantWindow();
    const accountant_data::BigReturn big = accountant_data::BigReturns[state.range(0)];
    const Currency returnCuit = accountant_data::cuitOf(big.taxpayer);
    auto& form = QzForm::instance<WNUEVARPB>();
    bool allPagesListed = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        form_bench::whenShown(form, [&] {
            form.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            for (int p = 1; p <= 5; ++p)
                if (form.page(p)->lastLine() < 0) allPagesListed = false;
            form.closeRequest = QzTrue;
            form.UnloadForm();
        });
        Integer type = 1, month = 12, year = accountant_data::LastYear, sequence = 0, page = 1, system = 0;
        Currency cuit = returnCuit;
        QString name;
        Date due;
        clock.start();
        WNUEVARPB::QZObjDsp(type, cuit, name, month, year, sequence, page, due, system);
        state.SetIterationTime(ms / 1000.0);
    }
    const int rows = rowsOfReturn(db, returnCuit);
    if (rows != big.rows) state.SkipWithError("the return does not hold its rows");
    if (!allPagesListed) state.SkipWithError("a page listed nothing");
    state.counters["rows"] = double(rows);
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_DeductionsForm_Open)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
