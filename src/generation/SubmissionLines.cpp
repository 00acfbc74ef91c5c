/*
 * Builds the text of every line of one return's submission file from the open data file. Each line
 * kind is a list of field formats; a Query turns one or more such lists into one SELECT over a
 * table and its lookups, and records where each list's columns sit in the result. buildLine
 * formats the current row of a Rows into the line's fields joined by ';'. readLines runs the
 * queries in the file's order: the control line, the header, two taxpayer lines from one row, the
 * detail tables keyed by the return or by the CUIT, the grants with their uses, then the remaining
 * details. Queries and walks are built once, on first use, and only read afterwards.
 */
#include "generation/SubmissionLines.h"

#include <memory>
#include <stdexcept>

#include "generation/SubmissionFields.h"
#include "monthly_return/records/ReturnHeader.h"
#include "runtime/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace subfile {

namespace {

using qzdb::Value;

// One field of a line: which row it comes from (0 the walked row, 1.. its lookups), its
// name there and its format: 'N' with a width, 'M', 'D' or 'T'.
struct FieldFormat {
    // Picks the alias: 0 reads s0 and n reads sN, the n-th join of the same query, so a source
    // must not exceed that query's number of joins.
    int source;
    const char* name;
    char format;
    // Read only for 'N'; the other formats leave it 0.
    int width = 0;
};

// A lookup joined to the walked row (s0) as s1, s2 ...: its table and how its row is found.
// Every lookup is by its table's whole unique key, so it adds no rows; one that finds nothing
// reads as Null in every field, as the walked row's missing lookups do.
struct Join {
    const char* table;
    // Written with the alias the join will get: the join at position i of its list becomes s(i+1),
    // so an ON may name only s0 and earlier joins, as the bank's AGENTES join names s1.
    const char* on;
};

// The query of some lines: the rows of a table with the given key values, in key order, each
// row with its lookups' rows joined, all in one query, and where each line's fields are in it.
// A month's generation runs thousands of them, so each is made once.
struct Query {
    // For the account walk the statement reads SELECT s0.CBUNro, s0.AGAgente FROM IBCBU s0 WHERE
    // s0.IbCuit = ? ORDER BY s0.CBUNro; the key values are later bound to the '?' marks in
    // keyFields order.
    Query(const char* table, const QList<Join>& joins, const QList<const QList<FieldFormat>*>& lines,
          const QStringList& keyFields, const char* order = nullptr, const char* extra = nullptr) {
        QStringList columns;
        for (const QList<FieldFormat>* line : lines)
            for (const FieldFormat& f : *line)
                if (const QString c = columnOf(f); !columns.contains(c)) columns << c;
        sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
              QString::fromLatin1(table) + QStringLiteral(" s0");
        for (int i = 0; i < joins.size(); ++i)
            sql += QStringLiteral(" LEFT JOIN %1 s%2 ON %3")
                       .arg(QString::fromLatin1(joins[i].table))
                       .arg(i + 1)
                       .arg(QString::fromLatin1(joins[i].on));
        QStringList where;
        for (const QString& f : keyFields) where << QStringLiteral("s0.") + f + QStringLiteral(" = ?");
        // The extra condition is joined to the key conditions with AND and binds no values of its
        // own.
        if (extra) where << QString::fromLatin1(extra);
        // With no key fields and no extra condition, the query reads the whole table.
        if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        if (order) sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(order);
        for (const QList<FieldFormat>* line : lines) {
            // Places and names follow the line's own field order, which is the order buildLine
            // writes the fields in.
            Layout layout{line, {}, {}};
            for (const FieldFormat& f : *line) {
                layout.places << int(columns.indexOf(columnOf(f)));
                layout.names << QString::fromLatin1(f.name);
            }
            layouts << layout;
        }
    }
    // A line's fields: their places in the query and their names.
    struct Layout {
        const QList<FieldFormat>* fields;
        QList<int> places;
        QStringList names;
    };
    // Matches by the address of the field list, not by its contents: only the very list given to
    // the constructor is found, and an equal copy throws logic_error.
    const Layout& layoutOf(const QList<FieldFormat>& line) const {
        for (const Layout& l : layouts)
            if (l.fields == &line) return l;
        throw std::logic_error("a line the query does not read");
    }

