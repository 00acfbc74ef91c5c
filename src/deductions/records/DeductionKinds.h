// The five kinds of deduction of a return and the ways their rows are reached, written once:
// every module that reads, numbers, sums or deletes deduction rows walks them through
// DeductionRows instead of seeking the tables itself.
//
// Invariants:
// - After every seek and move the key buffer (IbCuit, DJMAno, DJMMes, DJMSec, lineNumber),
//   amount and every field bound by the caller hold the current row, a Null read as 0, "" or
//   the empty date; with no current row they are all empty and the in...() tests are false.
// - A walk stays on its own rows: inReturn() needs all four return-key parts, ofTaxpayer() the
//   CUIT, an account the CUIT and the exact account; findRow() is true only on the row whose
//   five key parts all match (never on the next row a seek lands on).
#pragma once

#include <QString>

#include "monthly_return/records/ReturnHeader.h"
#include "runtime/ProcTable.h"

namespace deduction_records {

using ReturnKey = monthly_return::HeaderKey;

enum class Kind { Retention, Perception, BankCollection, PreviousBalance, DeductionByLaw };

// Table, key index, line-number field, amount field and the header total its rows sum into.
struct KindTable {
    QString table;
    QString keyIndex;
    QString lineNumber;
    QString amount;
    QString headerTotal;
};

const KindTable& describe(Kind kind);

// Every kind, in the order the header's totals are summed and a return's rows deleted.
inline constexpr Kind AllKinds[] = {Kind::Retention, Kind::Perception, Kind::BankCollection,
                                    Kind::PreviousBalance, Kind::DeductionByLaw};

// The highest line number a row can have (a 16-bit field).
inline constexpr Integer HighestLineNumber = 32767;

class DeductionRows {
public:
    explicit DeductionRows(Kind kind);
    DeductionRows(const DeductionRows&) = delete;
    DeductionRows& operator=(const DeductionRows&) = delete;

    // The current row's key and amount.
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;
    Integer lineNumber = 0;
    Currency amount;

    // Further fields of the row buffer; bind before opening.
    void bind(const QString& field, qzproc::FieldVar var);
    // Opens the table on its key index.
    void open(qzproc::Access access);

    // One return: seek its key, walk while inReturn(); rows come in ascending line number.
    void seekReturn(const ReturnKey& key);
    bool inReturn(const ReturnKey& key) const;
    // One taxpayer: seek the CUIT, walk while ofTaxpayer(); by period, sequence, line number.
    void seekTaxpayer(const Currency& cuit);
    bool ofTaxpayer(const Currency& cuit) const;
    // One row: true when the row of exactly these five key parts is there (and current).
    bool findRow(const ReturnKey& key, Integer line);
    bool isRow(const ReturnKey& key, Integer line) const;

    void moveNext();
    bool atEnd() const { return table_.atEnd(); }
    // The period and sequence of the current row.
    ReturnKey rowKey() const { return {IbCuit, DJMAno, DJMMes, DJMSec}; }
    qzproc::ProcTable& table() { return table_; }
    void close() { table_.close(); }

private:
    const KindTable& kind_;
    qzproc::ProcTable table_;
    QString CBUNro;  // bound for bank collections only
    friend bool accountInUse(const Currency& cuit, const QString& account);
};

// Whether a bank collection of the taxpayer names the account (exactly: the index on
// (IbCuit, CBUNro), IIBDJBANCA2, ignores case, so its span is walked and compared).
bool accountInUse(const Currency& cuit, const QString& account);

// The sum of the amounts of a return's rows of one kind (exact, 0 without rows).
Currency sumOfReturn(Kind kind, const ReturnKey& key);

}  // namespace deduction_records
