// The start-up on an existing data file: the program's main routine, from reading its
// settings until the menu form is shown in the main window, on a copy of the accountant-scale
// data file (the start-up may upgrade what it opens). Target: < 0.5 s beyond the key
// derivation, which is reported apart (open_ms: the data file opened and its first page read
// by raw SQLite with the same key, i.e. the deliberate key derivation and little else), and
// so is the start-up's first step, the data file opened as the program opens it (data_file_ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "AccountantData.h"
#include "BuildPaths.h"
#include "FormBench.h"
#include "frame/DataFile.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/StartupHooks.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_forms.h"

namespace {

// The key derivation and the first read, by raw SQLite.
double rawOpenMs(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    sqlite3* raw = accountant_data::openRaw(path, SQLITE_OPEN_READONLY);
    sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close_v2(raw);
    return ms;
}

void BM_Startup_ToMainWindow(benchmark::State& state) {
    form_bench::accountantWindow();
    qzdb::Database* kept = Qz_db;
    QTemporaryDir program;
    QTemporaryDir data;
    const QString file = QDir(data.path()).filePath(qzdatafile::dataFileName());
    QFile::copy(accountant_data::dataFile(), file);
    QFile ini(qz_stdfu_mod::IniFileName(program.path()));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral("[QZFiles]\nDataPath=%1/\nGraphPath=%2/\n")
                      .arg(data.path(), QStringLiteral(QZ_PICTURE_DIR))
                      .toUtf8());
    ini.close();
    qzui::MsgBoxSeam::setTestMode(true);
    qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});
    double openMs = 0, dataFileMs = 0;
    bool started = true, shownEveryTime = true;
    for (auto _ : state) {
        openMs += rawOpenMs(file);
        {
            // The start-up's first step alone: the data file opened as the program opens it.
            QElapsedTimer step;
            step.start();
            auto db = qzdatafile::OpenOrCreateDataFile(data.path() + u'/', qzdatafile::defaultPassword());
            dataFileMs += step.nsecsElapsed() / 1e6;
            db->Close();
        }
        QElapsedTimer clock;
        double ms = 0;
        auto& menu = QzForm::instance<VAVEREZ>();
        form_bench::whenShown(menu, [&] {
            menu.repaint();
            ms = clock.nsecsElapsed() / 1e6;
            menu.UnloadForm();
        });
        clock.start();
        QZ_DISP_MOD::ChangeFormCount(1);  // the menu's closing must not end the run
        started = QZ_DISP_MOD::Start(program.path()) && started;
        // The menu form does not wait: its first showing comes from the event loop.
        QElapsedTimer patience;
        patience.start();
        while (ms == 0 && started && patience.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QZ_DISP_MOD::ChangeFormCount(-1);
        if (ms == 0) shownEveryTime = false;
        state.SetIterationTime(ms / 1000.0);
        qzframe::CloseDataFile();
        Qz_db = kept;
    }
    qzui::MsgBoxSeam::clear();
    qzui::MsgBoxSeam::setTestMode(false);
    if (!started)
        state.SkipWithError("the start-up failed");
    else if (!shownEveryTime)
        state.SkipWithError("the menu form was not shown");
    const double keyMs = openMs / double(state.iterations());
    state.counters["open_ms"] = keyMs;
    state.counters["data_file_ms"] = dataFileMs / double(state.iterations());
    state.counters["target_ms"] = keyMs + 500;
}
BENCHMARK(BM_Startup_ToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
