#include "taxpayer/PACTUALIZAMINIMO_MOD.h"

#include <limits>

#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "taxpayer/PGRABAMAE_MOD.h"

namespace PACTUALIZAMINIMO_MOD {

namespace {
qzproc::ProcTable ibactiv;
qzproc::ProcTable ibunidad;
Currency A1IbCuit;
Integer A1IbActivNro = 0;
Currency A2IbCuit;
Integer A2IbActivNro = 0;
Integer A2UniCant = 0;
Currency A2UniMinimo;
Currency A2UniMinimo2013;
}  // namespace

Currency MonthlyOf(const Currency& annualSum) {
    // Deliberately through a double: the stored minimums were always computed this way, and
    // fromDouble rounds the quotient half to even at four decimals as the original did.
    return Currency::fromDouble(annualSum.toDouble() / 12.0);
}

qzproc::WriteOutcome Execute(Currency& IbCuit, Integer& IbActivNro, Integer& IbActivTotalUni,
                             Currency& IbActivMinAnual, Currency& IbActivMinAnual2013) {
    ibactiv.reset();
    ibactiv.bind(QStringLiteral("IbCuit"), &A1IbCuit);
    ibactiv.bind(QStringLiteral("IbActivNro"), &A1IbActivNro);
    ibunidad.reset();
    ibunidad.bind(QStringLiteral("IbCuit"), &A2IbCuit);
    ibunidad.bind(QStringLiteral("IbActivNro"), &A2IbActivNro);
    ibunidad.bind(QStringLiteral("UniCant"), &A2UniCant);
    ibunidad.bind(QStringLiteral("UniMinimo"), &A2UniMinimo);
    ibunidad.bind(QStringLiteral("UniMinimo2013"), &A2UniMinimo2013);
    ibactiv.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ForWriting);
    ibunidad.open(*Qz_db, QStringLiteral("IBUNIDAD"), QStringLiteral("IIBUNIDAD"), qzproc::ReadOnly);

    // 32 bits: lines of up to 9999 units each may add up past the 16-bit range.
    Long units = 0;
    Currency sum;
    Currency sum2013;
    for (ibunidad.seekFrom({IbCuit, IbActivNro});
         !ibunidad.atEnd() && A2IbCuit == IbCuit && A2IbActivNro == IbActivNro; ibunidad.moveNext()) {
        units += A2UniCant;
        sum += A2UniMinimo;
        sum2013 += A2UniMinimo2013;
    }
    const Currency monthly = MonthlyOf(sum);
    const Currency monthly2013 = MonthlyOf(sum2013);

    const auto isTheActivity = [&] {
        return !ibactiv.atEnd() && A1IbCuit == IbCuit && A1IbActivNro == IbActivNro;
    };
    ibactiv.seekFrom({IbCuit, IbActivNro});
    qzproc::WriteOutcome out;
    if (isTheActivity()) {
        // The engine refuses a total beyond the 16-bit field (3349): the row stays as it was.
        out = ibactiv.change(isTheActivity, [&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("IbActivMinAnual"), monthly);
            rs.SetField(QStringLiteral("IbActivMinAnual2013"), monthly2013);
            rs.SetField(QStringLiteral("IbActivTotalUni"), int(units));
        });
    } else {
        out.status = PGRABAMAE_MOD::NotFoundError;
        out.text = QString::fromUtf8(PGRABAMAE_MOD::NotFoundText);
    }
    qzproc::finishProcedure({&ibactiv, &ibunidad});

    if (units >= std::numeric_limits<Integer>::min() && units <= std::numeric_limits<Integer>::max())
        IbActivTotalUni = Integer(units);
    IbActivMinAnual = monthly;
    IbActivMinAnual2013 = monthly2013;
    return out;
}

}  // namespace PACTUALIZAMINIMO_MOD
