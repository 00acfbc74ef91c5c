// The locality list measured end to end over a data file of 100,000 localities, through the
// real panel in the real main window: opening it until its first page is shown, going to the
// end of the list (every row copied into the scratch table and read by the grid), and a
// header-click sort of 10,000 loaded rows.
// Targets: open and first page < 100 ms, to the end < 2 s, sort < 300 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "CaseCheck.h"
#include "frame/DataFile.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reference/WLOCALIDAD.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN_layout.h"

namespace {

constexpr int SourceRows = 100000;

// A data file with LOCALIDAD only, 100,000 rows; the main window; one count of the open-form
// counter held so that closing the list does not end the run.
struct PanelFixture {
    QTemporaryDir dir;
    std::unique_ptr<qzdb::Database> db;
    MainForm* main = nullptr;

    PanelFixture() {
        qputenv("TEMP", dir.path().toUtf8());
        qzdb::OpenOptions options;
        options.kdfIterations = 2;
        db = qzdb::Database::Create(dir.filePath("QZ_DATA.MDB"), "bench", options);
        qzdb::TableDef def = *qzdatafile::findTable(qzdatafile::allTables(), "LOCALIDAD");
        // Codes are 16-bit: 100,000 rows repeat them, so the key index cannot be unique here.
        for (qzdb::IndexDef& index : def.indexes) index.unique = index.primary = false;
        db->CreateTable(def);
        auto rs = db->OpenRecordset("LOCALIDAD");
        db->BeginTrans();
        for (int i = 0; i < SourceRows; ++i) {
            rs->AddNew();
            rs->SetField("LocCod", i % 30000);
            rs->SetField("LocProv", 1 + i % 23);
            // Scrambled so that the list's name order is not the insertion order.
            rs->SetField("LocDes",
                         QStringLiteral("LOCALIDAD %1").arg((i * 7919) % 100003, 6, 10, QLatin1Char('0')));
            rs->SetField("LocPos", QString::number(1000 + (i * 31) % 9000));
            rs->Update();
        }
        db->CommitTrans();
        rs.reset();
        Qz_db = db.get();

        QZ_DISP_MOD::EndSeam::setTestMode(true);
        QZ_AXFUN::CacheScreenMetrics();
        main = new MainForm;
        main->showMaximised();
        QZ_DISP_MOD::ChangeFormCount(1);
        QApplication::processEvents();
    }
};

PanelFixture& fixture() {
    static PanelFixture f;
    return f;
}

WLOCALIDAD& panel() {
    return QzForm::instance<WLOCALIDAD>();
}

// Opens the list; `inside` runs once it is shown (first page on screen), gets the time the
// opening took in ms, and returns its own measured time; then the list is closed.
double openList(const std::function<double(double openMs)>& inside) {
    fixture();
    QElapsedTimer clock;
    double result = 0;
    std::function<void()> step;
    step = [&] {
        if (!panel().shownFlag) {
            QTimer::singleShot(0, step);
            return;
        }
        panel().grid()->repaint();
        const double openMs = clock.nsecsElapsed() / 1e6;
        result = inside(openMs);
        panel().UnloadForm();
    };
    QTimer::singleShot(0, step);
    QString locpos, locdes;
    Integer xforma = 0, loccod = 0, locprov = 0;
    clock.start();
    WLOCALIDAD::QZObjDsp(locpos, xforma, loccod, locdes, locprov);
    return result;
}

void BM_Panel_OpenAndFirstPageOf100k(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    for (auto _ : state) {
        const double ms = openList([&](double openMs) {
            check.expect(panel().scratchRowCount() == 101, "the first page is not 101 rows");
            return openMs;
        });
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_Panel_OpenAndFirstPageOf100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Panel_ScrollToEndOf100k(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    for (auto _ : state) {
        const double ms = openList([&](double) {
            QElapsedTimer t;
            t.start();
            panel().grid()->MoveLast();
            panel().grid()->repaint();
            const double elapsed = t.nsecsElapsed() / 1e6;
            check.expect(panel().scratchRowCount() == SourceRows && panel().grid()->Rows() == SourceRows,
                         "not every row reached the grid");
            return elapsed;
        });
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_Panel_ScrollToEndOf100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Panel_HeaderSortOf10kLoaded(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    for (auto _ : state) {
        const double ms = openList([&](double) {
            qzgrid::DataGrid& grid = *panel().grid();
            grid.setRow(9899);  // the grid asks for rows, the list copies about a page beyond
            check.expect(panel().scratchRowCount() >= 10000, "fewer than 10,000 rows loaded");
            QElapsedTimer t;
            t.start();
            grid.onHeadClick(3);
            grid.repaint();
            return t.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_Panel_HeaderSortOf10kLoaded)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
