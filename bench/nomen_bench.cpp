// The activity nomenclature import (30,000 activities from a delimited file) into an empty
// ACTIVIDADES table and again over the full table, each against the same rows written with
// raw prepared sqlite3 statements in one transaction (the import commits once), on the same
// encrypted file and pragmas (synchronous FULL on both sides, as the data file runs). The
// import also reads and parses the file, which the raw side does not. The import alone is
// timed; raw_ms and the ratio are reported beside it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/forms/MsgBox.h"
#include "reference/NomenImport.h"
#include "reference/PIMPORTANOMEN_MOD.h"
#include "reference/tables.h"
#include "runtime/Globals.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kActivities = 30000;
const QString kPassword = QStringLiteral("Nm4Rt8Yw2Kp6");

struct Row {
    int code;
    QByteArray des;
    int64_t alic, alic12;
};

Row rowOf(int i, int pass) {
    Row r;
    r.code = 10000 + i * 3;
    r.des = "Actividad n\xFAmero " + QByteArray::number(i) + " pasada " + QByteArray::number(pass);
    r.alic = 10000 + (i % 50) * 500;
    r.alic12 = r.alic + pass * 2500;
    return r;
}

QByteArray money(int64_t raw) {
    return QByteArray::number(double(raw) / 10000.0, 'f', 4);
}

// The agency's layout: 15 fields separated by ";".
void writeFile(const QString& path, int pass) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < kActivities; ++i) {
        const Row r = rowOf(i, pass);
        f.write(QByteArray::number(r.code) + ";\"" + r.des + "\";" + money(r.alic) + ";0;0;0;0;\"\";0;0;0;" +
                money(r.alic12) + ";\"\";\"A\";1\r\n");
    }
}

struct NomenBench {
    QTemporaryDir dir;
    std::unique_ptr<qzdb::Database> db;
    sqlite3* raw = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* upd = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    NomenBench() {
        const QString path = dir.filePath(QStringLiteral("QZ_DATA.MDB"));
        db = qzdb::Database::Create(path, kPassword);
        for (qzdb::TableDef t : qztables::referenceTables()) {
            if (t.name != QLatin1String("ACTIVIDADES")) continue;
            db->CreateTable(t);
            t.name = QStringLiteral("ACTRAW");
            t.indexes[0].name = QStringLiteral("IACTRAW");
            db->CreateTable(t);
        }
        Qz_db = db.get();
        qzui::MsgBoxSeam::setTestMode(true);
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});

        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const QByteArray key = kPassword.toUtf8();
        sqlite3_key(raw, key.constData(), static_cast<int>(key.size()));
        sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = OFF;",
                     nullptr, nullptr, nullptr);
        qzdb::registerTextCollation(raw);
        ins = prepare(
            "INSERT INTO ACTRAW (ActCod, ActDes, ActAlic, ActCodV, ActCod23, ActCodAfip, ActCod27, ActObs, "
            "ActAlic09, ActAlic10, ActAlic11, ActAlic12, ActMarca, RubLet, SRubCod) "
            "VALUES (?,?,?,0,0,0,0,'',0,0,0,?,'','A',1)");
        upd = prepare(
            "UPDATE ACTRAW SET ActDes = ?2, ActAlic = ?3, ActCodV = 0, ActCod23 = 0, ActCodAfip = 0, "
            "ActCod27 = 0, ActObs = '', ActAlic09 = 0, ActAlic10 = 0, ActAlic11 = 0, ActAlic12 = ?4, "
            "ActMarca = '', RubLet = 'A', SRubCod = 1 WHERE ActCod = ?1");
        begin = prepare("BEGIN IMMEDIATE");
        commit = prepare("COMMIT");
    }
    ~NomenBench() {
        for (sqlite3_stmt* st : {ins, upd, begin, commit}) sqlite3_finalize(st);
        sqlite3_close_v2(raw);
        Qz_db = nullptr;
        db->Close();
    }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        return st;
    }
    static void step(sqlite3_stmt* st) {
        sqlite3_step(st);
        sqlite3_reset(st);
    }

    // The engine side: the real import of a file.
    double importMs(int pass, Long& written) {
        const QString path = dir.filePath(QStringLiteral("nomen%1.txt").arg(pass));
        writeFile(path, pass);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Integer flag = 0;
        const auto t0 = Clock::now();
        const nomen_import::ImportOutcome out = nomen_import::RunFile(PIMPORTANOMEN_MOD::Table(), path, flag);
        const auto t1 = Clock::now();
        qzui::MsgBoxSeam::clear();
        written = out.added + out.updated;
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }

    // The raw side: the same rows, inserted (empty table) or updated (full table), in one
    // transaction, as the import commits once.
    double rawMs(int pass, bool update) {
        std::vector<Row> rows;
        rows.reserve(kActivities);
        for (int i = 0; i < kActivities; ++i) rows.push_back(rowOf(i, pass));
        const auto t0 = Clock::now();
        step(begin);
        for (const Row& r : rows) {
            sqlite3_stmt* st = update ? upd : ins;
            const QByteArray des = QString::fromLatin1(r.des).toUtf8();
            sqlite3_bind_int(st, 1, r.code);
            sqlite3_bind_text(st, 2, des.constData(), int(des.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, r.alic);
            sqlite3_bind_int64(st, 4, r.alic12);
            step(st);
        }
        step(commit);
        const auto t1 = Clock::now();
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }
};

void report(benchmark::State& state, double engineMs, double rawMs, Long written) {
    state.counters["engine_ms"] = engineMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["ratio"] = engineMs / rawMs;
    state.counters["rows"] = double(written);
}

// Each iteration makes a new data file, so the first import always meets an empty table.
void BM_NomenImportIntoEmptyTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        NomenBench b;
        state.ResumeTiming();
        Long written = 0;
        const double engine = b.importMs(0, written);
        state.PauseTiming();
        const double raw = b.rawMs(0, false);
        state.ResumeTiming();
        report(state, engine, raw, written);
    }
}
BENCHMARK(BM_NomenImportIntoEmptyTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NomenImportOverFullTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        NomenBench b;
        Long written = 0;
        b.importMs(0, written);
        b.rawMs(0, false);
        state.ResumeTiming();
        const double engine = b.importMs(1, written);
        state.PauseTiming();
        const double raw = b.rawMs(1, true);
        state.ResumeTiming();
        report(state, engine, raw, written);
    }
}
BENCHMARK(BM_NomenImportOverFullTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
