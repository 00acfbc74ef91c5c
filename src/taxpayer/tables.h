// Tables owned by the taxpayer register: the master, its legal forms, and the child tables
// of activities, special units, partners and bank accounts.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> taxpayerTables();

}  // namespace qztables
