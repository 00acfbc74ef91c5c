// The deductions listing ("Imprimir Detalle") of the big returns of the accountant-scale data
// file (1,000, 10,000 and 100,000 rows), written to a PDF file as the user asks for it: the
// destination "Archivo" chosen in its dialog, the file named in the save dialog (both answered
// by their seams). Target: < 3 s for the 100,000 rows.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AccountantData.h"
#include "FormBench.h"
#include "printing/RPERCEP_MOD.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_askm_mod.h"

namespace {

void BM_DeductionsListing_ToPdf(benchmark::State& state) {
    form_bench::accountantWindow();
    const accountant_data::BigReturn big = accountant_data::BigReturns[state.range(0)];
    qz_askm_mod::AskSeam::setTestMode(true);
    QZCMDDLG_MOD::DialogSeam::setTestMode(true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Percepciones.pdf"));
    for (auto _ : state) {
        qz_askm_mod::AskSeam::queueAnswers({QStringLiteral("Archivo")});
        QZCMDDLG_MOD::DialogSeam::queueFile(pdf);
        RPERCEP_MOD::Execute(accountant_data::cuitOf(big.taxpayer), QStringLiteral("CONTRIBUYENTE"),
                             accountant_data::LastYear, 12, 0);
        state.PauseTiming();
        if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0) state.SkipWithError("no PDF was written");
        QFile::remove(pdf);
        state.ResumeTiming();
    }
    QZCMDDLG_MOD::DialogSeam::takeRequests();
    QZCMDDLG_MOD::DialogSeam::clear();
    qz_askm_mod::AskSeam::setTestMode(false);
    QZCMDDLG_MOD::DialogSeam::setTestMode(false);
    state.counters["rows"] = big.rows;
    if (big.rows >= 100000) state.counters["target_ms"] = 3000;
}
BENCHMARK(BM_DeductionsListing_ToPdf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
