/*
 * Scans every LOCALIDAD row through ILOCALIDAD with only LocPos bound, and sets flag to 1 when any
 * stored postal code, trimmed, equals the trimmed argument. The scan goes on past a match.
 */
#include "reference/PCHEQUEACODPOS_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PCHEQUEACODPOS_MOD {

namespace {
qzproc::ProcTable localidad;
QString A7LocPos;
}  // namespace

void Execute(QString& LocPos, Integer& flag) {
    // flag starts at 0, so an empty table or a table with no equal code reports 0.
    flag = 0;
    const QString wanted = LocPos.trimmed();
    localidad.reset();
    localidad.bind(QStringLiteral("LocPos"), &A7LocPos);
    localidad.open(*Qz_db, QStringLiteral("LOCALIDAD"), QStringLiteral("ILOCALIDAD"), qzproc::ReadOnly);
    for (localidad.moveFirst(); !localidad.atEnd(); localidad.moveNext()) {
        if (A7LocPos.trimmed() == wanted) flag = 1;
    }
    qzproc::finishProcedure({&localidad});
}

}  // namespace PCHEQUEACODPOS_MOD
