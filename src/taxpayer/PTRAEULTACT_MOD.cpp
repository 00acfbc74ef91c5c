/*
 * Returns in IbActivNro the number cuit_seek::nextNumberOf gives for this CUIT's IbActivNro values
 * in IBACTIV, read through IIBACTIV.
 */
#include "taxpayer/PTRAEULTACT_MOD.h"

#include "taxpayer/CuitSeek.h"

namespace PTRAEULTACT_MOD {

void Execute(Currency& IbCuit, Integer& IbActivNro) {
    IbActivNro = cuit_seek::nextNumberOf(QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"),
                                         QStringLiteral("IbActivNro"), IbCuit);
}

}  // namespace PTRAEULTACT_MOD
