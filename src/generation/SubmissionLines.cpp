#include "generation/SubmissionLines.h"

#include <array>
#include <memory>

#include "generation/SubmissionFields.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace subfile {

namespace {

using qzdb::Value;

// One field of a line: which row it comes from (0 the walked row, 1.. its lookups), its
// name there and its format: 'N' with a width, 'M', 'D' or 'T'.
struct Spec {
    int source;
    const char* name;
    char format;
    int width = 0;
};

// The rows of one line; a missing lookup reads as Null in every field.
using Sources = std::array<const qzproc::ProcTable*, 3>;

Value read(const Sources& rows, const Spec& s)
{
    const qzproc::ProcTable* t = rows[s.source];
    if (t == nullptr || t->atEnd()) return Value();
    return const_cast<qzproc::ProcTable*>(t)->rs().Field(QString::fromLatin1(s.name));
}

QString buildLine(int kind, const QList<Spec>& specs, const Sources& rows)
{
    QStringList parts;
    try {
        for (const Spec& s : specs) {
            const QString name = QString::fromLatin1(s.name);
            const Value v = read(rows, s);
            switch (s.format) {
            case 'N': parts << numField(v, s.width, name); break;
            case 'M': parts << moneyField(v, name); break;
            case 'D': parts << dateField(v); break;
            default: parts << textField(v, name); break;
            }
        }
    } catch (const FieldRefused& e) {
        throw FieldRefused(e.field, e.value, QStringLiteral("línea %1: %2").arg(kind).arg(e.reason));
    }
    return parts.join(u';');
}

const QList<Spec> kHeader = {
    {0, "DJMExenta", 'M'}, {0, "DJMBImp", 'M'},      {0, "DJMIDet", 'M'},       {0, "DJMDesg", 'M'},
    {0, "DJMPercep", 'M'}, {0, "DJMReten", 'M'},     {0, "DJMBanca", 'M'},      {0, "DJMSAnt", 'M'},
    {0, "DJMSAntCompe", 'N', 1}, {0, "DJMPagACta", 'M'}, {0, "DJMCredFiscal", 'M'},
    {0, "DJMFecPago", 'D'}, {0, "DJMFecVenc", 'D'},   {0, "DJMTotal", 'M'},      {0, "DJMInteres", 'M'},
    {0, "DJMDepTotal", 'M'}, {0, "DJMMarca", 'T'},    {0, "DJMPOoP", 'T'},       {0, "DJMModifica", 'T'},
    {0, "DJMCImp", 'N', 4}, {0, "DJMNFor", 'N', 4}};
const QList<Spec> kTaxpayerAddress = {
    {0, "IbRazon", 'T'}, {0, "IbLetra", 'T'}, {0, "IbMop", 'N', 1}, {0, "IbReg", 'N', 6},
    {0, "IbFanta", 'T'}, {0, "IbCalle", 'T'}, {0, "IbPuerta", 'N', 5}, {0, "IbPiso", 'T'},
    {0, "IbDpto", 'T'},  {0, "IbOfic", 'T'},  {0, "IbTorre", 'T'},    {0, "IbManz", 'T'},
    {0, "IbLote", 'T'},  {1, "LocDes", 'T'},  {1, "LocPos", 'T'},     {1, "LocProv", 'N', 2}};
const QList<Spec> kTaxpayerRegistration = {
    {0, "IbCateg", 'T'},       {0, "IbPram", 'N', 1},       {0, "IbPers", 'N', 1},
    {0, "PJurCod", 'N', 2},    {0, "IbEmp", 'N', 2},        {0, "IbSuc", 'N', 2},
    {0, "IbFirNomb", 'T'},     {0, "CarCod", 'N', 2},       {0, "IbCaracCuit", 'N', 11},
    {0, "IbMail", 'T'},        {0, "IbFecInicio", 'D'},     {0, "IbFecInsc", 'D'},
    {0, "IbFecCierre", 'N', 2}, {0, "IbBarrio", 'T'},       {0, "IbTel", 'N', 18}};
const QList<Spec> kActivity = {
    {0, "IbActivNro", 'N', 2},     {0, "IbActivTipo", 'N', 1},    {0, "ActCod", 'N', 6},
    {0, "IbActivFecIni", 'D'},     {0, "IbActivFecFin", 'D'},     {0, "IbActivExen", 'N', 1},
    {0, "IbActivEResAno", 'N', 4}, {0, "IbActivEResNro", 'N', 6}, {0, "IbActivEDesAno", 'N', 4},
    {0, "IbActivEDesMes", 'N', 2}, {0, "IbActivEHasAno", 'N', 4}, {0, "IbActivEHasMes", 'N', 2},
    {0, "IbActivTotalUni", 'N', 4}, {0, "IbActivMinAnual", 'M'}};
const QList<Spec> kReturnLine = {
    {0, "IbActivNro", 'N', 2}, {0, "DJANro", 'N', 2},  {1, "ActCod", 'N', 6}, {0, "DJAImp", 'M'},
    {0, "DJAAlic", 'M'},       {0, "DJAImpDet", 'M'},  {0, "DJACantUni", 'N', 4}};
const QList<Spec> kRetention = {
    {0, "DJRETNro", 'N', 4},  {0, "DJRETAgente", 'T'}, {1, "AGCuit", 'N', 11}, {0, "DJRETNCons", 'N', 10},
    {0, "DJRETACons", 'N', 4}, {0, "DJRETFec", 'D'},   {0, "DJRETImp", 'M'},   {0, "DJRETSuc", 'N', 4}};
const QList<Spec> kPerception = {
    {0, "DJPERNro", 'N', 4},   {0, "DJPERAgente", 'T'},  {1, "AGCuit", 'N', 11}, {0, "DJPERTipo", 'N', 1},
    {0, "DJPERFecha", 'D'},    {0, "DJPERNCons", 'N', 10}, {0, "DJPERACons", 'N', 4},
    {0, "DJPERFact1", 'N', 4}, {0, "DJPERFact2", 'N', 8}, {0, "DJPERImp", 'M'}, {0, "DJPERNServ", 'N', 12}};
const QList<Spec> kBank = {{0, "DJBANNro", 'N', 4}, {0, "CBUNro", 'T'},   {1, "AGAgente", 'T'},
                           {2, "AGCuit", 'N', 11},  {0, "DJBANFec", 'D'}, {0, "DJBANImp", 'M'}};
const QList<Spec> kPartner = {{0, "SocioNro", 'N', 2}, {0, "SocioCuit", 'N', 11}, {0, "SocioNom", 'T'},
                              {0, "SocioCargo", 'T'},  {0, "SocioFecIni", 'D'},   {0, "SocioFecFin", 'D'}};
const QList<Spec> kBalance = {
    {0, "IbSaldoNro", 'N', 3},    {0, "IbSaldoImp", 'M'},       {0, "IbSaldoDesc", 'T'},
    {0, "IbSaldoAntMes", 'N', 2}, {0, "IbSaldoAntAno", 'N', 4}, {0, "IbSaldoAntSec", 'N', 1},
    {0, "IbSaldoCompensa", 'N', 1}};
const QList<Spec> kGrant = {{0, "IbBenefAno", 'N', 4}, {0, "IbBenefImpu", 'M'}, {0, "IbCredFisNro", 'N', 2},
                            {0, "IbBenefCredFisImp", 'M'}, {0, "IbBenefUsado", 'M'}};
const QList<Spec> kGrantUse = {{0, "IbBenefAno", 'N', 4}, {0, "IbBenefMes", 'N', 2},
                               {0, "IbBenefMesAno", 'N', 4}, {0, "IbBenefSubTotal", 'M'}};
const QList<Spec> kDeduction = {{0, "IbDesgraNro", 'N', 4}, {0, "IbDesgraPorc", 'M'},
                                {0, "IbDesgraLey", 'T'},    {0, "IbDesgraImp", 'M'}};
const QList<Spec> kPayment = {
    {0, "IbPagaCueNro", 'N', 4},   {0, "IbPagaCueTipo", 'N', 1},  {0, "IbPagaCueLiqAno", 'N', 4},
    {0, "IbPagaCueLiqNro", 'N', 6}, {0, "IbPagaCueLiqDel", 'N', 2}, {0, "IbPagaCueFecPag", 'D'},
    {0, "IbPagaCueConcep", 'T'},   {0, "IbPagaCueImp", 'M'}};
const QList<Spec> kAccount = {{0, "CBUNro", 'T'}, {0, "AGAgente", 'T'}};
const QList<Spec> kUnit = {{0, "IbActivNro", 'N', 2}, {0, "UniNro", 'N', 2}, {1, "ActCod", 'N', 6},
                           {0, "MinNro", 'N', 4},     {2, "MinCateg", 'T'},  {2, "MinImp", 'M'},
                           {0, "UniCant", 'N', 4},    {0, "UniMinimo", 'M'}};

// A read-only table on its key index.
std::unique_ptr<qzproc::ProcTable> table(const char* name, const char* index)
{
    auto t = std::make_unique<qzproc::ProcTable>();
    t->open(*Qz_db, QString::fromLatin1(name), QString::fromLatin1(index), qzproc::ReadOnly);
    return t;
}

Value field(qzproc::ProcTable& t, const char* name) { return t.rs().Field(QString::fromLatin1(name)); }

bool ofTaxpayer(qzproc::ProcTable& t, const ReturnKey& k)
{
    return !t.atEnd() && field(t, "IbCuit").toCurrency() == k.cuit;
}

bool ofReturn(qzproc::ProcTable& t, const ReturnKey& k)
{
    return ofTaxpayer(t, k) && field(t, "DJMAno").toInteger() == k.year &&
           field(t, "DJMMes").toInteger() == k.month && field(t, "DJMSec").toInteger() == k.sequence;
}

}  // namespace

