// PIMPORTAAGENTE_MOD: copies the agency's agents file into the staging table AGEAUX, from
// which PACTAGENTE_MOD then rebuilds AGENTES.
//
// The file is comma-delimited, text in double quotes, records of at most 200 characters, six
// fields: code (cut to 10), CUIT, group (2), start "yyyymmdd", end "yyyymmdd" or empty, name
// (44). AGEAUX ends holding either every record of the file, in file order, or nothing: a file
// that cannot be opened, that holds a record that cannot be read whole (a malformed or
// missing field, a truncated file), or that holds no record at all is refused with a
// message, and so is one whose rows cannot be written.
#pragma once

#include "platform/types/VbTypes.h"

namespace PIMPORTAAGENTE_MOD {

// flag: 0 when AGEAUX holds the whole file (then run the rebuild); 1 when the dialog was
// cancelled or the file was refused.
void Execute(Integer& flag);

extern const char* const DialogCaption;    // "ACTUALIZACION DE TABLAS DE AGENTES"
extern const char* const CancelledText;    // "Cancela"
extern const char* const OpenErrorText;    // "Error de Apertura"
extern const char* const ImportErrorText;  // "Error de Importación"
extern const char* const BadFileText;      // "Error en Archivo No Actualiza!"
extern const char* const EmptyFileText;    // a file without records

}  // namespace PIMPORTAAGENTE_MOD
