// The printed monthly return form of the worked return, sent through the printer path to a
// PDF file (the printer seam), on a copy of the accountant-scale data file with the worked
// return added (the kept file never changes). Target: < 1 s a form.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "AccountantData.h"
#include "platform/report/JobOutput.h"
#include "printing/RRPT02_MOD.h"
#include "runtime/Globals.h"
#include "support/WorkedReturn.h"

namespace {

void BM_PrintedForm_ToPdf(benchmark::State& state) {
    static accountant_data::Copy copy;
    static const bool added = (qztest::addWorkedReturn(*copy.db), true);
    (void)added;
    Qz_db = copy.db.get();
    QTemporaryDir dir;
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("DDJJ.pdf"));
    const qztest::WorkedReturnKey k = qztest::workedReturn();
    for (auto _ : state) RRPT02_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
    if (qzrpt::PrinterSeam::jobsPrinted() != int(state.iterations()))
        state.SkipWithError("a form was not printed");
    qzrpt::PrinterSeam::clear();
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_PrintedForm_ToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
