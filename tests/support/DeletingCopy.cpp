/*
 * Runs the taxpayer-deletion procedure on a second connection by pointing Qz_db at that connection
 * for the call. In WhileTheWriteWaits mode a transaction is opened first and committed from a
 * zero-delay timer, so the commit waits for the next event processing.
 */
#include "support/DeletingCopy.h"

#include <QTimer>
#include <stdexcept>

#include "runtime/Globals.h"
#include "taxpayer/PBORRACONTRIB_MOD.h"

namespace qztest {

DeletingCopy::DeletingCopy(const DataFolder& folder) : other_(folder.secondConnection()) {}

DeletingCopy::~DeletingCopy() {
    if (other_->transactionLevel() > 0) other_->Rollback();
}

void DeletingCopy::deleteTaxpayer(const Currency& cuit, When when) {
    if (when == When::WhileTheWriteWaits) {
        other_->BeginTrans();
        QTimer::singleShot(0, &commitContext_, [this] {
            if (other_->transactionLevel() > 0) other_->CommitTrans();
        });
    }
    qzdb::Database* const program = Qz_db;
    Qz_db = other_.get();
    Currency c = cuit;
    const bool deleted = PBORRACONTRIB_MOD::Execute(c);
    // Qz_db is restored before any throw, so a failed deletion still leaves the program's
    // connection in place.
    Qz_db = program;
    if (!deleted) throw std::runtime_error("the other copy could not delete the taxpayer");
}

}  // namespace qztest
