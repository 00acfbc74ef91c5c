// The submission files through the program's own path ("Genera Archivo"): the return's lines
// built into IBARCHIVO, the folder chooser shown and answered with its "Generar" (the folder it
// starts at, a temporary one, from the settings), the file written and flushed to the disk and
// "Generado" shown. On a copy of the accountant-scale data file, since IBARCHIVO is written.
//  - one file: the worked path once (< 100 ms);
//  - the files of a month's 2,000 returns, one after the other as the user would make them
//    (no target: the figure shows what a month's files cost).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "generation/PGENERAARCHIVO_MOD.h"
#include "generation/WDJFORM16.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Settings.h"
#include "runtime/Globals.h"

namespace {

struct ReturnKey {
    Currency cuit;
    Integer year, month, sequence;
    Currency total;
};

// Every taxpayer's return of December of the last year (a month's files, the big returns
// among them), in CUIT order. A return holding more retentions than the file can number
// (9,999) cannot be submitted: the program refuses it naming the field, so no month's files
// hold it.
QList<ReturnKey> monthReturns(qzdb::Database& db) {
    QList<Currency> beyondTheFile;
    for (const accountant_data::BigReturn& b : accountant_data::BigReturns)
        if (b.rows / 100 * accountant_data::BigReturnRetentionsPer100 > 9999)
            beyondTheFile.append(accountant_data::cuitOf(b.taxpayer));
    QList<ReturnKey> keys;
    for (auto q =
             db.Select("SELECT IbCuit, DJMAno, DJMMes, DJMSec, DJMTotal FROM IBDJMAE WHERE DJMAno = ? AND "
                       "DJMMes = ? ORDER BY IbCuit",
                       {accountant_data::LastYear, 12});
         !q->isEOF(); q->MoveNext())
        if (!beyondTheFile.contains(q->Field(0).toCurrency()))
            keys.append({q->Field(0).toCurrency(), q->Field(1).toInteger(), q->Field(2).toInteger(),
                         q->Field(3).toInteger(), q->Field(4).toCurrency()});
    return keys;
}

// The chooser's folder from a settings file of its own; the messages answered; all undone at
// the end.
struct Generation {
    QTemporaryDir dir;
    QString folder = dir.filePath("Archivos");
    QList<ReturnKey> keys;

    Generation() {
        qzdb::Database& db = form_bench::accountantCopyWindow();
        const QString ini = dir.filePath("bench.ini");
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly)) f.write(("[Folders]\nImportFolder=" + folder + "\n").toUtf8());
        f.close();
        qzsys::UseSettingsFile(ini);
        qzui::MsgBoxSeam::setTestMode(true);
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});
        keys = monthReturns(db);
    }
    ~Generation() {
        qzsys::UseSettingsFile(QString());
        qzui::MsgBoxSeam::clear();
        qzui::MsgBoxSeam::setTestMode(false);
        form_bench::accountantWindow();  // Qz_db back on the kept file
    }

    // One "Genera Archivo": true when the file was made and "Generado" shown; otherwise what
    // was shown instead in `failure`.
    bool generate(const ReturnKey& k) {
        auto& chooser = QzForm::instance<WDJFORM16>();
        form_bench::whenShown(
            chooser, [&chooser] { chooser.findChild<QPushButton*>(QStringLiteral("Btn_enter"))->click(); });
        Currency cuit = k.cuit, total = k.total;
        Integer year = k.year, month = k.month, sequence = k.sequence;
        PGENERAARCHIVO_MOD::Execute(cuit, year, month, sequence, total);
        const auto shown = qzui::MsgBoxSeam::takeShown();
        if (shown.size() == 1 && shown[0].prompt == QStringLiteral("Generado")) return true;
        failure = QString::number(qlonglong(k.cuit.raw() / Currency::Scale)) + u':';
        for (const auto& m : shown) failure += u' ' + m.prompt;
        return false;
    }
    QString failure;
    qsizetype files() const { return QDir(folder).entryList(QDir::Files).size(); }
};

void BM_SubmissionFile_One(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    Generation g;
    int n = 0;
    for (auto _ : state) check.expect(g.generate(g.keys.value(n++ % 7)), g.failure.toStdString());
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_SubmissionFile_One)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SubmissionFile_2000Returns(benchmark::State& state) {
    Generation g;
    for (auto _ : state) {
        for (const ReturnKey& k : g.keys)
            if (!g.generate(k)) {
                state.SkipWithError(g.failure.toStdString().c_str());
                return;
            }
    }
    if (g.files() != g.keys.size()) state.SkipWithError("files missing");
    state.counters["returns"] = double(g.keys.size());
}
BENCHMARK(BM_SubmissionFile_2000Returns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
