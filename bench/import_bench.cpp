// The certificate import at the accountant's scale: two imports, each a retentions file and a
// perceptions file of 25,000 records, into two returns of one taxpayer of the accountant-scale
// data file (a copy of it, so the kept file stays as it was), timed from Continuar to the end:
// reading the files, staging, checking and appending in one transaction, totals included.
// The same 100,000 rows are then written with raw prepared sqlite3 statements on the same file
// and pragmas in one transaction, as the import commits once.
// Reports the import's time, raw_ms and their ratio, and the rows the import added.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include <sqlite3.h>

#include "AccountantData.h"
#include "deductions/workspace/PIMPORTARRETPER_MOD.h"
#include "frame/DataFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/TableRows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPerFile = 25000;
constexpr int kYear = 2024;
constexpr int kMonths[] = {11, 12};

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

QByteArray cuitText(const Currency& c) {
    return QByteArray::number(qlonglong(c.raw() / Currency::Scale));
}

// Certificate numbers far above the generator's, so no record is a duplicate.
qint64 certificateOf(int month, int i) {
    // For example, month 12 and record 7 give 9,000,000,000 + 1,200,000 + 7 = 9,001,200,007;
    // because i stays below 100,000, the two months never share a number.
    return 9000000000LL + month * 100000LL + i;
}

void writeFiles(const QString& dir, const Currency& cuit, int month) {
    const QByteArray c = cuitText(cuit);
    // The date is written as yyyymmdd, so month 11 gives 2024·10000 + 11·100 + 1 = 20241101, the
    // first of the month.
    const QByteArray date = QByteArray::number(kYear * 10000 + month * 100 + 1);
    QFile ret(dir + QStringLiteral("/RET%1.TXT").arg(month));
    ret.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QFile per(dir + QStringLiteral("/PER%1.TXT").arg(month));
    per.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < kPerFile; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray cert = QByteArray::number(certificateOf(month, i));
        // A retentions line holds the taxpayer, the record number, agent BENCH-RB, the group i %
        // 7, the certificate and an amount of "1" followed by i % 1000 and ".25"; for i = 42 that
        // amount is 142.25.
        ret.write(c + "," + n + ",\"BENCH-RB\",30500000001," + QByteArray::number(i % 7) + "," + cert +
                  ",2024," + date + ",1" + QByteArray::number(i % 1000) + ".25\r\n");
        // A perceptions line holds agent BENCH-PB and type 1, and its amount is "2" followed by i
        // % 1000 and ".50", so i = 42 gives 242.50.
        per.write(c + "," + n + ",\"BENCH-PB\",30500000001,1," + date + "," + cert + ",2024,0,0,2" +
                  QByteArray::number(i % 1000) + ".50,0\r\n");
    }
}

// One fresh run: a private copy of the data file, opened and set as the global database, with both
// agents added, the four files written and every dialog answered from a queue.
struct ImportBench {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<qzdb::Database> db;
    Currency cuit = accountant_data::cuitOf(accountant_data::bigReturnTaxpayer());
    int errorLists = 0;

    ImportBench() {
        // The shared file is opened and closed before it is copied, so the copy is taken of the
        // file as open() leaves it.
        accountant_data::open()->Close();
        path = dir.filePath(QStringLiteral("QZ_DATA.MDB"));
        QFile::copy(accountant_data::dataFile(), path);
        db = qzdb::Database::Open(path, qzdatafile::defaultPassword(), qzdatafile::openOptions());
        // The global Qz_db points at this copy for the import; the destructor clears it before
        // closing the database.
        Qz_db = db.get();
        // The agent codes BENCH-RB and BENCH-PB are the ones in the files' third field and in the
        // raw statements.
        for (const char* group : {"RB", "PB"})
            qztest::addRow(*db, "AGENTES",
                           {{"AGAgente", QStringLiteral("BENCH-%1").arg(group)},
                            {"AGCuit", Currency(30500000001LL)},
                            {"AGNombre", "AGENTE DE PRUEBA"},
                            {"AGGrupo", group}});
        for (int month : kMonths) writeFiles(dir.path(), cuit, month);
        qzui::MsgBoxSeam::setTestMode(true);
        // Dialogs the queues do not answer go to these empty handlers, so they neither stop nor
        // fail the run.
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});
        QZCMDDLG_MOD::DialogSeam::setTestMode(true);
        QZCMDDLG_MOD::DialogSeam::setUnexpectedHandler([](const QString&) {});
        // Each call to the error list is counted here and then reported as error_lists.
        PIMPORTARRETPER_MOD::setErrorList([this](Currency&) { ++errorLists; });
    }
    ~ImportBench() {
        PIMPORTARRETPER_MOD::setErrorList({});
        qzui::MsgBoxSeam::clear();
        QZCMDDLG_MOD::DialogSeam::clear();
        Qz_db = nullptr;
        db->Close();
    }

    // Counts the taxpayer's rows in kYear from the first benchmark month on; the table name is
    // pasted into the SQL, so only literal names are passed.
    int rowsOf(const char* table) const {
        auto q = db->Select(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IbCuit = ? AND DJMAno = ? AND DJMMes >= ?")
                .arg(QString::fromLatin1(table)),
            {cuit, kYear, kMonths[0]});
        return int(q->Field(0).toInt64());
    }

    double importMs() {
        const auto t0 = Clock::now();
        for (int month : kMonths) {
            // Before each Execute, the queue gets that month's retentions file, then its
            // perceptions file, then one OK answer.
            QZCMDDLG_MOD::DialogSeam::queueFile(dir.filePath(QStringLiteral("RET%1.TXT").arg(month)));
            QZCMDDLG_MOD::DialogSeam::queueFile(dir.filePath(QStringLiteral("PER%1.TXT").arg(month)));
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            Currency c = cuit;
            // Execute takes its arguments by reference, so it gets local copies; the sequence is 0
            // and both flags are set to 1.
            Integer year = kYear, m = Integer(month), sequence = 0, yes = 1, yes2 = 1;
            PIMPORTARRETPER_MOD::Execute(c, year, m, sequence, yes, yes2);
        }
        return msSince(t0);
    }
};

