// RPERCEP_MOD: the deductions listing of one return ("Listado de Cargas", document
// "Percepciones", legal paper): its retentions, perceptions, bank collections, previous
// balances and deductions by law, each section with its line numbers, count and total, then
// the count and amount of all of them. Asks the destination (screen, printer or file) first;
// for a file, asks where to write the PDF. Reads only; shows no message of its own.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace RPERCEP_MOD {

void Execute(const Currency& IbCuit, const QString& name, const Integer& DJMAno, const Integer& DJMMes,
             const Integer& DJMSec);

}  // namespace RPERCEP_MOD
