// The taxpayer register on the accountant-scale data file: the registration check reads the
// whole of IBMAE each time the registration box is left. Target: < 20 ms a call.
// The first run also makes the data file (its time is reported as make_s; 0 when kept).
#include <benchmark/benchmark.h>

#include "AccountantData.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "taxpayer/PCONTROLREGIS_MOD.h"

namespace {

struct Fixture {
    std::unique_ptr<qzdb::Database> db;
    double makeSeconds = 0;
    double taxpayers = 0, returns = 0, deductions = 0;
    Fixture() {
        db = accountant_data::open(&makeSeconds);
        Qz_db = db.get();
        taxpayers = count("IBMAE");
        returns = count("IBDJMAE");
        for (const char* t : {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSALDO", "IBDESGRA"})
            deductions += count(t);
    }
    double count(const char* table) {
        return double(
            db->Select(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))->Field(0).toInt64());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// A taxpayer checking its own registration: no other row matches, so every row is read.
void BM_RegistrationCheck(benchmark::State& state) {
    Fixture& f = fixture();
    Qz_db = f.db.get();  // other benchmarks' fixtures point it at their own files
    Currency cuit = accountant_data::cuitOf(1000);
    QString letter = QStringLiteral("I");
    Integer mop = 2;
    Long reg = 101000;
    Integer flag = 0;
    for (auto _ : state) {
        PCONTROLREGIS_MOD::Execute(cuit, letter, mop, reg, flag);
        benchmark::DoNotOptimize(flag);
    }
    if (flag != 0) state.SkipWithError("the registration check found another taxpayer");
    state.counters["target_ms"] = 20;
    state.counters["make_s"] = f.makeSeconds;
    state.counters["taxpayers"] = f.taxpayers;
    state.counters["returns"] = f.returns;
    state.counters["deductions"] = f.deductions;
}
BENCHMARK(BM_RegistrationCheck)->Unit(benchmark::kMillisecond);

}  // namespace
