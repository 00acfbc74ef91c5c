// PACTAGENTE_MOD: replaces AGENTES by the agents staged in AGEAUX.
//
// The replacement is one transaction: every reader sees either the old table or the new one,
// and on any failure the old rows stay. An empty staging table is refused with a message
// and AGENTES is kept. Staged rows are taken in IAGEAUX order (equal codes in file order),
// so a code given twice keeps the values of its later row.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"
#include "platform/types/Date.h"

namespace PACTAGENTE_MOD {

void Execute();

// A staged date text "yyyymmdd" as a date; an empty or impossible date gives the empty date.
Date StagedDate(const QString& text);

extern const char* const UpdatedText;  // "Tabla Actualizada"
extern const char* const NothingStagedText;

}  // namespace PACTAGENTE_MOD
