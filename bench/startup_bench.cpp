// The start-up on an existing data file, on a copy of the accountant-scale data file (the
// start-up may upgrade what it opens). Target: < 0.5 s beyond the key derivation, which is
// reported apart (open_ms: the data file opened and its first page read by raw SQLite with the
// same key, i.e. the deliberate key derivation and little else).
//  - Startup_ToMainWindow: the program's main routine, from reading its settings until the
//    menu form is shown in the main window, in this process (so with its fonts and forms
//    warm); its first step, the data file opened as the program opens it, apart (data_file_ms).
//  - Startup_Profile: the program's whole start-up in a fresh process, from its launch until
//    the main window's first paint, step by step: this program is started again as the child
//    that runs the same steps the program's entry runs, in their order, timing each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AccountantData.h"
#include "BuildPaths.h"
#include "FormBench.h"
#include "StartupProfile.h"
#include "app/Startup.h"
#include "frame/SchemaUpgrade.h"
#include "frame/DataFile.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/StartupHooks.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Spanish.h"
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

// A program folder whose INI file names a data folder holding a copy of the kept file.
struct ProgramFolder {
    ProgramFolder() {
        accountant_data::open()->Close();
        QFile::copy(accountant_data::dataFile(), file);
        QFile ini(qz_stdfu_mod::IniFileName(program.path()));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[QZFiles]\nDataPath=%1/\nGraphPath=%2/\n")
                          .arg(data.path(), QStringLiteral(QZ_PICTURE_DIR))
                          .toUtf8());
    }
    QTemporaryDir program;
    QTemporaryDir data;
    const QString file = QDir(data.path()).filePath(qzdatafile::dataFileName());
};

void BM_Startup_ToMainWindow(benchmark::State& state) {
    form_bench::accountantWindow();
    qzdb::Database* kept = Qz_db;
    ProgramFolder folder;
    const QString& file = folder.file;
    const QTemporaryDir& program = folder.program;
    const QTemporaryDir& data = folder.data;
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

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One start-up in a child process: its steps in milliseconds by name, empty with `error` set
// when it failed. Spawned without copying this process's memory (as a fork would, which a
// big benchmark process makes slow), so that the launch step is the child's own cost.
std::map<std::string, double> startOnce(const QString& programFolder, QString& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = QStringLiteral("no pipe");
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray folder = QFile::encodeName(programFolder);
    QByteArray launchedText;
    std::vector<char*> args = {const_cast<char*>(program.constData()),
                               const_cast<char*>(startup_profile::Flag),
                               const_cast<char*>(folder.constData()), nullptr, nullptr};
    pid_t pid = 0;
    const int64_t launched = steadyNs();
    launchedText = QByteArray::number(qlonglong(launched));
    args[3] = launchedText.data();
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray output;
    if (spawned == 0) {
        QElapsedTimer patience;
        patience.start();
        pollfd p{out[0], POLLIN, 0};
        char buffer[4096];
        for (;;) {
            if (patience.elapsed() > 60000) {
                kill(pid, SIGKILL);
                error = QStringLiteral("the start-up did not end");
                break;
            }
            if (poll(&p, 1, 1000) <= 0) continue;
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, n);
        }
        waitpid(pid, nullptr, 0);
    } else {
        error = QStringLiteral("the start-up could not be launched");
    }
    close(out[0]);
    std::map<std::string, double> steps;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3 && parts[0] == "step")
            steps[parts[1].toStdString()] = parts[2].toDouble();
        else if (parts.size() >= 2 && parts[0] == "error" && error.isEmpty())
            error = QString::fromUtf8(parts[1]);
    }
    if (steps.empty() && error.isEmpty()) error = QStringLiteral("the start-up printed nothing");
    return error.isEmpty() ? steps : std::map<std::string, double>{};
}

