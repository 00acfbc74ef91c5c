#include "generation/SubmissionLines.h"

#include <array>
#include <memory>

#include "generation/SubmissionFields.h"
#include "runtime/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace subfile {

namespace {

using qzdb::Value;

// One field of a line: which row it comes from (0 the walked row, 1.. its lookups), its
// name there and its format: 'N' with a width, 'M', 'D' or 'T'.
struct FieldFormat {
    int source;
    const char* name;
    char format;
    int width = 0;
};

// The named columns of a table's rows with the given key values, in its key order, read in
// one query: a month's generation reads thousands of them, and the column list keeps each
// query to what the lines use.
class Rows {
public:
    Rows(const char* table, const QStringList& columns, const QStringList& keyFields, const QList<Value>& key,
         const char* order = nullptr, const char* extra = nullptr) {
        QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      QString::fromLatin1(table);
        QStringList where;
        for (const QString& f : keyFields) where << f + QStringLiteral(" = ?");
        if (extra) where << QString::fromLatin1(extra);
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        if (order) sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(order);
        q_ = Qz_db->Select(sql, key);
    }
    bool atEnd() const { return !q_ || q_->isEOF(); }
    Value field(const char* name) const { return atEnd() ? Value() : q_->Field(QString::fromLatin1(name)); }
    void next() { q_->MoveNext(); }

private:
    std::unique_ptr<qzdb::QueryResult> q_;
};

// The rows of one line; a missing lookup reads as Null in every field.
using Sources = std::array<const Rows*, 3>;

Value read(const Sources& rows, const FieldFormat& s) {
    const Rows* t = rows[s.source];
    return t == nullptr ? Value() : t->field(s.name);
}

QString buildLine(int kind, const QList<FieldFormat>& specs, const Sources& rows) {
    QStringList parts;
    try {
        for (const FieldFormat& s : specs) {
            const QString name = QString::fromLatin1(s.name);
            const Value v = read(rows, s);
            switch (s.format) {
                case 'N':
                    parts << numField(v, s.width, name);
                    break;
                case 'M':
                    parts << moneyField(v, name);
                    break;
                case 'D':
                    parts << dateField(v);
                    break;
                default:
                    parts << textField(v, name);
                    break;
            }
        }
    } catch (const FieldRefused& e) {
        throw FieldRefused(e.field, e.value, QStringLiteral("línea %1: %2").arg(kind).arg(e.reason));
    }
    return parts.join(u';');
}

const QList<FieldFormat> kHeader = {
    {0, "DJMExenta", 'M'},       {0, "DJMBImp", 'M'},    {0, "DJMIDet", 'M'},       {0, "DJMDesg", 'M'},
    {0, "DJMPercep", 'M'},       {0, "DJMReten", 'M'},   {0, "DJMBanca", 'M'},      {0, "DJMSAnt", 'M'},
    {0, "DJMSAntCompe", 'N', 1}, {0, "DJMPagACta", 'M'}, {0, "DJMCredFiscal", 'M'}, {0, "DJMFecPago", 'D'},
    {0, "DJMFecVenc", 'D'},      {0, "DJMTotal", 'M'},   {0, "DJMInteres", 'M'},    {0, "DJMDepTotal", 'M'},
    {0, "DJMMarca", 'T'},        {0, "DJMPOoP", 'T'},    {0, "DJMModifica", 'T'},   {0, "DJMCImp", 'N', 4},
    {0, "DJMNFor", 'N', 4}};
const QList<FieldFormat> kTaxpayerAddress = {
    {0, "IbRazon", 'T'}, {0, "IbLetra", 'T'}, {0, "IbMop", 'N', 1},    {0, "IbReg", 'N', 6},
    {0, "IbFanta", 'T'}, {0, "IbCalle", 'T'}, {0, "IbPuerta", 'N', 5}, {0, "IbPiso", 'T'},
    {0, "IbDpto", 'T'},  {0, "IbOfic", 'T'},  {0, "IbTorre", 'T'},     {0, "IbManz", 'T'},
    {0, "IbLote", 'T'},  {1, "LocDes", 'T'},  {1, "LocPos", 'T'},      {1, "LocProv", 'N', 2}};
const QList<FieldFormat> kTaxpayerRegistration = {
    {0, "IbCateg", 'T'},         {0, "IbPram", 'N', 1}, {0, "IbPers", 'N', 1},   {0, "PJurCod", 'N', 2},
    {0, "IbEmp", 'N', 2},        {0, "IbSuc", 'N', 2},  {0, "IbFirNomb", 'T'},   {0, "CarCod", 'N', 2},
    {0, "IbCaracCuit", 'N', 11}, {0, "IbMail", 'T'},    {0, "IbFecInicio", 'D'}, {0, "IbFecInsc", 'D'},
    {0, "IbFecCierre", 'N', 2},  {0, "IbBarrio", 'T'},  {0, "IbTel", 'N', 18}};
const QList<FieldFormat> kActivity = {
    {0, "IbActivNro", 'N', 2},      {0, "IbActivTipo", 'N', 1},    {0, "ActCod", 'N', 6},
    {0, "IbActivFecIni", 'D'},      {0, "IbActivFecFin", 'D'},     {0, "IbActivExen", 'N', 1},
    {0, "IbActivEResAno", 'N', 4},  {0, "IbActivEResNro", 'N', 6}, {0, "IbActivEDesAno", 'N', 4},
    {0, "IbActivEDesMes", 'N', 2},  {0, "IbActivEHasAno", 'N', 4}, {0, "IbActivEHasMes", 'N', 2},
    {0, "IbActivTotalUni", 'N', 4}, {0, "IbActivMinAnual", 'M'}};
const QList<FieldFormat> kReturnLine = {
    {0, "IbActivNro", 'N', 2}, {0, "DJANro", 'N', 2}, {1, "ActCod", 'N', 6},    {0, "DJAImp", 'M'},
    {0, "DJAAlic", 'M'},       {0, "DJAImpDet", 'M'}, {0, "DJACantUni", 'N', 4}};
const QList<FieldFormat> kRetention = {
    {0, "DJRETNro", 'N', 4},   {0, "DJRETAgente", 'T'}, {1, "AGCuit", 'N', 11}, {0, "DJRETNCons", 'N', 10},
    {0, "DJRETACons", 'N', 4}, {0, "DJRETFec", 'D'},    {0, "DJRETImp", 'M'},   {0, "DJRETSuc", 'N', 4}};
const QList<FieldFormat> kPerception = {
    {0, "DJPERNro", 'N', 4},   {0, "DJPERAgente", 'T'},   {1, "AGCuit", 'N', 11},
    {0, "DJPERTipo", 'N', 1},  {0, "DJPERFecha", 'D'},    {0, "DJPERNCons", 'N', 10},
    {0, "DJPERACons", 'N', 4}, {0, "DJPERFact1", 'N', 4}, {0, "DJPERFact2", 'N', 8},
    {0, "DJPERImp", 'M'},      {0, "DJPERNServ", 'N', 12}};
const QList<FieldFormat> kBank = {{0, "DJBANNro", 'N', 4}, {0, "CBUNro", 'T'},   {1, "AGAgente", 'T'},
                                  {2, "AGCuit", 'N', 11},  {0, "DJBANFec", 'D'}, {0, "DJBANImp", 'M'}};
const QList<FieldFormat> kPartner = {{0, "SocioNro", 'N', 2}, {0, "SocioCuit", 'N', 11},
                                     {0, "SocioNom", 'T'},    {0, "SocioCargo", 'T'},
                                     {0, "SocioFecIni", 'D'}, {0, "SocioFecFin", 'D'}};
const QList<FieldFormat> kBalance = {{0, "IbSaldoNro", 'N', 3},     {0, "IbSaldoImp", 'M'},
                                     {0, "IbSaldoDesc", 'T'},       {0, "IbSaldoAntMes", 'N', 2},
                                     {0, "IbSaldoAntAno", 'N', 4},  {0, "IbSaldoAntSec", 'N', 1},
                                     {0, "IbSaldoCompensa", 'N', 1}};
const QList<FieldFormat> kGrant = {{0, "IbBenefAno", 'N', 4},
                                   {0, "IbBenefImpu", 'M'},
                                   {0, "IbCredFisNro", 'N', 2},
                                   {0, "IbBenefCredFisImp", 'M'},
                                   {0, "IbBenefUsado", 'M'}};
const QList<FieldFormat> kGrantUse = {{0, "IbBenefAno", 'N', 4},
                                      {0, "IbBenefMes", 'N', 2},
                                      {0, "IbBenefMesAno", 'N', 4},
                                      {0, "IbBenefSubTotal", 'M'}};
const QList<FieldFormat> kDeduction = {
    {0, "IbDesgraNro", 'N', 4}, {0, "IbDesgraPorc", 'M'}, {0, "IbDesgraLey", 'T'}, {0, "IbDesgraImp", 'M'}};
const QList<FieldFormat> kPayment = {{0, "IbPagaCueNro", 'N', 4},    {0, "IbPagaCueTipo", 'N', 1},
                                     {0, "IbPagaCueLiqAno", 'N', 4}, {0, "IbPagaCueLiqNro", 'N', 6},
                                     {0, "IbPagaCueLiqDel", 'N', 2}, {0, "IbPagaCueFecPag", 'D'},
                                     {0, "IbPagaCueConcep", 'T'},    {0, "IbPagaCueImp", 'M'}};
const QList<FieldFormat> kAccount = {{0, "CBUNro", 'T'}, {0, "AGAgente", 'T'}};
const QList<FieldFormat> kUnit = {{0, "IbActivNro", 'N', 2}, {0, "UniNro", 'N', 2}, {1, "ActCod", 'N', 6},
                                  {0, "MinNro", 'N', 4},     {2, "MinCateg", 'T'},  {2, "MinImp", 'M'},
                                  {0, "UniCant", 'N', 4},    {0, "UniMinimo", 'M'}};

// The fields one source of a line reads, after `first`.
QStringList columnsOf(const QList<FieldFormat>& specs, int source, QStringList first = {}) {
    for (const FieldFormat& f : specs)
        if (f.source == source && !first.contains(QLatin1String(f.name))) first << QString::fromLatin1(f.name);
    return first;
}

}  // namespace

