#include "frame/SchemaUpgrade.h"

#include "frame/DataFile.h"
#include "frame/PACTCARACTER_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"

namespace SchemaUpgrade {
namespace {

// The columns that files from before 2013 lack.
struct Column {
    const char* table;
    const char* field;
};
constexpr Column LateColumns[] = {
    {"MINESP", "MINIMP2013"},
    {"IBACTIV", "IBACTIVMINANUAL2013"},
    {"IBUNIDAD", "UNIMINIMO2013"},
};

const qzdb::TableDef& declaredTable(const QList<qzdb::TableDef>& tables, const QString& name) {
    const qzdb::TableDef* t = qzdatafile::findTable(tables, name);
    if (!t) throw qzdb::DbError::fromNumber(qzdb::err::TableNotFound, name);
    return *t;
}

qzdb::FieldDef declaredField(const qzdb::TableDef& table, const QString& name) {
    for (const qzdb::FieldDef& f : table.fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    }
    throw qzdb::DbError::fromNumber(qzdb::err::ItemNotFound, name);
}

Changes addMissing(qzdb::Database& db) {
    const QList<qzdb::TableDef> declared = qzdatafile::allTables();
    Changes changes;
    for (const Column& c : LateColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QString field = QString::fromLatin1(c.field);
        // A file without the table itself has nothing to add a column to; what needs the
        // table fails later with the engine's own error.
        if (!db.TableExists(table) || db.FieldExists(table, field)) continue;
        db.AppendField(table, declaredField(declaredTable(declared, table), field));
        changes.addedColumns << table + '.' + field;
    }
    if (!db.TableExists("IBANOS")) {
        db.CreateTable(declaredTable(declared, "IBANOS"));
        changes.createdIbanos = true;
    }
    return changes;
}

[[noreturn]] void endAfterFailure(const qzdb::DbError& e) {
    qzui::MsgBox(QString("Error %1: %2").arg(e.number()).arg(e.description()), qzui::vbOKOnly + qzui::vbCritical);
    QZ_LOCFU_MOD::EndProgram();
}

}  // namespace

Changes Execute(qzdb::Database& db) {
    qzdb::Transaction tx(db);
    Changes changes = addMissing(db);
    tx.commit();
    return changes;
}

void RunStartupUpgrades() {
    if (!Qz_db) return;
    try {
        Execute(*Qz_db);
        PACTCARACTER_MOD::Execute();
    } catch (const qzdb::DbError& e) {
        endAfterFailure(e);
    }
}

}  // namespace SchemaUpgrade