// The counters of the steps are named "step NN name" so that they sort in the steps' order;
// the runner's table lists them under the case.
void BM_Startup_Profile(benchmark::State& state) {
    ProgramFolder folder;
    QString error;
    startOnce(folder.program.path(), error);  // the first start on the copy may upgrade it
    std::map<std::string, double> sums;
    double keyMs = 0;
    for (auto _ : state) {
        keyMs += rawOpenMs(folder.file);
        const std::map<std::string, double> steps = startOnce(folder.program.path(), error);
        double total = 0;
        for (const auto& [name, ms] : steps) {
            sums[name] += ms;
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
    }
    static std::string message;  // the benchmark library may keep the pointer
    message = error.toStdString();
    if (!error.isEmpty()) state.SkipWithError(message.c_str());
    for (const auto& [name, ms] : sums) state.counters["step " + name] = ms / double(state.iterations());
    state.counters["open_ms"] = keyMs / double(state.iterations());
    state.counters["target_ms"] = keyMs / double(state.iterations()) + 500;
}
BENCHMARK(BM_Startup_Profile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace startup_profile {

// The child: the steps of the program's entry and of its main routine, in their order. The
// menu form's start-up checks run inside its showing; they are timed apart through the menu
// form's seam for them, and taken out of that step.
int runChild(int argc, char** argv) {
    const int64_t entered = steadyNs();
    if (argc < 4) return 2;
    const QString programFolder = QString::fromLocal8Bit(argv[2]);
    const int64_t launched = std::strtoll(argv[3], nullptr, 10);
    std::vector<std::pair<std::string, double>> steps;
    steps.emplace_back("process launched", double(entered - launched) / 1e6);
    int64_t mark = steadyNs();
    const auto step = [&](const char* name) {
        const int64_t now = steadyNs();
        steps.emplace_back(name, double(now - mark) / 1e6);
        mark = now;
    };

    qzsys::SpanishSystemLocale spanish;
    qzapp::Application app(argc, argv);
    spanish.restore();
    step("application object");
    qzapp::SetUp();
    step("set-up and registrations");
    // A start-up on an up-to-date file shows no message: one shown is reported, not waited on.
    qzui::MsgBoxSeam::setTestMode(true);
    QString unexpected;
    qzui::MsgBoxSeam::setUnexpectedHandler([&](const QString& text) { unexpected = text; });
    QZ_DISP_MOD::ReadSettings(programFolder);
    step("settings");
    QZ_DISP_MOD::PrepareScreen();
    step("screen metrics");
    if (!QZ_DISP_MOD::OpenData(programFolder)) {
        std::printf("error\tthe data file did not open\n");
        std::fflush(stdout);
        return 1;
    }
    step("data file opened (key derivation)");
    QZ_DISP_MOD::RemoveLeftovers();
    step("scratch leftovers");
    QZ_DISP_MOD::ShowMainWindow();
    step("main window and menu built");
    double schemaMs = 0, referenceMs = 0;
    VAVEREZ::setStartupUpgrades([&] {
        int64_t t = steadyNs();
        const bool goOn = SchemaUpgrade::UpgradeSchemaAtStart();
        schemaMs = double(steadyNs() - t) / 1e6;
        t = steadyNs();
        if (goOn) SchemaUpgrade::UpgradeReferenceDataAtStart();
        referenceMs = double(steadyNs() - t) / 1e6;
    });
    QZ_DISP_MOD::ShowMenuForm();
    step("menu form shown");
    steps.back().second -= schemaMs + referenceMs;
    steps.emplace_back("schema check", schemaMs);
    steps.emplace_back("reference-data check", referenceMs);
    // The first paint: the events the showing left, then the whole main window painted (the
    // offscreen platform exposes nothing by itself; on a screen the exposure paints the same).
    QApplication::processEvents();
    MainForm::instance()->repaint();
    step("first paint");

    int n = 0;  // numbered so that the steps keep their order wherever they are sorted by name
    for (const auto& [name, ms] : steps) std::printf("step\t%02d %s\t%.3f\n", ++n, name.c_str(), ms);
    if (!unexpected.isEmpty())
        std::printf("error\ta message was shown: %s\n", unexpected.toUtf8().constData());
    std::fflush(stdout);
    QZ_DISP_MOD::EndAtOnce();
    return 0;
}

}  // namespace startup_profile
