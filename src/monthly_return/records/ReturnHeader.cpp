/*
 * Implements the header row. A single static list pairs every IBDJMAE column with its member, and
 * bindTo and columnOf both work from that list. find, hasKey, seekPeriod and inPeriod locate
 * headers by key. writeHeader and readHeader open a local table, find the row, pass it to the
 * caller's function and close the table through finishProcedure. The existence checks run against
 * IBMAE and IBDJMAE and refuse a missing row.
 */
#include "monthly_return/records/ReturnHeader.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"

namespace monthly_return {

const QList<HeaderRow::Column>& HeaderRow::columns() {
    // The list is built once on first use, and its order is the order in which columns are bound.
    static const QList<Column> all{
        {"IbCuit", &HeaderRow::IbCuit},
        {"DJMAno", &HeaderRow::DJMAno},
        {"DJMMes", &HeaderRow::DJMMes},
        {"DJMSec", &HeaderRow::DJMSec},
        {"DJMExenta", &HeaderRow::DJMExenta},
        {"DJMBImp", &HeaderRow::DJMBImp},
        {"DJMIDet", &HeaderRow::DJMIDet},
        {"DJMReten", &HeaderRow::DJMReten},
        {"DJMPercep", &HeaderRow::DJMPercep},
        {"DJMBanca", &HeaderRow::DJMBanca},
        {"DJMSAnt", &HeaderRow::DJMSAnt},
        {"DJMSAntCompe", &HeaderRow::DJMSAntCompe},
        {"DJMDesg", &HeaderRow::DJMDesg},
        {"DJMPagACta", &HeaderRow::DJMPagACta},
        {"DJMCredFiscal", &HeaderRow::DJMCredFiscal},
        {"DJMTotal", &HeaderRow::DJMTotal},
        {"DJMInteres", &HeaderRow::DJMInteres},
        {"DJMDepTotal", &HeaderRow::DJMDepTotal},
        {"DJMFecPago", &HeaderRow::DJMFecPago},
        {"DJMPOoP", &HeaderRow::DJMPOoP},
        {"DJMMarc1", &HeaderRow::DJMMarc1},
        {"DJMModifica", &HeaderRow::DJMModifica},
        {"DJMCP01", &HeaderRow::DJMCP01},
        {"DJMFecVenc", &HeaderRow::DJMFecVenc},
        {"DJMMarca", &HeaderRow::DJMMarca},
        {"DJMCImp", &HeaderRow::DJMCImp},
        {"DJMNFor", &HeaderRow::DJMNFor},
    };
    return all;
}

const char* HeaderRow::columnOf(const Member& member) {
    // A linear search over the 27 entries, which matches by member pointer rather than by name.
    for (const Column& c : columns())
        if (c.member == member) return c.name;
    throw std::logic_error("a header member without its column");
}

void HeaderRow::bindTo(qzproc::ProcTable& table) {
    *this = {};
    for (const Column& c : columns())
        std::visit([&](auto member) { table.bind(QString::fromLatin1(c.name), &(this->*member)); }, c.member);
}

void HeaderRow::openOn(qzproc::ProcTable& table, qzproc::Access access) {
    // The reset comes before bindTo, so earlier bindings on the table are dropped.
    table.reset();
    bindTo(table);
    table.open(*Qz_db, QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), access);
}

bool HeaderRow::find(qzproc::ProcTable& table, const HeaderKey& key) {
    // A seek with all four key parts, which can land on a later sequence or period when the header
    // is missing.
    table.seekFrom(key.values());
    return hasKey(table, key);
}

bool HeaderRow::hasKey(const qzproc::ProcTable& table, const HeaderKey& key) const {
    // This adds the sequence check to inPeriod, so a row of the same period with another sequence
    // gives false.
    return inPeriod(table, key.cuit, key.year, key.month) && DJMSec == key.sequence;
}

void HeaderRow::seekPeriod(qzproc::ProcTable& table, const Currency& cuit, Integer year, Integer month) {
    table.seekFrom({cuit, year, month});
}

bool HeaderRow::inPeriod(const qzproc::ProcTable& table, const Currency& cuit, Integer year,
                         Integer month) const {
    // A row counts only when it is not past the end and matches the CUIT, the year and the month.
    return !table.atEnd() && IbCuit == cuit && DJMAno == year && DJMMes == month;
}

returncalc::Deductions HeaderRow::deductions() const {
    returncalc::Deductions d;
    d.banca = DJMBanca;
    d.desg = DJMDesg;
    d.pagACta = DJMPagACta;
    d.percep = DJMPercep;
    d.reten = DJMReten;
    d.sAnt = DJMSAnt;
    d.credFiscal = DJMCredFiscal;
    return d;
}

bool writeHeader(const HeaderKey& key, const std::function<HeaderFields(const HeaderRow& stored)>& compute) {
    // Local, not module-wide: the lock wait runs events, and a writer may be called again meanwhile.
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ForWriting);
    const bool found = row.find(table, key);
    // The predicate given to change checks the key again after the lock. A row that changed key
    // meanwhile is therefore not written.
    const bool ok = found && table
                                 .change([&] { return row.hasKey(table, key); },
                                         [&](qzdb::Recordset& rs) {
                                             // compute is called only inside change, with the
                                             // row's fields as bound when the write runs.
                                             for (const auto& [field, value] : compute(row))
                                                 rs.SetField(field, value);
                                         })
                                 .written;
    // The table is closed whether or not the header was found or written.
    qzproc::finishProcedure({&table});
    // A header gone (another copy deleted its taxpayer or the return) is refused, never
    // passed over as if written: the caller's transaction must store nothing of its save.
    return found ? ok : qzproc::refuseMissingRow();
}

void readHeader(const HeaderKey& key, const std::function<void(const HeaderRow& stored)>& read) {
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    // read is never called for a missing header; the caller is left without any sign of it.
    if (row.find(table, key)) read(row);
    qzproc::finishProcedure({&table});
}

bool headerExists(const HeaderKey& key) {
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    // Unlike the writers, this step does not call finishProcedure.
    return row.find(table, key);
}

bool taxpayerExists(const Currency& cuit) {
    // Any row for the CUIT is enough, and an empty result means the taxpayer is gone.
    return !Qz_db->Select(QStringLiteral("SELECT 1 FROM IBMAE WHERE IbCuit = ?"), {cuit})->isEOF();
}

bool returnExists(const HeaderKey& key) {
    // The header is looked up only when the taxpayer is there.
    return taxpayerExists(key.cuit) && headerExists(key);
}

bool requireTaxpayer(const Currency& cuit) {
    const bool found = taxpayerExists(cuit);
    // No table is passed for closing, because the existence checks close their own tables.
    qzproc::finishProcedure({});
    // When the row is found, refuseMissingRow is never called and nothing is shown.
    return found || qzproc::refuseMissingRow();
}

bool requireReturn(const HeaderKey& key) {
    const bool found = returnExists(key);
    qzproc::finishProcedure({});
    return found || qzproc::refuseMissingRow();
}

// For sequences 0, 1 and 2 of a period, the walk ends holding 2; for a period without headers, it
// returns nothing.
std::optional<Integer> highestSequence(const Currency& cuit, Integer year, Integer month) {
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    std::optional<Integer> highest;
    for (row.seekPeriod(table, cuit, year, month); row.inPeriod(table, cuit, year, month); table.moveNext())
        highest = row.DJMSec;  // the index gives the sequences in ascending order
    return highest;
}

}  // namespace monthly_return
