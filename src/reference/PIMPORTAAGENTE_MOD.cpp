#include "reference/PIMPORTAAGENTE_MOD.h"

#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/AgentsTick.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qzdfapi_mod.h"
#include "reference/ImportFile.h"

namespace PIMPORTAAGENTE_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE AGENTES";
const char* const CancelledText = "Cancela";
const char* const ImportErrorText = "Error de Importación";
const char* const BadFileText = "Error en Archivo No Actualiza!";
const char* const EmptyFileText = "El archivo no contiene Agentes. No Actualiza!";

namespace {

qzproc::ProcTable aux;

// One record of the file as staged.
struct AgentRecord {
    QString agente;
    Currency cuit;
    QString grupo;
    QString fecIni;
    QString fecFin;
    QString nombre;
};

const auto inform = qzimport::Inform;

void showProgress(Long count) {
    if (MainForm* m = MainForm::instance())
        m->setPanelText(3, QStringLiteral("AGENTES") + qz_stdfu_mod::NumToStr(double(count), 10, 0));
}

// Reads the current record's six fields; false when one of them is missing or malformed.
bool readRecord(AgentRecord& r) {
    bool whole = true;
    auto take = [&whole](Long status) {
        if (status != 0) whole = false;
    };
    take(qzdfapi_mod::ReadTextField(r.agente, 10));
    take(qzdfapi_mod::ReadNumberField(r.cuit));
    take(qzdfapi_mod::ReadTextField(r.grupo, 2));
    take(qzdfapi_mod::ReadTextField(r.fecIni, 8));
    take(qzdfapi_mod::ReadTextField(r.fecFin, 8));
    take(qzdfapi_mod::ReadTextField(r.nombre, 44));
    return whole;
}

void stage(qzdb::Recordset& rs, const AgentRecord& r) {
    rs.AddNew();
    rs.SetField("AXAgente", r.agente);
    rs.SetField("AXCuit", r.cuit);
    rs.SetField("AXGrupo", r.grupo);
    rs.SetField("AXFecIni", r.fecIni);
    rs.SetField("AXFecFin", r.fecFin);
    rs.SetField("AXNombre", r.nombre);
    rs.Update();
}

enum class Outcome { Staged, Refused };

// Copies the open file into AGEAUX inside one transaction, so that a refused file leaves
// the staging table empty.
Outcome copyFile(qzdb::Database& db) {
    qzdb::Recordset& rs = aux.rs();
    qzagents::TickRule tick;
    Long count = 0;
    try {
        db.BeginTrans();
        for (;;) {
            const Integer next = QZDFRNext();
            if (next == 1) break;
            if (next != 0) {
                db.Rollback();
                inform(ImportErrorText);
                return Outcome::Refused;
            }
            AgentRecord r;
            if (!readRecord(r)) {
                db.Rollback();
                inform(BadFileText);
                return Outcome::Refused;
            }
            stage(rs, r);
            ++count;
            showProgress(count);
            tick.apply();
        }
        if (count == 0) {
            db.Rollback();
            inform(EmptyFileText);
            return Outcome::Refused;
        }
        db.CommitTrans();
    } catch (const qzdb::DbError& e) {
        rs.CancelUpdate();
        while (db.transactionLevel() > 0) db.Rollback();
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        return Outcome::Refused;
    }
    return Outcome::Staged;
}

void run(Integer& flag) {
    qzdb::Database& db = *Qz_db;
    aux.open(db, "AGEAUX", "IAGEAUX", qzproc::ForWriting);
    try {
        db.DeleteAllRows("AGEAUX");
    } catch (const qzdb::DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        flag = 1;
        return;
    }

    QString selected;
    Integer ret = 0;
    QZCMDDLG_MOD::SelectFile(selected, QZCMDDLG_MOD::ImportFolder(), "DAT", QString::fromUtf8(DialogCaption),
                             QString(), 1, ret);
    if (ret != 1) {
        inform(CancelledText);
        flag = 1;
        return;
    }

    if (!qzimport::OpenFile(selected, 200, QStringLiteral(","))) {
        flag = 1;
        return;
    }
    const Outcome outcome = copyFile(db);
    QZDFRClose();
    if (outcome == Outcome::Refused) flag = 1;
}

}  // namespace

void Execute(Integer& flag) {
    aux.reset();
    flag = 0;
    try {
        run(flag);
    } catch (...) {
        QZDFRClose();
        aux.close();
        throw;
    }
    qzproc::finishProcedure({&aux});
}

}  // namespace PIMPORTAAGENTE_MOD
