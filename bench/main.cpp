// The benchmark program's entry: a widget application on the offscreen platform (the form
// cases need one), the C locale for numbers, every subsystem registered (the tables a new data
// file gets), then every benchmark, each repeated three times unless the command line says
// otherwise; the scratch database is closed and deleted at the end as the program's shut-down
// does. The run ends with one table: each case's median, its target and its ratio to raw
// SQLite where it has one (and the steps of a case that times steps), with the machine's load
// before and after, then how the cases run at several sizes grow.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "StartupProfile.h"
#include "app/Subsystems.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace {

std::string machineLoad() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readLine().trimmed().split(' ').mid(0, 3).join(' ').toStdString();
}

double toMs(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return value / 1e6;
        case benchmark::kMicrosecond:
            return value / 1e3;
        case benchmark::kMillisecond:
            return value;
        case benchmark::kSecond:
            return value * 1e3;
    }
    return value;
}

// The console's own report as it runs, then the table of medians at the end. A case states
// its targets through counters: target_ms (its time) and target_ratio (its time over raw
// SQLite's, given as the counter ratio).
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool single = r.repetitions <= 1 && r.run_type == Run::RT_Iteration;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!single && !median && !r.error_occurred) continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (name.rfind("BM_", 0) == 0) name = name.substr(3);
            Line line;
            line.name = name;
            line.figureMs = toMs(r.GetAdjustedRealTime(), r.time_unit);
            line.cpuMs = toMs(r.GetAdjustedCPUTime(), r.time_unit);
            line.error = r.error_occurred;
            line.message = r.error_message;
            auto counter = [&](const char* key) {
                auto it = r.counters.find(key);
                return it == r.counters.end() ? -1.0 : double(it->second);
            };
            line.targetMs = counter("target_ms");
            line.targetRatio = counter("target_ratio");
            line.ratio = counter("ratio");
            line.rows = counter("rows");
            for (const auto& [key, value] : r.counters) {
                if (key.rfind("step ", 0) == 0) line.steps.emplace_back(key.substr(5), double(value));
                // "size <rows> ms" and "size <rows> cpu": a case that times several sizes itself.
                double rows = 0;
                char what[8] = "";
                if (std::sscanf(key.c_str(), "size %lf %7s", &rows, what) == 2 && rows > 0) {
                    auto it = std::find_if(line.sizes.begin(), line.sizes.end(),
                                           [&](const Point& p) { return p.rows == rows; });
                    if (it == line.sizes.end()) it = line.sizes.insert(line.sizes.end(), Point{rows, 0, 0});
                    (std::strcmp(what, "cpu") == 0 ? it->cpuMs : it->ms) = double(value);
                }
            }
            lines_.push_back(line);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedians (machine load at the start %s, at the end %s)\n", startLoad.c_str(),
                    machineLoad().c_str());
        std::printf("%-44s %12s %14s %8s  %s\n", "case", "median ms", "target", "ratio", "");
        for (const Line& l : lines_) {
            if (l.error) {
                std::printf("%-44s %12s %14s %8s  ERROR %s\n", l.name.c_str(), "-", "-", "-",
                            l.message.c_str());
                continue;
            }
            char target[32] = "-", ratio[16] = "-";
            bool met = true, judged = false;
            if (l.targetMs > 0) {
                std::snprintf(target, sizeof target, "< %g ms", l.targetMs);
                met = met && l.figureMs < l.targetMs;
                judged = true;
            }
            if (l.targetRatio > 0) {
                std::snprintf(target, sizeof target, "ratio < %g", l.targetRatio);
                met = met && l.ratio >= 0 && l.ratio < l.targetRatio;
                judged = true;
            }
            if (l.ratio >= 0) std::snprintf(ratio, sizeof ratio, "%.2f", l.ratio);
            std::printf("%-44s %12.3f %14s %8s  %s\n", l.name.c_str(), l.figureMs, target, ratio,
                        judged ? (met ? "met" : "NOT MET") : "");
            for (const auto& [step, ms] : l.steps) std::printf("    %-40s %12.3f\n", step.c_str(), ms);
        }
        printGrowth();
        std::fflush(stdout);
    }

    std::string startLoad = machineLoad();

