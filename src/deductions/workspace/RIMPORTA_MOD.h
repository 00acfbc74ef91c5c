// RIMPORTA_MOD: the report "Listado de Errores de Importación" of one CUIT's IMPORTA rows in
// running-number order, 51 rows to an A4 portrait page with the full header on each, to the
// screen, the printer or a PDF file the user names. A cancelled prompt or file dialog, or a
// document name the engine refuses, ends it silently.
#pragma once

#include "platform/types/VbTypes.h"

namespace RIMPORTA_MOD {

void Execute(Currency& IbCuit);

}  // namespace RIMPORTA_MOD
