// The procedure-module pattern, written once. A P..._MOD keeps its row buffers as its own
// module variables, binds them to fields of a ProcTable, and then only does its own work:
//
//   namespace { qzproc::ProcTable loc; Integer LocCod; QString LocDes; qzproc::ProcStatus st; }
//   void Init() { st.reset(); loc.reset(); loc.bind("LocCod", &LocCod); loc.bind("LocDes", &LocDes); }
//   void Execute(Integer& code, QString& name) {
//       Init();
//       loc.open(*Qz_db, "LOCALIDAD", "ILOCALIDAD", qzproc::ReadOnly);
//       loc.seekEqual({code});
//       if (loc.notFound == QzFalse) name = LocDes;
//       qzproc::finishProcedure({&loc});
//   }
//
// Invariants:
// - After every positioning call the bound variables hold the current row, a Null field
//   giving the empty value of its type ("" / 0 / empty date), and notFound is -1 exactly when
//   there is no current row (EOF, BOF or a Seek that found nothing); then every bound
//   variable is empty.
// - Each write (change, insert, remove) is one row in its own transaction, committed before
//   it returns; a failure rolls that row back and is reported to the user through the
//   error-status handler, except a duplicate key on insert, which is only the status
//   1 / "Ya existe el registro". An exception of ours while the row's fields are worked out
//   (an amount past the currency's range) is a refusal shown the same way, never let through.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <initializer_list>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"
#include "runtime/FieldValue.h"

namespace qzdb {
class Database;
}

namespace qzproc {

enum Access { ReadOnly, ForWriting };

// A bound row-buffer variable; loaded and cleared as its kind says (Null gives the empty value).
using FieldVar = qzfield::VarRef;
using qzfield::clearVar;
using qzfield::loadVar;

// The status of a procedure: 1 and "Ya existe el registro" after an insert refused for a
// duplicate key, the engine's error number and text after a failed write, else 0 and "".
struct ProcStatus {
    Integer number = 0;
    QString text;
    void reset() {
        number = 0;
        text.clear();
    }
};

// The outcome of one write; never dropped: the caller refuses, keeps its form open or hands
// it on.
struct [[nodiscard]] WriteOutcome {
    bool written = false;  // the row was written and committed
    Integer status = 0;    // 0 written; 1 duplicate key; otherwise the engine's error number
    QString text;          // "" / "Ya existe el registro" / the error's text
};

extern const char* const DuplicateText;  // "Ya existe el registro"

class ProcTable {
public:
    ProcTable() = default;
    ~ProcTable();

    // The not-found flag (-1 at EOF, BOF or after a Seek that found nothing) and the located
    // flag (-1 while standing on a row about to change).
    Integer notFound = QzTrue;
    Integer located = QzFalse;

    // Forgets the bindings, closes the recordset, flags to their initial values.
    void reset();
    // Binds a row-buffer variable to a field (by name, case-insensitive).
    void bind(const QString& field, FieldVar var);
    // The buffer clearer: every bound variable to its empty value.
    void clearBuffer();

    // Opening a table: recordset (read-only or for writing), the index set, then the first
    // move; an empty table (3021) is accepted, any other error is raised. Loads the row.
    void open(qzdb::Database& db, const QString& table, const QString& index, Access access);
    // Closes the recordset (nothing when not open).
    void close();
    bool isOpen() const;
    qzdb::Recordset& rs();

    // The row loader.
    void loadRow();

    // Seek ">=" on the key or its leading fields, Idle, load. The start of a loop.
    void seekFrom(const QList<qzdb::Value>& keyPrefix);
    // Seek "=" on the full key (or leading fields), Idle, load.
    void seekEqual(const QList<qzdb::Value>& key);
    // MoveFirst (an empty table is accepted), load. The start of a full scan.
    void moveFirst();
    // MoveNext, load. At EOF already: notFound stays -1.
    void moveNext();
    bool atEnd() const { return notFound != QzFalse; }

    // The change pattern, on the row the caller has located: located flag; EditWithRetry;
    // after a wait the row is loaded again and keyStillMatches() decides whether it is still
    // the wanted row (a row changed or removed meanwhile is reported, not written); then one
    // transaction: assign(rs) sets the fields, Update, CommitTrans.
    WriteOutcome change(const std::function<bool()>& keyStillMatches,
                        const std::function<void(qzdb::Recordset&)>& assign);
    // The insert pattern: AddNew; BeginTrans; assign(rs); Update; CommitTrans; the new row
    // made current. A duplicate key gives status 1 and "Ya existe el registro" (no message).
    WriteOutcome insert(const std::function<void(qzdb::Recordset&)>& assign);
    // The delete pattern, on the row the caller has located: EditWithRetry, then Delete
    // (no transaction of its own, as a single-row delete is atomic).
    WriteOutcome remove(const std::function<bool()>& keyStillMatches);

private:
    std::optional<WriteOutcome> lockLocatedRow(const std::shared_ptr<qzdb::Recordset>& rs,
                                               const std::function<bool()>& keyStillMatches);

    struct Binding {
        QString field;
        FieldVar var;
    };
    QList<Binding> bindings_;
    // Shared so that a write waiting for a lock (events run meanwhile) keeps its recordset
    // alive even if a nested call resets this table.
    std::shared_ptr<qzdb::Recordset> rs_;
    qzdb::Database* db_ = nullptr;
};

// Runs a procedure's writes as one unit: begins a transaction (waiting for another copy's
// write lock as the lock-retry edit does), runs `writes`, and commits only when it returns
// true. When it returns false (its failure already shown, as the one-row writes do), raises
// the engine's error, an amount overflow or any other exception (each shown here as a
// refusal, never let through to end the program) or the commit fails (shown here), every row
// it wrote is undone. Inside a caller's transaction it is one level of it. True when committed.
[[nodiscard]] bool inOneTransaction(const std::function<bool()>& writes);

// The refusal of a write whose row (or the row it belongs to) is gone: "No se encontro el
// registro" through the error-status handler. Always false, for `return refuseMissingRow();`.
constexpr int NotFoundError = 1051;
extern const char* const NotFoundText;  // "No se encontro el registro"
bool refuseMissingRow();
// The refusals of inOneTransaction for an amount past the currency's range, and the start of
// the one for any other exception (its text follows).
extern const char* const AmountOverflowText;
extern const char* const NotStoredText;

// Copies an outcome into the procedure's status (1 / "Ya existe el registro" on a duplicate).
void noteOutcome(ProcStatus& status, const WriteOutcome& outcome);

// The end of a procedure's main routine: closes every table, Idle, and sets the mouse pointer
// back to Qz_MousePointer through the hook below.
void finishProcedure(std::initializer_list<ProcTable*> tables);

// Set by the application frame: restores the screen's mouse pointer to Qz_MousePointer.
// Empty by default (no pointer to restore without a screen).
void setRestoreMousePointerHook(std::function<void()> hook);
void restoreMousePointer();

}  // namespace qzproc
