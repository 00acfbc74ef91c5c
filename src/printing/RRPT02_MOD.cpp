/*
 * Hands the printer target and the return key to the shared form job, with no document name.
 */
#include "printing/RRPT02_MOD.h"

#include "printing/ReturnFormJob.h"

namespace RRPT02_MOD {

void Execute(const Currency& IbCuit, const Integer& DJMAno, const Integer& DJMMes, const Integer& DJMSec) {
    return_form::run(return_form::Target::Printer, IbCuit, DJMAno, DJMMes, DJMSec);
}

}  // namespace RRPT02_MOD
