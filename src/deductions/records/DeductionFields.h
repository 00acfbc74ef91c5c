// The fields of a deduction row beyond its return key, line number and amount (which
// DeductionRows binds), one struct per kind that readers compare or writers store: the one
// binding of those columns, used by the duplicate searches, the import checks and the writes.
//
// Invariant: each struct's fields() names every column it holds, in the table's order, so a
// bound buffer reads the whole row and a write stores every field it holds.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "deductions/records/DeductionKinds.h"

namespace qzdb {
class Recordset;
}

namespace deduction_records {

using FieldList = QList<QPair<QString, qzproc::FieldVar>>;

struct RetentionFields {
    static constexpr Kind kind = Kind::Retention;
    QString DJRETAgente;
    Currency DJRETNCons;
    Integer DJRETACons = 0;
    Date DJRETFec;
    Integer DJRETSuc = 0;
    FieldList fields();
};

struct PerceptionFields {
    static constexpr Kind kind = Kind::Perception;
    QString DJPERAgente;
    Integer DJPERTipo = 0;
    Date DJPERFecha;
    Currency DJPERNCons;
    Integer DJPERACons = 0, DJPERFact1 = 0;
    Long DJPERFact2 = 0;
    Currency DJPERNServ;
    FieldList fields();
};

struct BankFields {
    static constexpr Kind kind = Kind::BankCollection;
    Date DJBANFec;
    QString CBUNro;
    FieldList fields();
};

struct BalanceFields {
    static constexpr Kind kind = Kind::PreviousBalance;
    Integer IbSaldoCompensa = 0;
    FieldList fields();
};

// Binds every field of `row` to `rows` (of the row's kind, before they open).
template <typename Row>
void bindFields(DeductionRows& rows, Row& row) {
    for (const auto& [name, var] : row.fields()) rows.bind(name, var);
}

// Sets every field of `row` and the amount on the row being written.
void writeFields(qzdb::Recordset& rs, const FieldList& fields, Kind kind, const Currency& amount);
template <typename Row>
void writeFields(qzdb::Recordset& rs, Row row, const Currency& amount) {
    writeFields(rs, row.fields(), Row::kind, amount);
}

}  // namespace deduction_records
