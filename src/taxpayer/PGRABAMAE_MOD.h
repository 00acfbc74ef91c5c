// PGRABAMAE_MOD: writes one taxpayer master row, inserting a new taxpayer (mode 0) or updating
// every field but the key of a stored one (any other mode). Texts are stored as passed.
// The outcome tells the caller what happened, so that a sheet keeps the user's data when the
// row was not written: written; 1 "Ya existe el registro" (insert of a stored CUIT, whose row
// stays untouched); 1051 "No se encontro el registro" (update of a CUIT not stored); or the
// engine's number and text (a refused value, a failed store, a lock wait given up), which the
// procedure pattern has already shown. Nothing is shown twice.
// Works inside a caller's transaction: its own transaction is one nested level.
#pragma once

#include "runtime/ProcTable.h"
#include "taxpayer/TaxpayerRow.h"

namespace PGRABAMAE_MOD {

constexpr int NotFoundError = 1051;
extern const char* const NotFoundText;  // "No se encontro el registro"

// The stored role: the natural-person role when it is not 0, else the entity role.
Integer RoleOf(Integer naturalRole, Integer entityRole);

// Writes row as it is (its CarCod already combined).
qzproc::WriteOutcome Write(Integer mode, const TaxpayerRow& row);

qzproc::WriteOutcome Execute(Integer& mode, Integer& naturalRole, QString& IbCalle, QString& IbCateg,
                             Currency& IbCuit, QString& IbDpto, Integer& IbEmp, QString& IbFanta,
                             Integer& IbFecCierre, Date& IbFecInicio, Date& IbFecInsc, QString& IbFirNomb,
                             QString& IbLetra, QString& IbMail, Integer& IbMop, Long& IbNroDoc,
                             QString& IbOfic, Integer& IbPers, QString& IbPiso, Long& IbPuerta,
                             QString& IbRazon, Long& IbReg, Integer& IbPram, Integer& IbSuc,
                             Integer& IbTipoDoc, Integer& LocCod, Integer& PJurCod, QString& IbBarrio,
                             Currency& IbCaracCuit, Double& IbTel, QString& IbTorre, QString& IbLote,
                             QString& IbManz, Integer& entityRole, Integer& IbSucesion);

}  // namespace PGRABAMAE_MOD