private:
    // One size of a case that grows: its rows, its median time and its CPU time.
    struct Point {
        double rows = 0, ms = 0, cpuMs = 0;
    };
    struct Line {
        std::string name;
        double figureMs = 0;
        double cpuMs = 0;  // the process's CPU time over the same iterations
        double targetMs = -1, targetRatio = -1, ratio = -1;
        bool error = false;
        std::string message;
        double rows = -1;
        std::vector<std::pair<std::string, double>> steps;
        std::vector<Point> sizes;  // the sizes a case measured back to back, when it does
    };
    std::vector<Line> lines_;

    // How each cost grows: the cases run at several sizes (the same case with arguments, each
    // stating its size as the counter rows, or one case that measures its sizes back to back and
    // states each as the counters "size <rows> ms" and "size <rows> cpu"), from the smallest
    // size to the largest. Between two sizes the exponent is log(time ratio) / log(size ratio):
    // 1 is linear, 0 flat. It is given for the whole range and for the last step (where fixed
    // costs weigh least), by the median time and by the CPU time. The reading is taken from the
    // CPU time: on a machine shared with other work the time of a long case swings by 2x from
    // run to run as the load comes and goes, the CPU time far less. Up to 1.15 counts as linear
    // (the logarithm of an index's depth, and what noise is left).
    void printGrowth() const {
        std::map<std::string, std::vector<Point>> families;
        for (const Line& l : lines_) {
            if (l.error) continue;
            if (l.sizes.size() >= 2) {
                families[l.name] = l.sizes;
                continue;
            }
            const auto slash = l.name.find('/');
            if (slash == std::string::npos || l.rows <= 0) continue;
            families[l.name.substr(0, slash)].push_back(Point{l.rows, l.figureMs, l.cpuMs});
        }
        const auto exponent = [](double fromMs, double fromRows, double toMs, double toRows) {
            return fromMs > 0 && toMs > 0 && toRows > fromRows
                       ? std::log(toMs / fromMs) / std::log(toRows / fromRows)
                       : 0.0;
        };
        bool header = false;
        for (auto& [family, sizes] : families) {
            if (sizes.size() < 2) continue;
            std::sort(sizes.begin(), sizes.end(),
                      [](const Point& a, const Point& b) { return a.rows < b.rows; });
            if (!header) {
                std::printf("\nGrowth (median ms and CPU ms at each size; exponent 1 = linear, 0 = flat)\n");
                header = true;
            }
            std::string figures;
            for (const Point& p : sizes) {
                char one[80];
                std::snprintf(one, sizeof one, "%s%g rows %.1f ms (cpu %.1f)", figures.empty() ? "" : ", ",
                              p.rows, p.ms, p.cpuMs);
                figures += one;
            }
            const Point& first = sizes.front();
            const Point& before = sizes[sizes.size() - 2];
            const Point& last = sizes.back();
            const double whole = exponent(first.ms, first.rows, last.ms, last.rows);
            const double step = exponent(before.ms, before.rows, last.ms, last.rows);
            const double wholeCpu = exponent(first.cpuMs, first.rows, last.cpuMs, last.rows);
            const double stepCpu = exponent(before.cpuMs, before.rows, last.cpuMs, last.rows);
            std::printf("%-24s %s\n%-24s exponent %.2f, last step %.2f; by CPU %.2f, last step %.2f  %s\n",
                        family.c_str(), figures.c_str(), "", whole, step, wholeCpu, stepCpu,
                        std::max(wholeCpu, stepCpu) <= 1.15 ? "linear or better" : "WORSE THAN LINEAR");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 1 && std::strcmp(argv[1], startup_profile::Flag) == 0)
        return startup_profile::runChild(argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    registerSubsystems();  // the data file's tables and the forms by name, as the program has them

    // Three repetitions of every case by default, so the table gives a median.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
    static char repetitions[] = "--benchmark_repetitions=3";
    if (!repetitionsGiven) args.push_back(repetitions);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    qz_stdfu_mod::OpenTempDb(0);
    return 0;
}
