/*
 * Lists each deduction kind's extra columns as pairs of column name and member variable.
 * bindFields uses the list to bind a row buffer, and writeFields uses it to store a row, then adds
 * the kind's amount column.
 */
#include "deductions/records/DeductionFields.h"

#include "platform/db/Recordset.h"

namespace deduction_records {

// Each name matches one member of the struct. A member left out of this list is neither read into
// the buffer nor written.
FieldList RetentionFields::fields() {
    return {{QStringLiteral("DJRETAgente"), &DJRETAgente},
            {QStringLiteral("DJRETNCons"), &DJRETNCons},
            {QStringLiteral("DJRETACons"), &DJRETACons},
            {QStringLiteral("DJRETFec"), &DJRETFec},
            {QStringLiteral("DJRETSuc"), &DJRETSuc}};
}

FieldList PerceptionFields::fields() {
    return {{QStringLiteral("DJPERAgente"), &DJPERAgente}, {QStringLiteral("DJPERTipo"), &DJPERTipo},
            {QStringLiteral("DJPERFecha"), &DJPERFecha},   {QStringLiteral("DJPERNCons"), &DJPERNCons},
            {QStringLiteral("DJPERACons"), &DJPERACons},   {QStringLiteral("DJPERFact1"), &DJPERFact1},
            {QStringLiteral("DJPERFact2"), &DJPERFact2},   {QStringLiteral("DJPERNServ"), &DJPERNServ}};
}

FieldList BankFields::fields() {
    return {{QStringLiteral("DJBANFec"), &DJBANFec}, {QStringLiteral("CBUNro"), &CBUNro}};
}

FieldList BalanceFields::fields() {
    return {{QStringLiteral("IbSaldoCompensa"), &IbSaldoCompensa}};
}

// Every listed column is set from its variable's current value. The amount is set last, under the
// column that describe(kind) gives for this kind.
void writeFields(qzdb::Recordset& rs, const FieldList& fields, Kind kind, const Currency& amount) {
    for (const auto& [name, var] : fields) rs.SetField(name, qzfield::varValue(var));
    rs.SetField(describe(kind).amount, amount);
}

}  // namespace deduction_records
