// The printed monthly return form of the worked return, sent through the printer path to a
// PDF file (the printer seam), on the accountant-scale data file with the worked return added.
// Target: < 1 s a form.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "AccountantData.h"
#include "platform/report/JobOutput.h"
#include "printing/RRPT02_MOD.h"
#include "runtime/Globals.h"
#include "support/WorkedReturn.h"

namespace {

void BM_RRPT02_MOD_WorkedReturn(benchmark::State& state) {
    static std::unique_ptr<qzdb::Database> db = accountant_data::open();
    Qz_db = db.get();
    qztest::addWorkedReturn(*db);
    QTemporaryDir dir;
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("DDJJ.pdf"));
    const qztest::WorkedReturnKey k = qztest::workedReturn();
    for (auto _ : state) RRPT02_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
    if (qzrpt::PrinterSeam::jobsPrinted() != int(state.iterations()))
        state.SkipWithError("a form was not printed");
    qzrpt::PrinterSeam::clear();
}
BENCHMARK(BM_RRPT02_MOD_WorkedReturn)->Unit(benchmark::kMillisecond);

}  // namespace
