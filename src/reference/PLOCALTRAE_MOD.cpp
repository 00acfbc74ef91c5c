#include "reference/PLOCALTRAE_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PLOCALTRAE_MOD {

namespace {
qzproc::ProcTable localidad;
Integer A7LocCod = 0;
}  // namespace

void Execute(Integer& LocCod) {
    localidad.reset();
    localidad.bind(QStringLiteral("LocCod"), &A7LocCod);
    localidad.open(*Qz_db, QStringLiteral("LOCALIDAD"), QStringLiteral("ILOCALIDAD"), qzproc::ReadOnly);
    for (localidad.moveFirst(); !localidad.atEnd(); localidad.moveNext()) LocCod = A7LocCod;
    qzproc::finishProcedure({&localidad});
    // The largest code plus one; at the top of the 16-bit range it stays there rather than
    // wrapping to a negative code.
    if (LocCod < 32767) LocCod = Integer(LocCod + 1);
}

}  // namespace PLOCALTRAE_MOD
