#include "reference/PIMPORTAINTERES_MOD.h"

#include <memory>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/delimited/DelimitedStatus.h"
#include "platform/forms/MsgBox.h"
#include "reference/ImportFile.h"
#include "reference/ImportProgress.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "runtime/qzdfapi_mod.h"

namespace PIMPORTAINTERES_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE INTERESES";

namespace {

const auto inform = qzimport::Inform;

// One record of the file.
struct Tranche {
    Integer TaTramo = 0;
    Date TaFTramoI;
    Date TaFTramoF;
    Currency TaTasa;
    Long TaRes = 0;
    Integer TaRAno = 0;
    QString TaEstado;
    Integer TaImpuesto = 0;
    Currency TaCP01;
    QString TaCP02;
};

// Reads the ten fields of the current record; false when one is malformed or does not fit
// its field. A missing field reads as 0 or "".
bool readTranche(Tranche& t)
{
    Long first = 0;
    Long last = 0;
    bool ok = qzdfapi_mod::ReadNumberField(t.TaTramo) >= 0;
    ok = qzdfapi_mod::ReadNumberField(first) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(last) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaTasa) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaRes) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaRAno) >= 0 && ok;
    ok = qzdfapi_mod::ReadTextField(t.TaEstado, 1) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaImpuesto) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaCP01) >= 0 && ok;
    ok = qzdfapi_mod::ReadTextField(t.TaCP02, 1) >= 0 && ok;
    t.TaFTramoI = qzref::dateFromNumber(first);
    t.TaFTramoF = qzref::dateFromNumber(last);
    return ok;
}

void setNonKeyFields(qzdb::Recordset& rs, const Tranche& t)
{
    rs.SetField("TaFTramoI", t.TaFTramoI);
    rs.SetField("TaFTramoF", t.TaFTramoF);
    rs.SetField("TaTasa", t.TaTasa);
    rs.SetField("TaRes", int(t.TaRes));
    rs.SetField("TaRAno", int(t.TaRAno));
    rs.SetField("TaEstado", t.TaEstado);
    rs.SetField("TaImpuesto", int(t.TaImpuesto));
    rs.SetField("TaCP01", t.TaCP01);
    rs.SetField("TaCP02", t.TaCP02);
}

// Runs one write in its own transaction; a failure rolls it back and is rethrown.
template <class Write>
void inTransaction(qzdb::Recordset& rs, Write write)
{
    Qz_db->BeginTrans();
    try {
        write();
        Qz_db->CommitTrans();
    } catch (const qzdb::DbError&) {
        try {
            rs.CancelUpdate();
        } catch (const qzdb::DbError&) {
            // nothing pending
        }
        try {
            if (Qz_db->transactionLevel() > 0) Qz_db->Rollback();
        } catch (const qzdb::DbError&) {
            // A failed commit has ended the transaction already.
        }
        throw;
    }
}

enum class RecordOutcome { Written, Stop };

RecordOutcome applyTranche(qzdb::Recordset& inserts, qzdb::Recordset& updates, const Tranche& t)
{
    updates.Seek(">=", {int(t.TaTramo)});
    Qz_db->Idle();
    const bool found = !updates.isEOF() && updates.Field("TaTramo").toInteger() == t.TaTramo;
    if (found) {
        qz_stdfu_mod::EditWithRetryDetailed(updates);
        // A row that cannot be taken for editing is left as it is; the lock retry has said why.
        if (updates.EditMode() == 0) return RecordOutcome::Written;
        inTransaction(updates, [&] {
            setNonKeyFields(updates, t);
            updates.Update();
        });
        return RecordOutcome::Written;
    }
    if (t.TaTramo < 1) {
        inform(QStringLiteral("Error en Archivo No Actualiza!"));
        return RecordOutcome::Stop;
    }
    inserts.AddNew();
    inTransaction(inserts, [&] {
        inserts.SetField("TaTramo", int(t.TaTramo));
        setNonKeyFields(inserts, t);
        inserts.Update();
    });
    return RecordOutcome::Written;
}

// Reads the open file to its end or to a stop; true when every record was taken.
bool importRecords(qzdb::Recordset& inserts, qzdb::Recordset& updates)
{
    Integer count = 0;
    for (;;) {
        const Integer next = QZDFRNext();
        if (next == qzdelim::EndOfFile) return true;
        if (next != qzdelim::Ok) {
            // Records cut short or unreadable: never "Actualizado!" for a file read in part.
            inform(QString::fromUtf8("Error de Importación"));
            return false;
        }
        Tranche t;
        if (!readTranche(t)) {
            inform(QStringLiteral("Error en Archivo No Actualiza!"));
            return false;
        }
        try {
            if (applyTranche(inserts, updates, t) == RecordOutcome::Stop) return false;
        } catch (const qzdb::DbError& e) {
            Integer status = 0;
            QZ_LOCFU_MOD::ShowDbError(status, e);
            return false;
        }
        ++count;
        qzref::showImportProgress(qzref::progressText(QStringLiteral("TASAS"), count));
    }
}

}  // namespace

void Execute(Integer& flag)
{
    std::unique_ptr<qzdb::Recordset> inserts = Qz_db->OpenRecordset("IBTASAS", qzdb::dbEditable);
    inserts->SetIndex("IIBTASAS");
    std::unique_ptr<qzdb::Recordset> updates = Qz_db->OpenRecordset("IBTASAS", qzdb::dbEditable);
    updates->SetIndex("IIBTASAS");
    flag = 0;

    QString chosen;
    Integer retCode = 0;
    QZCMDDLG_MOD::SelectFile(chosen, QZCMDDLG_MOD::ImportFolder(), QStringLiteral("TXT"),
                             QString::fromUtf8(DialogCaption), QString(), 1, retCode);
    if (retCode == 0 || chosen.trimmed().isEmpty()) {
        inform(QStringLiteral("Cancela"));
        flag = 1;
    } else {
        if (!qzimport::OpenFile(chosen, 200, QStringLiteral(","))) {
            flag = 1;
        } else {
            const bool complete = importRecords(*inserts, *updates);
            QZDFRClose();
            if (complete) inform(QStringLiteral("Actualizado!"));
        }
    }
    inserts->Close();
    updates->Close();
    Qz_db->Idle();
    qzproc::restoreMousePointer();
}

}  // namespace PIMPORTAINTERES_MOD
