// The taxpayer sheet opened on a taxpayer of the accountant-scale data file (2,000 localities
// in its locality list), through the real sheet in the real main window: from the display call
// until the sheet is shown with its lists filled and every built tab loaded, for a taxpayer
// given by its place in the generated file. Target: < 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "AccountantData.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/forms/FormHost.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "taxpayer/WDATOS2.h"

namespace {

struct SheetFixture {
    std::unique_ptr<qzdb::Database> db;
    SheetFixture() {
        db = accountant_data::open();
        QZ_DISP_MOD::EndSeam::setTestMode(true);
        QZ_AXFUN::CacheScreenMetrics();
        if (!qzforms::host()) {
            auto* main = new MainForm;
            main->showMaximised();
            QZ_DISP_MOD::ChangeFormCount(1);
        }
        QApplication::processEvents();
    }
};

SheetFixture& fixture() {
    static SheetFixture f;
    return f;
}

void BM_WDATOS2_Open(benchmark::State& state) {
    SheetFixture& f = fixture();
    Qz_db = f.db.get();   // other benchmarks' fixtures point it at their own files
    auto& sheet = QzForm::instance<WDATOS2>();
    for (auto _ : state) {
        QElapsedTimer clock;
        double ms = 0;
        std::function<void()> step;
        step = [&] {
            if (!sheet.shownFlag) {
                QTimer::singleShot(0, step);
                return;
            }
            sheet.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            if (sheet.page()->row.IbRazon.isEmpty()) state.SkipWithError("the taxpayer was not loaded");
            sheet.closeRequest = QzTrue;
            sheet.UnloadForm();
        };
        QTimer::singleShot(0, step);
        Integer xtipo = 2;
        Currency cuit = accountant_data::cuitOf(int(state.range(0)));
        clock.start();
        WDATOS2::QZObjDsp(xtipo, cuit);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["localities"] = double(f.db->Select(QStringLiteral("SELECT COUNT(*) FROM LOCALIDAD"))->Field(0).toInt64());
}
// A natural person, and an entity of legal form 9 with its partners listed.
BENCHMARK(BM_WDATOS2_Open)->Arg(1000)->Arg(1203)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
