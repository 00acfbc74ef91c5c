/*
 * Builds the benchmark data files once and reopens them on later runs. openMade makes a file only
 * when it is missing: make creates an empty data file under a work name, fills it through a
 * Writer, commits and renames it. fillAccountant writes the reference rows, then for each taxpayer
 * in order its own rows and its returns with their deduction rows; openRoll writes the reference
 * rows and one master row per taxpayer. Every value comes from the taxpayer index, the period and
 * row numbers through mix and validCuit, so repeated runs write the same rows. Copy and openRaw
 * open an existing file for writing cases and raw SQLite yardsticks.
 */
#include "AccountantData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <array>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <map>
#include <utility>

#include <sqlite3.h>

#include "frame/DataFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextOrder.h"

using namespace Qt::StringLiterals;
using qzdb::Value;

namespace accountant_data {

namespace {

// Index a in 0..29 maps to code 111110 + a*10, so codes run from 111110 to 111400.
constexpr int Activities = 30;          // nomenclature codes in use
// Activity indexes 0, 1 and 2 get MINESP rows in addReference and IBUNIDAD lines in addTaxpayer.
constexpr int CodesWithCategories = 3;  // of them, the ones with special minimums
constexpr int Localities = 2000;
constexpr int Banks = 10;
constexpr int Agents = 40;
// Counted over all tables together, not per table.
constexpr int RowsPerCommit = 100000;
// 20 years of 12 months: 240 month indexes, 0 being FirstYear-01.
constexpr int Months = (LastYear - FirstYear + 1) * 12;

using Fields = std::initializer_list<std::pair<QString, Value>>;

// Bulk inserts through the engine's own recordsets, in large transactions.
class Writer {
public:
    // Every add runs inside an open transaction; the last batch is committed only by finish.
    explicit Writer(qzdb::Database& db) : db_(db) { db_.BeginTrans(); }
    // Closes each recordset opened by add; it commits nothing, so rows added after the last batch
    // commit are lost unless finish ran.
    ~Writer() {
        for (auto& [name, rs] : tables_) rs->Close();
    }

