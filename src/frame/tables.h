// Tables owned by the application frame: the table the start-up schema upgrade adds
// (IBANOS) and the reference rows the reference-data upgrade keeps (CARACTER, MINESP,
// IBCREDFIS).
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> frameTables();

}  // namespace qztables
