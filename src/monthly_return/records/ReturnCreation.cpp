/*
 * Creates a return inside one transaction. It first checks the taxpayer, then inserts the header,
 * then walks the taxpayer's activities in IBACTIV and inserts one IBDJACT line for each activity
 * that has rates, is current for the period and has a rate for the year. insertKept decides, for
 * every insert, whether a refusal stops the creation. The caller's extra step runs last, inside
 * the same transaction.
 */
#include "monthly_return/records/ReturnCreation.h"

#include "monthly_return/records/ActivityRow.h"
#include "runtime/Globals.h"

namespace monthly_return {

namespace {

// The four key columns go in first, so the later fields given for the header cannot precede them.
// The Integer parts are written as int.
void setKey(qzdb::Recordset& rs, const HeaderKey& key) {
    rs.SetField(QStringLiteral("IbCuit"), key.cuit);
    rs.SetField(QStringLiteral("DJMAno"), int(key.year));
    rs.SetField(QStringLiteral("DJMMes"), int(key.month));
    rs.SetField(QStringLiteral("DJMSec"), int(key.sequence));
}

// An insert of a creation goes on when written or refused as a duplicate (noted); any other
// failure has been shown and stops it.
bool insertKept(qzproc::ProcTable& table, qzproc::ProcStatus& status,
                const std::function<void(qzdb::Recordset&)>& assign) {
    const qzproc::WriteOutcome outcome = table.insert(assign);
    // When the row was written, nothing is noted and the creation goes on.
    if (!outcome.written && outcome.status != 1) return false;
    if (!outcome.written) qzproc::noteOutcome(status, outcome);
    return true;
}

bool insertHeader(const HeaderKey& key, const HeaderFields& fields, qzproc::ProcStatus& status) {
    qzproc::ProcTable headers;
    // The header table is opened for writing on each call and closed when it leaves scope.
    headers.open(*Qz_db, QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), qzproc::ForWriting);
    return insertKept(headers, status, [&](qzdb::Recordset& rs) {
        setKey(rs, key);
        for (const auto& [field, value] : fields) rs.SetField(field, value);
    });
}

bool insertLines(const HeaderKey& key, qzproc::ProcStatus& status) {
    qzproc::ProcTable activities, lines;
    ActivityRow activity;
    activity.openOn(activities);
    lines.open(*Qz_db, QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"), qzproc::ForWriting);
    // Walks from the CUIT's first activity while the row still belongs to it, so a taxpayer with
    // no activities gets a header without lines.
    for (activity.seekFirstOf(activities, key.cuit); activity.belongsTo(activities, key.cuit);
         activities.moveNext()) {
        const auto rates = nomenclature::LoadActivityRates(*Qz_db, activity.ActCod);
        // An activity whose code lacks rates, or that is not current for this year and month, is
        // skipped and gets no line.
        if (!rates || !returncalc::currentForLines(activity.periods(), rates->ActMarca, key.year, key.month))
            continue;
        // A missing rate for the year also skips the activity rather than writing a line without
        // one.
        const std::optional<Currency> rate = returncalc::lineRate(*rates, key.year);
        if (!rate) continue;
        const bool kept = insertKept(lines, status, [&](qzdb::Recordset& rs) {
            setKey(rs, key);
            rs.SetField(QStringLiteral("IbActivNro"), int(activity.IbActivNro));
            // The line number repeats the activity number, giving one line per activity in each
            // return.
            rs.SetField(QStringLiteral("DJANro"), int(activity.IbActivNro));
            rs.SetField(QStringLiteral("DJACantUni"), int(activity.IbActivTotalUni));
            rs.SetField(QStringLiteral("DJAAlic"), *rate);
        });
        // The first insert that fails for a reason other than a duplicate ends the walk, and the
        // false makes the transaction undo the header too.
        if (!kept) return false;
    }
    return true;
}

}  // namespace

bool createReturn(const HeaderKey& key, const HeaderFields& headerFields, qzproc::ProcStatus& status,
                  const std::function<bool()>& alsoInside) {
    return qzproc::inOneTransaction([&] {
        // The order counts: nothing is inserted for a missing taxpayer, and alsoInside sees the
        // header and all its lines already written.
        return requireTaxpayer(key.cuit) && insertHeader(key, headerFields, status) &&
               insertLines(key, status) && (!alsoInside || alsoInside());
    });
}

}  // namespace monthly_return
