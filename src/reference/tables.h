// Tables owned by the reference subsystem: nomenclature, due dates, interest rates,
// agents, bank-account types and localities, with the staging tables of their imports.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> referenceTables();

}  // namespace qztables
