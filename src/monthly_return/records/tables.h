// Tables owned by the monthly return: the return header and its lines per activity.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> monthlyReturnTables();

}  // namespace qztables
