/*
 * Returns in SocioNro the number cuit_seek::nextNumberOf gives for this CUIT's SocioNro values in
 * IBSOCIOS, read through IIBSOCIOS.
 */
#include "taxpayer/PTRAEULTSOCIO_MOD.h"

#include "taxpayer/CuitSeek.h"

namespace PTRAEULTSOCIO_MOD {

void Execute(Currency& IbCuit, Integer& SocioNro) {
    SocioNro = cuit_seek::nextNumberOf(QStringLiteral("IBSOCIOS"), QStringLiteral("IIBSOCIOS"),
                                       QStringLiteral("SocioNro"), IbCuit);
}

}  // namespace PTRAEULTSOCIO_MOD
