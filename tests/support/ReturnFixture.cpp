#include "support/ReturnFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TableRows.h"

namespace qztest {

namespace {

// The neutral fields first, then the extras; a later field of the same name wins.
Fields merged(Fields base, const Fields& extra) {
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

Fields keyFields(const ReturnKey& key) {
    return {{"IbCuit", key.cuit}, {"DJMAno", int(key.year)}, {"DJMMes", int(key.month)}, {"DJMSec", int(key.sequence)}};
}

}  // namespace

Currency cuitOf(int64_t digits) { return Currency::fromRaw(digits * Currency::Scale); }

Currency money(const char* text) { return Currency::fromText(QString::fromUtf8(text)); }

Date ymd(int year, int month, int day) { return Date::fromYmd(year, month, day); }

Fields exemption(int fromYear, int fromMonth, int toYear, int toMonth) {
    return {{"IbActivExen", 2},         {"IbActivEDesAno", fromYear}, {"IbActivEDesMes", fromMonth},
            {"IbActivEHasAno", toYear}, {"IbActivEHasMes", toMonth}};
}

Fields units(int count, const Currency& upTo2012, const Currency& from2013) {
    return {{"IbActivTotalUni", count}, {"IbActivMinAnual", upTo2012}, {"IbActivMinAnual2013", from2013}};
}

qzdb::Database& ReturnFixture::db() const { return *folder_.db(); }

void ReturnFixture::addTaxpayer(const Currency& cuit, const Fields& extra) {
    addRow(db(), "IBMAE",
           merged({{"IbCuit", cuit}, {"IbRazon", QStringLiteral("CONTRIBUYENTE %1").arg(cuit.toString())}, {"IbPram", 3}},
                  extra));
}

void ReturnFixture::addActivity(const Currency& cuit, int number, Long actCod, const Fields& extra) {
    addRow(db(), "IBACTIV",
           merged({{"IbCuit", cuit}, {"IbActivNro", number}, {"ActCod", int(actCod)}, {"IbActivExen", 0}}, extra));
}

void ReturnFixture::addNomenclature(Long actCod, const Fields& extra) {
    addRow(db(), "ACTIVIDADES",
           merged({{"ActCod", int(actCod)}, {"ActDes", QStringLiteral("ACTIVIDAD %1").arg(actCod)}}, extra));
}

void ReturnFixture::addDueDate(int category, int digit, int year, int month, const qzdb::Value& due) {
    addRow(db(), "FECVENCI",
           {{"FecCat", category}, {"FecDig", digit}, {"FecPAno", year}, {"FecPMes", month}, {"FecVen", due}});
}

void ReturnFixture::addTranche(int number, const Date& start, const Date& end, const Currency& ratePerThirtyDays) {
    addRow(db(), "IBTASAS",
           {{"TaTramo", number}, {"TaFTramoI", start}, {"TaFTramoF", end}, {"TaTasa", ratePerThirtyDays}});
}

void ReturnFixture::addHeader(const ReturnKey& key, const Fields& extra) {
    addRow(db(), "IBDJMAE", merged(keyFields(key), extra));
}

void ReturnFixture::addLine(const ReturnKey& key, int activity, const Fields& extra) {
    addRow(db(), "IBDJACT", merged(keyFields(key) + Fields{{"IbActivNro", activity}, {"DJANro", activity}}, extra));
}

void ReturnFixture::addPayment(const ReturnKey& key, int number, const Fields& extra) {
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
    addRow(db(), "IBBENEF1",
           {{"IbCuit", cuit},
            {"IbBenefAno", grantYear},
            {"IbBenefMes", month},
            {"IbBenefMesAno", grantYear + 1},
            {"IbBenefSubTotal", amount}});
}

qzdb::Value ReturnFixture::headerField(const ReturnKey& key, const QString& field) const {
    auto q = db().Select(QStringLiteral("SELECT ") + field +
                             QStringLiteral(" FROM IBDJMAE WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"),
                         {key.cuit, int(key.year), int(key.month), int(key.sequence)});
    return q->isEOF() ? qzdb::Value() : q->Field(0);
}

qzdb::Value ReturnFixture::lineField(const ReturnKey& key, int activity, const QString& field) const {
    auto q = db().Select(QStringLiteral("SELECT ") + field +
                             QStringLiteral(" FROM IBDJACT WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? AND DJMSec = ?"
                                            " AND IbActivNro = ?"),
                         {key.cuit, int(key.year), int(key.month), int(key.sequence), activity});
    return q->isEOF() ? qzdb::Value() : q->Field(0);
}

namespace {

void appendRows(qzdb::Database& db, const char* sql, QStringList& rows) {
    for (auto q = db.Select(QString::fromUtf8(sql)); !q->isEOF(); q->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < q->fieldCount(); ++i) fields << q->Field(i).debugText();
        rows << fields.join(QLatin1Char('|'));
    }
}

}  // namespace

QStringList ReturnFixture::returnRows() const {
    QStringList rows;
    appendRows(db(), "SELECT * FROM IBDJMAE ORDER BY IbCuit, DJMAno, DJMMes, DJMSec", rows);
    appendRows(db(), "SELECT * FROM IBDJACT ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbActivNro, DJANro", rows);
    return rows;
}

QStringList ReturnFixture::paymentRows() const {
    QStringList rows;
    appendRows(db(), "SELECT * FROM IBPAGACUE ORDER BY IbCuit, DJMAno, DJMMes, DJMSec, IbPagaCueNro", rows);
    return rows;
}

}  // namespace qztest