Lines readLines(const ReturnKey& k, const Currency& total)
{
    Lines out;
    out.lines.append({1, controlLine(k.cuit, k.year, k.month, k.sequence, total)});
    auto header = table("IBDJMAE", "IIBDJMAE");
    header->seekFrom({k.cuit, k.year, k.month, k.sequence});
    if (!ofReturn(*header, k)) return out;
    out.returnFound = true;
    auto add = [&](int kind, const QList<Spec>& specs, Sources rows) {
        out.lines.append({Integer(kind), buildLine(kind, specs, rows)});
    };

    auto taxpayer = table("IBMAE", "IIBMAE");
    taxpayer->seekEqual({k.cuit});
    auto locality = table("LOCALIDAD", "ILOCALIDAD");
    if (taxpayer->atEnd()) locality->seekEqual({Value(-32768)});
    else locality->seekEqual({field(*taxpayer, "LocCod")});
    add(2, kHeader, {header.get()});
    add(3, kTaxpayerAddress, {taxpayer.get(), locality.get()});
    add(3, kTaxpayerRegistration, {taxpayer.get()});

    // Rows of the taxpayer or of the return, in key order, one line each.
    auto walk = [&](const char* name, const char* index, bool perReturn, int kind,
                    const QList<Spec>& specs, const std::function<Sources(qzproc::ProcTable&)>& lookups) {
        auto t = table(name, index);
        if (perReturn) t->seekFrom({k.cuit, k.year, k.month, k.sequence});
        else t->seekFrom({k.cuit});
        for (; perReturn ? ofReturn(*t, k) : ofTaxpayer(*t, k); t->moveNext())
            add(kind, specs, lookups ? lookups(*t) : Sources{t.get()});
    };
    auto activities = table("IBACTIV", "IIBACTIV");
    auto activityOf = [&](qzproc::ProcTable& row) {
        activities->seekEqual({k.cuit, field(row, "IbActivNro")});
        return activities.get();
    };
    auto agents = table("AGENTES", "IAGENTES");
    auto agentOf = [&](const char* codeField) {
        return [&, codeField](qzproc::ProcTable& row) {
            agents->seekEqual({field(row, codeField)});
            return Sources{&row, agents.get()};
        };
    };

    walk("IBACTIV", "IIBACTIV", false, 4, kActivity, {});
    walk("IBDJACT", "IIBDJACT", true, 5, kReturnLine, [&](qzproc::ProcTable& row) {
        return Sources{&row, activityOf(row)};
    });
    walk("IBDJRETEN", "IIBDJRETEN", true, 6, kRetention, agentOf("DJRETAgente"));
    walk("IBDJPERCEP", "IIBDJPERCEP", true, 7, kPerception, agentOf("DJPERAgente"));
    auto accounts = table("IBCBU", "IIBCBU");
    walk("IBDJBANCA", "IIBDJBANCA", true, 8, kBank, [&](qzproc::ProcTable& row) {
        accounts->seekEqual({k.cuit, field(row, "CBUNro")});
        if (accounts->atEnd()) agents->seekEqual({Value(QString())});
        else agents->seekEqual({field(*accounts, "AGAgente")});
        return Sources{&row, accounts.get(), accounts->atEnd() ? nullptr : agents.get()};
    });
    walk("IBSOCIOS", "IIBSOCIOS", false, 9, kPartner, {});
    walk("IBSALDO", "IIBSALDO", true, 10, kBalance, {});

    auto grants = table("IBBENEF", "IIBBENEF");
    for (grants->seekFrom({k.cuit}); ofTaxpayer(*grants, k); grants->moveNext()) {
        const Integer origin = field(*grants, "IbBenefAno").toInteger();
        if (origin + 1 != k.year) continue;
        add(11, kGrant, {grants.get()});
        auto uses = table("IBBENEF1", "IIBBENEF11");
        for (uses->seekFrom({k.cuit, origin, 0});
             ofTaxpayer(*uses, k) && field(*uses, "IbBenefAno").toInteger() == origin; uses->moveNext())
            if (field(*uses, "IbBenefMes").toInteger() > 0) add(12, kGrantUse, {uses.get()});
    }

    walk("IBDESGRA", "IIBDESGRA", true, 13, kDeduction, {});
    walk("IBPAGACUE", "IIBPAGACUE", true, 14, kPayment, {});
    walk("IBCBU", "IIBCBU", false, 15, kAccount, {});
    auto minimums = table("MINESP", "IMINESP");
    walk("IBUNIDAD", "IIBUNIDAD", false, 16, kUnit, [&](qzproc::ProcTable& row) {
        minimums->seekEqual({field(row, "MinNro")});
        return Sources{&row, activityOf(row), minimums.get()};
    });
    return out;
}

}  // namespace subfile
