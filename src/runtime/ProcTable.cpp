// The procedure-module pattern: opening, row loading, and the one-row writes.
#include "runtime/ProcTable.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/types/Currency.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"

namespace qzproc {

const char* const DuplicateText = "Ya existe el registro";
const char* const NotFoundText = "No se encontro el registro";
const char* const AmountOverflowText =
    "El importe resultante excede el máximo que admite el sistema. No se grabó ningún cambio.";
const char* const NotStoredText = "No se grabó ningún cambio: ";

namespace {

std::function<void()>& pointerHook() {
    static std::function<void()> hook;
    return hook;
}

WriteOutcome failed(int number, const QString& text) {
    WriteOutcome out;
    out.status = static_cast<Integer>(number);
    out.text = text;
    return out;
}

// Shows a write failure through the error-status handler and returns it as the outcome.
WriteOutcome report(const qzdb::DbError& e) {
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status, e);
    return failed(e.number(), e.description());
}

// Shows an exception of ours out of a write (an amount past the currency's range, or any
// other) as a refusal; the caller has undone the write. Gives the outcome: status 6, the
// run-time library's "Overflow", or 5 for any other.
WriteOutcome refuseException(const std::exception& e) {
    const bool overflow = dynamic_cast<const CurrencyOverflow*>(&e) != nullptr;
    const QString text = overflow ? QString::fromUtf8(AmountOverflowText)
                                  : QString::fromUtf8(NotStoredText) + QString::fromLocal8Bit(e.what());
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbExclamation);
    return failed(overflow ? 6 : 5, text);
}

}  // namespace

ProcTable::~ProcTable() {
    try {
        close();
    } catch (...) {
        // Closing never reports: the table's writes were each committed already.
    }
}

void ProcTable::reset() {
    close();
    bindings_.clear();
    notFound = QzTrue;
    located = QzFalse;
}

void ProcTable::bind(const QString& field, FieldVar var) {
    bindings_.append(Binding{field, var});
    clearVar(var);
}

void ProcTable::clearBuffer() {
    for (const Binding& b : bindings_) clearVar(b.var);
}

void ProcTable::open(qzdb::Database& db, const QString& table, const QString& index, Access access) {
    close();
    db_ = &db;
    rs_ = db.OpenRecordset(table, access == ReadOnly ? qzdb::dbReadOnly : qzdb::dbEditable);
    if (!index.isEmpty()) rs_->SetIndex(index);
    try {
        rs_->MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;  // an empty table is fine
    }
    loadRow();
}

void ProcTable::close() {
    if (rs_) {
        auto rs = std::move(rs_);
        rs_.reset();
        rs->Close();
    }
}

bool ProcTable::isOpen() const {
    return rs_ && rs_->isOpen();
}

qzdb::Recordset& ProcTable::rs() {
    if (!rs_) throw qzdb::DbError::fromNumber(qzdb::err::ObjectClosed);
    return *rs_;
}

void ProcTable::loadRow() {
    if (!rs_ || rs_->isEOF() || rs_->isBOF() || rs_->NoMatch()) {
        notFound = QzTrue;
        clearBuffer();
        return;
    }
    try {
        for (const Binding& b : bindings_) loadVar(b.var, rs_->Field(b.field));
        notFound = QzFalse;
    } catch (const qzdb::DbError& e) {
        // Standing where a deleted row was: no current row.
        if (e.number() != qzdb::err::NoCurrentRecord && e.number() != qzdb::err::RecordDeleted) throw;
        notFound = QzTrue;
        clearBuffer();
    }
}

void ProcTable::seekFrom(const QList<qzdb::Value>& keyPrefix) {
    rs().Seek(QStringLiteral(">="), keyPrefix);
    db_->Idle();
    loadRow();
}

void ProcTable::seekEqual(const QList<qzdb::Value>& key) {
    rs().Seek(QStringLiteral("="), key);
    db_->Idle();
    loadRow();
}

void ProcTable::moveFirst() {
    try {
        rs().MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;
    }
    loadRow();
}

void ProcTable::moveNext() {
    if (!rs().isEOF()) rs_->MoveNext();
    loadRow();
}

// Locks the row the caller has located, waiting as EditWithRetry does. After a wait the row is
// loaded again and must still be the wanted one. Returns the failure, or nothing when the row
// is held in edit mode.
std::optional<WriteOutcome> ProcTable::lockLocatedRow(const std::shared_ptr<qzdb::Recordset>& rs,
                                                      const std::function<bool()>& keyStillMatches) {
    located = QzTrue;
    const qz_stdfu_mod::EditAttempt attempt = qz_stdfu_mod::EditWithRetryDetailed(*rs);
    if (rs->EditMode() != qzdb::dbEditInProgress) {
        located = QzFalse;  // already shown to the user
        return failed(attempt.errorNumber ? attempt.errorNumber : qzdb::err::LockedByUser, attempt.errorText);
    }
    if (attempt.waited && rs_ == rs) {
        loadRow();  // the row may have changed while we waited
        if (!keyStillMatches()) {
            rs->CancelUpdate();
            located = QzFalse;
            return report(qzdb::DbError::fromNumber(qzdb::err::DataChanged));
        }
    }
    return std::nullopt;
}

