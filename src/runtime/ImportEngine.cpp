#include "runtime/ImportEngine.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/delimited/DelimitedStatus.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/ImportFile.h"
#include "runtime/ImportRecord.h"
#include "runtime/ProcTable.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "runtime/qzdfapi_mod.h"

namespace qzimport {

const char* const CancelMessage = "Cancela";

namespace {

ProgressSink* g_sink = nullptr;

void cancelQuietly(qzdb::Recordset& rs) {
    try {
        rs.CancelUpdate();
    } catch (const qzdb::DbError&) {
        // nothing pending
    }
}

void showFailure(const qzdb::DbError& e) {
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status, e);
}

// Closes the delimited file however the import ends.
struct OpenFileGuard {
    ~OpenFileGuard() { QZDFRClose(); }
};

// One run of an import: its recordsets and what has happened so far.
class ImportRun {
public:
    ImportRun(const ImportDecl& decl, qzdb::Database& db) : d_(decl), db_(db) {}

    // Opens the target; a staging table is emptied too. False (after telling why) when the
    // target cannot be made ready, e.g. another copy holds rows of it.
    bool prepare() {
        try {
            if (d_.policy == Policy::HandOver) return true;
            target_ = db_.OpenRecordset(d_.table, qzdb::dbEditable);
            target_->SetIndex(d_.index);
            if (d_.policy == Policy::UpdateOrAdd) {
                seeker_ = db_.OpenRecordset(d_.table, qzdb::dbEditable);
                seeker_->SetIndex(d_.index);
                return true;
            }
        } catch (const qzdb::DbError& e) {
            showFailure(e);
            return false;
        }
        // Emptied before the dialog: a cancelled import leaves no staged rows behind.
        return qz_stdfu_mod::RetryOnLock([this] { db_.DeleteAllRows(d_.table); }).errorNumber == 0;
    }

    ImportOutcome importFile() {
        OpenFileGuard file;
        if (d_.policy == Policy::StageWholeFile) {
            std::optional<qzdb::Transaction> tx;
            if (qz_stdfu_mod::BeginWithRetry(tx, db_).errorNumber != 0) {
                out_.end = ImportOutcome::WriteFailed;
                return out_;  // the user has been told
            }
            readAll();
            if (out_.end == ImportOutcome::Completed) {
                try {
                    tx->commit();
                } catch (const qzdb::DbError& e) {
                    fail(e);
                }
            }
            // Undone before any message: a message box must not wait with the lock held.
            tx->rollback();
        } else if (d_.policy == Policy::HandOver) {
            readAll();
        } else {
            readAll();
            // Also after a stop: the records before it stay written.
            commitGroup();
        }
        return out_;
    }

    void tell() const {
        switch (out_.end) {
            case ImportOutcome::Completed:
                if (out_.failed == 0 && !d_.doneMessage.isEmpty()) Inform(d_.doneMessage);
                break;
            case ImportOutcome::BadRecord:
                Inform(withReason(d_.badRecordMessage, out_.reason + writtenBefore()));
                break;
            case ImportOutcome::TooManyRecords:
                Inform(withReason(d_.tooManyRecordsMessage, out_.reason + writtenBefore()));
                break;
            case ImportOutcome::EmptyFile:
                Inform(withReason(d_.emptyFileMessage, out_.reason));
                break;
            case ImportOutcome::ReadFailed:
                Inform(withReason(d_.readErrorMessage, out_.reason + writtenBefore()));
                break;
            case ImportOutcome::WriteFailed:
                if (failure_) showFailure(*failure_);
                break;
            default:
                break;
        }
        if (out_.failed > 0)
            qzui::MsgBox(failedRecordsMessage(out_.failed), qzui::vbOKOnly + qzui::vbExclamation);
    }

    void close() {
        for (auto* rs : {&target_, &seeker_}) {
            if (*rs) (*rs)->Close();
        }
    }

private:
    void fail(const qzdb::DbError& e) {
        out_.end = ImportOutcome::WriteFailed;
        failure_ = e;
    }

    void refuse(ImportOutcome::End end, const QString& reason) {
        out_.end = end;
        out_.reason = reason;
    }

    // An update-or-add import keeps the records before a bad one, and says how many.
    QString writtenBefore() const {
        if (d_.policy != Policy::UpdateOrAdd) return QString();
        return QStringLiteral("\nRegistros grabados antes del error: %1.").arg(out_.updated + out_.added);
    }

