// The deductions listing ("Imprimir Detalle") of the big returns of the accountant-scale data
// file (1,000, 10,000 and 100,000 rows) as the user asks for it: written to a PDF file (the
// destination "Archivo" chosen in its dialog, the file named in the save dialog, both answered
// by their seams), and shown on the screen (destination "Pantalla", until the preview window
// has painted its first sheet). Target: < 3 s for the 100,000 rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "platform/report/PreviewWindow.h"
#include "printing/RPERCEP_MOD.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_askm_mod.h"

namespace {

void BM_DeductionsListing_ToPdf(benchmark::State& state) {
    bench_check::CaseCheck check(state);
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
        check.expect(QFileInfo(pdf).isFile() && QFileInfo(pdf).size() > 0, "no PDF was written");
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
// The parts of a long PDF are written on threads of their own: the process's CPU time counts them.
BENCHMARK(BM_DeductionsListing_ToPdf)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);

void BM_DeductionsListing_ToScreen(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    form_bench::accountantWindow();
    const accountant_data::BigReturn big = accountant_data::BigReturns[state.range(0)];
    qz_askm_mod::AskSeam::setTestMode(true);
    for (auto _ : state) {
        qz_askm_mod::AskSeam::queueAnswers({QStringLiteral("Pantalla")});
        RPERCEP_MOD::Execute(accountant_data::cuitOf(big.taxpayer), QStringLiteral("CONTRIBUYENTE"),
                             accountant_data::LastYear, 12, 0);
        qzrpt::PreviewWindow* window = qzrpt::PreviewWindow::latest();
        if (!check.expect(window, "no preview window opened")) break;
        // What the user sees: the window laid out and its first sheet painted.
        QApplication::processEvents();
        window->previewWidget()->viewport()->repaint();
        state.PauseTiming();
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    qz_askm_mod::AskSeam::setTestMode(false);
    state.counters["rows"] = big.rows;
    if (big.rows >= 100000) state.counters["target_ms"] = 3000;
}
BENCHMARK(BM_DeductionsListing_ToScreen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
