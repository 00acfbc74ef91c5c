// PTRAEBANCO_MOD: the bank agent ("AR-001" .. "AR-014") of the bank number that opens a CBU.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PTRAEBANCO_MOD {

// Sets code to "" and found to 0; then, when the number is a known bank's, code to its
// agent code and found to 1. Reads no table.
void Execute(Integer& number, QString& code, Integer& found);

}  // namespace PTRAEBANCO_MOD