    // The first row for a table opens its recordset, and later rows reuse it from tables_.
    void add(const QString& table, Fields fields) {
        auto& rs = tables_[table];
        if (!rs) rs = db_.OpenRecordset(table);
        rs->AddNew();
        for (const auto& [name, value] : fields) rs->SetField(name, value);
        rs->Update();
        // After 100,000 rows in total the transaction is committed and a new one started, so no
        // single transaction holds the whole file.
        if (++pending_ == RowsPerCommit) {
            db_.CommitTrans();
            db_.BeginTrans();
            pending_ = 0;
        }
    }
    // Commits without beginning another transaction, so add must not be called afterwards.
    void finish() { db_.CommitTrans(); }

private:
    qzdb::Database& db_;
    // One recordset per table name, kept open for the Writer's lifetime.
    std::map<QString, std::unique_ptr<qzdb::Recordset>> tables_;
    int pending_ = 0;
};

// With the big returns declared in the header, 1,000 + 10,000 + 100,000 = 111,000.
constexpr int64_t bigReturnsRows() {
    int64_t n = 0;
    for (const BigReturn& b : BigReturns) n += b.rows;
    return n;
}

// A fixed pseudo-random number from a few integers, so every run makes the same file.
uint32_t mix(uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    // Each input is multiplied by its own fixed constant and the products are XORed; the shifts
    // and the multiply then spread the bits, and the low 32 bits are returned.
    uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL ^
                 c * 0x165667B19E3779F9ULL;
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 32;
    return uint32_t(x);
}

// Takes cents; the raw value is cents times 100, so money(1000) is 10 pesos and money(300) is
// 3.00.
Currency money(uint32_t cents) {
    return Currency::fromRaw(int64_t(cents) * 100);
}

// Weighted sum of the ten digits mod 11; the result is 11 - r, or 0 when r is 0, so r == 1 gives
// 10. Example: digits 2,0,0,0,0,0,0,0,0,0 sum to 10, r = 10, result 1.
int checkValue(const std::array<int, 10>& d) {
    static constexpr int w[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int i = 0; i < 10; ++i) s += w[i] * d[i];
    const int r = s % 11;
    return r == 0 ? 0 : 11 - r;
}

// A valid CUIT with that prefix and a body at or above the one given (skipping the bodies whose
// check value would be 10).
int64_t validCuit(int prefix, int64_t body) {
    // Increments body until the check value is not 10. Example: prefix 20, body 12345678 gives ten
    // = 2012345678, weighted sum 148, 148 % 11 = 5, check value 6, result 20123456786.
    for (;; ++body) {
        // body must stay below 100,000,000 so the two prefix digits keep their place.
        const int64_t ten = int64_t(prefix) * 100000000 + body;
        std::array<int, 10> d{};
        int64_t n = ten;
        // Fills d most significant digit first, matching the order of the weights.
        for (int i = 9; i >= 0; --i, n /= 10) d[i] = int(n % 10);
        const int v = checkValue(d);
        if (v != 10) return ten * 10 + v;
    }
}

// Taxpayers 0, 20, 40 … (100 of them) get all 240 months; k ranks the other 1,900 from 0. The
// first 1,300 get 114 and the remaining 600 get 113: 24,000 + 148,200 + 67,800 = 240,000 returns.
// Example: i = 21 gives (40)/20 = 2, k = 19.
int returnsOf(int i) {
    if (i % 20 == 0) return Months;   // twenty years
    const int k = i - (i + 19) / 20;  // place among the others
    return k < 1300 ? 114 : 113;
}

// Every taxpayer has 1 to 3 activities by i % 3, except the one named by tenActivitiesTaxpayer,
// which has 10.
int activitiesOf(int i) {
    return i == tenActivitiesTaxpayer() ? 10 : 1 + i % 3;
}
int activityCode(int index) {
    return 111110 + index * 10;
}
// Offsetting by i spreads the codes over taxpayers; a taxpayer's up to 10 numbers land on distinct
// codes since 10 < 30.
int codeOfActivity(int i, int nro) {
    return activityCode((i + nro) % Activities);
}
// Matches cuitOf, where i from 1200 takes the entity prefixes 30 and 33.
bool isEntity(int i) {
    return i >= 1200;
}
// Individuals get 0; entities get 9 when i % 3 == 0 (those get partner rows), else 1 + i % 8.
int legalFormOf(int i) {
    return !isEntity(i) ? 0 : (i % 3 == 0 ? 9 : 1 + i % 8);
}
// A 22-digit zero-padded number; i*7 + k with k 0 or 1 keeps accounts distinct. Example: i = 1, k
// = 0 gives 285059101 padded to 22 digits.
QString accountOf(int i, int k) {
    return u"%1"_s.arg(qulonglong(285059094) + uint64_t(i) * 7 + uint64_t(k), 22, 10, QChar(u'0'));
}
// Gives B001 .. B010, the bank agents written in addReference.
QString bankOf(int i) {
    return u"B%1"_s.arg(1 + i % Banks, 3, 10, QChar(u'0'));
}
// Gives A001 .. A040, the collection agents written in addReference.
QString agentOf(uint32_t h) {
    return u"A%1"_s.arg(1 + h % Agents, 3, 10, QChar(u'0'));
}

// Due in the month after the period, on day 10 + digit + 2*(category - 1). Example: category 3,
// digit 9, period 2024-12 gives 2025-01-23.
Date dueDate(int cat, int dig, int year, int month) {
    const int y = month == 12 ? year + 1 : year;
    const int m = month == 12 ? 1 : month + 1;
    return Date::fromYmd(y, m, 10 + dig + (cat - 1) * 2 > 28 ? 28 : 10 + dig + (cat - 1) * 2);
}

void addReference(Writer& w) {
    // Codes 1..2000, which covers every LocCod the master rows name (1 + i % Localities).
    for (int c = 1; c <= Localities; ++c)
        w.add(u"LOCALIDAD"_s, {{u"LocCod"_s, c},
                               {u"LocProv"_s, 1 + c % 23},
                               {u"LocDes"_s, u"LOCALIDAD %1"_s.arg(c)},
                               {u"LocPos"_s, QString::number(2000 + c * 10)}});
    // ActAlic uses the same 300 + a*10 as the rate in addReturns, so a return line's rate matches
    // its activity's.
    for (int a = 0; a < Activities; ++a)
        w.add(u"ACTIVIDADES"_s, {{u"ActCod"_s, activityCode(a)},
                                 {u"ActDes"_s, u"ACTIVIDAD %1"_s.arg(activityCode(a))},
                                 {u"ActAlic"_s, money(300 + a * 10)},
                                 {u"ActAlic09"_s, money(300)},
                                 {u"ActAlic10"_s, money(300)},
                                 {u"ActAlic11"_s, money(350)},
                                 {u"ActAlic12"_s, money(350)},
                                 {u"ActMarca"_s, a % 2 ? u"A"_s : u""_s}});
    // The last nomenclature's marker code, which a file kept up to date holds (without it the
    // start-up asks for the nomenclature to be updated).
    w.add(u"ACTIVIDADES"_s, {{u"ActCod"_s, 750000},
                             {u"ActDes"_s, u"ACTIVIDAD 750000"_s},
                             {u"ActAlic"_s, money(300)},
                             {u"ActAlic09"_s, money(300)},
                             {u"ActAlic10"_s, money(300)},
                             {u"ActAlic11"_s, money(350)},
                             {u"ActAlic12"_s, money(350)},
                             {u"ActMarca"_s, u""_s}});
    // MINESP numbers 1..9 follow codeIndex*3 + k + 1, the same numbering and amounts addTaxpayer
    // uses for IBUNIDAD.
    int minNro = 1;
    for (int a = 0; a < CodesWithCategories; ++a)
        for (int k = 0; k < 3; ++k)
            w.add(u"MINESP"_s, {{u"MinNro"_s, minNro++},
                                {u"MinAct"_s, activityCode(a)},
                                {u"MinCateg"_s, u"CAT %1"_s.arg(k + 1)},
                                {u"MinImp"_s, money(120000 + k * 6000)},
                                {u"MinImp2013"_s, money(240000 + k * 12000)}});
    // Bank agents under prefix 30; their codes are the ones bankOf gives.
    for (int b = 1; b <= Banks; ++b)
        w.add(u"AGENTES"_s, {{u"AGAgente"_s, u"B%1"_s.arg(b, 3, 10, QChar(u'0'))},
                             {u"AGCuit"_s, Currency(validCuit(30, 50000000 + b * 100))},
                             {u"AGNombre"_s, u"BANCO %1"_s.arg(b)},
                             {u"AGGrupo"_s, u"AR"_s}});
    // Collection agents under prefix 30, from a body range apart from the banks'.
    for (int a = 1; a <= Agents; ++a)
        w.add(u"AGENTES"_s, {{u"AGAgente"_s, u"A%1"_s.arg(a, 3, 10, QChar(u'0'))},
                             {u"AGCuit"_s, Currency(validCuit(30, 60000000 + a * 100))},
                             {u"AGNombre"_s, u"AGENTE %1"_s.arg(a)},
                             {u"AGGrupo"_s, u"RE"_s}});
    // Due dates of every period covered, for the three categories and ten CUIT digits.
    for (int cat = 1; cat <= 3; ++cat)
        for (int dig = 0; dig <= 9; ++dig)
            for (int year = FirstYear; year <= LastYear; ++year)
                for (int month = 1; month <= 12; ++month)
                    w.add(u"FECVENCI"_s, {{u"FecCat"_s, cat},
                                          {u"FecDig"_s, dig},
                                          {u"FecPAno"_s, year},
                                          {u"FecPMes"_s, month},
                                          {u"FecVen"_s, dueDate(cat, dig, year, month)},
                                          {u"FecDesc"_s, u""_s}});
    // Six interest tranches, back to back from the first period on; the last one open.
    const int starts[] = {FirstYear, 2009, 2013, 2017, 2020, 2023};
    // Each tranche ends on December 31 of the year before the next start; the sixth has an empty
    // end date.
    for (int t = 0; t < 6; ++t)
        w.add(u"IBTASAS"_s,
              {{u"TaTramo"_s, t + 1},
               {u"TaFTramoI"_s, Date::fromYmd(starts[t], 1, 1)},
               {u"TaFTramoF"_s, t == 5 ? Date::empty() : Date::fromYmd(starts[t + 1] - 1, 12, 31)},
               {u"TaTasa"_s, money(200 + t * 50)},
               {u"TaRes"_s, 100 + t},
               {u"TaRAno"_s, starts[t]},
               {u"TaEstado"_s, u"A"_s},
               {u"TaImpuesto"_s, 1}});
}

// The taxpayer's own row, under CUIT c.
void addMasterRow(Writer& w, int i, const Currency& c) {
    // Decides both IbPers (2 for entities, 1 for individuals) and the CarCod range.
    const bool entity = isEntity(i);
    // Every field is derived from i, so the same i always writes the same row.
    w.add(u"IBMAE"_s, {{u"IbCuit"_s, c},
                       {u"IbRazon"_s, u"CONTRIBUYENTE %1"_s.arg(i, 4, 10, QChar(u'0'))},
                       {u"IbLetra"_s, QString(QChar(u'A' + i % 16))},
                       {u"IbMop"_s, 1 + i % 9},
                       {u"IbReg"_s, 100000 + i},
                       {u"IbFanta"_s, u"FANTASIA %1"_s.arg(i)},
                       {u"IbCalle"_s, u"CALLE %1"_s.arg(i % 97)},
                       {u"IbPuerta"_s, 100 + i},
                       {u"IbPiso"_s, u""_s},
                       {u"IbDpto"_s, u""_s},
                       {u"IbOfic"_s, u""_s},
                       {u"LocCod"_s, 1 + i % Localities},
                       {u"IbCateg"_s, u"A"_s},
                       {u"IbPram"_s, 1 + i % 2},
                       {u"IbPers"_s, entity ? 2 : 1},
                       {u"PJurCod"_s, legalFormOf(i)},
                       {u"IbEmp"_s, i % 5},
                       {u"IbSuc"_s, i % 3},
                       {u"IbFirNomb"_s, u"FIRMANTE %1"_s.arg(i)},
                       {u"CarCod"_s, entity ? 4 + i % 14 : 1 + i % 3},
                       {u"IbTipoDoc"_s, 1},
                       {u"IbNroDoc"_s, 0},
                       {u"IbMail"_s, u"contribuyente%1@correo.com"_s.arg(i)},
                       {u"IbFecInicio"_s, Date::fromYmd(2000, 1 + i % 12, 1)},
                       {u"IbFecInsc"_s, Date::fromYmd(2000, 1 + i % 12, 15)},
                       {u"IbFecCierre"_s, 12},
                       {u"IbBarrio"_s, u"CENTRO"_s},
                       {u"IbTel"_s, 3410000000.0 + i},
                       {u"IbCaracCuit"_s, Currency(validCuit(20, 20000000 + i * 13))},
                       {u"IbTorre"_s, u""_s},
                       {u"IbManz"_s, u""_s},
                       {u"IbLote"_s, u""_s},
                       {u"IbSucesion"_s, 0}});
}

// Writes the master row, then for each activity its unit lines (special codes only) and its
// IBACTIV row, then partners for legal form 9, then one account for even i and two for odd i.
void addTaxpayer(Writer& w, int i) {
    const Currency c = cuitOf(i);
    addMasterRow(w, i, c);
    int minNro = 0;
    for (int nro = 1; nro <= activitiesOf(i); ++nro) {
        const int code = codeOfActivity(i, nro);
        // The same index codeOfActivity uses, needed here to tell whether the code has special
        // minimums.
        const int codeIndex = (i + nro) % Activities;
        const bool special = codeIndex < CodesWithCategories;
        Long units = 0;
        Currency annual, annual2013;
        if (special) {
            for (int k = 0; k < 3; ++k) {
                // Quantities 1..4 for each of the three categories.
                const int qty = 1 + (i + k) % 4;
                const Currency line = money(120000 + k * 6000) * qty,
                               line2013 = money(240000 + k * 12000) * qty;
                // Points at the MINESP row of this code and category as addReference numbered
                // them; example codeIndex 1, k 2 gives 6.
                minNro = codeIndex * 3 + k + 1;
                w.add(u"IBUNIDAD"_s, {{u"IbCuit"_s, c},
                                      {u"IbActivNro"_s, nro},
                                      {u"UniNro"_s, k + 1},
                                      {u"MinNro"_s, minNro},
                                      {u"UniCant"_s, qty},
                                      {u"UniMinimo"_s, line},
                                      {u"UniMinimo2013"_s, line2013}});
                // Totals for the IBACTIV row; for a code without categories they stay zero.
                units += qty;
                annual += line;
                annual2013 += line2013;
            }
        }
        // The minimums are the category lines' sum divided by 12. Example: i = 0, nro = 1 is
        // special with quantities 1, 2, 3, so 1,200.00 + 2,520.00 + 3,960.00 = 7,680.00 and the
        // field gets 640.00.
        w.add(u"IBACTIV"_s, {{u"IbCuit"_s, c},
                             {u"IbActivNro"_s, nro},
                             {u"IbActivTipo"_s, nro == 1 ? 1 : 2},
                             {u"ActCod"_s, code},
                             {u"IbActivFecIni"_s, Date::fromYmd(2000, 1, 1)},
                             {u"IbActivFecFin"_s, Date::empty()},
                             {u"IbActivExen"_s, 0},
                             {u"IbActivEResNro"_s, 0},
                             {u"IbActivEResAno"_s, 0},
                             {u"IbActivEDesMes"_s, 0},
                             {u"IbActivEDesAno"_s, 0},
                             {u"IbActivEHasMes"_s, 0},
                             {u"IbActivEHasAno"_s, 0},
                             {u"IbActivTotalUni"_s, units},
                             {u"IbActivMinAnual"_s, Currency::fromDouble(annual.toDouble() / 12)},
                             {u"IbActivMinAnual2013"_s, Currency::fromDouble(annual2013.toDouble() / 12)},
                             {u"IbActivEPorc"_s, Currency()},
                             {u"IbActivCP01"_s, u""_s},
                             {u"IbActivCP02"_s, u""_s},
                             {u"IbActivCP03"_s, 0},
                             {u"IbActivCP04"_s, u""_s}});
    }
    // Only entities with i % 3 == 0 reach legal form 9.
    if (legalFormOf(i) == 9)
        for (int p = 1; p <= 2; ++p)
            w.add(u"IBSOCIOS"_s, {{u"IbCuit"_s, c},
                                  {u"SocioNro"_s, p},
                                  {u"SocioCuit"_s, Currency(validCuit(20, 30000000 + i * 7 + p))},
                                  {u"SocioNom"_s, u"SOCIO %1 DE %2"_s.arg(p).arg(i)},
                                  {u"SocioCargo"_s, u"SOCIO"_s},
                                  {u"SocioFecIni"_s, Date::fromYmd(2000, 1, 1)},
                                  {u"SocioFecFin"_s, Date::empty()},
                                  {u"SocioPorc"_s, Currency()}});
    // Account k here is the same k that accountOf picks in bank-collection rows (h % (1 + i % 2)),
    // so those rows name an existing account.
    for (int k = 0; k <= i % 2; ++k)
        w.add(u"IBCBU"_s, {{u"IbCuit"_s, c},
                           {u"CBUNro"_s, accountOf(i, k)},
                           {u"CBUEst"_s, 1},
                           {u"CBUCuenta"_s, Currency(int64_t(1000000) + i * 10 + k)},
                           {u"AGAgente"_s, bankOf(i)},
                           {u"TipoCuenta"_s, 1},
                           {u"CBUCP01"_s, u""_s},
                           {u"CBUCP02"_s, 0}});
}

// Per-return sums of each deduction table, subtracted from the tax in addReturns.
struct DeductionTotals {
    Currency reten, percep, banca, saldo, desgra;
};

// One deduction row of table t (0 reten, 1 percep, 2 banca, 3 saldo, 4 desgra), number nro,
// of 10 pesos up to 10 + spread/100 pesos.
void addDeduction(Writer& w, int t, int i, int year, int month, int nro, DeductionTotals& sums,
                  uint32_t spread = 500000) {
    // Amount and date come from a hash of taxpayer, period index, table and row number, so they
    // repeat across runs.
    const Currency c = cuitOf(i);
    const uint32_t h = mix(uint64_t(i), uint64_t(year * 12 + month), uint64_t(t * 100000 + nro));
    // 10.00 pesos plus up to spread - 1 cents; the default spread of 500,000 gives up to 5,009.99.
    const Currency amount = money(1000 + h % spread);
    // Day 1..28 exists in every month.
    const Date day = Date::fromYmd(year, month, 1 + h % 28);
    // Table 4 and any other value of t go to IBDESGRA.
    switch (t) {
        case 0:
            sums.reten += amount;
            w.add(u"IBDJRETEN"_s, {{u"IbCuit"_s, c},
                                   {u"DJMAno"_s, year},
                                   {u"DJMMes"_s, month},
                                   {u"DJMSec"_s, 0},
                                   {u"DJRETNro"_s, nro},
                                   {u"DJRETAgente"_s, agentOf(h)},
                                   {u"DJRETNCons"_s, Currency(int64_t(h % 9999999))},
                                   {u"DJRETACons"_s, year},
                                   {u"DJRETFec"_s, day},
                                   {u"DJRETImp"_s, amount},
                                   {u"DJRETSuc"_s, 0}});
            break;
        case 1:
            sums.percep += amount;
            w.add(u"IBDJPERCEP"_s, {{u"IbCuit"_s, c},
                                    {u"DJMAno"_s, year},
                                    {u"DJMMes"_s, month},
                                    {u"DJMSec"_s, 0},
                                    {u"DJPERNro"_s, nro},
                                    {u"DJPERAgente"_s, agentOf(h)},
                                    {u"DJPERTipo"_s, 1},
                                    {u"DJPERFecha"_s, day},
                                    {u"DJPERNCons"_s, Currency(int64_t(h % 9999999))},
                                    {u"DJPERACons"_s, year},
                                    {u"DJPERFact1"_s, int(h % 9999)},
                                    {u"DJPERFact2"_s, int(h % 99999999)},
                                    {u"DJPERImp"_s, amount},
                                    {u"DJPERNServ"_s, Currency()}});
            break;
        case 2:
            sums.banca += amount;
            w.add(u"IBDJBANCA"_s, {{u"IbCuit"_s, c},
                                   {u"DJMAno"_s, year},
                                   {u"DJMMes"_s, month},
                                   {u"DJMSec"_s, 0},
                                   {u"DJBANNro"_s, nro},
                                   {u"DJBANFec"_s, day},
                                   {u"DJBANImp"_s, amount},
                                   {u"CBUNro"_s, accountOf(i, int(h % (1 + i % 2)))}});
            break;
        case 3:
            sums.saldo += amount;
            w.add(u"IBSALDO"_s, {{u"IbCuit"_s, c},
                                 {u"DJMAno"_s, year},
                                 {u"DJMMes"_s, month},
                                 {u"DJMSec"_s, 0},
                                 {u"IbSaldoNro"_s, nro},
                                 {u"IbSaldoImp"_s, amount},
                                 {u"IbSaldoDesc"_s, u"SALDO A FAVOR"_s},
                                 {u"IbSaldoAntMes"_s, month == 1 ? 12 : month - 1},
                                 {u"IbSaldoAntAno"_s, month == 1 ? year - 1 : year},
                                 {u"IbSaldoAntSec"_s, 0},
                                 {u"IbSaldoCompensa"_s, 0},
                                 {u"IbSaldoImpCompe"_s, Currency()},
                                 {u"IBSaldoCP01"_s, u""_s},
                                 {u"IBSaldoCP02"_s, 0}});
            break;
        default:
            sums.desgra += amount;
            w.add(u"IBDESGRA"_s, {{u"IbCuit"_s, c},
                                  {u"DJMAno"_s, year},
                                  {u"DJMMes"_s, month},
                                  {u"DJMSec"_s, 0},
                                  {u"IbDesgraNro"_s, nro},
                                  {u"IbDesgraPorc"_s, money(1000)},
                                  {u"IbDesgraImp"_s, amount},
                                  {u"IbDesgraLey"_s, u"LEY 8051"_s}});
            break;
    }
}

// The returns of taxpayer i, its last n months up to LastYear-12, each with a line per
// activity and its deduction rows. q counts the returns other than the big one.
void addReturns(Writer& w, int i, int64_t& q) {
    // Each return writes its activity lines, then its deduction rows, then its IBDJMAE row with
    // the totals of both.
    const Currency c = cuitOf(i);
    const int n = returnsOf(i);
    // The integer part of the CUIT, mod 10: its last (check) digit, used to pick the due date.
    const int cuitDigit = int((c.raw() / Currency::Scale) % 10);
    // The last n of the 240 month indexes, so every taxpayer's returns end in LastYear-12.
    // Example: n = 114 starts at m = 126, July 2015.
    for (int m = Months - n; m < Months; ++m) {
        const int year = FirstYear + m / 12, month = 1 + m % 12;
        Currency base, tax;
        for (int nro = 1; nro <= activitiesOf(i); ++nro) {
            // 1,000.00 pesos plus up to 499,999.99.
            const Currency amount = money(100000 + mix(uint64_t(i), uint64_t(m), uint64_t(nro)) % 50000000);
            const Currency rate = money(300 + ((i + nro) % Activities) * 10);
            // The rate is a percentage: money(300) is 3.00, so 3% of the amount.
            const Currency determined = Currency::fromDouble(amount.toDouble() * rate.toDouble() / 100);
            base += amount;
            tax += determined;
            w.add(u"IBDJACT"_s, {{u"IbCuit"_s, c},
                                 {u"DJMAno"_s, year},
                                 {u"DJMMes"_s, month},
                                 {u"DJMSec"_s, 0},
                                 {u"IbActivNro"_s, nro},
                                 {u"DJANro"_s, nro},
                                 {u"DJAImp"_s, amount},
                                 {u"DJAAlic"_s, rate},
                                 {u"DJAImpDet"_s, determined},
                                 {u"DJACantUni"_s, 0},
                                 {u"IbDJActCP01"_s, u""_s},
                                 {u"IbDJActCP02"_s, u""_s},
                                 {u"IbDJActCP03"_s, 0},
                                 {u"IbDJActCP04"_s, u""_s}});
        }
        DeductionTotals sums;
        // Row numbers start at 1 in each table for each return.
        std::array<int, 5> numbers{};
        int bigRows = 0;
        // Only the last month of a taxpayer listed in BigReturns gets big-return rows.
        for (const BigReturn& b : BigReturns)
            if (b.taxpayer == i && m == Months - 1) bigRows = b.rows;
        if (bigRows > 0) {
            // As a real return of many rows: smaller amounts, so that its balance still fits
            // the submission file's amount field (at most 9,999,999.99 in favour), and mostly
            // retentions, perceptions and bank collections with few previous balances and law
            // deductions (the file numbers previous balances with 3 digits, the others with 4).
            const uint32_t spread = uint32_t(500000LL * BigReturnRows / bigRows);
            for (int k = 0; k < bigRows; ++k) {
                // k % 100 of 0..31, 32..63 and 64..95 gives tables 0, 1 and 2; 96..99 give share
                // 3, split by parity between previous balances and law deductions.
                const int share = (k % 100) / BigReturnRetentionsPer100;
                const int t = share < 3 ? share : k % 2 == 0 ? 3 : 4;
                addDeduction(w, t, i, year, month, ++numbers[t], sums, spread);
            }
        } else {
            // The rest spread evenly over the other returns.
            constexpr int64_t Spread = DeductionRows - bigReturnsRows(),
                              Over = Returns - std::size(BigReturns);
            // Spread = 889,000 and Over = 239,997; the floor differences telescope, so the counts
            // over q = 0 .. Over-1 add up to exactly Spread, 3 or 4 per return. Example: q = 0
            // gives 889,000 / 239,997 = 3.
            const int count = int((q + 1) * Spread / Over - q * Spread / Over);
            for (int k = 0; k < count; ++k) {
                // Rotates the table with q so the five tables get near-equal shares.
                const int t = int((q + k) % 5);
                addDeduction(w, t, i, year, month, ++numbers[t], sums);
            }
            // Counts only ordinary returns, matching Over; q must start at 0 and see every return
            // for the total to hold.
            ++q;
        }
        // May be negative when deductions exceed the tax; the deposit total below is then zero.
        const Currency total = tax - sums.reten - sums.percep - sums.banca - sums.saldo - sums.desgra;
        // Category 1 or 2 by parity of i, with the same formula as the FECVENCI rows.
        const Date due = dueDate(1 + i % 2, cuitDigit, year, month);
        w.add(u"IBDJMAE"_s, {{u"IbCuit"_s, c},
                             {u"DJMAno"_s, year},
                             {u"DJMMes"_s, month},
                             {u"DJMSec"_s, 0},
                             {u"DJMExenta"_s, Currency()},
                             {u"DJMBImp"_s, base},
                             {u"DJMIDet"_s, tax},
                             {u"DJMReten"_s, sums.reten},
                             {u"DJMPercep"_s, sums.percep},
                             {u"DJMBanca"_s, sums.banca},
                             {u"DJMSAnt"_s, sums.saldo},
                             {u"DJMSAntCompe"_s, 0},
                             {u"DJMDesg"_s, sums.desgra},
                             {u"DJMPagACta"_s, Currency()},
                             {u"DJMCredFiscal"_s, Currency()},
                             {u"DJMTotal"_s, total},
                             {u"DJMInteres"_s, Currency()},
                             {u"DJMDepTotal"_s, total.isNegative() ? Currency() : total},
                             {u"DJMFecPago"_s, due},
                             {u"DJMPOoP"_s, u"P"_s},
                             {u"DJMMarc1"_s, u""_s},
                             {u"DJMModifica"_s, u""_s},
                             {u"DJMCP01"_s, u""_s},
                             {u"DJMFecVenc"_s, due},
                             {u"DJMMarca"_s, u""_s},
                             {u"DJMCImp"_s, 0},
                             {u"DJMNFor"_s, 0}});
    }
}

// A non-empty QZ_BENCH_DATA wins; otherwise the folder fixed at build time.
QString folder() {
    const QByteArray env = qgetenv("QZ_BENCH_DATA");
    return env.isEmpty() ? QStringLiteral(QZ_BENCH_DATA_DIR) : QString::fromLocal8Bit(env);
}

// Makes the file at path under a work name, filled by `fill`, and gives it its name once complete.
void make(const QString& path, const std::function<void(Writer&)>& fill) {
    const QString work = path + u".work"_s;
    // QFile::remove fails harmlessly when no work file exists.
    QFile::remove(work);  // left by a run that was stopped
    qzdatafile::CreateDataFile(work, qzdatafile::defaultPassword(), qzdatafile::allTables());
    {
        // The scope ends before the rename, so the Writer and the database handle are destroyed
        // first.
        auto db = qzdb::Database::Open(work, qzdatafile::defaultPassword(), qzdatafile::openOptions());
        Writer w(*db);
        fill(w);
        // If fill throws, nothing more is committed and the work file keeps its work name, so it
        // is never taken for a complete file.
        w.finish();
    }
    // QFile::rename does not overwrite, so an existing file at path makes this throw.
    if (!QFile::rename(work, path)) throw qzdatafile::DataFileError(u"No se pudo renombrar "_s + work);
}

// One q serves all taxpayers, in index order, as addReturns requires.
void fillAccountant(Writer& w) {
    addReference(w);
    int64_t q = 0;
    for (int i = 0; i < Taxpayers; ++i) {
        addTaxpayer(w, i);
        addReturns(w, i, q);
    }
}

// An existing file is opened as it is, with no check of what it holds; seconds stays 0 then.
std::unique_ptr<qzdb::Database> openMade(const QString& path, const std::function<void(Writer&)>& fill,
                                         double* seconds) {
    if (seconds) *seconds = 0;
    if (!QFile::exists(path)) {
        // Both callers put their files under folder(), so that folder must exist before making.
        QDir().mkpath(folder());
        QElapsedTimer clock;
        clock.start();
        make(path, fill);
        if (seconds) *seconds = double(clock.elapsed()) / 1000.0;
    }
    return qzdb::Database::Open(path, qzdatafile::defaultPassword(), qzdatafile::openOptions());
}

}  // namespace

// i 0..699 take prefix 20, 700..1199 27, 1200..1799 30, 1800..1999 33, bodies counted from each
// group's first i. Example: i = 701 starts at prefix 27, body 10,001,000.
Currency cuitOf(int i) {
    static const std::array<int, 4> prefixes = {20, 27, 30, 33};
    const int group = i < 700 ? 0 : i < 1200 ? 1 : i < 1800 ? 2 : 3;
    const int64_t first = group == 0 ? 0 : group == 1 ? 700 : group == 2 ? 1200 : 1800;
    // Bodies 1,000 apart leave room for the skipped check values, so the order stays that of i.
    return Currency(validCuit(prefixes[group], 10000000 + (i - first) * 1000));
}

// The first entry of BigReturns, the one with BigReturnRows rows.
int bigReturnTaxpayer() {
    return BigReturns[0].taxpayer;
}

// The caller owns the returned handle and closes it with sqlite3_close.
sqlite3* openRaw(const QString& path, int flags) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    const QByteArray key = qzdatafile::defaultPassword().toUtf8();
    sqlite3_key(raw, key.constData(), int(key.size()));
    // Sets the key-derivation count only when the program's open options give a positive one.
    if (const int kdf = qzdatafile::openOptions().kdfIterations; kdf > 0)
        sqlite3_exec(raw, ("PRAGMA kdf_iter = " + QByteArray::number(kdf)).constData(), nullptr, nullptr,
                     nullptr);
    // Without the program's text collation, queries and indexes using it would fail on this
    // connection.
    qzdb::registerTextCollation(raw);
    return raw;
}

