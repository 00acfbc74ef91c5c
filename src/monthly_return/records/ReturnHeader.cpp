#include "monthly_return/records/ReturnHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"

namespace monthly_return {

void HeaderRow::openOn(qzproc::ProcTable& table, qzproc::Access access) {
    *this = {};
    table.reset();
    table.bind(QStringLiteral("IbCuit"), &IbCuit);
    table.bind(QStringLiteral("DJMAno"), &DJMAno);
    table.bind(QStringLiteral("DJMMes"), &DJMMes);
    table.bind(QStringLiteral("DJMSec"), &DJMSec);
    table.bind(QStringLiteral("DJMExenta"), &DJMExenta);
    table.bind(QStringLiteral("DJMBImp"), &DJMBImp);
    table.bind(QStringLiteral("DJMIDet"), &DJMIDet);
    table.bind(QStringLiteral("DJMReten"), &DJMReten);
    table.bind(QStringLiteral("DJMPercep"), &DJMPercep);
    table.bind(QStringLiteral("DJMBanca"), &DJMBanca);
    table.bind(QStringLiteral("DJMSAnt"), &DJMSAnt);
    table.bind(QStringLiteral("DJMSAntCompe"), &DJMSAntCompe);
    table.bind(QStringLiteral("DJMDesg"), &DJMDesg);
    table.bind(QStringLiteral("DJMPagACta"), &DJMPagACta);
    table.bind(QStringLiteral("DJMCredFiscal"), &DJMCredFiscal);
    table.bind(QStringLiteral("DJMTotal"), &DJMTotal);
    table.bind(QStringLiteral("DJMInteres"), &DJMInteres);
    table.bind(QStringLiteral("DJMDepTotal"), &DJMDepTotal);
    table.bind(QStringLiteral("DJMFecPago"), &DJMFecPago);
    table.bind(QStringLiteral("DJMPOoP"), &DJMPOoP);
    table.bind(QStringLiteral("DJMMarc1"), &DJMMarc1);
    table.bind(QStringLiteral("DJMModifica"), &DJMModifica);
    table.bind(QStringLiteral("DJMCP01"), &DJMCP01);
    table.open(*Qz_db, QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), access);
}

bool HeaderRow::find(qzproc::ProcTable& table, const HeaderKey& key) {
    table.seekFrom({key.cuit, key.year, key.month, key.sequence});
    return hasKey(table, key);
}

bool HeaderRow::hasKey(const qzproc::ProcTable& table, const HeaderKey& key) const {
    return inPeriod(table, key.cuit, key.year, key.month) && DJMSec == key.sequence;
}

void HeaderRow::seekPeriod(qzproc::ProcTable& table, const Currency& cuit, Integer year, Integer month) {
    table.seekFrom({cuit, year, month});
}

bool HeaderRow::inPeriod(const qzproc::ProcTable& table, const Currency& cuit, Integer year,
                         Integer month) const {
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
    bool ok = true;
    if (row.find(table, key)) {
        ok = table
                 .change([&] { return row.hasKey(table, key); },
                         [&](qzdb::Recordset& rs) {
                             for (const auto& [field, value] : compute(row)) rs.SetField(field, value);
                         })
                 .written;
    }
    qzproc::finishProcedure({&table});
    return ok;
}

void readHeader(const HeaderKey& key, const std::function<void(const HeaderRow& stored)>& read) {
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    if (row.find(table, key)) read(row);
    qzproc::finishProcedure({&table});
}

bool headerExists(const HeaderKey& key) {
    qzproc::ProcTable table;
    HeaderRow row;
    row.openOn(table, qzproc::ReadOnly);
    return row.find(table, key);
}

bool taxpayerExists(const Currency& cuit) {
    return !Qz_db->Select(QStringLiteral("SELECT 1 FROM IBMAE WHERE IbCuit = ?"), {cuit})->isEOF();
}

bool requireReturn(const HeaderKey& key) {
    const bool found = taxpayerExists(key.cuit) && headerExists(key);
    qzproc::finishProcedure({});
    return found || qzproc::refuseMissingRow();
}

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
