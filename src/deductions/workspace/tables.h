// Tables owned by the deductions workspace: the staging rows and the error list of the certificate import.
#pragma once

#include <QList>

#include "platform/db/TableDef.h"

namespace qztables {

QList<qzdb::TableDef> deductionWorkspaceTables();

}  // namespace qztables