    void readAll() {
        Integer next = 0;
        while ((next = QZDFRNext()) == qzdelim::Ok) {
            if (d_.recordLimit >= 0 && out_.records >= d_.recordLimit) {
                refuse(ImportOutcome::TooManyRecords,
                       QStringLiteral("Línea %1: el archivo tiene más de %2 registros.")
                           .arg(qzdfapi_mod::RecordLine())
                           .arg(d_.recordLimit));
                return;
            }
            if (d_.policy == Policy::HandOver) {
                d_.take();
                ++out_.records;
                showProgress(countText(d_.word, out_.records));
                if (d_.afterRecord) d_.afterRecord();
                continue;
            }
            const QString refused = readRecord(d_.fields);
            if (!refused.isEmpty()) {
                refuse(ImportOutcome::BadRecord, refused);
                return;
            }
            if (d_.policy == Policy::StageWholeFile ? !stage() : !updateOrAdd()) return;
            ++out_.records;
            showProgress(countText(d_.word, out_.records));
            if (d_.afterRecord) d_.afterRecord();
        }
        if (next != qzdelim::EndOfFile) {
            refuse(ImportOutcome::ReadFailed, fileFault(next, 0, d_.recordLength));
        } else if (out_.records == 0 && !d_.emptyFileMessage.isEmpty()) {
            refuse(ImportOutcome::EmptyFile, QStringLiteral("El archivo no tiene registros."));
        }
    }

    bool stage() {
        qzdb::Recordset& rs = *target_;
        try {
            rs.AddNew();
            d_.assignKey(rs);
            d_.assignData(rs);
            rs.Update();
        } catch (const qzdb::DbError& e) {
            cancelQuietly(rs);
            if (e.number() != qzdb::err::DuplicateKey) {
                fail(e);
                return false;
            }
        }
        return true;
    }

    // Opens the group transaction when none is open; false (the user has been told why) when
    // another copy's lock was not given up.
    bool openGroup() {
        if (group_) return true;
        if (qz_stdfu_mod::BeginWithRetry(group_, db_).errorNumber != 0) {
            group_.reset();
            return false;
        }
        groupAge_.start();
        groupRecords_ = 0;
        return true;
    }

    // Makes the group's records durable. A failed commit loses them: the counts go back to
    // the last commit and the import ends with the engine's error.
    void commitGroup() {
        if (!group_) return;
        try {
            group_->commit();
            committed_ = out_;
        } catch (const qzdb::DbError& e) {
            out_.updated = committed_.updated;
            out_.added = committed_.added;
            fail(e);
        }
        group_.reset();
    }

    void afterGroupRecord() {
        ++groupRecords_;
        if (groupRecords_ >= GroupRecords || groupAge_.elapsed() >= GroupMs) commitGroup();
    }

    // False when the import stops here.
    bool updateOrAdd() {
        if (!openGroup()) {
            if (d_.failedWrite == FailedWrite::ShowAndStop) {
                out_.end = ImportOutcome::WriteFailed;
                return false;
            }
            ++out_.failed;
            return true;
        }
        const bool goOn = seekAndWrite();
        if (goOn) afterGroupRecord();
        return goOn && out_.end == ImportOutcome::Completed;
    }

    bool seekAndWrite() {
        try {
            seeker_->Seek(QStringLiteral(">="), d_.key());
            db_.Idle();
            if (foundRowHasKey()) {
                if (updateRow()) ++out_.updated;
            } else {
                if (!d_.newKeyIsValid()) {
                    refuse(ImportOutcome::BadRecord,
                           onLine(qzdfapi_mod::RecordLine(), QStringLiteral("clave nueva no válida")));
                    return false;
                }
                if (addRow()) {
                    ++out_.added;
                    if (d_.showAddedCount) showProgress(countText(QStringLiteral("Va..."), out_.added));
                }
            }
        } catch (const qzdb::DbError& e) {
            if (d_.failedWrite == FailedWrite::ShowAndStop) {
                fail(e);
                return false;
            }
            ++out_.failed;
        }
        return true;
    }

    bool foundRowHasKey() const {
        if (seeker_->NoMatch() || seeker_->isEOF() || seeker_->isBOF()) return false;
        try {
            return d_.rowHasKey(*seeker_);
        } catch (const qzdb::DbError&) {
            return false;
        }
    }

    // Whether the row was written. A row the lock retry could not take has been told about:
    // it is a failed record, or with ShowAndStop left as it is.
    bool updateRow() {
        qzdb::Recordset& rs = *seeker_;
        const qz_stdfu_mod::EditAttempt attempt = qz_stdfu_mod::EditWithRetryDetailed(rs);
        if (rs.EditMode() != qzdb::dbEditInProgress) {
            if (d_.failedWrite == FailedWrite::CountAndGoOn) ++out_.failed;
            return false;
        }
        // Edit read the row afresh under the lock; after a wait it may have been changed.
        if (attempt.waited && !d_.rowHasKey(rs)) {
            cancelQuietly(rs);
            ++out_.failed;
            return false;
        }
        return writeInTransaction(rs, [&] { d_.assignData(rs); });
    }

