// The provinces a locality belongs to, by code: 1 is the home province; 2 to 23 are the
// country's other provinces. The locality form's list and the locality list's province
// column both show them in code order.
#pragma once

#include <QList>
#include <QString>

#include "platform/types/VbTypes.h"

namespace Provinces {

struct Province {
    Integer code;
    QString name;
};

// Every province, codes 1 to 23 in order.
const QList<Province>& all();
// The name of a code; an empty text for a code outside 1 to 23 (0: none chosen).
QString nameOf(Integer code);

}  // namespace Provinces
