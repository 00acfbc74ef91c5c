#include "monthly_return/procedures/PPRC34_MOD.h"

#include <limits>

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC34_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    // The highest sequence has no next one: nothing to reset (and no wrap to a negative number);
    // nor has a sequence whose next one is not made yet.
    const Integer next = DJMSec < std::numeric_limits<Integer>::max() ? Integer(DJMSec + 1) : DJMSec;
    if (next == DJMSec || !monthly_return::headerExists({IbCuit, DJMAno, DJMMes, next})) {
        qzproc::restoreMousePointer();
        return true;
    }
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, next}, [](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMTotal"), h.DJMIDet},
                                                {QStringLiteral("DJMInteres"), Currency()},
                                                {QStringLiteral("DJMDepTotal"), Currency()}};
        });
}

}  // namespace PPRC34_MOD
