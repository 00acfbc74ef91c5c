// The row buffer of a return's line (IBDJACT) as the base backup and the rectification copy read
// and write it, bound once to a procedure table and walked over the lines of one return in key
// order.
#pragma once

#include "monthly_return/records/ReturnHeader.h"

namespace monthly_return {

struct LineRow {
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0, IbActivNro = 0, DJANro = 0;
    Currency DJAImp, DJAAlic, DJAImpDet;
    Integer DJACantUni = 0;

    // Clears the buffer, resets the table, binds the buffer and opens IBDJACT on IIBDJACT.
    void openOn(qzproc::ProcTable& table, qzproc::Access access);
    // Seeks the return's first line; walk with table.moveNext() while ofReturn().
    void seekReturn(qzproc::ProcTable& table, const HeaderKey& key);
    bool ofReturn(const qzproc::ProcTable& table, const HeaderKey& key) const;
    // Seeks the line (activity, line number) of a return; true when that very line is there.
    bool find(qzproc::ProcTable& table, const HeaderKey& key, Integer activity, Integer number);
    bool isLine(const qzproc::ProcTable& table, const HeaderKey& key, Integer activity, Integer number) const;
};

}  // namespace monthly_return
