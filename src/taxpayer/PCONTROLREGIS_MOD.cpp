#include "taxpayer/PCONTROLREGIS_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PCONTROLREGIS_MOD {

namespace {
qzproc::ProcTable ibmae;
Currency A1IbCuit;
QString A1IbLetra;
Integer A1IbMop = 0;
Long A1IbReg = 0;

QStringView withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return QStringView(s).left(n);
}
}  // namespace

void Execute(Currency& IbCuit, QString& IbLetra, Integer& IbMop, Long& IbReg, Integer& flag) {
    flag = 0;
    const QStringView letter = withoutTrailingBlanks(IbLetra);
    ibmae.reset();
    ibmae.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibmae.bind(QStringLiteral("IbLetra"), &A1IbLetra);
    ibmae.bind(QStringLiteral("IbMop"), &A1IbMop);
    ibmae.bind(QStringLiteral("IbReg"), &A1IbReg);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    for (ibmae.moveFirst(); !ibmae.atEnd(); ibmae.moveNext()) {
        if (A1IbCuit != IbCuit && A1IbMop == IbMop && A1IbReg == IbReg &&
            withoutTrailingBlanks(A1IbLetra) == letter)
            flag = 1;
    }
    qzproc::finishProcedure({&ibmae});
}

}  // namespace PCONTROLREGIS_MOD
