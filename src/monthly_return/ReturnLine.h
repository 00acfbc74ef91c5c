// The row buffer of a return's line (IBDJACT) as the base backup reads and restores it, bound once
// to a procedure table and walked over the lines of one return in key order.
#pragma once

#include "monthly_return/ReturnHeader.h"

namespace monthly_return {

struct LineRow {
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0, IbActivNro = 0, DJANro = 0;
    Currency DJAImp, DJAAlic, DJAImpDet;

    // Clears the buffer, resets the table, binds the buffer and opens IBDJACT on IIBDJACT.
    void openOn(qzproc::ProcTable& table, qzproc::Access access);
    // Seeks the return's first line; walk with table.moveNext() while ofReturn().
    void seekReturn(qzproc::ProcTable& table, const HeaderKey& key);
    bool ofReturn(const qzproc::ProcTable& table, const HeaderKey& key) const;
};

}  // namespace monthly_return
