// The return forms' end on a copy of the accountant-scale data file, through the real forms in
// the real main window. The new return form: on a new return of ten activity lines with their bases, from the click on
// "Continuar" until the form is closed after "Grabar" (the continue step with its reload,
// "Presenta y Paga" with today's date, late for the period, so the interest is computed over
// the stored tranches, and the save). Target: < 50 ms. Beside it, raw_ms: reading the same ten
// lines by their key with a prepared raw sqlite3 statement on the same file.
//
// The period (January 2010) is one the taxpayer has no return for; each iteration creates the
// return through the form and deletes it afterwards.
// The modify form: on the taxpayer's last return, from "Continuar" to "Grabar" committed and
// the form closed (< 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include "AccountantData.h"
#include "CaseCheck.h"
#include "FormBench.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "monthly_return/forms/WFRM02.h"
#include "monthly_return/forms/WFRM022.h"
#include "platform/forms/MsgBox.h"

namespace {

constexpr Integer Year = 2010, Month = 1;

template <typename W>
W* control(QzForm& form, const char* name) {
    return form.findChild<W*>(QString::fromLatin1(name));
}

// A box given its text and left for the grid, as a Tab would.
void leaveTyped(QzForm& form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->setFocus(Qt::TabFocusReason);
    box->setText(text);
    control<QWidget>(form, "ctrS16gs")->setFocus(Qt::TabFocusReason);
}

double rawLinesMs(const QString& path, const Currency& cuit, Integer year, Integer month) {
    sqlite3* raw = accountant_data::openRaw(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT * FROM IBDJACT WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ? "
                       "ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbActivNro, DJANro",
                       -1, &st, nullptr);
    sqlite3_step(st);  // the first read pays for the key derivation and the schema
    sqlite3_reset(st);
    QElapsedTimer clock;
    clock.start();
    sqlite3_bind_int64(st, 1, cuit.raw());
    sqlite3_bind_int(st, 2, year);
    sqlite3_bind_int(st, 3, month);
    sqlite3_bind_int(st, 4, 0);
    int64_t sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) sum += sqlite3_column_int64(st, c);
    benchmark::DoNotOptimize(sum);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_finalize(st);
    sqlite3_close_v2(raw);
    return ms;
}

