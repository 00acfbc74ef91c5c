/*
 * Writes monthly-return rows straight into the fixture's data file and reads them back. Each adder
 * starts from neutral fields, merges the test's extras over them by case-insensitive name and
 * writes one row through `addRow`. Fields are changed in place by seeking each table's
 * "I"-prefixed index on the return key. Counts and values are read back with SELECTs bound to the
 * four key columns. `runOnFullDisk` points the global `Qz_db` at a connection opened under
 * FullDisk, and StandInPanels installs recording panels for its lifetime.
 */
#include "support/ReturnFixture.h"

#include <gtest/gtest.h>

#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/procedures/AmountToDeposit.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "support/FullDisk.h"
#include "support/TableRows.h"
#include "support/WorkedReturn.h"

namespace qztest {

namespace {

// The neutral fields first, then the extras; a later field of the same name wins.
Fields merged(Fields base, const Fields& extra) {
    // Every base entry whose name matches takes the extra's value; an unmatched extra is appended,
    // so a later extra of the same name then replaces it. For example, base {IbPram:3} with extras
    // {ibpram:1, IbEmp:2} gives {IbPram:1, IbEmp:2}.
    for (const auto& e : extra) {
        bool replaced = false;
        for (auto& b : base) {
            if (b.first.compare(e.first, Qt::CaseInsensitive) == 0) {
                b.second = e.second;
                replaced = true;
            }
        }
        if (!replaced) base.append(e);
    }
    return base;
}

// These are the four columns every return table is keyed by first, in the order the indexes and
// queries below expect.
Fields keyFields(const ReturnKey& key) {
    return {{"IbCuit", key.cuit},
            {"DJMAno", int(key.year)},
            {"DJMMes", int(key.month)},
            {"DJMSec", int(key.sequence)}};
}

}  // namespace

Currency cuitOf(int64_t digits) {
    // Currency stores a scaled integer, so the digits are multiplied by Scale to give the whole
    // number 20123456789 rather than a fraction of it.
    return Currency::fromRaw(digits * Currency::Scale);
}

Currency money(const char* text) {
    return Currency::fromText(QString::fromUtf8(text));
}

Date ymd(int year, int month, int day) {
    return Date::fromYmd(year, month, day);
}

Fields exemption(int fromYear, int fromMonth, int toYear, int toMonth) {
    return {{"IbActivExen", 2},
            {"IbActivEDesAno", fromYear},
            {"IbActivEDesMes", fromMonth},
            {"IbActivEHasAno", toYear},
            {"IbActivEHasMes", toMonth}};
}

Fields units(int count, const Currency& upTo2012, const Currency& from2013) {
    return {{"IbActivTotalUni", count}, {"IbActivMinAnual", upTo2012}, {"IbActivMinAnual2013", from2013}};
}

qzdb::Database& ReturnFixture::db() const {
    return *folder_.db();
}

void ReturnFixture::addTaxpayer(const Currency& cuit, const Fields& extra) {
    // The default name carries the CUIT's text, so several taxpayers added without names still
    // differ.
    addRow(db(), "IBMAE",
           merged({{"IbCuit", cuit},
                   {"IbRazon", QStringLiteral("CONTRIBUYENTE %1").arg(cuit.toString())},
                   {"IbPram", 3}},
                  extra));
}

void ReturnFixture::addActivity(const Currency& cuit, int number, Long actCod, const Fields& extra) {
    addRow(db(), "IBACTIV",
           merged({{"IbCuit", cuit}, {"IbActivNro", number}, {"ActCod", int(actCod)}, {"IbActivExen", 0}},
                  extra));
}

void ReturnFixture::addNomenclature(Long actCod, const Fields& extra) {
    addRow(db(), "ACTIVIDADES",
           merged({{"ActCod", int(actCod)}, {"ActDes", QStringLiteral("ACTIVIDAD %1").arg(actCod)}}, extra));
}

void ReturnFixture::addDueDate(int category, int digit, int year, int month, const qzdb::Value& due) {
    // `due` is a Value rather than a Date, so that a test can store Null.
    addRow(db(), "FECVENCI",
           {{"FecCat", category}, {"FecDig", digit}, {"FecPAno", year}, {"FecPMes", month}, {"FecVen", due}});
}

void ReturnFixture::addTranche(int number, const Date& start, const Date& end,
                               const Currency& ratePerThirtyDays) {
    addRow(db(), "IBTASAS",
           {{"TaTramo", number}, {"TaFTramoI", start}, {"TaFTramoF", end}, {"TaTasa", ratePerThirtyDays}});
}

void ReturnFixture::addHeader(const ReturnKey& key, const Fields& extra) {
    addRow(db(), "IBDJMAE", merged(keyFields(key), extra));
}

void ReturnFixture::addLine(const ReturnKey& key, int activity, const Fields& extra) {
    // Both IbActivNro and DJANro take the activity number. That is why `setLineField` seeks
    // {activity, activity} and `lineField` filters on IbActivNro alone.
    addRow(db(), "IBDJACT",
           merged(keyFields(key) + Fields{{"IbActivNro", activity}, {"DJANro", activity}}, extra));
}

ReturnKey ReturnFixture::workedReturnKey() {
    // The worked return's key is copied field by field into the program's own HeaderKey.
    const WorkedReturnKey k = workedReturn();
    return {k.cuit, k.year, k.month, k.sequence};
}

ReturnKey ReturnFixture::addWorkedReturn() {
    // The shared helper writes every row of the worked return, the same rows the benchmarks build,
    // before its key is returned.
    qztest::addWorkedReturn(db());
    return workedReturnKey();
}

void ReturnFixture::addReturnRow(const QString& table, const ReturnKey& key, const Fields& extra) {
    addRow(db(), table, merged(keyFields(key), extra));
}

namespace {

// A field of the row of `table` whose key is the return key followed by `more`, changed in place.
void storeReturnField(qzdb::Database& db, const QString& table, const ReturnKey& key,
                      const QList<qzdb::Value>& more, const QString& field, const qzdb::Value& value) {
    // This relies on an index named "I" plus the table name, keyed by the four return columns
    // followed by `more`. When no row matches, nothing is written and no failure is reported.
    auto rs = db.OpenRecordset(table);
    rs->SetIndex(QStringLiteral("I") + table);
    rs->Seek(QStringLiteral("="),
             QList<qzdb::Value>{key.cuit, int(key.year), int(key.month), int(key.sequence)} + more);
    if (rs->NoMatch()) return;
    rs->Edit();
    rs->SetField(field, value);
    rs->Update();
}

}  // namespace

void ReturnFixture::setHeaderField(const ReturnKey& key, const QString& field, const qzdb::Value& value) {
    storeReturnField(db(), QStringLiteral("IBDJMAE"), key, {}, field, value);
}

void ReturnFixture::setLineField(const ReturnKey& key, int activity, const QString& field,
                                 const qzdb::Value& value) {
    storeReturnField(db(), QStringLiteral("IBDJACT"), key, {activity, activity}, field, value);
}

int ReturnFixture::rowsOfReturn(const QString& table, const ReturnKey& key) const {
    // The table name is spliced into the SQL while the key goes as bound parameters. COUNT(*)
    // always yields one row, so `Field(0)` is read without an end-of-results check.
    auto q = db().Select(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                             QStringLiteral(" WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"),
                         {key.cuit, int(key.year), int(key.month), int(key.sequence)});
    return int(q->Field(0).toInt64());
}

int ReturnFixture::rowCount(const QString& table) const {
    return int(db().Select(QStringLiteral("SELECT COUNT(*) FROM ") + table)->Field(0).toInt64());
}

QList<int> ReturnFixture::numbersOfReturn(const QString& table, const QString& field,
                                          const ReturnKey& key) const {
    QList<int> numbers;
    // The rows are ordered by the field itself, so the list comes out ascending by value, whatever
    // order the rows were written in.
    for (auto q = db().Select(
             QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                 QStringLiteral(" WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ? ORDER BY ") +
                 field,
             {key.cuit, int(key.year), int(key.month), int(key.sequence)});
         !q->isEOF(); q->MoveNext())
        numbers << int(q->Field(0).toInt64());
    return numbers;
}

bool ReturnFixture::runOnFullDisk(int64_t bytes, const std::function<void()>& steps) {
    // The folder's own connection is closed first, so the file is open only through the FullDisk
    // one.
    folder_.close();
    bool full = false;
    {
        FullDisk disk(bytes);
        // `onFullDisk` is declared after `disk`, so it is destroyed first, at the closing brace,
        // while FullDisk is still in force. `Qz_db` is set to null before then, so nothing reaches
        // the closed connection through the global. `wasFull()` is read while the disk still
        // exists.
        std::unique_ptr<qzdb::Database> onFullDisk = openDataFileAt(folder_.dataFile());
        Qz_db = onFullDisk.get();
        steps();
        full = disk.wasFull();
        Qz_db = nullptr;
    }
    folder_.reopen();
    return full;
}

StandInPanels::StandInPanels() {
    // `storeTotal` acts as a panel does on closing: the field and the rebalance run in one
    // transaction, and EXPECT_TRUE fails the test if that transaction does not succeed.
    const auto storeTotal = [](const Currency& cuit, Integer year, Integer month, Integer sequence,
                               const QString& field, const Currency& total) {
        // A return without header has no totals to keep (a panel's totals are refused then).
        if (!monthly_return::headerExists({cuit, year, month, sequence})) return;
        // As the panels store a total: the field and the balance in one transaction.
        EXPECT_TRUE(qzproc::inOneTransaction([&] {
            // This uses the global `Qz_db`, the connection the program under test is running on,
            // rather than the fixture's `db()`.
            storeReturnField(*Qz_db, QStringLiteral("IBDJMAE"), {cuit, year, month, sequence}, {}, field,
                             total);
            return monthly_return::rebalance({cuit, year, month, sequence});
        }));
    };
    // Each call is logged as the panel name, a space, then its parameters joined by '|'. For
    // example, the generation panel gives "WFRM04CP <cuit>|2013|3|0".
    const auto text = [](const QString& panel, const QStringList& values) {
        return panel + QLatin1Char(' ') + values.join(QLatin1Char('|'));
    };
    return_neighbours::StandIns s;
    s.newSequenceDialog = [this, text](Currency& cuit, QString& name, Integer& year, Integer& month,
                                       Integer& sequence, Integer& stop) {
        calls << text(QStringLiteral("WNUESEC"),
                      {cuit.toString(), name, QString::number(year), QString::number(month),
                       QString::number(sequence), QString::number(stop)});
        if (dialogStep) dialogStep();
    };
    // The lambdas capture `this` and read the field and total names when they are called, so a
    // test may change them after construction, but it must keep this object alive while panels
    // run.
    s.deductionsPanel = [this, text, storeTotal](Integer& type, Currency& cuit, QString& name, Integer& month,
                                                 Integer& year, Integer& sequence, Integer& page, Date& due,
                                                 Integer& pram) {
        calls << text(QStringLiteral("WNUEVARPB"),
                      {QString::number(type), cuit.toString(), name, QString::number(month),
                       QString::number(year), QString::number(sequence), QString::number(page),
                       due.toQDate().toString(Qt::ISODate), QString::number(pram)});
        // The panel receives month before year, but `storeTotal` takes year before month; the
        // arguments are reordered here.
        storeTotal(cuit, year, month, sequence, deductionsField, deductionsTotal);
    };
    s.paymentsPanel = [this, text, storeTotal](Currency& cuit, QString& name, Integer& month, Integer& year,
                                               Integer& sequence, Integer& page) {
        calls << text(QStringLiteral("WNUEVOPC"),
                      {cuit.toString(), name, QString::number(month), QString::number(year),
                       QString::number(sequence), QString::number(page)});
        storeTotal(cuit, year, month, sequence, paymentsField, paymentsTotal);
    };
    s.generationPanel = [this, text](Currency& cuit, Integer& year, Integer& month, Integer& sequence) {
        calls << text(QStringLiteral("WFRM04CP"), {cuit.toString(), QString::number(year),
                                                   QString::number(month), QString::number(sequence)});
    };
    return_neighbours::setStandIns(std::move(s));
}

StandInPanels::~StandInPanels() {
    return_neighbours::setStandIns({});
}

void ReturnFixture::addPayment(const ReturnKey& key, int number, const Fields& extra) {
    // IbPagaCueNro and IbPagaCueLiqNro both take `number`, so each payment's settlement number
    // differs by default.
    addRow(db(), "IBPAGACUE",
           merged(keyFields(key) + Fields{{"IbPagaCueNro", number},
                                          {"IbPagaCueTipo", 1},
                                          {"IbPagaCueLiqDel", 1},
                                          {"IbPagaCueLiqAno", 2013},
                                          {"IbPagaCueLiqNro", number},
                                          {"IbPagaCueFecPag", Date()},
                                          {"IbPagaCueConcep", ""},
                                          {"IbPagaCueImp", Currency(1)}},
                  extra));
}

void ReturnFixture::addRegime(int number, int fromYear, int toYear, int percent) {
    addRow(db(), "IBCREDFIS",
           {{"IbCredFisNro", number},
            {"IbCredFisDesc", QStringLiteral("REGIMEN %1").arg(number)},
            {"IbCredFisDesde", fromYear},
            {"IbCredFisHasta", toYear},
            {"IbCredFisPorc", percent}});
}

void ReturnFixture::addCreditUse(const Currency& cuit, int grantYear, int month, const Currency& amount) {
    // IbBenefMesAno is the grant year plus one. A use of the 2012 grant in April is stored as
    // IbBenefAno 2012, IbBenefMes 4, IbBenefMesAno 2013.
    addRow(db(), "IBBENEF1",
           {{"IbCuit", cuit},
            {"IbBenefAno", grantYear},
            {"IbBenefMes", month},
            {"IbBenefMesAno", grantYear + 1},
            {"IbBenefSubTotal", amount}});
}

qzdb::Value ReturnFixture::headerField(const ReturnKey& key, const QString& field) const {
    auto q = db().Select(
        QStringLiteral("SELECT ") + field +
            QStringLiteral(" FROM IBDJMAE WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"),
        {key.cuit, int(key.year), int(key.month), int(key.sequence)});
    // An empty result gives a default Value, which is Null, so a missing row reads the same as a
    // Null field.
    return q->isEOF() ? qzdb::Value() : q->Field(0);
}

qzdb::Value ReturnFixture::lineField(const ReturnKey& key, int activity, const QString& field) const {
    auto q = db().Select(
        QStringLiteral("SELECT ") + field +
            QStringLiteral(" FROM IBDJACT WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"
                           " AND IbActivNro = ?"),
        {key.cuit, int(key.year), int(key.month), int(key.sequence), activity});
    return q->isEOF() ? qzdb::Value() : q->Field(0);
}

namespace {

void appendRows(qzdb::Database& db, const char* sql, QStringList& rows) {
    // Each row becomes its fields' debug text joined by '|', so two snapshots match only when
    // every column of every row matches.
    for (auto q = db.Select(QString::fromUtf8(sql)); !q->isEOF(); q->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < q->fieldCount(); ++i) fields << q->Field(i).debugText();
        rows << fields.join(QLatin1Char('|'));
    }
}

}  // namespace

QStringList ReturnFixture::returnRows() const {
    QStringList rows;
    // Headers come before lines in one list. Ordering by key keeps the text independent of
    // insertion order, so before-and-after comparisons are stable.
    appendRows(db(), "SELECT * FROM IBDJMAE ORDER BY IbCuit, DJMAno, DJMMes, DJMSec", rows);
    appendRows(db(), "SELECT * FROM IBDJACT ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbActivNro, DJANro",
               rows);
    return rows;
}

QStringList ReturnFixture::paymentRows() const {
    QStringList rows;
    appendRows(db(), "SELECT * FROM IBPAGACUE ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbPagaCueNro", rows);
    return rows;
}

}  // namespace qztest
