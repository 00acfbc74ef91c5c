#include "monthly_return/procedures/PAGREGAPERYSEC_MOD.h"

#include "monthly_return/records/ReturnCreation.h"
#include "monthly_return/records/ReturnHeader.h"

namespace PAGREGAPERYSEC_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes) {
    bool made = true;
    // A taxpayer no longer in the register (deleted by another copy) gets no return back.
    if (monthly_return::taxpayerExists(IbCuit) && !monthly_return::highestSequence(IbCuit, DJMAno, DJMMes)) {
        qzproc::ProcStatus status;  // a duplicate's "Ya existe el registro", which nobody shows
        made = monthly_return::createReturn(
            {IbCuit, DJMAno, DJMMes, 0},
            {{QStringLiteral("DJMTotal"), Currency()}, {QStringLiteral("DJMCP01"), "X"}}, status);
    }
    qzproc::finishProcedure({});
    return made;
}

}  // namespace PAGREGAPERYSEC_MOD
