// Tables owned by the deduction records: the five kinds of deduction of a return.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> deductionRecordTables();

}  // namespace qztables
