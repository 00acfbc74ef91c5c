// The submission files of every return of one month (lines and files, without the chooser)
// on the accountant-scale data file. Target: < 2 s for the month, its files written as one batch
// (one flush of the disk). The lines and the files are timed apart as well (lines_s, files_s);
// FileByFile flushes every file alone, as one generation from the chooser does (no target).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "AccountantData.h"
#include "generation/PGENERAARCHIVO_MOD.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"

namespace {

struct Key {
    Currency cuit;
    Integer year, month, sequence;
    Currency total;
};

void generateMonth(benchmark::State& state, bool batched) {
    static std::unique_ptr<qzdb::Database> db = accountant_data::open();
    Qz_db = db.get();
    QList<Key> keys;
    for (auto q = db->Select(
             "SELECT IbCuit, DJMAno, DJMMes, DJMSec, DJMTotal FROM IBDJMAE WHERE DJMAno = ? AND DJMMes = ?",
             {accountant_data::LastYear, 12});
         !q->isEOF(); q->MoveNext())
        keys.append({q->Field(0).toCurrency(), q->Field(1).toInteger(), q->Field(2).toInteger(),
                     q->Field(3).toInteger(), q->Field(4).toCurrency()});
    QTemporaryDir dir;
    qint64 linesNs = 0, filesNs = 0;
    for (auto _ : state) {
        PGENERAARCHIVO_MOD::FileBatch batch;
        QElapsedTimer clock;
        for (const Key& k : keys) {
            clock.start();
            const bool built = PGENERAARCHIVO_MOD::BuildLines(k.cuit, k.year, k.month, k.sequence, k.total) ==
                               PGENERAARCHIVO_MOD::Built::Lines;
            linesNs += clock.nsecsElapsed();
            clock.start();
            const bool written =
                built && PGENERAARCHIVO_MOD::WriteFile(dir.path(), k.cuit, k.year, k.month, k.sequence,
                                                       batched ? &batch : nullptr);
            filesNs += clock.nsecsElapsed();
            if (!written) {
                state.SkipWithError("a file was not generated");
                return;
            }
        }
        clock.start();
        const bool finished = batch.finish();
        filesNs += clock.nsecsElapsed();
        if (!finished) {
            state.SkipWithError("the month's files were not put in place");
            return;
        }
    }
    state.counters["returns"] = double(keys.size());
    state.counters["lines_s"] = double(linesNs) / 1e9;
    state.counters["files_s"] = double(filesNs) / 1e9;
}
void BM_PGENERAARCHIVO_MOD_Month(benchmark::State& state) {
    generateMonth(state, true);
}
BENCHMARK(BM_PGENERAARCHIVO_MOD_Month)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PGENERAARCHIVO_MOD_MonthFileByFile(benchmark::State& state) {
    generateMonth(state, false);
}
BENCHMARK(BM_PGENERAARCHIVO_MOD_MonthFileByFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
