#include "monthly_return/calculation/DueDateLookup.h"

#include "runtime/Globals.h"

namespace monthly_return {

namespace {
Integer FecCat = 0, FecDig = 0, FecPAno = 0, FecPMes = 0;
Date FecVen;
}  // namespace

std::optional<Date> storedDueDate(qzproc::ProcTable& table, Integer category, Integer digit, Integer year,
                                  Integer month) {
    table.reset();
    table.bind(QStringLiteral("FecCat"), &FecCat);
    table.bind(QStringLiteral("FecDig"), &FecDig);
    table.bind(QStringLiteral("FecPAno"), &FecPAno);
    table.bind(QStringLiteral("FecPMes"), &FecPMes);
    table.bind(QStringLiteral("FecVen"), &FecVen);
    table.open(*Qz_db, QStringLiteral("FECVENCI"), QStringLiteral("IFECVENCI"), qzproc::ReadOnly);
    table.seekFrom({category, digit, year, month});
    const bool found =
        !table.atEnd() && FecCat == category && FecDig == digit && FecPAno == year && FecPMes == month;
    if (!found) return std::nullopt;
    return FecVen;
}

}  // namespace monthly_return
