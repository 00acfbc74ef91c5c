/*
 * Maps each deduction kind to its table, index and field names, and reaches that table's rows
 * through DeductionRows. The constructor binds the key fields and the kind's line and amount
 * fields, open() uses the kind's table and index on the global database, and each seek is paired
 * with a test that ends the walk.
 */
#include "deductions/records/DeductionKinds.h"

#include "runtime/Globals.h"

namespace deduction_records {

namespace {

// Rows follow Kind's declaration order, since describe() indexes by the enum's value; a new kind
// needs its row in the same place.
const KindTable Kinds[] = {
    {"IBDJRETEN", "IIBDJRETEN", "DJRETNro", "DJRETImp", "DJMReten"},
    {"IBDJPERCEP", "IIBDJPERCEP", "DJPERNro", "DJPERImp", "DJMPercep"},
    {"IBDJBANCA", "IIBDJBANCA", "DJBANNro", "DJBANImp", "DJMBanca"},
    {"IBSALDO", "IIBSALDO", "IbSaldoNro", "IbSaldoImp", "DJMSAnt"},
    {"IBDESGRA", "IIBDESGRA", "IbDesgraNro", "IbDesgraImp", "DJMDesg"},
};

}  // namespace

const KindTable& describe(Kind kind) {
    return Kinds[static_cast<int>(kind)];
}

DeductionRows::DeductionRows(Kind kind) : kind_(describe(kind)) {
    table_.bind(QStringLiteral("IbCuit"), &IbCuit);
    table_.bind(QStringLiteral("DJMAno"), &DJMAno);
    table_.bind(QStringLiteral("DJMMes"), &DJMMes);
    table_.bind(QStringLiteral("DJMSec"), &DJMSec);
    table_.bind(kind_.lineNumber, &lineNumber);
    table_.bind(kind_.amount, &amount);
    // CBUNro exists only in the bank table, so other kinds leave it unbound.
    if (kind == Kind::BankCollection) table_.bind(QStringLiteral("CBUNro"), &CBUNro);
}

void DeductionRows::bind(const QString& field, qzproc::FieldVar var) {
    table_.bind(field, var);
}

void DeductionRows::open(qzproc::Access access) {
    table_.open(*Qz_db, kind_.table, kind_.keyIndex, access);
}

void DeductionRows::seekReturn(const ReturnKey& key) {
    table_.seekFrom(key.values());
}

bool DeductionRows::inReturn(const ReturnKey& key) const {
    return ofTaxpayer(key.cuit) && DJMAno == key.year && DJMMes == key.month && DJMSec == key.sequence;
}

void DeductionRows::seekTaxpayer(const Currency& cuit) {
    table_.seekFrom({cuit});
}

bool DeductionRows::ofTaxpayer(const Currency& cuit) const {
    return !table_.atEnd() && IbCuit == cuit;
}

bool DeductionRows::findRow(const ReturnKey& key, Integer line) {
    table_.seekFrom({key.cuit, key.year, key.month, key.sequence, line});
    // The seek lands on the first row at or after the key, so isRow confirms it is exactly this
    // line.
    return isRow(key, line);
}

bool DeductionRows::isRow(const ReturnKey& key, Integer line) const {
    return inReturn(key) && lineNumber == line;
}

void DeductionRows::moveNext() {
    table_.moveNext();
}

bool accountInUse(const Currency& cuit, const QString& account) {
    DeductionRows rows(Kind::BankCollection);
    // Opened on the (IbCuit, CBUNro) index, not the kind's own. The loop walks the rows whose
    // account equals it ignoring case, and stops at the first exact match.
    rows.table_.open(*Qz_db, rows.kind_.table, QStringLiteral("IIBDJBANCA2"), qzproc::ReadOnly);
    bool used = false;
    for (rows.table_.seekFrom({cuit, account});
         !used && rows.ofTaxpayer(cuit) && rows.CBUNro.compare(account, Qt::CaseInsensitive) == 0;
         rows.moveNext())
        used = rows.CBUNro == account;
    rows.close();
    return used;
}

Currency sumOfReturn(Kind kind, const ReturnKey& key) {
    DeductionRows rows(kind);
    rows.open(qzproc::ReadOnly);
    Currency sum;
    for (rows.seekReturn(key); rows.inReturn(key); rows.moveNext()) sum = sum + rows.amount;
    rows.close();
    return sum;
}

}  // namespace deduction_records
