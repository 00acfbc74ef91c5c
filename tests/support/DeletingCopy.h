// Test helper: another copy of the program deletes a taxpayer, with the deletion panel's own
// procedure on a second connection to the data file. Either at once, or holding the data
// file's write lock until the program next runs events, which it does while it waits for that
// lock: the deletion then lands after every check the program makes before its write
// transaction, and only a check inside that transaction can see it.
#pragma once

#include <QObject>
#include <memory>

#include "platform/db/Database.h"
#include "platform/types/VbTypes.h"
#include "support/DataFolder.h"

namespace qztest {

class DeletingCopy {
public:
    explicit DeletingCopy(const DataFolder& folder);
    ~DeletingCopy();
    DeletingCopy(const DeletingCopy&) = delete;
    DeletingCopy& operator=(const DeletingCopy&) = delete;

    enum class When { Now, WhileTheWriteWaits };
    void deleteTaxpayer(const Currency& cuit, When when = When::Now);
    // Whether the other copy's deletion has been committed.
    bool committed() const { return other_->transactionLevel() == 0; }

private:
    std::unique_ptr<qzdb::Database> other_;
    QObject commitContext_;  // the pending commit goes with the helper
};

}  // namespace qztest
