#include "deductions/records/DeductionWrites.h"

#include "monthly_return/procedures/PAGREGAPERYSEC_MOD.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "runtime/QZ_LOCFU_MOD.h"

namespace deduction_records {

namespace {

void show(const qzdb::DbError& error) {
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status, error);
}

}  // namespace

std::optional<Integer> highestLineNumber(Kind kind, const ReturnKey& key) {
    DeductionRows rows(kind);
    rows.open(qzproc::ReadOnly);
    std::optional<Integer> highest;
    for (rows.seekReturn(key); rows.inReturn(key); rows.moveNext()) highest = rows.lineNumber;  // ascending
    rows.close();
    return highest;
}

bool periodReturnMade(const ReturnKey& key) {
    Currency cuit = key.cuit;
    Integer year = key.year, month = key.month;
    return PAGREGAPERYSEC_MOD::Execute(cuit, year, month);
}

bool nextLineNumber(Kind kind, const ReturnKey& key, Integer& number) {
    // A return that could not be made (shown) numbers as an empty one: the insert that would
    // use the number makes it first and stops there.
    const Integer highest = periodReturnMade(key) ? highestLineNumber(kind, key).value_or(0) : 0;
    const bool left = highest < HighestLineNumber;
    number = left ? static_cast<Integer>(highest + 1) : HighestLineNumber;
    qzproc::finishProcedure({});
    return left;
}

bool insertWithNextNumber(Kind kind, const ReturnKey& key,
                          const std::function<void(qzdb::Recordset&)>& assign, Integer& number) {
    Integer used = 0;
    const bool stored = qzproc::inOneTransaction([&] {
        // Checked under the write lock: a taxpayer another copy deleted gets no row, nor the
        // return the numbering would make for its period.
        if (!monthly_return::requireTaxpayer(key.cuit) || !periodReturnMade(key)) return false;
        if (!nextLineNumber(kind, key, used)) {
            show(qzdb::DbError::fromNumber(qzdb::err::NumericOverflow));
            return false;
        }
        DeductionRows rows(kind);
        rows.open(qzproc::ForWriting);
        const qzproc::WriteOutcome outcome = rows.table().insert([&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("IbCuit"), key.cuit);
            rs.SetField(QStringLiteral("DJMAno"), int(key.year));
            rs.SetField(QStringLiteral("DJMMes"), int(key.month));
            rs.SetField(QStringLiteral("DJMSec"), int(key.sequence));
            rs.SetField(describe(kind).lineNumber, int(used));
            assign(rs);
        });
        // Other failures were shown by the insert; a taken number only came back as a status.
        if (!outcome.written && outcome.status == 1) show(qzdb::DbError::fromNumber(qzdb::err::DuplicateKey));
        return outcome.written;
    });
    if (stored) number = used < HighestLineNumber ? static_cast<Integer>(used + 1) : used;
    return stored;
}

bool deleteRow(Kind kind, const ReturnKey& key, Integer line) {
    DeductionRows rows(kind);
    rows.open(qzproc::ForWriting);
    bool ok = true;
    if (rows.findRow(key, line)) ok = rows.table().remove([&] { return rows.isRow(key, line); }).written;
    qzproc::finishProcedure({&rows.table()});
    return ok;
}

}  // namespace deduction_records