void BM_NewReturn_ContinueToSave(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    qzdb::Database& db = form_bench::accountantCopyWindow();
    qzui::MsgBoxSeam::setTestMode(true);
    qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});
    const Currency cuit = accountant_data::cuitOf(accountant_data::tenActivitiesTaxpayer());
    const monthly_return::HeaderKey key{cuit, Year, Month, 0};
    // A return left by an earlier run goes first; none there is as good.
    (void)monthly_return::deleteReturnWithDeductions(key);
    auto& form = QzForm::instance<WFRM022>();
    double rawMs = 0, continueMs = 0, optionMs = 0;
    int lines = 0;
    for (auto _ : state) {
        double ms = 0;
        form_bench::whenShown(form, [&] {
            leaveTyped(form, "edtQZVDjmano", QString::number(Year));
            leaveTyped(form, "edtQZVDjmmes", QString::number(Month));
            db.Execute(QStringLiteral("UPDATE IBDJACT SET DJAImp = ?, DJAImpDet = ? WHERE IbCuit = ? AND "
                                      "DJMAno = ? AND DJMMes = ? AND DJMSec = 0"),
                       {Currency(250000), Currency(8750), cuit, int(Year), int(Month)});
            form.QZMoveMnu(4);
            QElapsedTimer clock;
            clock.start();
            control<QPushButton>(form, "Btncontinua")->click();
            continueMs += clock.nsecsElapsed() / 1e6;
            control<QRadioButton>(form, "radQZVDeposita1")->click();
            optionMs += clock.nsecsElapsed() / 1e6;
            control<QPushButton>(form, "Btn_refresh1")->click();
            ms = clock.nsecsElapsed() / 1e6;
            if (form.isLoaded()) {
                check.fail("the form did not close after the save");
                form.closeRequest = QzTrue;
                form.UnloadForm();
            }
        });
        Currency c = cuit;
        QString name = QStringLiteral("BENCH"), nueva = QStringLiteral("S");
        Integer year = 0, month = 0, sequence = 0;
        WFRM022::QZObjDsp(c, name, year, month, sequence, nueva);
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        lines =
            int(db.Select(QStringLiteral("SELECT COUNT(*) FROM IBDJACT WHERE IbCuit = ? AND DJMAno = ? AND "
                                         "DJMMes = ? AND DJMSec = 0"),
                          {cuit, int(Year), int(Month)})
                    ->Field(0)
                    .toInt64());
        const auto interest = db.Select(QStringLiteral("SELECT DJMInteres FROM IBDJMAE WHERE IbCuit = ? AND "
                                                       "DJMAno = ? AND DJMMes = ? AND DJMSec = 0"),
                                        {cuit, int(Year), int(Month)});
        check.expect(!interest->isEOF() && interest->Field(0).toCurrency() > Currency(),
                     "no interest was stored");
        rawMs += rawLinesMs(form_bench::accountantCopyPath(), cuit, Year, Month);
        check.expect(monthly_return::deleteReturnWithDeductions(key), "the saved return was not deleted");
        state.ResumeTiming();
    }
    check.expect(qzui::MsgBoxSeam::takeShown().isEmpty(), "a message was shown");
    qzui::MsgBoxSeam::setTestMode(false);
    state.counters["lines"] = lines;
    state.counters["raw_ms"] = rawMs / double(state.iterations());
    state.counters["continue_ms"] = continueMs / double(state.iterations());
    state.counters["option_ms"] = optionMs / double(state.iterations());
    state.counters["target_ms"] = 50;
    form_bench::accountantWindow();  // Qz_db back on the kept file
}
BENCHMARK(BM_NewReturn_ContinueToSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ModifyReturn_ContinueToSave(benchmark::State& state) {
    qzdb::Database& db = form_bench::accountantCopyWindow();
    qzui::MsgBoxSeam::setTestMode(true);
    qzui::MsgBoxSeam::setUnexpectedHandler([](const QString&) {});
    const Currency cuit = accountant_data::cuitOf(accountant_data::tenActivitiesTaxpayer());
    const Integer year = accountant_data::LastYear, month = 12;
    auto& form = QzForm::instance<WFRM02>();
    double rawMs = 0;
    bool closed = true;
    for (auto _ : state) {
        double ms = 0;
        form_bench::whenShown(form, [&] {
            QElapsedTimer clock;
            clock.start();
            control<QPushButton>(form, "Btncontinua")->click();
            control<QRadioButton>(form, "radQZVDeposita1")->click();
            // Presented and paid today, typed and left as the user does.
            auto* date = control<QLineEdit>(form, "edtQZVDjmfecpago");
            date->setFocus(Qt::TabFocusReason);
            date->setText(Date::today().toQDate().toString(QStringLiteral("dd/MM/yyyy")));
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(date, &tab);
            control<QPushButton>(form, "Btn_refresh1")->click();
            ms = clock.nsecsElapsed() / 1e6;
            if (form.isLoaded()) {
                closed = false;
                form.closeRequest = QzTrue;
                form.UnloadForm();
            }
        });
        Currency c = cuit;
        QString name = QStringLiteral("BENCH"), nueva = QStringLiteral("N");
        Integer y = year, m = month, sequence = 0;
        WFRM02::QZObjDsp(c, name, y, m, sequence, nueva);
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        rawMs += rawLinesMs(form_bench::accountantCopyPath(), cuit, year, month);
        state.ResumeTiming();
    }
    QString shown;
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) shown += u' ' + m.prompt;
    if (!closed)
        state.SkipWithError(("the form did not close after the save:" + shown).toStdString().c_str());
    else if (!shown.isEmpty())
        state.SkipWithError(("a message was shown:" + shown).toStdString().c_str());
    qzui::MsgBoxSeam::setTestMode(false);
    const auto saved =
        db.Select(QStringLiteral("SELECT DJMPOoP FROM IBDJMAE WHERE IbCuit = ? AND DJMAno = ? AND "
                                 "DJMMes = ? AND DJMSec = 0"),
                  {cuit, int(year), int(month)});
    if (saved->isEOF()) state.SkipWithError("the return is gone");
    state.counters["raw_ms"] = rawMs / double(state.iterations());
    state.counters["target_ms"] = 50;
    form_bench::accountantWindow();  // Qz_db back on the kept file
}
BENCHMARK(BM_ModifyReturn_ContinueToSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
