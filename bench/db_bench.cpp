// The database engine against raw prepared sqlite3 statements on the same encrypted file,
// with the same pragmas, on one 100,000-row table with a four-field key. Each case times
// both sides in the same iteration and reports engine_us, raw_us and their ratio.
// Both sides read every column of every row they visit into program values (text into
// QString), as the program's code does.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include <sqlite3.h>

#include "CaseCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextOrder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace qzdb;

// 100,000 rows. The seek case draws its keys below kRows - 200, so the 100 rows after each sought
// key always exist.
constexpr int kRows = 100000;
// Both sides open the file with this password: the engine through Database::Create and the raw
// connection through sqlite3_key.
const QString kPassword = QStringLiteral("Vq7Lm2Xe9Tz4");
// The order here is the column order everywhere else: benchTable's types and sizes, insertSql's
// column list, bindRow's parameter numbers and readRawRow's column offsets. The first four fields
// are the key.
const QStringList kFields = {"IbCuit",   "DJMAno",    "DJMMes",  "DJMSec", "DJMImpDet",
                             "DJMSaldo", "DJMFecVto", "DJMPOoP", "DJMObs"};

struct Key {
    int64_t cuitRaw;
    int year, month, seq;
};

// Each block of 120 consecutive k shares one CUIT and holds 5 years × 12 months × 2 sequences, so
// every k gets its own key, and key order is k order. For example, k=23 gives year 2015, month 12,
// seq 1; k=24 gives 2016, month 1, seq 0; k=120 moves on to the next CUIT with 2015, month 1, seq
// 0.
Key keyOf(int k) {
    return Key{(20000000000LL + k / 120) * 10000, 2015 + (k / 24) % 5, 1 + (k / 2) % 12, k % 2};
}

// Builds a nine-field table with one unique primary index, named "I" + name, on the first four
// fields. For IBDJMAE that index is IIBDJMAE, the one the read cases set.
TableDef benchTable(const QString& name) {
    TableDef t;
    t.name = name;
    const FieldType types[] = {FieldType::Currency, FieldType::Integer,  FieldType::Integer,
                               FieldType::Integer,  FieldType::Currency, FieldType::Currency,
                               FieldType::Date,     FieldType::Text,     FieldType::Text};
    // Sizes only matter for the two Text fields: one character for DJMPOoP and 30 for DJMObs.
    const int sizes[] = {0, 0, 0, 0, 0, 0, 0, 1, 30};
    for (int i = 0; i < kFields.size(); ++i) {
        FieldDef f;
        f.name = kFields[i];
        f.type = types[i];
        f.size = sizes[i];
        t.fields.append(f);
    }
    IndexDef ix;
    ix.name = QStringLiteral("I") + name;
    for (int i = 0; i < 4; ++i) ix.fields.append(IndexField{kFields[i], false});
    ix.unique = ix.primary = true;
    t.indexes = {ix};
    return t;
}

// Reads every column of the current raw row into program values.
void readRawRow(sqlite3_stmt* st, int first) {
    // Column offsets first..first+8 follow the SELECT lists, which name the fields in kFields
    // order.
    int64_t cuit = sqlite3_column_int64(st, first);
    int64_t year = sqlite3_column_int64(st, first + 1);
    int64_t month = sqlite3_column_int64(st, first + 2);
    int64_t seq = sqlite3_column_int64(st, first + 3);
    int64_t amount = sqlite3_column_int64(st, first + 4);
    int64_t balance = sqlite3_column_int64(st, first + 5);
    // DJMFecVto is bound and read as a double, the same serial number the engine side builds with
    // Date::fromSerial.
    double due = sqlite3_column_double(st, first + 6);
    QString flag = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, first + 7)),
                                     sqlite3_column_bytes(st, first + 7));
    QString note = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, first + 8)),
                                     sqlite3_column_bytes(st, first + 8));
    // DoNotOptimize keeps the compiler from dropping the column reads, so their cost stays inside
    // the timed span.
    benchmark::DoNotOptimize(cuit + year + month + seq + amount + balance);
    benchmark::DoNotOptimize(due);
    benchmark::DoNotOptimize(flag);
    benchmark::DoNotOptimize(note);
}

