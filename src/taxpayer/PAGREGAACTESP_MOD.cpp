/*
 * Keeps its tables, bound variables, status and failure flag at namespace scope, so status() and
 * lastRunFailed() report on the last Execute. Execute clears both, binds the variables again,
 * opens IBUNIDAD for writing and then adds or deletes lines according to the mode. MINESP is
 * opened only by addLines. finishProcedure closes both tables at the end.
 */
#include "taxpayer/PAGREGAACTESP_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/Globals.h"

namespace PAGREGAACTESP_MOD {

namespace {
qzproc::ProcTable ibunidad;
qzproc::ProcTable minesp;
qzproc::ProcStatus st;
bool failed = false;

// A duplicate line is no failure: its number is taken already. After a failure (shown to the
// user) the run stops: the caller undoes its transaction.
void note(const qzproc::WriteOutcome& out) {
    // Status 1 is the duplicate outcome, so a refused duplicate insert does not stop the run.
    if (!out.written && out.status != 1) failed = true;
}
Currency A1IbCuit;
Integer A1IbActivNro = 0;
Integer A2MinNro = 0;
Long A2MinAct = 0;

void deleteLines(const Currency& cuit, Integer nro) {
    const auto isLineOfActivity = [&] {
        return !ibunidad.atEnd() && A1IbCuit == cuit && A1IbActivNro == nro;
    };
    // Deletion stops at the first real failure. remove() is given the row test so that it checks
    // the key again before deleting.
    for (ibunidad.seekFrom({cuit, nro}); isLineOfActivity() && !failed; ibunidad.moveNext())
        note(ibunidad.remove(isLineOfActivity));
}

void addLines(const Currency& cuit, Integer nro, Long code) {
    minesp.open(*Qz_db, QStringLiteral("MINESP"), QStringLiteral("IMINESP"), qzproc::ReadOnly);
    Integer line = 0;
    // All of MINESP is read in IMINESP order and filtered by MinAct here, so only matching rows
    // advance the line number.
    for (minesp.moveFirst(); !minesp.atEnd() && !failed; minesp.moveNext()) {
        if (A2MinAct != code) continue;
        ++line;
        const Integer category = A2MinNro;
        const qzproc::WriteOutcome out = ibunidad.insert([&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("IbCuit"), cuit);
            rs.SetField(QStringLiteral("IbActivNro"), nro);
            rs.SetField(QStringLiteral("UniNro"), line);
            rs.SetField(QStringLiteral("MinNro"), category);
        });
        // st is overwritten by every insert, so status() reflects the last line attempted.
        qzproc::noteOutcome(st, out);
        note(out);
    }
}
}  // namespace

const qzproc::ProcStatus& status() {
    return st;
}

bool lastRunFailed() {
    return failed;
}

void Execute(Currency& IbCuit, Integer& IbActivNro, Long& ActCod, Integer& mode) {
    st.reset();
    failed = false;
    ibunidad.reset();
    ibunidad.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibunidad.bind(QStringLiteral("IbActivNro"), &A1IbActivNro);
    minesp.reset();
    minesp.bind(QStringLiteral("MinNro"), &A2MinNro);
    minesp.bind(QStringLiteral("MinAct"), &A2MinAct);
    ibunidad.open(*Qz_db, QStringLiteral("IBUNIDAD"), QStringLiteral("IIBUNIDAD"), qzproc::ForWriting);
    if (mode == 0)
        addLines(IbCuit, IbActivNro, ActCod);
    else
        deleteLines(IbCuit, IbActivNro);
    qzproc::finishProcedure({&ibunidad, &minesp});
}

}  // namespace PAGREGAACTESP_MOD
