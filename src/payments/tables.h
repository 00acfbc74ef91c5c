// Tables owned by payments on account and fiscal credit.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> paymentTables();

}  // namespace qztables
