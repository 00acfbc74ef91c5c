/*
 * Rebuilds AGENTES from the staging table AGEAUX. Execute has Init bind the module-level field
 * buffers, opens both tables, and then either refuses an empty staging table or runs rebuild.
 * rebuild deletes every agent and writes each staged row through writeAgent inside one
 * transaction, pumping window events between rows. writeAgent looks the code up in AGENTES so that
 * a repeated code overwrites the row written earlier, and a duplicate-key refusal keeps the first
 * row and notes it in g_status.
 */
#include "reference/PACTAGENTE_MOD.h"
#include "runtime/qz_strf_mod.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "reference/AgentCode.h"
#include "reference/AgentsTick.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/ImportFile.h"
#include "runtime/ProcTable.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod.h"

namespace PACTAGENTE_MOD {

const char* const UpdatedText = "Tabla Actualizada";
const char* const NothingStagedText = "No hay Agentes para Actualizar. No Actualiza!";

namespace {

// The status of the last write; a duplicate code leaves "Ya existe el registro" here, shown
// by nobody.
qzproc::ProcStatus g_status;

qzproc::ProcTable aux;
QString AXAgente;
Currency AXCuit;
QString AXGrupo;
QString AXFecIni;
QString AXFecFin;
QString AXNombre;

qzproc::ProcTable age;
QString AGAgente;

// Execute calls this first, so each run starts from cleared tables and status, with the buffers
// bound again by field name.
void Init() {
    g_status.reset();
    aux.reset();
    aux.bind("AXAgente", &AXAgente);
    aux.bind("AXCuit", &AXCuit);
    aux.bind("AXGrupo", &AXGrupo);
    aux.bind("AXFecIni", &AXFecIni);
    aux.bind("AXFecFin", &AXFecFin);
    aux.bind("AXNombre", &AXNombre);
    age.reset();
    age.bind("AGAgente", &AGAgente);
}

const auto inform = qzimport::Inform;

void setValues(qzdb::Recordset& rs) {
    rs.SetField("AGCuit", AXCuit);
    rs.SetField("AGFecFin", StagedDate(AXFecFin));
    rs.SetField("AGFecIni", StagedDate(AXFecIni));
    rs.SetField("AGGrupo", AXGrupo);
    rs.SetField("AGNombre", AXNombre);
}

// Writes the current staging row into AGENTES: over the row of the same code when an earlier
// staging row put it there, else as a new row.
void writeAgent(qzdb::Recordset& rs) {
    age.seekFrom({qz_strf_mod::RTrim(AXAgente)});
    // Past the end, or on a row whose trimmed code differs, the staged row is added as new
    // instead.
    if (!age.atEnd() && qzagents::sameCode(AGAgente, AXAgente)) {
        rs.Edit();
        setValues(rs);
        rs.Update();
        return;
    }
    rs.AddNew();
    rs.SetField("AGAgente", AXAgente);
    setValues(rs);
    try {
        rs.Update();
    } catch (const qzdb::DbError& e) {
        // Codes that differ only in capitals meet in the key; the first one stays.
        if (e.number() != 3022) throw;
        // The pending new row is dropped so the loop can go on. Any other database error reaches
        // rebuild's handler and ends the rebuild without a commit.
        rs.CancelUpdate();
        g_status.number = 1;
        g_status.text = QString::fromUtf8(qzproc::DuplicateText);
    }
}

void rebuild(qzdb::Database& db) {
    qzdb::Recordset& rs = age.rs();
    qzagents::TickRule tick;
    try {
        qzdb::Transaction tx(db);
        // All rows are deleted first, so codes absent from the staging table are gone after the
        // commit.
        db.DeleteAllRows("AGENTES");
        tick.apply();
        for (aux.moveFirst(); !aux.atEnd(); aux.moveNext()) {
            writeAgent(rs);
            tick.apply();
        }
        // Reached only when every staged row has been written or refused as a duplicate.
        tx.commit();
    } catch (const qzdb::DbError& e) {
        // A failure inside writeAgent can leave an edit or a new row pending. It is cancelled
        // before the error is shown, and no success message follows.
        rs.CancelUpdate();
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        return;
    }
    inform(UpdatedText);
}

}  // namespace

Date StagedDate(const QString& text) {
    // For example, "20130715" becomes "15/07/2013", and an empty text gives "//" to parse.
    const QString dmy = text.mid(6, 2) + QLatin1Char('/') + text.mid(4, 2) + QLatin1Char('/') + text.left(4);
    QString picture = qzfield::ShortDatePicture;
    Integer error = 0;
    const Date d = qz_stdfu_mod::ParseDateTime(dmy, picture, error);
    return error != 0 ? Date() : d;
}

void Execute() {
    Init();
    qzdb::Database& db = *Qz_db;
    try {
        aux.open(db, "AGEAUX", "IAGEAUX", qzproc::ReadOnly);
        age.open(db, "AGENTES", "IAGENTES", qzproc::ForWriting);
        // An empty staging table leaves AGENTES untouched and only shows the message.
        if (aux.atEnd())
            inform(NothingStagedText);
        else
            rebuild(db);
    } catch (...) {
        // On any exception both tables are closed before it is rethrown; otherwise finishProcedure
        // takes them.
        aux.close();
        age.close();
        throw;
    }
    qzproc::finishProcedure({&aux, &age});
}

}  // namespace PACTAGENTE_MOD
