// One payment on account (IBPAGACUE) as the payment procedures read it: the row buffer bound
// to a table opened read-only on IIBPAGACUE, and the test of whether the current row belongs
// to a return or a taxpayer. A Null field reads as 0, the empty text or the empty date.
#pragma once

#include <QString>

#include "monthly_return/records/ReturnHeader.h"
#include "runtime/ProcTable.h"

namespace payments {

struct PaymentRow {
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;
    Integer IbPagaCueNro = 0;
    Integer IbPagaCueLiqDel = 0, IbPagaCueLiqAno = 0;
    Long IbPagaCueLiqNro = 0;
    Currency IbPagaCueImp;

    // Clears the buffer, resets the table, binds the buffer and opens the table read-only.
    void openOn(qzproc::ProcTable& table);
    // Seeks ">=" the return; walk with table.moveNext() while inReturn().
    void seekReturn(qzproc::ProcTable& table, const monthly_return::HeaderKey& key);
    bool inReturn(const qzproc::ProcTable& table, const monthly_return::HeaderKey& key) const;
    // Seeks ">=" the taxpayer; walk while ofTaxpayer().
    void seekTaxpayer(qzproc::ProcTable& table, const Currency& cuit);
    bool ofTaxpayer(const qzproc::ProcTable& table, const Currency& cuit) const;
};

}  // namespace payments
