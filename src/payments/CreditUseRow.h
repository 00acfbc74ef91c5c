// One monthly use of a fiscal-credit grant (IBBENEF1) as the credit procedures read it: the
// row buffer bound to a table opened on IIBBENEF11. A Null field reads as 0.
#pragma once

#include "runtime/ProcTable.h"

namespace payments {

struct CreditUseRow {
    Currency IbCuit;
    Integer IbBenefAno = 0, IbBenefMes = 0, IbBenefMesAno = 0;
    Currency IbBenefSubTotal;

    // Clears the buffer, resets the table, binds the buffer and opens the table.
    void openOn(qzproc::ProcTable& table, qzproc::Access access);
    bool ofTaxpayer(const qzproc::ProcTable& table, const Currency& cuit) const;
    // The use of that grant in that month.
    bool isUse(const qzproc::ProcTable& table, const Currency& cuit, Integer year, Integer month) const;
};

}  // namespace payments