    QString sql;
    QList<Layout> layouts;

private:
    static QString columnOf(const FieldFormat& f) {
        return QStringLiteral("s%1.").arg(f.source) + QString::fromLatin1(f.name);
    }
};

// The rows a query finds.
class Rows {
public:
    // The query runs here with the key bound, and the result lives as long as this Rows.
    Rows(const Query& query, const QList<Value>& key) : q_(Qz_db->Select(query.sql, key)) {}
    // A null result from Select reads as no rows at all.
    bool atEnd() const { return !q_ || q_->isEOF(); }
    // Callers test atEnd before each call, because nothing here guards against moving past the
    // end.
    void next() { q_->MoveNext(); }
    // Past the end every field reads as Null, so a line built from a row that was not found is
    // still written, with each field formatted from Null.
    Value at(int place) const { return atEnd() ? Value() : q_->Field(place); }

private:
    std::unique_ptr<qzdb::QueryResult> q_;
};

// Writes the row's fields in the layout's order through their formatters; 'T' and any other letter
// go to textField. A refused field is rethrown with its field and value kept and its reason
// prefixed by the line kind, so kind 6 gives "línea 6: " before the formatter's reason, and no
// part of the line is returned.
QString buildLine(int kind, const Query::Layout& layout, const Rows& row) {
    const QList<FieldFormat>& specs = *layout.fields;
    QStringList parts;
    try {
        for (qsizetype i = 0; i < specs.size(); ++i) {
            const FieldFormat& s = specs[i];
            const QString& name = layout.names[i];
            const Value v = row.at(layout.places[i]);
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

// A field of the header line, named by the header's one description.
FieldFormat headerField(const monthly_return::HeaderRow::Member& member, char format, int width = 0) {
    // Source 0, because the header line reads only the walked IBDJMAE row, which has no joins.
    return {0, monthly_return::HeaderRow::columnOf(member), format, width};
}

using H = monthly_return::HeaderRow;
// The header's fields in file order: DJMSAntCompe, DJMCImp and DJMNFor are numbers, two fields are
// dates, three are texts and the rest are amounts.
const QList<FieldFormat> kHeader = {headerField(&H::DJMExenta, 'M'),       headerField(&H::DJMBImp, 'M'),
                                    headerField(&H::DJMIDet, 'M'),         headerField(&H::DJMDesg, 'M'),
                                    headerField(&H::DJMPercep, 'M'),       headerField(&H::DJMReten, 'M'),
                                    headerField(&H::DJMBanca, 'M'),        headerField(&H::DJMSAnt, 'M'),
                                    headerField(&H::DJMSAntCompe, 'N', 1), headerField(&H::DJMPagACta, 'M'),
                                    headerField(&H::DJMCredFiscal, 'M'),   headerField(&H::DJMFecPago, 'D'),
                                    headerField(&H::DJMFecVenc, 'D'),      headerField(&H::DJMTotal, 'M'),
                                    headerField(&H::DJMInteres, 'M'),      headerField(&H::DJMDepTotal, 'M'),
                                    headerField(&H::DJMMarca, 'T'),        headerField(&H::DJMPOoP, 'T'),
                                    headerField(&H::DJMModifica, 'T'),     headerField(&H::DJMCImp, 'N', 4),
                                    headerField(&H::DJMNFor, 'N', 4)};
// Source 1 is the LOCALIDAD row found by LocCod in the taxpayer query; every other field comes
// from the IBMAE row.
const QList<FieldFormat> kTaxpayerAddress = {
    {0, "IbRazon", 'T'}, {0, "IbLetra", 'T'}, {0, "IbMop", 'N', 1},    {0, "IbReg", 'N', 6},
    {0, "IbFanta", 'T'}, {0, "IbCalle", 'T'}, {0, "IbPuerta", 'N', 5}, {0, "IbPiso", 'T'},
    {0, "IbDpto", 'T'},  {0, "IbOfic", 'T'},  {0, "IbTorre", 'T'},     {0, "IbManz", 'T'},
    {0, "IbLote", 'T'},  {1, "LocDes", 'T'},  {1, "LocPos", 'T'},      {1, "LocProv", 'N', 2}};
// Read from the same IBMAE row as the address line and written as a second line of kind 3.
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
// ActCod comes from the activity joined through kActivityOf, not from the return line itself.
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
// s1 is the account found by CUIT and CBU number and s2 is that account's agent; when the account
// is missing, both of them read Null.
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
// s1 is the unit's activity and s2 its MINESP row found by MinNro.
const QList<FieldFormat> kUnit = {{0, "IbActivNro", 'N', 2}, {0, "UniNro", 'N', 2}, {1, "ActCod", 'N', 6},
                                  {0, "MinNro", 'N', 4},     {2, "MinCateg", 'T'},  {2, "MinImp", 'M'},
                                  {0, "UniCant", 'N', 4},    {0, "UniMinimo", 'M'}};

// A table's rows of the taxpayer or of the return, with their lookups, one line each.
struct Walk {
    // Written as the line's kind.
    int kind;
    const QList<FieldFormat>* fields;
    // true binds the return's key columns; false binds the CUIT alone, so those rows repeat in
    // every return of the same taxpayer.
    bool perReturn;
    Query query;
};

// Bound by position to k.values(), so both must list the same columns in the same order.
const QStringList kOfReturn = monthly_return::HeaderKey::columns();
const QStringList kOfTaxpayer{"IbCuit"};
// Two values bound in order: the CUIT, then a grant year.
const QStringList kOfGrantYear{"IbCuit", "IbBenefAno"};
const Join kActivityOf{"IBACTIV", "s1.IbCuit = s0.IbCuit AND s1.IbActivNro = s0.IbActivNro"};

// A walk writes one line per row, so its Query holds only that one line's layout.
Walk walk(int kind, const QList<FieldFormat>& fields, const char* table, bool perReturn, const char* order,
          const QList<Join>& joins = {}) {
    return {kind, &fields, perReturn,
            Query(table, joins, {&fields}, perReturn ? kOfReturn : kOfTaxpayer, order)};
}

// In the file's order, before the grants and after them.
const QList<Walk>& walksBeforeGrants() {
    // Built on the first call and kept; the list order is the file order of kinds 4 to 10.
    static const QList<Walk> walks{
        walk(4, kActivity, "IBACTIV", false, "s0.IbActivNro"),
        walk(5, kReturnLine, "IBDJACT", true, "s0.IbActivNro, s0.DJANro", {kActivityOf}),
        walk(6, kRetention, "IBDJRETEN", true, "s0.DJRETNro", {{"AGENTES", "s1.AGAgente = s0.DJRETAgente"}}),
        walk(7, kPerception, "IBDJPERCEP", true, "s0.DJPERNro",
             {{"AGENTES", "s1.AGAgente = s0.DJPERAgente"}}),
        walk(8, kBank, "IBDJBANCA", true, "s0.DJBANNro",
             {{"IBCBU", "s1.IbCuit = s0.IbCuit AND s1.CBUNro = s0.CBUNro"},
              {"AGENTES", "s2.AGAgente = s1.AGAgente"}}),
        walk(9, kPartner, "IBSOCIOS", false, "s0.SocioNro"),
        walk(10, kBalance, "IBSALDO", true, "s0.IbSaldoNro")};
    return walks;
}
const QList<Walk>& walksAfterGrants() {
    // Kinds 13 to 16, which the file places after the grant lines of kinds 11 and 12.
    static const QList<Walk> walks{walk(13, kDeduction, "IBDESGRA", true, "s0.IbDesgraNro"),
                                   walk(14, kPayment, "IBPAGACUE", true, "s0.IbPagaCueNro"),
                                   walk(15, kAccount, "IBCBU", false, "s0.CBUNro"),
                                   walk(16, kUnit, "IBUNIDAD", false, "s0.IbActivNro, s0.UniNro",
                                        {kActivityOf, {"MINESP", "s2.MinNro = s0.MinNro"}})};
    return walks;
}

}  // namespace

Lines readLines(const monthly_return::HeaderKey& k, const Currency& total) {
    // Built on the first call and reused for every later return of the generation.
    static const Query header("IBDJMAE", {}, {&kHeader}, kOfReturn);
    static const Query taxpayer("IBMAE", {{"LOCALIDAD", "s1.LocCod = s0.LocCod"}},
                                {&kTaxpayerAddress, &kTaxpayerRegistration}, kOfTaxpayer);
    static const Query grants("IBBENEF", {}, {&kGrant}, kOfGrantYear);
    // Only uses with a month above 0, in month order.
    static const Query uses("IBBENEF1", {}, {&kGrantUse}, kOfGrantYear, "s0.IbBenefMes", "s0.IbBenefMes > 0");

    Lines out;
    // Added before anything is read, so a missing return still yields the control line with
    // returnFound left false.
    out.lines.append({1, controlLine(k.cuit, k.year, k.month, k.sequence, total)});
    const QList<Value> returnKey = k.values();
    const QList<Value> cuit{k.cuit};
    const Rows headerRow(header, returnKey);
    // With no header row, the file holds only its control line.
    if (headerRow.atEnd()) return out;
    out.returnFound = true;
    // The layout is found by the very list passed, so the kind, the query and the list must belong
    // together.
    auto add = [&](int kind, const Query& query, const QList<FieldFormat>& fields, const Rows& row) {
        out.lines.append({Integer(kind), buildLine(kind, query.layoutOf(fields), row)});
    };
    auto walkAll = [&](const QList<Walk>& walks) {
        for (const Walk& w : walks)
            for (Rows t(w.query, w.perReturn ? returnKey : cuit); !t.atEnd(); t.next())
                add(w.kind, w.query, *w.fields, t);
    };

    // A taxpayer with no IBMAE row still yields both kind-3 lines, with every field from Null.
    const Rows taxpayerRow(taxpayer, cuit);
    add(2, header, kHeader, headerRow);
    add(3, taxpayer, kTaxpayerAddress, taxpayerRow);
    add(3, taxpayer, kTaxpayerRegistration, taxpayerRow);
    walkAll(walksBeforeGrants());

    // Every grant of the year before is followed by the uses of that year.
    const QList<Value> grantYear{k.cuit, Integer(k.year - 1)};
    QList<Line> useLines;
    bool usesRead = false;
    // The uses are read once, at the first grant, and the same lines follow every grant: two
    // grants and three uses give kinds 11, 12, 12, 12, 11, 12, 12, 12. With no grant, no use line
    // is written.
    for (Rows grant(grants, grantYear); !grant.atEnd(); grant.next()) {
        add(11, grants, kGrant, grant);
        if (!usesRead) {
            for (Rows use(uses, grantYear); !use.atEnd(); use.next())
                useLines.append({12, buildLine(12, uses.layoutOf(kGrantUse), use)});
            usesRead = true;
        }
        out.lines.append(useLines);
    }

    walkAll(walksAfterGrants());
    return out;
}

}  // namespace subfile