WriteOutcome ProcTable::change(const std::function<bool()>& keyStillMatches,
                               const std::function<void(qzdb::Recordset&)>& assign) {
    std::shared_ptr<qzdb::Recordset> rs = rs_;
    if (!rs) return report(qzdb::DbError::fromNumber(qzdb::err::ObjectClosed));
    qzdb::Database* db = db_;
    if (std::optional<WriteOutcome> refused = lockLocatedRow(rs, keyStillMatches)) return *refused;
    std::optional<qzdb::Transaction> tx;
    try {
        tx.emplace(*db);
    } catch (const qzdb::DbError& e) {
        rs->CancelUpdate();
        located = QzFalse;
        return report(e);
    }
    try {
        assign(*rs);
        rs->Update();
    } catch (const qzdb::DbError& e) {
        rs->CancelUpdate();
        tx->rollback();
        located = QzFalse;
        return report(e);
    } catch (const std::exception& e) {
        rs->CancelUpdate();
        tx->rollback();
        located = QzFalse;
        return refuseException(e);
    }
    try {
        tx->commit();
    } catch (const qzdb::DbError& e) {
        located = QzFalse;
        return report(e);
    }
    located = QzFalse;
    WriteOutcome out;
    out.written = true;
    return out;
}

WriteOutcome ProcTable::insert(const std::function<void(qzdb::Recordset&)>& assign) {
    std::shared_ptr<qzdb::Recordset> rs = rs_;
    if (!rs) return report(qzdb::DbError::fromNumber(qzdb::err::ObjectClosed));
    qzdb::Database* db = db_;
    std::optional<qzdb::Transaction> tx;
    try {
        rs->AddNew();
        tx.emplace(*db);
    } catch (const qzdb::DbError& e) {
        rs->CancelUpdate();
        return report(e);
    }
    try {
        assign(*rs);
        rs->Update();
    } catch (const qzdb::DbError& e) {
        rs->CancelUpdate();
        tx->rollback();
        if (e.number() == qzdb::err::DuplicateKey) return failed(1, QString::fromUtf8(DuplicateText));
        return report(e);
    } catch (const std::exception& e) {
        rs->CancelUpdate();
        tx->rollback();
        return refuseException(e);
    }
    try {
        tx->commit();
    } catch (const qzdb::DbError& e) {
        return report(e);
    }
    try {
        rs->SetBookmark(rs->LastModified());
    } catch (const qzdb::DbError&) {
        // Written and committed; only the positioning failed (the row was removed meanwhile).
    }
    WriteOutcome out;
    out.written = true;
    return out;
}

WriteOutcome ProcTable::remove(const std::function<bool()>& keyStillMatches) {
    std::shared_ptr<qzdb::Recordset> rs = rs_;
    if (!rs) return report(qzdb::DbError::fromNumber(qzdb::err::ObjectClosed));
    if (std::optional<WriteOutcome> refused = lockLocatedRow(rs, keyStillMatches)) return *refused;
    try {
        rs->Delete();
    } catch (const qzdb::DbError& e) {
        rs->CancelUpdate();
        located = QzFalse;
        return report(e);
    }
    located = QzFalse;
    WriteOutcome out;
    out.written = true;
    return out;
}

bool inOneTransaction(const std::function<bool()>& writes) {
    if (!Qz_db) return false;
    std::optional<qzdb::Transaction> tx;
    if (qz_stdfu_mod::BeginWithRetry(tx, *Qz_db).errorNumber != 0) return false;  // the user has been told
    // Every failure undoes this level before the user is told, so no lock is held meanwhile.
    try {
        if (!writes()) return false;  // the destructor undoes this level
        tx->commit();
        return true;
    } catch (const qzdb::DbError& e) {
        tx->rollback();
        return report(e).written;
    } catch (const std::exception& e) {
        tx->rollback();
        return refuseException(e).written;
    }
}

bool refuseMissingRow() {
    Qz_ErrNo = NotFoundError;
    Qz_ErrText = QString::fromUtf8(NotFoundText);
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status);
    return false;
}

void noteOutcome(ProcStatus& status, const WriteOutcome& outcome) {
    status.number = outcome.written ? Integer{0} : outcome.status;
    status.text = outcome.written ? QString() : outcome.text;
}

void finishProcedure(std::initializer_list<ProcTable*> tables) {
    for (ProcTable* t : tables) t->close();
    if (Qz_db) Qz_db->Idle();
    restoreMousePointer();
}

void setRestoreMousePointerHook(std::function<void()> hook) {
    pointerHook() = std::move(hook);
}

void restoreMousePointer() {
    if (pointerHook()) pointerHook()();
}

}  // namespace qzproc
