// Tables owned by the return generation: the lines of the submission file being built.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> generationTables();

}  // namespace qztables
