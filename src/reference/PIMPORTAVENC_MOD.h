// PIMPORTAVENC_MOD: reads the agency's due-date file into the staging table FECAUX, from
// which PACTVENCIM_MOD then rebuilds FECVENCI.
//
// FECAUX always ends holding either every record of the file just read or nothing: it is
// emptied first, and the records are staged in one transaction that a read failure or a
// malformed field rolls back, so a damaged file never reaches the rebuild.
#pragma once

#include "platform/types/VbTypes.h"

namespace PIMPORTAVENC_MOD {

// flag: 0 when the file was read into FECAUX (also when it held no record); 1 when the
// dialog was cancelled, the file did not open or could not be read to its end.
void Execute(Integer& flag);

extern const char* const DialogCaption;  // "ACTUALIZACION DE TABLAS DE VENCIMIENTOS"

}  // namespace PIMPORTAVENC_MOD
