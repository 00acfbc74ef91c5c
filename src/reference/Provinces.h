// The province codes of a locality (1 the home province, 2 to 23 the others), as the locality
// form's list and the locality list's province column show them, in code order.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class QZDCJET;

namespace qzprovinces {

constexpr Integer First = 1;
constexpr Integer Last = 23;

// The name of a province code; an empty text outside 1..23 (0: none chosen).
QString Name(Integer code);
// Fills a data source with the 23 provinces, keys 1 to 23 in code order.
void Fill(QZDCJET& source);

}  // namespace qzprovinces
