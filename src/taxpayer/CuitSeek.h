// The register's reads by CUIT, over a procedure table whose index leads with IbCuit.
// A row counts only when its CUIT equals the one wanted: a seek ">=" that reaches the next
// taxpayer's row has found nothing.
#pragma once

#include "runtime/ProcTable.h"

namespace cuit_seek {

// Seeks ">=" the key prefix (the CUIT first) and tells whether the row reached is of that CUIT;
// rowCuit is the variable bound to the table's IbCuit.
bool seekCuit(qzproc::ProcTable& table, const Currency& rowCuit, const QList<qzdb::Value>& key);

// The number for a new child row of a CUIT: its highest number + 1, 1 when it has none; at the
// top of the 16-bit range it stays there (the insert is then refused as a duplicate) rather
// than wrapping to a negative number. rowNumber is bound to the index's second field.
Integer nextNumber(qzproc::ProcTable& table, const Currency& rowCuit, const Integer& rowNumber,
                   const Currency& cuit);

// Whole procedures (each ends with its table closed and the mouse pointer set back):
// one field of the taxpayer's register row into `value`, left as it was when the CUIT is not
// in the register;
void readTaxpayerField(const Currency& cuit, const QString& field, qzproc::FieldVar value);
// nextNumber() over the child rows of a CUIT in `table`, whose index `index` leads with IbCuit
// and then `numberField`.
Integer nextNumberOf(const QString& table, const QString& index, const QString& numberField,
                     const Currency& cuit);

}  // namespace cuit_seek