// The engine side reads by field name, one Value per field, just as the program does.
void readEngineRow(Recordset& rs) {
    for (const QString& f : kFields) {
        Value v = rs.Field(f);
        benchmark::DoNotOptimize(v);
    }
}

// One file, one engine connection and one raw connection, made once for all cases.
struct Bench {
    // The temporary folder, and the data file inside it, live as long as the Bench.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
    sqlite3* raw = nullptr;
    // The next k for the insert case. It keeps counting across iterations, so every inserted key
    // is new in INS_ENGINE and INS_RAW, which start empty.
    int insertSerial = 0;

    // The engine creates the file and all three tables. Only IBDJMAE is filled, through the raw
    // connection; the two INS tables are left empty for the insert case.
    Bench() {
        path = dir.filePath(QStringLiteral("QZ_DATA.MDB"));
        db = Database::Create(path, kPassword);
        db->CreateTable(benchTable(QStringLiteral("IBDJMAE")));
        db->CreateTable(benchTable(QStringLiteral("INS_ENGINE")));
        db->CreateTable(benchTable(QStringLiteral("INS_RAW")));

        // The raw side: the same key, pragmas and collation.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const QByteArray key = kPassword.toUtf8();
        sqlite3_key(raw, key.constData(), static_cast<int>(key.size()));
        sqlite3_exec(raw,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = OFF; "
                     "PRAGMA cache_size = -32768;",
                     nullptr, nullptr, nullptr);
        // Registered on the raw connection so that statements over the engine-made tables can use
        // the engine's text ordering.
        registerTextCollation(raw);

        // 100,000 rows in shuffled order, so insertion order is not index order.
        std::vector<int> order(kRows);
        std::iota(order.begin(), order.end(), 0);
        // The global generator is unseeded here, so the insertion order differs from run to run.
        // Only the key order is fixed.
        std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
        // All 100,000 inserts go in one transaction. Without it, each row would commit on its own
        // under synchronous = FULL.
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepare(insertSql("IBDJMAE"));
        // Each row is bound, stepped and reset. The reset is needed before the statement can run
        // again with new bindings.
        for (int k : order) bindRow(ins, k), sqlite3_step(ins), sqlite3_reset(ins);
        sqlite3_finalize(ins);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~Bench() {
        sqlite3_close_v2(raw);
        db->Close();
    }

    // Persistent-prepares a statement on the raw connection. The caller finalizes it.
    sqlite3_stmt* prepare(const QByteArray& sql) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(raw, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        return st;
    }
    // Parameters 1..9 follow the column list, matching bindRow's bind positions.
    static QByteArray insertSql(const char* table) {
        return QByteArray("INSERT INTO ") + table +
               " (IbCuit, DJMAno, DJMMes, DJMSec, DJMImpDet, DJMSaldo, DJMFecVto, DJMPOoP, DJMObs) VALUES "
               "(?,?,?,?,?,?,?,?,?)";
    }
    // The values derive from k alone. For k=3: amount 3702, balance -231, due 42003.0, flag "P"
    // (odd k). The insert case's engine side sets the same values for the same k.
    static void bindRow(sqlite3_stmt* st, int k) {
        const Key key = keyOf(k);
        sqlite3_bind_int64(st, 1, key.cuitRaw);
        sqlite3_bind_int(st, 2, key.year);
        sqlite3_bind_int(st, 3, key.month);
        sqlite3_bind_int(st, 4, key.seq);
        sqlite3_bind_int64(st, 5, int64_t{k} * 1234);
        sqlite3_bind_int64(st, 6, -int64_t{k} * 77);
        sqlite3_bind_double(st, 7, 42000.0 + k % 3000);
        sqlite3_bind_text(st, 8, k % 2 ? "P" : "S", 1, SQLITE_STATIC);
        sqlite3_bind_text(st, 9, "OBSERVACION DE PRUEBA", -1, SQLITE_STATIC);
    }
};

// Built by the first case that calls it and shared by every later case; the raw connection is
// closed and the engine database closed when the program ends.
Bench& bench() {
    static Bench b;
    return b;
}

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// engine_us and raw_us are per-iteration averages; ratio compares the totals. For example, 130 µs
// of engine time against 100 µs of raw time gives 1.3.
void report(benchmark::State& state, double engineUs, double rawUs, int64_t n) {
    state.counters["engine_us"] = engineUs / static_cast<double>(n);
    state.counters["raw_us"] = rawUs / static_cast<double>(n);
    state.counters["ratio"] = engineUs / rawUs;
}

// Seeks a random key and moves through the 100 rows after it, 101 rows read on each side.
void BM_SeekAnd100MoveNext(benchmark::State& state) {
    Bench& b = bench();
    auto rs = b.db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBDJMAE"));
    // The raw equivalent of Seek plus 100 MoveNext: a row-value comparison from the key, in key
    // order, limited to the sought row and the 100 after it.
    sqlite3_stmt* st = b.prepare(
        "SELECT IbCuit, DJMAno, DJMMes, DJMSec, DJMImpDet, DJMSaldo, DJMFecVto, DJMPOoP, DJMObs FROM IBDJMAE "
        "WHERE (IbCuit, DJMAno, DJMMes, DJMSec) >= (?1, ?2, ?3, ?4) ORDER BY IbCuit, DJMAno, DJMMes, DJMSec "
        "LIMIT 101");
    // A fixed seed gives the same key sequence on each run. The warm-up takes the first 50 keys.
    QRandomGenerator rng(7);
    // Both sides warmed first (the file's pages in the cache, the statements prepared), so no
    // cold first iteration weighs on one side only.
    for (int w = 0; w < 50; ++w) {
        // Bounded below kRows - 200, so k + 100 always exists.
        const Key k = keyOf(static_cast<int>(rng.bounded(kRows - 200)));
        rs->Seek(QStringLiteral("="), {Currency::fromRaw(k.cuitRaw), k.year, k.month, k.seq});
        for (int i = 0; i < 100; ++i) rs->MoveNext();
        sqlite3_bind_int64(st, 1, k.cuitRaw);
        sqlite3_bind_int(st, 2, k.year);
        sqlite3_bind_int(st, 3, k.month);
        sqlite3_bind_int(st, 4, k.seq);
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_reset(st);
    }
    double engineUs = 0, rawUs = 0;
    int64_t n = 0;
    // Both sides use the same key in each iteration: t0..t1 is the engine, t1..t2 is raw.
    for (auto _ : state) {
        const Key k = keyOf(static_cast<int>(rng.bounded(kRows - 200)));
        auto t0 = Clock::now();
        rs->Seek(QStringLiteral("="), {Currency::fromRaw(k.cuitRaw), k.year, k.month, k.seq});
        // The sought row is read before the loop, so the engine side also reads 101 rows, like
        // LIMIT 101.
        readEngineRow(*rs);
        for (int i = 0; i < 100; ++i) {
            rs->MoveNext();
            readEngineRow(*rs);
        }
        auto t1 = Clock::now();
        sqlite3_bind_int64(st, 1, k.cuitRaw);
        sqlite3_bind_int(st, 2, k.year);
        sqlite3_bind_int(st, 3, k.month);
        sqlite3_bind_int(st, 4, k.seq);
        while (sqlite3_step(st) == SQLITE_ROW) readRawRow(st, 0);
        sqlite3_reset(st);
        auto t2 = Clock::now();
        engineUs += micros(t1 - t0);
        rawUs += micros(t2 - t1);
        ++n;
        // Manual time reports only the engine side as the case's time; the raw side appears only
        // in the counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    sqlite3_finalize(st);
    report(state, engineUs, rawUs, n);
    // The ratio this case is meant to stay under, reported beside the measured one.
    state.counters["target_ratio"] = 1.3;
}
BENCHMARK(BM_SeekAnd100MoveNext)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FullIndexScan(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    Bench& b = bench();
    auto rs = b.db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBDJMAE"));
    // The raw equivalent of walking the primary index: every row in key order.
    sqlite3_stmt* st = b.prepare(
        "SELECT IbCuit, DJMAno, DJMMes, DJMSec, DJMImpDet, DJMSaldo, DJMFecVto, DJMPOoP, DJMObs FROM IBDJMAE "
        "ORDER BY IbCuit, DJMAno, DJMMes, DJMSec");
    // One untimed pass of each side first, as in the seek case.
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {}
    while (sqlite3_step(st) == SQLITE_ROW) {}
    sqlite3_reset(st);
    double engineUs = 0, rawUs = 0;
    int64_t n = 0;
    for (auto _ : state) {
        int engineRows = 0, rawRows = 0;
        auto t0 = Clock::now();
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
            readEngineRow(*rs);
            ++engineRows;
        }
        auto t1 = Clock::now();
        while (sqlite3_step(st) == SQLITE_ROW) {
            readRawRow(st, 0);
            ++rawRows;
        }
        sqlite3_reset(st);
        auto t2 = Clock::now();
        // Both sides must have visited all 100,000 rows for the timing to compare like with like.
        check.expect(engineRows == kRows && rawRows == kRows, "row count");
        engineUs += micros(t1 - t0);
        rawUs += micros(t2 - t1);
        ++n;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    sqlite3_finalize(st);
    report(state, engineUs, rawUs, n);
    state.counters["target_ratio"] = 1.3;
}
BENCHMARK(BM_FullIndexScan)->UseManualTime()->Unit(benchmark::kMillisecond);

// One row per iteration on each side, each row in its own transaction, into the tables that
// started empty.
void BM_AddNewUpdateCommitPerRow(benchmark::State& state) {
    Bench& b = bench();
    auto rs = b.db->OpenRecordset(QStringLiteral("INS_ENGINE"));
    sqlite3_stmt* ins = b.prepare(Bench::insertSql("INS_RAW"));
    // BEGIN IMMEDIATE and COMMIT are prepared once so the raw side does not re-parse them each
    // row.
    sqlite3_stmt* begin = b.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = b.prepare("COMMIT");
    double engineUs = 0, rawUs = 0;
    int64_t n = 0;
    for (auto _ : state) {
        // With 5000 iterations, k runs from 0 to 4999, all below kRows, so each k gives a distinct
        // key.
        const int k = b.insertSerial++;
        const Key key = keyOf(k);
        auto t0 = Clock::now();
        rs->AddNew();
        b.db->BeginTrans();
        rs->SetField(QStringLiteral("IbCuit"), Currency::fromRaw(key.cuitRaw));
        rs->SetField(QStringLiteral("DJMAno"), key.year);
        rs->SetField(QStringLiteral("DJMMes"), key.month);
        rs->SetField(QStringLiteral("DJMSec"), key.seq);
        rs->SetField(QStringLiteral("DJMImpDet"), Currency::fromRaw(int64_t{k} * 1234));
        rs->SetField(QStringLiteral("DJMSaldo"), Currency::fromRaw(-int64_t{k} * 77));
        rs->SetField(QStringLiteral("DJMFecVto"), Date::fromSerial(42000.0 + k % 3000));
        rs->SetField(QStringLiteral("DJMPOoP"), QStringLiteral("P"));
        rs->SetField(QStringLiteral("DJMObs"), QStringLiteral("OBSERVACION DE PRUEBA"));
        rs->Update();
        b.db->CommitTrans();
        auto t1 = Clock::now();
        sqlite3_step(begin);
        sqlite3_reset(begin);
        // The raw side inserts the same k into INS_RAW, so both tables receive identical rows.
        Bench::bindRow(ins, k);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        auto t2 = Clock::now();
        engineUs += micros(t1 - t0);
        rawUs += micros(t2 - t1);
        ++n;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    report(state, engineUs, rawUs, n);
}
// A fixed count: 5000 rows land in each insert table.
BENCHMARK(BM_AddNewUpdateCommitPerRow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
