/*
 * Brings the reference tables of the open data file up to date at each run. It rebuilds the signer
 * roles when the table is empty or uses the old numbering, and warns when the activity
 * nomenclature lacks code 750000. It then corrects and adds special minimum amounts, and writes
 * the fiscal-credit regimes when no regime above number 2 exists. Execute opens the four tables
 * through module-level ProcTable objects whose fields Init binds to module variables, so moving a
 * cursor fills those variables. Write outcomes are collected in g_status; on any exception every
 * table is closed and the exception rethrown.
 */
#include "frame/PACTCARACTER_MOD.h"
#include "runtime/qz_strf_mod.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/EventPump.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"

namespace PACTCARACTER_MOD {

// Shown when ACTIVIDADES has no row with code 750000.
const char* const OldNomenclatureMessage = "Debe Actualizar el Nomenclador!";

namespace {

// ------------------------------------------------------------------ the rows

const char* const SignerRoles[] = {
    "Titular",       "Apoderado",        "Administrador Judicial",
    "Director",      "Gerente",          "Presidente",
    "Socio Gerente", "Administrador",    "Apoderado",
    "Consejero",     "Dueño SH",         "Revisor de Cuentas",
    "Socio",         "SubAdministrador", "SubGerente",
    "SubDirector",   "ViceDirector",
};

// Amounts corrected in existing MINESP rows; an empty amount keeps the stored one, a null
// category matches every category.
struct MinimumCorrection {
    Long act;
    const char* categ;
    std::optional<int> imp;
    std::optional<int> imp2013;
};
// The first row that matches both activity and category applies. For example, a 633120 row of
// category 2 keeps its MinImp and gets MinImp2013 40, while a 551210 row of any category gets 2000
// and 4360.
const MinimumCorrection Corrections[] = {
    {633120, "1", {}, 65},         {633120, "2", {}, 40},         {633120, "3", {}, 33},
    {551222, "1", {}, 232},        {551222, "2", {}, 185},        {551222, "3", {}, 100},
    {551222, "4", 15, 33},         {551222, "5", 23, 50},         {551223, "1", 106, 232},
    {551223, "2", {}, 185},        {551223, "3", {}, 100},        {551223, "4", 15, 33},
    {551223, "5", 23, 50},         {551229, "1", 15, 33},         {551229, "2", 23, 50},
    {551210, nullptr, 2000, 4360}, {924920, nullptr, 1500, 3270}, {602220, nullptr, {}, 165},
    {924993, nullptr, {}, 395},
};

struct MinimumRow {
    Integer nro;
    Long act;
    const char* categ;
    int imp;
    int imp2013;
};
// Keyed by MinNro 17 to 29; insertMinimums writes only the numbers not yet present. Rows 26 to 29
// carry the same amounts Corrections gives their activity and category, so correctMinimums leaves
// them as they are.
const MinimumRow NewMinimums[] = {
    {17, 924910, "1", 1500, 3270}, {18, 924992, "1", 1500, 3270}, {19, 921910, "1", 912, 1990},
    {20, 921911, "1", 912, 1990},  {21, 921912, "1", 912, 1990},  {22, 921913, "1", 912, 1990},
    {23, 921914, "1", 912, 1990},  {24, 921919, "1", 912, 1990},  {25, 602180, "1", 75, 165},
    {26, 551222, "4", 15, 33},     {27, 551222, "5", 23, 50},     {28, 551223, "4", 15, 33},
    {29, 551223, "5", 23, 50},
};

struct CreditRegime {
    Integer nro;
    const char* desc;
    Integer desde;
    Integer hasta;
    Integer porc;
};
// Written in order 1 to 3; each one is changed when its number exists and inserted otherwise.
const CreditRegime Regimes[] = {
    {1, "Ley Provincial y R.G. de 2000", 2000, 2007, 5},
    {2, "Ley Provincial y R.G. de 2008", 2008, 2012, 10},
    {3, "Resolución General de 2013", 2013, 0, 10},
};

// ------------------------------------------------------------------ module variables

// The outcome of the last write; a duplicate key leaves "Ya existe el registro" here, and
// nobody shows it.
qzproc::ProcStatus g_status;

// After a cursor move, CarCod and CarDes hold the current CARACTER row, and the other three tables
// fill the variables listed under them in the same way.
qzproc::ProcTable car;
Integer CarCod = 0;
QString CarDes;

qzproc::ProcTable mine;
Integer MinNro = 0;
Long MinAct = 0;
QString MinCateg;
Currency MinImp;
Currency MinImp2013;

qzproc::ProcTable act;
Long ActCod = 0;

qzproc::ProcTable cred;
Integer IbCredFisNro = 0;
QString IbCredFisDesc;
Integer IbCredFisDesde = 0;
Integer IbCredFisHasta = 0;
Integer IbCredFisPorc = 0;

// Resets the status and every table before binding, so each Execute starts from fresh bindings.
void Init() {
    g_status.reset();
    car.reset();
    car.bind("CarCod", &CarCod);
    car.bind("CarDes", &CarDes);
    mine.reset();
    mine.bind("MinNro", &MinNro);
    mine.bind("MinAct", &MinAct);
    mine.bind("MinCateg", &MinCateg);
    mine.bind("MinImp", &MinImp);
    mine.bind("MinImp2013", &MinImp2013);
    act.reset();
    act.bind("ActCod", &ActCod);
    cred.reset();
    cred.bind("IbCredFisNro", &IbCredFisNro);
    cred.bind("IbCredFisDesc", &IbCredFisDesc);
    cred.bind("IbCredFisDesde", &IbCredFisDesde);
    cred.bind("IbCredFisHasta", &IbCredFisHasta);
    cred.bind("IbCredFisPorc", &IbCredFisPorc);
}

// ------------------------------------------------------------------ signer roles

// The first numbering of the roles put "Administrador Judicial" at code 1. A new data file
// has no roles at all; both get the current list.
bool rolesNeedRebuild(qzsys::EventPump& pump) {
    bool empty = true;
    bool oldNumbering = false;
    for (car.moveFirst(); !car.atEnd(); car.moveNext()) {
        // Events are polled on every row while the table is scanned.
        pump.poll();
        empty = false;
        // The old numbering is recognised only by code 1 holding this description once trailing
        // blanks are trimmed.
        if (CarCod == 1 && qz_strf_mod::RTrim(CarDes) == QLatin1String("Administrador Judicial"))
            oldNumbering = true;
    }
    // Example: an empty table gives true; a table whose code 1 is Titular gives false.
    return empty || oldNumbering;
}

// Replaces every role in one transaction: an interruption leaves the old rows.
void rebuildRoles(qzdb::Database& db) {
    std::optional<qzdb::Transaction> tx;
    if (qz_stdfu_mod::BeginWithRetry(tx, db).errorNumber != 0) return;  // the user has been told
    try {
        // Every row is deleted before the list is added, so the codes run from 1 to 17 in list
        // order; Apoderado takes both 2 and 9.
        db.DeleteAllRows("CARACTER");
        qzdb::Recordset& rs = car.rs();
        Integer code = 1;
        for (const char* role : SignerRoles) {
            rs.AddNew();
            rs.SetField("CarCod", qzdb::Value(int(code)));
            rs.SetField("CarDes", QString::fromUtf8(role));
            rs.Update();
            ++code;
        }
        tx->commit();
    } catch (const qzdb::DbError& e) {
        // Only DbError is handled here: the pending AddNew is cancelled and the transaction rolled
        // back, so the old roles stay. Any other exception leaves this function.
        car.rs().CancelUpdate();
        tx->rollback();
        // A local status that is discarded after the error is shown.
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
    }
}

// ------------------------------------------------------------------ special minimums

bool categoryMatches(const MinimumCorrection& c, const QString& categ) {
    // The stored category has its trailing blanks trimmed first, so "1  " matches "1".
    return c.categ == nullptr || qz_strf_mod::RTrim(categ) == QLatin1String(c.categ);
}

// The amounts a row should hold, from the amounts it holds.
void corrected(Long act, const QString& categ, Currency& imp, Currency& imp2013) {
    // Stops at the first match. With no match, imp and imp2013 stay as given, and the caller sees
    // no change.
    for (const MinimumCorrection& c : Corrections) {
        if (c.act != act || !categoryMatches(c, categ)) continue;
        if (c.imp) imp = Currency(*c.imp);
        if (c.imp2013) imp2013 = Currency(*c.imp2013);
        return;
    }
}

void correctMinimums(qzsys::EventPump& pump) {
    // Scans from key 0 in index order, skipping rows numbered 0 or below.
    for (mine.seekFrom({qzdb::Value(0)}); !mine.atEnd(); mine.moveNext()) {
        pump.poll();
        if (MinNro <= 0) continue;
        Currency imp = MinImp;
        Currency imp2013 = MinImp2013;
        corrected(MinAct, MinCateg, imp, imp2013);
        // Rows that already hold the corrected amounts are not written, so an up-to-date file
        // takes no write lock here.
        if (imp == MinImp && imp2013 == MinImp2013) continue;
        const Integer key = MinNro;
        // The first callback confirms that the row read again still has this MinNro.
        const qzproc::WriteOutcome outcome = mine.change([key] { return MinNro == key; },
                                                         [](qzdb::Recordset& rs) {
                                                             // After a wait for the lock the row was read again: correct what it holds now.
                                                             Currency nowImp = MinImp;
                                                             Currency nowImp2013 = MinImp2013;
                                                             corrected(MinAct, MinCateg, nowImp, nowImp2013);
                                                             rs.SetField("MinImp", nowImp);
                                                             rs.SetField("MinImp2013", nowImp2013);
                                                         });
        qzproc::noteOutcome(g_status, outcome);
    }
}

// Only the missing rows are written: a start-up with an up-to-date file writes nothing, so it
// never waits for another copy's write lock.
void insertMinimums() {
    for (const MinimumRow& r : NewMinimums) {
        // The seek lands on the first row at or after r.nro; only an exact match counts as
        // present.
        mine.seekFrom({qzdb::Value(int(r.nro))});
        if (!mine.atEnd() && MinNro == r.nro) continue;
        const qzproc::WriteOutcome outcome = mine.insert([&r](qzdb::Recordset& rs) {
            rs.SetField("MinNro", qzdb::Value(int(r.nro)));
            rs.SetField("MinAct", qzdb::Value(int(r.act)));
            rs.SetField("MinCateg", QString::fromLatin1(r.categ));
            rs.SetField("MinImp", Currency(r.imp));
            rs.SetField("MinImp2013", Currency(r.imp2013));
        });
        qzproc::noteOutcome(g_status, outcome);
    }
}

// ------------------------------------------------------------------ fiscal-credit regimes

bool hasRegimeAboveTwo(qzsys::EventPump& pump) {
    // Scans from number 2; any row numbered 3 or higher means the regimes are there, and
    // writeRegimes is skipped.
    for (cred.seekFrom({qzdb::Value(2)}); !cred.atEnd(); cred.moveNext()) {
        pump.poll();
        if (IbCredFisNro > 2) return true;
    }
    return false;
}

void setRegime(qzdb::Recordset& rs, const CreditRegime& r, bool withNumber) {
    // The number is set only on insert, so a changed row keeps its key.
    if (withNumber) rs.SetField("IbCredFisNro", qzdb::Value(int(r.nro)));
    rs.SetField("IbCredFisDesc", QString::fromUtf8(r.desc));
    rs.SetField("IbCredFisDesde", qzdb::Value(int(r.desde)));
    rs.SetField("IbCredFisHasta", qzdb::Value(int(r.hasta)));
    rs.SetField("IbCredFisPorc", qzdb::Value(int(r.porc)));
}

void writeRegimes() {
    for (const CreditRegime& r : Regimes) {
        cred.seekFrom({qzdb::Value(int(r.nro))});
        qzproc::WriteOutcome outcome;
        if (!cred.atEnd() && IbCredFisNro == r.nro) {
            const Integer key = r.nro;
            outcome = cred.change([key] { return IbCredFisNro == key; },
                                  [&r](qzdb::Recordset& rs) { setRegime(rs, r, false); });
        } else {
            outcome = cred.insert([&r](qzdb::Recordset& rs) { setRegime(rs, r, true); });
        }
        qzproc::noteOutcome(g_status, outcome);
    }
}

// ------------------------------------------------------------------ nomenclature

bool nomenclatureIsCurrent() {
    // If 750000 is missing, Execute shows only a message, and the run goes on.
    act.seekFrom({qzdb::Value(750000)});
    return !act.atEnd() && ActCod == 750000;
}

}  // namespace

void Execute() {
    Init();
    qzdb::Database& db = *Qz_db;
    qzsys::EventPump pump(10);
    try {
        // If an open throws, the handler below closes all four tables.
        car.open(db, "CARACTER", "ICARACTER", qzproc::ForWriting);
        mine.open(db, "MINESP", "IMINESP", qzproc::ForWriting);
        act.open(db, "ACTIVIDADES", "IACTIVIDADES", qzproc::ReadOnly);
        cred.open(db, "IBCREDFIS", "IIBCREDFIS", qzproc::ForWriting);

        // The role rebuild runs in its own transaction; the writes after it go one row at a time.
        if (rolesNeedRebuild(pump)) rebuildRoles(db);

        if (!nomenclatureIsCurrent())
            qzui::MsgBox(OldNomenclatureMessage, qzui::vbOKOnly + qzui::vbInformation);

        correctMinimums(pump);
        insertMinimums();

        // Regimes are written only when no regime above number 2 exists; otherwise the table is
        // left as it is.
        if (!hasRegimeAboveTwo(pump)) writeRegimes();
    } catch (...) {
        // No recordset outlives the run, whatever ended it.
        for (qzproc::ProcTable* t : {&car, &mine, &act, &cred}) t->close();
        throw;
    }
    // On a normal finish the four tables are handed to finishProcedure rather than closed here.
    qzproc::finishProcedure({&car, &mine, &act, &cred});
}

}  // namespace PACTCARACTER_MOD
