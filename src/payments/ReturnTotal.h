// Writing one of this folder's totals into a return header: the total into its field under the
// lock-retry edit, then the header's balance and amount to deposit recomputed by the return's
// own module, also when nothing could be written. A missing header gets nothing and shows
// nothing; a failed write is shown to the user and leaves the field as it was.
#pragma once

#include <QString>

#include "monthly_return/ReturnHeader.h"

namespace payments {

void writeReturnTotal(const monthly_return::HeaderKey& key, const QString& field, const Currency& total);

}  // namespace payments
