#include "reference/NomenImport.h"

#include <memory>

#include "frame/MainForm.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "runtime/qzdfapi_mod.h"
#include "reference/ImportFile.h"

namespace nomen_import {

const char* const CancelMessage = "Cancela";
const char* const BadFileMessage = "Error en Archivo No Actualiza!";
const char* const DoneMessage = "Actualizado!";

QString failedRecordsMessage(Long failed) {
    return QStringLiteral("Actualizado con errores: %1 registro(s) del archivo no se pudieron grabar.")
        .arg(failed);
}

namespace {

const auto inform = qzimport::Inform;

void showProgress(const QString& text) {
    if (MainForm* m = MainForm::instance()) m->setPanelText(3, text);
}

QString counted(const QString& word, Long n) { return word + qz_stdfu_mod::NumToStr(double(n), 10, 0); }

void rollbackQuietly(qzdb::Database& db) {
    try {
        db.Rollback();
    } catch (const qzdb::DbError&) {
        // No transaction left to end (a failed commit has rolled back already).
    }
}

void cancelQuietly(qzdb::Recordset& rs) {
    try {
        rs.CancelUpdate();
    } catch (const qzdb::DbError&) {
    }
}

// Writes the pending edit or addition in a transaction of its own; false when it failed (the
// buffer is dropped and the transaction rolled back).
bool writeInTransaction(qzdb::Database& db, qzdb::Recordset& rs, const std::function<void()>& assign) {
    try {
        db.BeginTrans();
    } catch (const qzdb::DbError&) {
        cancelQuietly(rs);
        return false;
    }
    try {
        assign();
        rs.Update();
        db.CommitTrans();
        return true;
    } catch (const qzdb::DbError&) {
        cancelQuietly(rs);
        rollbackQuietly(db);
        return false;
    }
}

// Updates the row the edit recordset stands on, which has the record's key.
bool updateRow(const ImportTable& t, qzdb::Database& db, qzdb::Recordset& rs) {
    const qz_stdfu_mod::EditAttempt attempt = qz_stdfu_mod::EditWithRetryDetailed(rs);
    if (rs.EditMode() != qzdb::dbEditInProgress) return false;
    // Edit read the row afresh under the lock; after a wait it may have been changed.
    if (attempt.waited && !t.rowHasKey(rs)) {
        cancelQuietly(rs);
        return false;
    }
    return writeInTransaction(db, rs, [&] { t.assignData(rs); });
}

bool addRow(const ImportTable& t, qzdb::Database& db, qzdb::Recordset& rs) {
    try {
        rs.AddNew();
    } catch (const qzdb::DbError&) {
        return false;
    }
    // A clash on the key (a letter that differs only in case, say) is a failed record too.
    return writeInTransaction(db, rs, [&] {
        t.assignKey(rs);
        t.assignData(rs);
    });
}

bool foundRowHasKey(const ImportTable& t, qzdb::Recordset& rs) {
    if (rs.NoMatch() || rs.isEOF() || rs.isBOF()) return false;
    try {
        return t.rowHasKey(rs);
    } catch (const qzdb::DbError&) {
        return false;
    }
}

void tell(const ImportOutcome& out) {
    switch (out.end) {
    case ImportOutcome::Completed:
        if (out.failed == 0) inform(DoneMessage);
        break;
    case ImportOutcome::BadRecord:
    case ImportOutcome::ReadFailed:
        inform(BadFileMessage);
        break;
    default:
        return;
    }
    if (out.failed > 0) qzui::MsgBox(failedRecordsMessage(out.failed), qzui::vbOKOnly + qzui::vbExclamation);
}

}  // namespace

ImportOutcome RunFile(const ImportTable& t, const QString& path, Integer& flag) {
    ImportOutcome out;
    flag = 0;
    if (!Qz_db) {
        out.end = ImportOutcome::NoDataFile;
        flag = 1;
        return out;
    }
    qzdb::Database& db = *Qz_db;
    // One recordset for additions, one for seeks and edits.
    std::unique_ptr<qzdb::Recordset> addRs = db.OpenRecordset(t.table, qzdb::dbEditable);
    std::unique_ptr<qzdb::Recordset> editRs = db.OpenRecordset(t.table, qzdb::dbEditable);
    addRs->SetIndex(t.index);
    editRs->SetIndex(t.index);

    if (!qzimport::OpenFile(path, t.recordLength, QStringLiteral(";"))) {
        flag = 1;
        out.end = ImportOutcome::NotOpened;
    } else {
        Integer next = 0;
        while ((next = QZDFRNext()) == 0) {
            if (!t.readRecord()) {
                out.end = ImportOutcome::BadRecord;
                break;
            }
            bool written = false;
            try {
                editRs->Seek(QStringLiteral(">="), t.key());
                db.Idle();
                if (foundRowHasKey(t, *editRs)) {
                    written = updateRow(t, db, *editRs);
                    if (written) ++out.updated;
                } else {
                    if (!t.newKeyIsValid()) {
                        out.end = ImportOutcome::BadRecord;
                        break;
                    }
                    written = addRow(t, db, *addRs);
                    if (written) {
                        ++out.added;
                        if (t.showAddedCount) showProgress(counted(QStringLiteral("Va..."), out.added));
                    }
                }
            } catch (const qzdb::DbError&) {
                written = false;
            }
            if (!written) ++out.failed;
            ++out.records;
            showProgress(counted(t.word, out.records));
        }
        if (out.end == ImportOutcome::Completed && next < 0) out.end = ImportOutcome::ReadFailed;
        QZDFRClose();
        tell(out);
    }
    addRs->Close();
    editRs->Close();
    db.Idle();
    qzproc::restoreMousePointer();
    return out;
}

ImportOutcome Run(const ImportTable& t, Integer& flag) {
    flag = 0;
    QString chosen;
    Integer ret = 0;
    QZCMDDLG_MOD::SelectFile(chosen, QZCMDDLG_MOD::ImportFolder(), QStringLiteral("TXT"), t.dialogCaption, QString(),
                             1, ret);
    if (ret != 1) {
        inform(CancelMessage);
        flag = 1;
        if (Qz_db) Qz_db->Idle();
        qzproc::restoreMousePointer();
        ImportOutcome out;
        out.end = ImportOutcome::Cancelled;
        return out;
    }
    return RunFile(t, chosen, flag);
}

}  // namespace nomen_import
