// The benchmark program's entry: a widget application on the offscreen platform (the grid
// cases need one), the C locale for numbers, every subsystem registered (the tables a new data
// file gets), then every benchmark; the scratch database is closed and deleted at the end as
// the program's shut-down does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <cstdlib>

#include "app/Subsystems.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    registerSubsystems();  // the data file's tables and the forms by name, as the program has them
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qz_stdfu_mod::OpenTempDb(0);
    return 0;
}
