/*
 * Scans every locality through ILOCALIDAD and copies the code, description and province of each
 * row whose postal code matches a pattern built from LocPos. The scan does not stop, so the last
 * match in index order is the one returned.
 */
#include "reference/PPOSTALTRAE_MOD.h"

#include "platform/types/VbText.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/qz_strf_mod.h"
#include "runtime/qz_stdfu_mod.h"

namespace PPOSTALTRAE_MOD {

namespace {
qzproc::ProcTable localidad;
Integer A7LocCod = 0;
Integer A7LocProv = 0;
QString A7LocDes;
QString A7LocPos;
}  // namespace

void Execute(QString& LocPos, Integer& LocCod, QString& LocDes, Integer& LocProv, Integer& found) {
    found = 0;
    // LocPos is trimmed and prefixed with %, and MakeLikePattern turns the result into the pattern
    // each row is tested against.
    const QString pattern = qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + LocPos.trimmed());
    localidad.reset();
    localidad.bind(QStringLiteral("LocCod"), &A7LocCod);
    localidad.bind(QStringLiteral("LocProv"), &A7LocProv);
    localidad.bind(QStringLiteral("LocDes"), &A7LocDes);
    localidad.bind(QStringLiteral("LocPos"), &A7LocPos);
    localidad.open(*Qz_db, QStringLiteral("LOCALIDAD"), QStringLiteral("ILOCALIDAD"), qzproc::ReadOnly);
    for (localidad.moveFirst(); !localidad.atEnd(); localidad.moveNext()) {
        // The stored code's trailing blanks are dropped before the test, so padding does not stop
        // a match.
        if (qzvb::Like(qz_strf_mod::RTrim(A7LocPos), pattern)) {
            LocCod = A7LocCod;
            LocDes = A7LocDes;
            LocProv = A7LocProv;
            found = 1;
        }
    }
    qzproc::finishProcedure({&localidad});
}

}  // namespace PPOSTALTRAE_MOD