// Opening and closing first makes sure the kept file exists, making it if needed, before it is
// copied; dir, a member, already exists here.
Copy::Copy() {
    open()->Close();
    path = dir.filePath(u"QZ_DATA.MDB"_s);
    // QFile::copy does not overwrite; the new temporary folder holds no such file.
    if (!QFile::copy(dataFile(), path)) throw qzdatafile::DataFileError(u"No se pudo copiar "_s + dataFile());
    // What the kept file's open connections have not checkpointed yet goes along.
    if (QFile::exists(dataFile() + u"-wal"_s)) QFile::copy(dataFile() + u"-wal"_s, path + u"-wal"_s);
    // Writes go to the copy only.
    db = qzdb::Database::Open(path, qzdatafile::defaultPassword(), qzdatafile::openOptions());
}

// Closes the copy's connection; the QTemporaryDir member then removes the folder.
Copy::~Copy() {
    if (db) db->Close();
}

// activitiesOf gives this taxpayer ten activities.
int tenActivitiesTaxpayer() {
    return 7;
}

// The name carries Version; with Version 6 it is ACCOUNTANT-v6.MDB.
QString dataFile() {
    return QDir(folder()).filePath(u"ACCOUNTANT-v%1.MDB"_s.arg(Version));
}

// Makes the accountant-scale file through fillAccountant when missing.
std::unique_ptr<qzdb::Database> open(double* seconds) {
    return openMade(dataFile(), fillAccountant, seconds);
}

