// Test helper: rows put into any table of any database in one call, so that tests say which
// fields matter and nothing else.
//     qztest::addRow(*Qz_db, "LOCALIDAD", {{"LocCod", 7}, {"LocDes", "RIO SECO"}});
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Value.h"

namespace qztest {

// Adds one row: the fields named, the others left as the engine leaves a new row's.
void addRow(qzdb::Database& db, const QString& table, const QList<QPair<QString, qzdb::Value>>& fields);

// Every row of every table, each as "TABLE: value|value|..." in stored order: two calls give the
// same list exactly when no write has changed the data file in between.
QStringList everyRow(qzdb::Database& db);

}  // namespace qztest
