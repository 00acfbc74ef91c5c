// One return header (IBDJMAE) as the single-header procedures find, read and write it, written
// once here so that every member does only its own sum.
//
// Invariants:
// - A header counts only when the row a seek ">=" reaches has exactly the wanted key: the next
//   sequence or a later period that the seek lands on when the header is missing is never read
//   as it nor written.
// - A write locks the row (waiting for another copy), reads it again after a wait and checks
//   its key once more, then assigns the member's fields in the member's order and updates, in
//   one transaction of its own. A failed write is rolled back and shown to the user
//   (ProcTable::change); a missing header writes nothing and is refused as "No se encontro el
//   registro", so the save it belongs to stores nothing either.
// - Every call ends with its table closed and the mouse pointer set back, whatever it found.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/records/HeaderKey.h"
#include "platform/db/Value.h"
#include "runtime/ProcTable.h"

namespace monthly_return {

// The row buffer of a header, every column of IBDJMAE: the one description of the header that
// the procedures, the return forms, the print job and the submission file read. Null reads as 0,
// the empty text or the empty date.
struct HeaderRow {
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;
    Currency DJMExenta, DJMBImp, DJMIDet;
    Currency DJMReten, DJMPercep, DJMBanca, DJMSAnt;
    Integer DJMSAntCompe = 0;
    Currency DJMDesg, DJMPagACta, DJMCredFiscal;
    Currency DJMTotal, DJMInteres, DJMDepTotal;
    Date DJMFecPago;
    QString DJMPOoP, DJMMarc1, DJMModifica, DJMCP01;
    Date DJMFecVenc;
    QString DJMMarca;
    Integer DJMCImp = 0, DJMNFor = 0;

    // One column: its name in the table and the member that holds it.
    using Member =
        std::variant<Currency HeaderRow::*, Integer HeaderRow::*, Date HeaderRow::*, QString HeaderRow::*>;
    struct Column {
        const char* name;
        Member member;
    };
    // Every column, in the table's order.
    static const QList<Column>& columns();
    // The column a member holds (a member outside the description is a programming error).
    static const char* columnOf(const Member& member);

    HeaderKey key() const { return {IbCuit, DJMAno, DJMMes, DJMSec}; }

    // Clears the buffer, resets the table, binds the buffer and opens IBDJMAE on IIBDJMAE.
    void openOn(qzproc::ProcTable& table, qzproc::Access access);
    // Clears the buffer and binds it to the table, which the caller then opens.
    void bindTo(qzproc::ProcTable& table);
    // Seeks ">=" the key; true when the row reached is that very header.
    bool find(qzproc::ProcTable& table, const HeaderKey& key);
    bool hasKey(const qzproc::ProcTable& table, const HeaderKey& key) const;
    // Seeks the first header of a period; walk with table.moveNext() while inPeriod().
    void seekPeriod(qzproc::ProcTable& table, const Currency& cuit, Integer year, Integer month);
    bool inPeriod(const qzproc::ProcTable& table, const Currency& cuit, Integer year, Integer month) const;

    // The seven deduction totals.
    returncalc::Deductions deductions() const;
};

// The fields a member writes, in the order it writes them.
using HeaderFields = QList<QPair<QString, qzdb::Value>>;

// Finds the header and writes the fields `compute` gives from the row as stored when its lock
// was obtained. False when the write failed or the header is gone ("No se encontro el
// registro"), each shown to the user.
[[nodiscard]] bool writeHeader(const HeaderKey& key,
                               const std::function<HeaderFields(const HeaderRow& stored)>& compute);

// Finds the header read-only and, when it is there, hands it to `read`.
void readHeader(const HeaderKey& key, const std::function<void(const HeaderRow& stored)>& read);

// Whether the taxpayer register still has this CUIT (another copy may have deleted it).
bool taxpayerExists(const Currency& cuit);
// Whether the taxpayer and the header of exactly this key are both there.
bool returnExists(const HeaderKey& key);
// The first step of every write stored under a CUIT, inside its transaction (so under the
// write lock, after any wait for another copy): true when the taxpayer is there; otherwise
// "No se encontro el registro" is shown and false given, so the write stores nothing.
[[nodiscard]] bool requireTaxpayer(const Currency& cuit);
// The same for a write that belongs to a return: the taxpayer and the header of exactly this
// key must be there (a header is never written for a taxpayer that is gone).
[[nodiscard]] bool requireReturn(const HeaderKey& key);

// Steps of procedures (they leave the mouse pointer to their procedure):
// whether the header of exactly this key is there;
bool headerExists(const HeaderKey& key);
// the highest sequence of a period, nothing when the period has no header at all.
std::optional<Integer> highestSequence(const Currency& cuit, Integer year, Integer month);

}  // namespace monthly_return
