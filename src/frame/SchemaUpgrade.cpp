/*
 * Brings the data file's structure up to date at start. findMissing reads the file to find three
 * late columns and the IBANOS table. Execute adds only what is missing, in one transaction, using
 * the declared table definitions. The start-up step retries this while another copy holds the
 * lock. Any other database error shows its number and text and ends the program. When the schema
 * step succeeds, the reference data is upgraded next.
 */
#include "frame/SchemaUpgrade.h"

#include "frame/DataFile.h"
#include "frame/PACTCARACTER_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_stdfu_mod_db.h"

#include <optional>

namespace SchemaUpgrade {

const char* const LockedAtStartMessage =
    "Otra copia del programa está grabando en el archivo de datos y no se pudo actualizar su estructura.\n\n"
    "El programa termina.";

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

// A name the declared tables do not contain throws TableNotFound.
const qzdb::TableDef& declaredTable(const QList<qzdb::TableDef>& tables, const QString& name) {
    const qzdb::TableDef* t = qzdatafile::findTable(tables, name);
    if (!t) throw qzdb::DbError::fromNumber(qzdb::err::TableNotFound, name);
    return *t;
}

// Fields match without regard to case; the definition is returned as a copy.
qzdb::FieldDef declaredField(const qzdb::TableDef& table, const QString& name) {
    for (const qzdb::FieldDef& f : table.fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    }
    throw qzdb::DbError::fromNumber(qzdb::err::ItemNotFound, name);
}

// What the file lacks, found by reading only.
Changes findMissing(const qzdb::Database& db) {
    Changes missing;
    for (const Column& c : LateColumns) {
        const QString table = QString::fromLatin1(c.table);
        const QString field = QString::fromLatin1(c.field);
        // A file without the table itself has nothing to add a column to; what needs the
        // table fails later with the engine's own error.
        if (db.TableExists(table) && !db.FieldExists(table, field))
            missing.addedColumns << table + '.' + field;
    }
    missing.createdIbanos = !db.TableExists("IBANOS");
    return missing;
}

void addMissing(qzdb::Database& db, const Changes& missing) {
    // The definitions come from the declared tables, not from the file being changed.
    const QList<qzdb::TableDef> declared = qzdatafile::allTables();
    for (const QString& column : missing.addedColumns) {
        const QString table = column.section('.', 0, 0);
        db.AppendField(table, declaredField(declaredTable(declared, table), column.section('.', 1)));
    }
    // The table is created after the columns are added.
    if (missing.createdIbanos) db.CreateTable(declaredTable(declared, "IBANOS"));
}

[[noreturn]] void endAfterFailure(const qzdb::DbError& e) {
    qzui::MsgBox(QString("Error %1: %2").arg(e.number()).arg(e.description()),
                 qzui::vbOKOnly + qzui::vbCritical);
    QZ_LOCFU_MOD::EndProgram();
}

}  // namespace

Changes Execute(qzdb::Database& db) {
    const Changes missing = findMissing(db);
    // An up-to-date file is not written, so a start-up never waits for another copy at work.
    if (!missing.any()) return missing;
    // The commit is reached only after every addition has succeeded; an exception leaves it
    // undone.
    qzdb::Transaction tx(db);
    addMissing(db, missing);
    tx.commit();
    return missing;
}

bool UpgradeSchemaAtStart() {
    if (!Qz_db) return false;
    try {
        // Another copy writing holds the lock: wait for it as the lock retry does.
        std::optional<qzdb::DbError> failure;
        // Lock conflicts are rethrown so that RetryOnLock tries again. Any other DbError is stored
        // and not rethrown, so it ends the retries at once.
        const qz_stdfu_mod::EditAttempt attempt = qz_stdfu_mod::RetryOnLock([&failure] {
            try {
                Execute(*Qz_db);
            } catch (const qzdb::DbError& e) {
                if (qzdb::DbError::isLockConflict(e.number())) throw;
                failure = e;
            }
        });
        // A stored failure is handled before the lock result.
        if (failure) endAfterFailure(*failure);
        // A non-zero error number here means the attempts ended without running Execute to the
        // end.
        if (attempt.errorNumber != 0) {
            qzui::MsgBox(QString::fromUtf8(LockedAtStartMessage), qzui::vbOKOnly + qzui::vbCritical);
            QZ_LOCFU_MOD::EndProgram();
            return false;
        }
        return true;
    } catch (const qzdb::DbError& e) {
        endAfterFailure(e);
    }
}

void UpgradeReferenceDataAtStart() {
    if (!Qz_db) return;
    try {
        PACTCARACTER_MOD::Execute();
    } catch (const qzdb::DbError& e) {
        endAfterFailure(e);
    }
}

void RunStartupUpgrades() {
    // The reference data is upgraded only after the schema step returns true; with no Qz_db, both
    // steps do nothing.
    if (UpgradeSchemaAtStart()) UpgradeReferenceDataAtStart();
}

}  // namespace SchemaUpgrade
