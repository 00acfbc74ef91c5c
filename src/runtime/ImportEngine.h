// The engine of every import of a file from the agency: ask for the file, open it (naming the
// failure), read it record by record through the import's declared record layout
// (ImportRecord.h), write each record as the import's policy says, show the running count in
// status panel 3, and tell the user how it ended. An import only declares what is its own: the
// file's kind, its fields, the target table, the policy and the messages.
//
// Policies and their invariants:
// - StageWholeFile: the target (a staging table) is emptied before the dialog, and the file is
//   written in one transaction: the table ends holding every record of the file or none. The
//   first of two records with the same key stays.
// - UpdateOrAdd: a record whose key is found updates that row, another one is added (when its
//   key is acceptable); nothing is deleted. Each record is written in a savepoint of its own
//   inside a group transaction that is committed every GroupRecords records, about every
//   second and at the end (one durable commit per record would cost a disk flush each). A
//   failed write undoes only its own record and is either counted and passed over (the user
//   is told how many at the end) or shown and stops the import, the records before it kept.
//   After a crash the records up to the last group commit are written; running the import
//   again completes it.
// - HandOver: no table is written; each record is handed to `take`, which reads its fields
//   itself, so an import that must first read every file it needs (and then write them all
//   in one transaction of its own) still asks, opens, reads and reports through the engine.
// A refused file or record is told with the import's message on the first line and where and
// why on the second ("Línea 7: se esperaban 6 campos y hay 5."); an update-or-add import adds
// how many records it wrote before the bad one. Status panel 3 is cleared after a failure.
// A transaction meeting another copy's write lock waits as the lock retry does (with its
// question), and otherwise the old data stay as they were.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"
#include "runtime/ImportRecord.h"

namespace qzdb {
class Recordset;
}

namespace qzimport {

// Where imports show their progress (the main window's status panel 3). Without one set,
// progress is not shown.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void showProgress(const QString& text) = 0;
};
// Sets the sink in force; nullptr for none.
void setProgressSink(ProgressSink* sink);
void showProgress(const QString& text);
// The word followed by the count right-aligned in 10 places, e.g. "TASAS         6".
QString countText(const QString& word, Long count);

enum class Policy { StageWholeFile, UpdateOrAdd, HandOver };
enum class FailedWrite { CountAndGoOn, ShowAndStop };

struct ImportDecl {
    // The file.
    QString dialogCaption;
    QString extension = QStringLiteral("TXT");
    Integer recordLength = 0;
    QString separator = QStringLiteral(",");
    // The target.
    QString table;
    QString index;
    Policy policy = Policy::UpdateOrAdd;
    // Status panel 3: the word and the count of records read; with showAddedCount also
    // "Va..." and the count of rows added, after each addition.
    QString word;
    bool showAddedCount = false;

    // The record layout, in file order.
    QList<FileField> fields;
    // Writes the key fields / the other fields into the edit or add buffer.
    std::function<void(qzdb::Recordset&)> assignKey;
    std::function<void(qzdb::Recordset&)> assignData;
    // HandOver: reads the current record's fields (the engine has read none of them).
    std::function<void()> take;
    // Run after each record (e.g. to let window events run); may be empty.
    std::function<void()> afterRecord;
    // The most records the target can take (negative: no limit). The first record past it
    // stops the import, refused with tooManyRecordsMessage, before it is read.
    Long recordLimit = -1;

    // UpdateOrAdd: the record's key as the index's fields; whether the recordset's current
    // row has it; whether a new record's key is acceptable (false stops the import).
    std::function<QList<qzdb::Value>()> key;
    std::function<bool(const qzdb::Recordset&)> rowHasKey;
    std::function<bool()> newKeyIsValid;
    FailedWrite failedWrite = FailedWrite::CountAndGoOn;

    // Messages: the file cannot be read on; a record is refused or a new key refused; the
    // import completed ("" for none); the file holds no record ("" when that is accepted).
    QString readErrorMessage = QStringLiteral("Error de Importación");
    QString badRecordMessage = QStringLiteral("Error en Archivo No Actualiza!");
    QString doneMessage;
    QString emptyFileMessage;
    QString tooManyRecordsMessage;
};

// A declaration with its file and target given; the rest keeps its defaults.
ImportDecl declareImport(const QString& dialogCaption, Integer recordLength, const QString& table,
                         const QString& index, Policy policy, const QString& word);

// How an import ended.
struct ImportOutcome {
    enum End {
        Completed,
        Cancelled,
        NotOpened,
        BadRecord,
        ReadFailed,
        EmptyFile,
        WriteFailed,
        NoDataFile,
        TooManyRecords
    };
    End end = Completed;
    Long records = 0;  // records read and handled (the bad one that stopped the import excluded)
    Long updated = 0;
    Long added = 0;
    Long failed = 0;  // records that could not be written
    QString reason;   // where and why the import was refused; "" when it was not
};

// Records an update-or-add import writes between two group commits at most.
inline constexpr Long GroupRecords = 5000;

// The import with its file dialog. flag comes back 1 when the dialog was cancelled or the
// file did not open, and for a staging import also when the file was refused; else 0.
ImportOutcome Run(const ImportDecl& decl, Integer& flag);

// The same on `path`, without the dialog (the staging table is emptied first all the same).
ImportOutcome RunFile(const ImportDecl& decl, const QString& path, Integer& flag);

extern const char* const CancelMessage;  // "Cancela"
// The message that follows the import when some records could not be written.
QString failedRecordsMessage(Long failed);

}  // namespace qzimport