// The raw side on the same file: the same rows into returns of a year no return has.
struct RawSide {
    sqlite3* raw = nullptr;
    sqlite3_stmt* ret = nullptr;
    sqlite3_stmt* per = nullptr;
    int64_t cuitRaw;

    RawSide(const QString& path, const Currency& cuit) : cuitRaw(cuit.raw()) {
        raw = accountant_data::openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = OFF;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            raw,
            "INSERT INTO IBDJRETEN (IbCuit, DJMAno, DJMMes, DJMSec, DJRETNro, DJRETAgente, "
            "DJRETNCons, DJRETACons, DJRETFec, DJRETImp, DJRETSuc) VALUES (?,?,?,0,?,'BENCH-RB',?,"
            "2024,?,?,?)",
            -1, &ret, nullptr);
        sqlite3_prepare_v2(
            raw,
            "INSERT INTO IBDJPERCEP (IbCuit, DJMAno, DJMMes, DJMSec, DJPERNro, DJPERAgente, DJPERTipo, "
            "DJPERFecha, DJPERNCons, DJPERACons, DJPERFact1, DJPERFact2, DJPERImp, DJPERNServ) "
            "VALUES (?,?,?,0,?,'BENCH-PB',1,?,?,2024,0,0,?,0)",
            -1, &per, nullptr);
    }
    ~RawSide() {
        sqlite3_finalize(ret);
        sqlite3_finalize(per);
        sqlite3_close_v2(raw);
    }

    // Row k of the 100,000: two returns, each retentions then perceptions.
    void insert(int year, int k) {
        // k / 50,000 picks the month and (k / 25,000) % 2 picks the file. For example, k = 60,000
        // gives month 12, i = 10,000, and 60,000 / 25,000 = 2, which is even, so the row is a
        // retention.
        const int month = kMonths[k / (2 * kPerFile)];
        const int i = k % kPerFile;
        const bool retention = (k / kPerFile) % 2 == 0;
        sqlite3_stmt* st = retention ? ret : per;
        const double date = Date::fromYmd(kYear, month, 1).serial();
        sqlite3_bind_int64(st, 1, cuitRaw);
        sqlite3_bind_int(st, 2, year);
        sqlite3_bind_int(st, 3, month);
        sqlite3_bind_int(st, 4, i + 1);
        if (retention) {
            // Certificates go in multiplied by Currency::Scale, as the other Currency values of
            // these tables are bound.
            sqlite3_bind_int64(st, 5, certificateOf(month, i) * Currency::Scale);
            sqlite3_bind_double(st, 6, date);
            sqlite3_bind_int64(st, 7, (10000 + i % 1000) * Currency::Scale + 2500);
            sqlite3_bind_int(st, 8, i % 7);
        } else {
            sqlite3_bind_double(st, 5, date);
            sqlite3_bind_int64(st, 6, certificateOf(month, i) * Currency::Scale);
            sqlite3_bind_int64(st, 7, (20000 + i % 1000) * Currency::Scale + 5000);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }

    double oneTransactionMs(int rows) {
        const auto t0 = Clock::now();
        // BEGIN IMMEDIATE takes the write lock at the start, and a single COMMIT closes all the
        // rows.
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The rows go in under year 2032, so they add no rows to the 2024 ones the import wrote
        // for the same taxpayer.
        for (int k = 0; k < rows; ++k) insert(2032, k);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        return msSince(t0);
    }
};

void BM_CertificateImport(benchmark::State& state) {
    constexpr int total = 4 * kPerFile;
    double rawMs = 0, engineMs = 0;
    int added = 0, errorLists = 0;
    for (auto _ : state) {
        // Building the fixture and taking the first count happen while timing is paused, so only
        // importMs is in the case's time.
        state.PauseTiming();
        ImportBench b;
        const int before = b.rowsOf("IBDJRETEN") + b.rowsOf("IBDJPERCEP");
        state.ResumeTiming();
        const double engine = b.importMs();
        state.PauseTiming();
        added = b.rowsOf("IBDJRETEN") + b.rowsOf("IBDJPERCEP") - before;
        errorLists = b.errorLists;
        // The raw side opens the same copy while the fixture still holds it open, and its time is
        // kept apart on its own clock.
        RawSide raw(b.path, b.cuit);
        rawMs += raw.oneTransactionMs(total);
        engineMs += engine;
        state.ResumeTiming();
    }
    // This check runs once, after the loop, on the count from the last iteration; 4 × 25,000 rows
    // are expected.
    if (added != total) state.SkipWithError("the import did not add every row");
    state.counters["raw_ms"] = rawMs / double(state.iterations());
    // The ratio is the sum of the import times over the sum of the raw times.
    state.counters["ratio"] = engineMs / rawMs;
    state.counters["rows_added"] = added;
    state.counters["error_lists"] = errorLists;
}
// There is one iteration, because each iteration copies and fills a whole data file.
BENCHMARK(BM_CertificateImport)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
