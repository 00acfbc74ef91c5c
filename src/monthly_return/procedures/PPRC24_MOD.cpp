/*
 * Stores or reads back a return's presentation option and payment date, chosen by mode; when
 * storing, both go into the header in a single write.
 */
#include "monthly_return/procedures/PPRC24_MOD.h"

#include "monthly_return/records/ReturnHeader.h"
#include "runtime/qz_strf_mod.h"

namespace PPRC24_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& mode,
             QString& DJMPOoP, Date& DJMFecPago) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    // RTrim only: "G " stores, while "g" or " G" reads.
    if (qz_strf_mod::RTrim(mode) == QStringLiteral("G")) {
        return monthly_return::writeHeader(key, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMPOoP"), DJMPOoP},
                                                {QStringLiteral("DJMFecPago"), DJMFecPago}};
        });
    } else {
        monthly_return::readHeader(key, [&](const monthly_return::HeaderRow& h) {
            DJMPOoP = h.DJMPOoP;
            DJMFecPago = h.DJMFecPago;
        });
    }
    // The read branch always returns true, even when the header is missing.
    return true;
}

}  // namespace PPRC24_MOD
