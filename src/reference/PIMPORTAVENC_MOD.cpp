#include "reference/PIMPORTAVENC_MOD.h"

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
#include "runtime/qzdfapi_mod.h"

namespace PIMPORTAVENC_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE VENCIMIENTOS";

namespace {

const auto inform = qzimport::Inform;

// One record of the file, as staged.
struct StagedRecord {
    Integer category = 0;
    Integer digit = 0;
    Long period = 0;
    Long dueDate = 0;
};

// Reads the four numbers of the current record; false when a field is malformed or does not
// fit its staging field (an empty or missing field reads as 0 and is not an error here: the
// rebuild refuses a record without category or due date with its own message).
bool readRecord(StagedRecord& r)
{
    return qzdfapi_mod::ReadNumberField(r.category) >= 0 && qzdfapi_mod::ReadNumberField(r.digit) >= 0 &&
           qzdfapi_mod::ReadNumberField(r.period) >= 0 && qzdfapi_mod::ReadNumberField(r.dueDate) >= 0;
}

enum class StageOutcome { Staged, BadFile, DbFailure };

// Stages every record of the open file inside the caller's transaction. The first of two
// records with the same key stays.
StageOutcome stageRecords(qzdb::Recordset& aux, qzdb::DbError& failure)
{
    Integer count = 0;
    for (;;) {
        const Integer next = QZDFRNext();
        if (next == qzdelim::EndOfFile) return StageOutcome::Staged;
        if (next != qzdelim::Ok) return StageOutcome::BadFile;
        StagedRecord r;
        if (!readRecord(r)) return StageOutcome::BadFile;
        try {
            aux.AddNew();
            aux.SetField("FecAuxCateg", int(r.category));
            aux.SetField("FecAuxDigito", int(r.digit));
            aux.SetField("FecAuxPeri", int(r.period));
            aux.SetField("FecAuxFecVen", int(r.dueDate));
            aux.Update();
        } catch (const qzdb::DbError& e) {
            aux.CancelUpdate();
            if (e.number() != qzdb::err::DuplicateKey) {
                failure = e;
                return StageOutcome::DbFailure;
            }
        }
        ++count;
        qzref::showImportProgress(qzref::progressText(QStringLiteral("VENCIMIENTOS"), count));
    }
}

}  // namespace

void Execute(Integer& flag)
{
    flag = 0;
    std::unique_ptr<qzdb::Recordset> aux;
    try {
        aux = Qz_db->OpenRecordset("FECAUX", qzdb::dbEditable);
        aux->SetIndex("IFECAUX");
        // Emptied before the dialog: a cancelled import leaves no staged rows behind.
        Qz_db->DeleteAllRows("FECAUX");
    } catch (const qzdb::DbError& e) {
        // Staged rows that cannot be cleared (held by another copy of the program) must not
        // reach a rebuild.
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        flag = 1;
        Qz_db->Idle();
        qzproc::restoreMousePointer();
        return;
    }

    QString chosen;
    Integer retCode = 0;
    QZCMDDLG_MOD::SelectFile(chosen, QZCMDDLG_MOD::ImportFolder(), QStringLiteral("TXT"),
                             QString::fromUtf8(DialogCaption), QString(), 1, retCode);
    if (retCode == 0 || chosen.trimmed().isEmpty()) {
        inform(QStringLiteral("Cancela"));
        flag = 1;
    } else {
        if (!qzimport::OpenFile(chosen, 25, QStringLiteral(","))) {
            flag = 1;
        } else {
            qzdb::DbError failure(0, QString());
            StageOutcome outcome = StageOutcome::Staged;
            Qz_db->BeginTrans();
            try {
                outcome = stageRecords(*aux, failure);
            } catch (const qzdb::DbError& e) {
                failure = e;
                outcome = StageOutcome::DbFailure;
            }
            QZDFRClose();
            if (outcome == StageOutcome::Staged) {
                try {
                    Qz_db->CommitTrans();
                } catch (const qzdb::DbError& e) {
                    failure = e;
                    outcome = StageOutcome::DbFailure;
                }
            }
            if (outcome != StageOutcome::Staged) {
                try {
                    if (Qz_db->transactionLevel() > 0) Qz_db->Rollback();
                } catch (const qzdb::DbError&) {
                    // A failed commit has ended the transaction already.
                }
                flag = 1;
                if (outcome == StageOutcome::BadFile) {
                    inform(QString::fromUtf8("Error de Importación"));
                } else {
                    Integer status = 0;
                    QZ_LOCFU_MOD::ShowDbError(status, failure);
                }
            }
        }
    }
    aux->Close();
    Qz_db->Idle();
    qzproc::restoreMousePointer();
}

}  // namespace PIMPORTAVENC_MOD
