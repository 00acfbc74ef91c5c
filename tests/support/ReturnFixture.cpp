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

void ReturnFixture::addLocality(int code, const QString& name, const QString& postalCode) {
    db().Execute(QStringLiteral("DELETE FROM LOCALIDAD WHERE LocCod = ?"), {code});
    addRow(db(), "LOCALIDAD", {{"LocCod", code}, {"LocDes", name}, {"LocPos", postalCode}, {"LocProv", 1}});
}

void ReturnFixture::addRole(int code, const QString& name) {
    db().Execute(QStringLiteral("DELETE FROM CARACTER WHERE CarCod = ?"), {code});
    addRow(db(), "CARACTER", {{"CarCod", code}, {"CarDes", name}});
}

ReturnKey ReturnFixture::workedReturnKey() { return {cuitOf(20123456789LL), 2013, 3, 0}; }

ReturnKey ReturnFixture::addWorkedReturn() {
    const ReturnKey key = workedReturnKey();
    const Fields ofReturn = keyFields(key);
    addLocality(1, QStringLiteral("VILLA SERENA"), QStringLiteral("5700"));
    addRole(1, QStringLiteral("TITULAR"));
    addTaxpayer(key.cuit, {{"IbRazon", QStringLiteral("Pérez Juan Martín")}, {"IbLetra", QStringLiteral("i")},
                           {"IbMop", 2}, {"IbReg", 101000}, {"IbCalle", QStringLiteral("San Martín")},
                           {"IbPuerta", 1234}, {"IbPiso", QStringLiteral("2")}, {"IbDpto", QStringLiteral("b")},
                           {"IbBarrio", QStringLiteral("Centro")}, {"LocCod", 1}, {"IbCateg", QStringLiteral("A")},
                           {"IbPram", 3}, {"IbPers", 1}, {"PJurCod", 1}, {"IbFirNomb", QStringLiteral("Juan Pérez")},
                           {"CarCod", 1}, {"IbFecInicio", ymd(2010, 1, 4)}});
    addNomenclature(620100, {{"ActDes", QStringLiteral("Servicios de consultores en informática")},
                             {"ActAlic", money("3.5")}});
    addActivity(key.cuit, 1, 620100, {{"IbActivTipo", 1}, {"IbActivFecIni", ymd(2010, 1, 4)}});
    addDueDate(3, 9, 2013, 3, ymd(2013, 4, 15));
    addHeader(key, {{"DJMExenta", money("0")},    {"DJMBImp", money("10000")},     {"DJMIDet", money("350")},
                    {"DJMReten", money("25.25")}, {"DJMPercep", money("50")},      {"DJMBanca", money("0")},
                    {"DJMSAnt", money("0")},      {"DJMSAntCompe", 0},             {"DJMDesg", money("0")},
                    {"DJMPagACta", money("100")}, {"DJMCredFiscal", money("150.25")}, {"DJMTotal", money("24.50")},
                    {"DJMInteres", money("0")},   {"DJMDepTotal", money("24.50")}, {"DJMFecPago", ymd(2013, 4, 15)},
                    {"DJMPOoP", QStringLiteral("P")}, {"DJMFecVenc", ymd(2013, 4, 15)}});
    addLine(key, 1, {{"DJAImp", money("10000")}, {"DJAAlic", money("3.5")}, {"DJAImpDet", money("350")},
                     {"DJACantUni", 0}});

    addRow(db(), "AGENTES", {{"AGAgente", QStringLiteral("PERC01")}, {"AGCuit", cuitOf(30500010912LL)},
                             {"AGNombre", QStringLiteral("AGENTE DE PERCEPCION")}});
    addRow(db(), "AGENTES", {{"AGAgente", QStringLiteral("RET01")}, {"AGCuit", cuitOf(30700000006LL)},
                             {"AGNombre", QStringLiteral("AGENTE DE RETENCION")}});
    addRow(db(), "AGENTES", {{"AGAgente", QStringLiteral("011")}, {"AGCuit", cuitOf(30500010084LL)},
                             {"AGNombre", QStringLiteral("BANCO DE PRUEBA")}});
    addRow(db(), "IBDJPERCEP", ofReturn + Fields{{"DJPERNro", 1}, {"DJPERAgente", QStringLiteral("PERC01")},
                                                 {"DJPERTipo", 1}, {"DJPERFecha", ymd(2013, 3, 12)},
                                                 {"DJPERNCons", cuitOf(4521)}, {"DJPERACons", 2013},
                                                 {"DJPERImp", money("50")}});
    addRow(db(), "IBDJRETEN", ofReturn + Fields{{"DJRETNro", 1}, {"DJRETAgente", QStringLiteral("RET01")},
                                                {"DJRETSuc", 1}, {"DJRETNCons", cuitOf(88)}, {"DJRETACons", 2013},
                                                {"DJRETFec", ymd(2013, 3, 20)}, {"DJRETImp", money("25.25")}});
    addRow(db(), "IBPAGACUE", ofReturn + Fields{{"IbPagaCueNro", 1}, {"IbPagaCueTipo", 1}, {"IbPagaCueLiqAno", 2013},
                                                {"IbPagaCueLiqNro", 123456}, {"IbPagaCueLiqDel", 1},
                                                {"IbPagaCueFecPag", ymd(2013, 3, 10)},
                                                {"IbPagaCueConcep", QStringLiteral("ANTICIPO")},
                                                {"IbPagaCueImp", money("100")}});
    addRow(db(), "IBBENEF", {{"IbCuit", key.cuit}, {"IbBenefAno", 2012}, {"IbBenefCredFisImp", money("1200")},
                             {"IbBenefImpu", money("12000")}, {"IbCredFisNro", 2}, {"IbBenefUsado", money("250.25")}});
    for (const auto& [month, used] : {std::pair{3, "150.25"}, std::pair{4, "100"}}) {
        addRow(db(), "IBBENEF1", {{"IbCuit", key.cuit}, {"IbBenefAno", 2012}, {"IbBenefMes", month},
                                  {"IbBenefMesAno", 2013}, {"IbBenefSubTotal", money(used)}});
    }
    addRow(db(), "IBCBU", {{"IbCuit", key.cuit}, {"CBUNro", QStringLiteral("0110000000000000000011")},
                           {"CBUEst", 1}, {"AGAgente", QStringLiteral("011")}, {"TipoCuenta", 1}});
    return key;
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

}  // namespace qztest
