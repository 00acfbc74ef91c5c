#include "payments/PBORRACREDFIS_MOD.h"

#include "payments/CreditUseRow.h"

namespace PBORRACREDFIS_MOD {

bool Execute(Currency& IbCuit, Integer& IbBenefAno, Integer& IbBenefMes) {
    // Local, not module-wide: the lock wait runs events, and this may be called again meanwhile.
    qzproc::ProcTable table;
    payments::CreditUseRow row;
    row.openOn(table, qzproc::ForWriting);
    table.seekFrom({IbCuit, IbBenefAno, IbBenefMes});
    const bool deleted =
        !row.isUse(table, IbCuit, IbBenefAno, IbBenefMes) ||
        table.remove([&] { return row.isUse(table, IbCuit, IbBenefAno, IbBenefMes); }).written;
    qzproc::finishProcedure({&table});
    return deleted;
}

}  // namespace PBORRACREDFIS_MOD
