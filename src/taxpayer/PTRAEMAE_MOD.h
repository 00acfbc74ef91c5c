// PTRAEMAE_MOD: loads a stored taxpayer's master row and the postal code of its locality.
// A CUIT that is not stored leaves every output as the caller passed it. A locality that
// LOCALIDAD lacks gives an empty postal code; Nulls read as "", 0 or the empty date.
#pragma once

#include "taxpayer/TaxpayerRow.h"

namespace PTRAEMAE_MOD {

// Fills row (and LocPos) from the stored row of cuit; false, with both untouched, when none.
bool Read(const Currency& cuit, TaxpayerRow& row, QString& LocPos);

void Execute(Integer& CarCod, QString& IbCalle, QString& IbCateg, Currency& IbCuit, QString& IbDpto,
             Integer& IbEmp, QString& IbFanta, Integer& IbFecCierre, Date& IbFecInicio, Date& IbFecInsc,
             QString& IbFirNomb, QString& IbLetra, QString& IbMail, Integer& IbMop, Long& IbNroDoc,
             QString& IbOfic, Integer& IbPers, QString& IbPiso, Long& IbPuerta, QString& IbRazon, Long& IbReg,
             Integer& IbPram, Integer& IbSuc, Integer& IbTipoDoc, Integer& LocCod, Integer& PJurCod,
             QString& LocPos, QString& IbBarrio, Currency& IbCaracCuit, Double& IbTel, QString& IbTorre,
             QString& IbLote, QString& IbManz, Integer& IbSucesion);

}  // namespace PTRAEMAE_MOD
