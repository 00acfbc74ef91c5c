#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace qzdb {

Transaction::Transaction(Database& db) : db_(&db), level_(0) {
    db.BeginTrans();
    level_ = db.transactionLevel();
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::active() const {
    return !ended_ && db_->isOpen() && db_->transactionLevel() >= level_;
}

void Transaction::commit() {
    if (!active()) throw DbError::fromNumber(err::CommitWithoutBegin);
    // A level opened inside this one and left open ends here without its work.
    while (db_->transactionLevel() > level_) db_->Rollback();
    db_->CommitTrans();
    ended_ = true;
}

void Transaction::rollback() {
    if (!active()) {
        ended_ = true;
        return;
    }
    ended_ = true;
    try {
        while (db_->transactionLevel() >= level_) db_->Rollback();
    } catch (const DbError&) {
        // The engine could not undo the level (the file is gone): the first error is the one
        // the caller reports.
    }
}

}  // namespace qzdb
