// PIMPORTARRETPER_MOD: imports the agents' retentions file and/or perceptions file into one
// return, all or nothing. The ticked files are asked for and read first (retentions, then
// perceptions), record by record and never whole: a cancel, a file that cannot be read, a file
// without records or one with more records than the return has lines left changes no table.
// Then, in one transaction, the return and its taxpayer are checked again (another copy may
// have deleted them meanwhile: "No se encontro el registro", nothing stored), the error table
// and the staging tables are emptied, the records checked (CertificateRules.h; an amount that
// would take the return's sum past what it holds is a bad field), and either one error row is
// written per faulty record (the first MaxErrorRows of them; the user is told how many more)
// and the records are staged, or every record is appended to the return after its last line of
// its kind and the return's totals recomputed: each record is written once. A failure undoes
// all of it and is shown; the error list or "Incorporado.Sin Errores de Importación" follows
// the commit.
#pragma once

#include <functional>

#include "platform/types/VbTypes.h"

namespace PIMPORTARRETPER_MOD {

// Xopcper / Xopcret: 1 imports the perceptions / retentions file; note the order.
void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& Xopcper,
             Integer& Xopcret);

extern const char* const DoneText;       // "Incorporado.Sin Errores de Importación"
extern const char* const NoReturnText;   // "Periodo Inexistente"
extern const char* const EmptyFileText;  // "El archivo no contiene registros"

// The error list the import opens (by default WERRORES); tests may record the call instead.
// An empty function restores the real one.
using ErrorList = std::function<void(Currency& IbCuit)>;
void setErrorList(ErrorList list);

}  // namespace PIMPORTARRETPER_MOD
