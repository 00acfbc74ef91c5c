/*
 * Provides CUIT-keyed reads shared by the taxpayer procedures. Each helper works through variables
 * bound to a ProcTable's fields, which take the reached row's values after each seek or move. The
 * two whole procedures open their own table, run the helper and then call finishProcedure.
 */
#include "taxpayer/CuitSeek.h"

#include <type_traits>

#include "runtime/Globals.h"

namespace cuit_seek {

bool seekCuit(qzproc::ProcTable& table, const Currency& rowCuit, const QList<qzdb::Value>& key) {
    table.seekFrom(key);
    // rowCuit is the bound IbCuit, so after the seek it holds the reached row's CUIT, and
    // key.first() holds the CUIT that was wanted.
    return !table.atEnd() && rowCuit == key.first().toCurrency();
}

Integer nextNumber(qzproc::ProcTable& table, const Currency& rowCuit, const Integer& rowNumber,
                   const Currency& cuit) {
    Integer last = 0;
    // Walks the CUIT's rows in index order and keeps the last number seen. For example, numbers 1,
    // 2 and 5 leave 5 and give 6; no rows leave 0 and give 1; 32767 stays 32767.
    for (table.seekFrom({cuit}); !table.atEnd() && rowCuit == cuit; table.moveNext()) last = rowNumber;
    return last < 32767 ? Integer(last + 1) : last;
}

void readTaxpayerField(const Currency& cuit, const QString& field, qzproc::FieldVar value) {
    std::visit(
        [&](auto* out) {
            qzproc::ProcTable ibmae;
            Currency rowCuit;
            // `stored` has the type that `out` points to, so the bound field and the output
            // variable share one type for each FieldVar alternative.
            std::remove_pointer_t<decltype(out)> stored{};
            ibmae.bind(QStringLiteral("IbCuit"), &rowCuit);
            ibmae.bind(field, &stored);
            ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
            if (seekCuit(ibmae, rowCuit, {cuit})) *out = stored;
            qzproc::finishProcedure({&ibmae});
        },
        value);
}

Integer nextNumberOf(const QString& table, const QString& index, const QString& numberField,
                     const Currency& cuit) {
    qzproc::ProcTable rows;
    Currency rowCuit;
    Integer rowNumber = 0;
    rows.bind(QStringLiteral("IbCuit"), &rowCuit);
    rows.bind(numberField, &rowNumber);
    rows.open(*Qz_db, table, index, qzproc::ReadOnly);
    const Integer next = nextNumber(rows, rowCuit, rowNumber, cuit);
    qzproc::finishProcedure({&rows});
    return next;
}

}  // namespace cuit_seek