    bool addRow() {
        qzdb::Recordset& rs = *target_;
        rs.AddNew();
        // A clash on the key (a letter that differs only in case, say) is a failed write too.
        return writeInTransaction(rs, [&] {
            d_.assignKey(rs);
            d_.assignData(rs);
        });
    }

    // Writes the pending edit or addition in a savepoint of its own inside the group. A
    // failure drops the buffer, undoes that record only and is raised (ShowAndStop) or counted.
    bool writeInTransaction(qzdb::Recordset& rs, const std::function<void()>& assign) {
        try {
            qzdb::Transaction record(db_);
            assign();
            rs.Update();
            record.commit();
            return true;
        } catch (const qzdb::DbError&) {
            // The record's level has been undone on the way out.
            cancelQuietly(rs);
            if (d_.failedWrite == FailedWrite::ShowAndStop) throw;
            ++out_.failed;
            return false;
        }
    }

    const ImportDecl& d_;
    qzdb::Database& db_;
    std::unique_ptr<qzdb::Recordset> target_;
    std::unique_ptr<qzdb::Recordset> seeker_;
    ImportOutcome out_;
    ImportOutcome committed_;  // the counts as of the last group commit
    std::optional<qzdb::DbError> failure_;
    std::optional<qzdb::Transaction> group_;
    QElapsedTimer groupAge_;
    Long groupRecords_ = 0;
    static constexpr qint64 GroupMs = 1000;
};

void finish() {
    if (Qz_db) Qz_db->Idle();
    qzproc::restoreMousePointer();
}

Integer flagFor(const ImportDecl& d, const ImportOutcome& out) {
    if (out.end == ImportOutcome::NotOpened || out.end == ImportOutcome::Cancelled) return 1;
    return d.policy != Policy::UpdateOrAdd && out.end != ImportOutcome::Completed ? 1 : 0;
}

// Imports the chosen file with the target already prepared.
ImportOutcome importPrepared(const ImportDecl& d, ImportRun& run, const QString& path) {
    ImportOutcome out;
    if (!OpenFile(path, d.recordLength, d.separator, &out.reason)) {
        out.end = ImportOutcome::NotOpened;
        return out;
    }
    out = run.importFile();
    run.tell();
    return out;
}

ImportOutcome runWith(const ImportDecl& d, Integer& flag, const std::function<QString(bool&)>& choose) {
    flag = 0;
    ImportOutcome out;
    if (!Qz_db) {
        out.end = ImportOutcome::NoDataFile;
        flag = 1;
        return out;
    }
    ImportRun run(d, *Qz_db);
    if (!run.prepare()) {
        run.close();
        out.end = ImportOutcome::WriteFailed;
        flag = 1;
        showProgress(QString());
        finish();
        return out;
    }
    bool cancelled = false;
    const QString path = choose(cancelled);
    if (cancelled) {
        Inform(QString::fromUtf8(CancelMessage));
        out.end = ImportOutcome::Cancelled;
    } else {
        try {
            out = importPrepared(d, run, path);
        } catch (...) {
            run.close();
            throw;
        }
    }
    run.close();
    flag = flagFor(d, out);
    // A count left in the panel would read as the import's result.
    if (out.end != ImportOutcome::Completed && out.end != ImportOutcome::Cancelled) showProgress(QString());
    finish();
    return out;
}

}  // namespace

void setProgressSink(ProgressSink* sink) {
    g_sink = sink;
}

void showProgress(const QString& text) {
    if (g_sink) g_sink->showProgress(text);
}

QString countText(const QString& word, Long count) {
    return word + qz_stdfu_mod::NumToStr(static_cast<double>(count), 10, 0);
}

ImportDecl declareImport(const QString& dialogCaption, Integer recordLength, const QString& table,
                         const QString& index, Policy policy, const QString& word) {
    ImportDecl d;
    d.dialogCaption = dialogCaption;
    d.recordLength = recordLength;
    d.table = table;
    d.index = index;
    d.policy = policy;
    d.word = word;
    return d;
}

QString failedRecordsMessage(Long failed) {
    return QStringLiteral("Actualizado con errores: %1 registro(s) del archivo no se pudieron grabar.")
        .arg(failed);
}

ImportOutcome Run(const ImportDecl& decl, Integer& flag) {
    return runWith(decl, flag, [&decl](bool& cancelled) {
        QString chosen;
        Integer ret = 0;
        QZCMDDLG_MOD::SelectFile(chosen, QZCMDDLG_MOD::ImportFolder(), decl.extension, decl.dialogCaption,
                                 QString(), 1, ret);
        cancelled = ret != 1 || chosen.trimmed().isEmpty();
        return chosen;
    });
}

ImportOutcome RunFile(const ImportDecl& decl, const QString& path, Integer& flag) {
    return runWith(decl, flag, [&path](bool& cancelled) {
        cancelled = false;
        return path;
    });
}

}  // namespace qzimport