Lines readLines(const ReturnKey& k, const Currency& total) {
    Lines out;
    out.lines.append({1, controlLine(k.cuit, k.year, k.month, k.sequence, total)});
    const QStringList ofReturn{"IbCuit", "DJMAno", "DJMMes", "DJMSec"};
    const QList<Value> returnKey{k.cuit, k.year, k.month, k.sequence};
    const QStringList ofTaxpayer{"IbCuit"};
    const QList<Value> cuit{k.cuit};
    const Rows header("IBDJMAE", columnsOf(kHeader, 0), ofReturn, returnKey);
    if (header.atEnd()) return out;
    out.returnFound = true;
    auto add = [&](int kind, const QList<FieldFormat>& specs, Sources rows) {
        out.lines.append({Integer(kind), buildLine(kind, specs, rows)});
    };

    const Rows taxpayer("IBMAE", columnsOf(kTaxpayerRegistration, 0, columnsOf(kTaxpayerAddress, 0, {"LocCod"})),
                        ofTaxpayer, cuit);
    const Rows locality("LOCALIDAD", columnsOf(kTaxpayerAddress, 1), {"LocCod"},
                        {taxpayer.atEnd() ? Value(-32768) : taxpayer.field("LocCod")});
    add(2, kHeader, {&header});
    add(3, kTaxpayerAddress, {&taxpayer, &locality});
    add(3, kTaxpayerRegistration, {&taxpayer});

    // Rows of the taxpayer or of the return, in key order, one line each.
    auto walk = [&](const char* table, bool perReturn, const char* order, int kind,
                    const QList<FieldFormat>& specs, const std::function<void(const Rows&)>& withLookups) {
        for (Rows t(table, columnsOf(specs, 0), perReturn ? ofReturn : ofTaxpayer, perReturn ? returnKey : cuit, order);
             !t.atEnd(); t.next()) {
            if (withLookups)
                withLookups(t);
            else
                add(kind, specs, {&t});
        }
    };
    auto activityOf = [&](const Rows& row) {
        return Rows("IBACTIV", {"ActCod"}, {"IbCuit", "IbActivNro"}, {k.cuit, row.field("IbActivNro")});
    };
    auto agent = [](const Value& code) { return Rows("AGENTES", {"AGCuit"}, {"AGAgente"}, {code}); };

    walk("IBACTIV", false, "IbActivNro", 4, kActivity, {});
    walk("IBDJACT", true, "IbActivNro, DJANro", 5, kReturnLine, [&](const Rows& row) {
        const Rows activity = activityOf(row);
        add(5, kReturnLine, {&row, &activity});
    });
    walk("IBDJRETEN", true, "DJRETNro", 6, kRetention, [&](const Rows& row) {
        const Rows a = agent(row.field("DJRETAgente"));
        add(6, kRetention, {&row, &a});
    });
    walk("IBDJPERCEP", true, "DJPERNro", 7, kPerception, [&](const Rows& row) {
        const Rows a = agent(row.field("DJPERAgente"));
        add(7, kPerception, {&row, &a});
    });
    walk("IBDJBANCA", true, "DJBANNro", 8, kBank, [&](const Rows& row) {
        const Rows account("IBCBU", {"AGAgente"}, {"IbCuit", "CBUNro"}, {k.cuit, row.field("CBUNro")});
        const Rows bank = agent(account.atEnd() ? Value(QString()) : account.field("AGAgente"));
        add(8, kBank, {&row, &account, account.atEnd() ? nullptr : &bank});
    });
    walk("IBSOCIOS", false, "SocioNro", 9, kPartner, {});
    walk("IBSALDO", true, "IbSaldoNro", 10, kBalance, {});

    const Integer origin = Integer(k.year - 1);
    for (Rows grant("IBBENEF", columnsOf(kGrant, 0), {"IbCuit", "IbBenefAno"}, {k.cuit, origin}); !grant.atEnd();
         grant.next()) {
        add(11, kGrant, {&grant});
        for (Rows use("IBBENEF1", columnsOf(kGrantUse, 0), {"IbCuit", "IbBenefAno"}, {k.cuit, origin}, "IbBenefMes",
                      "IbBenefMes > 0");
             !use.atEnd(); use.next())
            add(12, kGrantUse, {&use});
    }

    walk("IBDESGRA", true, "IbDesgraNro", 13, kDeduction, {});
    walk("IBPAGACUE", true, "IbPagaCueNro", 14, kPayment, {});
    walk("IBCBU", false, "CBUNro", 15, kAccount, {});
    walk("IBUNIDAD", false, "IbActivNro, UniNro", 16, kUnit, [&](const Rows& row) {
        const Rows activity = activityOf(row);
        const Rows minimum("MINESP", columnsOf(kUnit, 2), {"MinNro"}, {row.field("MinNro")});
        add(16, kUnit, {&row, &activity, &minimum});
    });
    return out;
}

}  // namespace subfile