// Scale 1, 10 and 100 give 2,000, 20,000 and 200,000 taxpayers.
int rollTaxpayers(int scale) {
    return Taxpayers * scale;
}

Currency rollCuitOf(int scale, int i) {
    // The four prefixes in the shares the accountant-scale file has them; bodies 1,000/scale
    // apart (at least 10) still leave room for the skipped check values, so the order stays i's.
    static const std::array<int, 4> prefixes = {20, 27, 30, 33};
    // Bounds at 7/20, 12/20 and 18/20 of n; at scale 1 they are 0, 700, 1200 and 1800 with a step
    // of 1,000, the same CUITs as cuitOf. Example: scale 10, i = 7005 is group 1, body 10,000,500.
    const int n = rollTaxpayers(scale);
    const int bounds[] = {0, n * 7 / 20, n * 12 / 20, n * 18 / 20};
    int group = 3;
    while (i < bounds[group]) --group;
    return Currency(validCuit(prefixes[group], 10000000 + int64_t(i - bounds[group]) * (1000 / scale)));
}

// Example: scale 10 with RollVersion 2 gives ROLL-x10-v2.MDB.
QString rollFile(int scale) {
    return QDir(folder()).filePath(u"ROLL-x%1-v%2.MDB"_s.arg(scale).arg(RollVersion));
}

// The lambda keeps scale so the fill writes that file's taxpayers.
std::unique_ptr<qzdb::Database> openRoll(int scale, double* seconds) {
    return openMade(
        rollFile(scale),
        [scale](Writer& w) {
            addReference(w);
            // Master rows only: no activities, accounts or returns.
            for (int i = 0; i < rollTaxpayers(scale); ++i) addMasterRow(w, i, rollCuitOf(scale, i));
        },
        seconds);
}

}  // namespace accountant_data
