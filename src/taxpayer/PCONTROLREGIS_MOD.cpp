/*
 * Scans every IBMAE row, comparing the registration fields against the given values.
 */
#include "taxpayer/PCONTROLREGIS_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/qz_strf_mod.h"

namespace PCONTROLREGIS_MOD {

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;
QString A1IbLetra;
Integer A1IbMop = 0;
Long A1IbReg = 0;
}  // namespace

void Execute(Currency& IbCuit, QString& IbLetra, Integer& IbMop, Long& IbReg, Integer& flag) {
    flag = 0;
    const QString letter = qz_strf_mod::RTrim(IbLetra);
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("IbLetra"), &A1IbLetra);
    ibmae.bind(QStringLiteral("IbMop"), &A1IbMop);
    ibmae.bind(QStringLiteral("IbReg"), &A1IbReg);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    // The loop does not stop at a match: the whole table is always read, and flag stays 1 once it
    // has been set.
    for (ibmae.moveFirst(); !ibmae.atEnd(); ibmae.moveNext()) {
        if (A1IbCuit != IbCuit && A1IbMop == IbMop && A1IbReg == IbReg &&
            qz_strf_mod::RTrim(A1IbLetra) == letter)
            flag = 1;
    }
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PCONTROLREGIS_MOD
