// PBUSCABAN_MOD: whether the taxpayer already declared a bank collection of the same account,
// date and amount (DuplicateSearch.h). The flag is 1 for a duplicate, else 0.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PBUSCABAN_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& CBUNro,
             Date& DJBANFec, Currency& DJBANImp, Integer& flag);

}  // namespace PBUSCABAN_MOD
