// The deductions work panel on the accountant-scale data file (2,000 taxpayers, 240,000
// returns), through the real panel in the real main window: choosing the taxpayer with twenty
// years of returns and the 1,000-row return in the combo until the grid shows its first page
// (< 100 ms). Each
// iteration first chooses another taxpayer, so that every choice reloads.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QElapsedTimer>

#include "AccountantData.h"
#include "FormBench.h"
#include "deductions/workspace/WCARGARETPERBAN.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"

namespace {

WCARGARETPERBAN& panel() {
    return QzForm::instance<WCARGARETPERBAN>();
}

int entryOf(QComboBox* combo, int taxpayer) {
    Currency cuit = accountant_data::cuitOf(taxpayer);
    QString name;
    PTRAECONTRIB_MOD::Execute(cuit, name);
    return combo->findText(name);
}

void BM_DeductionsPanel_ChooseTaxpayer(benchmark::State& state) {
    form_bench::accountantWindow();
    form_bench::whenShown(panel(), [&] {
        auto* combo = panel().findChild<QComboBox*>(QStringLiteral("dynQZVIbcuit"));
        const int longest = entryOf(combo, accountant_data::bigReturnTaxpayer());
        const int other = entryOf(combo, accountant_data::bigReturnTaxpayer() + 1);
        if (longest < 0 || other < 0) state.SkipWithError("taxpayer not in the combo");
        for (auto _ : state) {
            combo->setCurrentIndex(other);
            emit combo->activated(other);
            QElapsedTimer clock;
            clock.start();
            combo->setCurrentIndex(longest);
            emit combo->activated(longest);
            panel().repaint();
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        }
        state.counters["loaded"] = double(panel().scratchRowCount());
        state.counters["target_ms"] = 100;
        panel().closeRequest = QzTrue;
        panel().UnloadForm();
    });
    WCARGARETPERBAN::QZObjDsp();
}
BENCHMARK(BM_DeductionsPanel_ChooseTaxpayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
