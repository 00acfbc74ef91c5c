// PBUSCAPER_MOD: whether the taxpayer already declared a perception document (DuplicateSearch.h).
// Kind 1 compares agent, certificate number and year; kinds 2 and 3 agent and both invoice
// parts. The stored row's kind is not compared; a kind of 0 or below searches nothing. The flag
// is 1 for a duplicate, else 0.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PBUSCAPER_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJPERAgente,
             Integer& DJPERACons, Currency& DJPERNCons, Integer& DJPERFact1, Long& DJPERFact2,
             Integer& DJPERTipo, Integer& flag);

}  // namespace PBUSCAPER_MOD
