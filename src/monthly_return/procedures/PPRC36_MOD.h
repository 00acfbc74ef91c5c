// PPRC36_MOD: whether the nomenclature has been brought up to date for the periods from 2013
// (it holds code 750000): "S" or "N", always written. For a year after 2012 an outdated
// nomenclature is also told to the user.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC36_MOD {

void Execute(Integer& DJMAno, QString& result);

}  // namespace PPRC36_MOD
