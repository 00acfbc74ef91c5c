/*
 * Hands the RTF file target, the return key and the document name, unchanged, to the shared form
 * job.
 */
#include "printing/RRPT03_MOD.h"

#include "printing/ReturnFormJob.h"

namespace RRPT03_MOD {

void Execute(const Currency& IbCuit, const Integer& DJMAno, const Integer& DJMMes, const Integer& DJMSec,
             const QString& documentName) {
    return_form::run(return_form::Target::RtfFile, IbCuit, DJMAno, DJMMes, DJMSec, documentName);
}

}  // namespace RRPT03_MOD
