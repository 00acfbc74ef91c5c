// The import loop that the three nomenclature imports (rubros, subrubros, activities) share:
// ask for the file, read it record by record, update the row whose key is found, add the
// others, one transaction per record, never delete.
//
// Invariants: every record that has been read before the import ends is either written and
// committed or counted as failed; a failed record never stops the import, and the user is
// told how many failed instead of a plain "Actualizado!". A record with a malformed field, or
// a new record with an invalid key, stops the import with the records before it kept.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

namespace qzdb {
class Recordset;
}

namespace nomen_import {

// One import's table and its record layout, supplied by the procedure module.
struct ImportTable {
    QString table;
    QString index;
    Long recordLength = 0;
    QString dialogCaption;
    QString word;                   // shown in status panel 3 with the running count
    bool showAddedCount = false;    // "Va..." and the rows added so far, after each addition
    // Reads the current record's fields in order; false when a field is malformed.
    std::function<bool()> readRecord;
    // The record's key, as the key index's fields.
    std::function<QList<qzdb::Value>()> key;
    // The recordset's current row has the record's key.
    std::function<bool(const qzdb::Recordset&)> rowHasKey;
    // A new record's key is acceptable.
    std::function<bool()> newKeyIsValid;
    // Writes the key fields / every other field of the file into the edit or add buffer.
    std::function<void(qzdb::Recordset&)> assignKey;
    std::function<void(qzdb::Recordset&)> assignData;
};

// How an import ended, for the caller's tests and the benchmark.
struct ImportOutcome {
    enum End { Completed, Cancelled, NotOpened, BadRecord, ReadFailed, NoDataFile };
    End end = Completed;
    Long records = 0;   // records read and handled (the bad one that stopped the import excluded)
    Long updated = 0;
    Long added = 0;
    Long failed = 0;    // records that could not be written
};

// The import. flag comes back 1 when the dialog was cancelled or the file did not open,
// 0 otherwise.
ImportOutcome Run(const ImportTable& t, Integer& flag);

// The same without the file dialog: imports `path` (the benchmark and the dialog path share it).
ImportOutcome RunFile(const ImportTable& t, const QString& path, Integer& flag);

// Messages.
extern const char* const CancelMessage;        // "Cancela"
extern const char* const OpenErrorMessage;     // "Error de Apertura"
extern const char* const ImportErrorMessage;   // "Error de Importación"
extern const char* const BadFileMessage;       // "Error en Archivo No Actualiza!"
extern const char* const DoneMessage;          // "Actualizado!"
// The message that replaces "Actualizado!" when some records could not be written.
QString failedRecordsMessage(Long failed);

}  // namespace nomen_import
