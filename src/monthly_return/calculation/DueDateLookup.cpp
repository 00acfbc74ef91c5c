/*
 * Finds a period's due date in FECVENCI from the taxpayer's category (from PPRC09_MOD) and a digit
 * of the CUIT. The table is opened on a ProcTable the caller supplies and is closed once the date
 * has been read.
 */
#include "monthly_return/calculation/DueDateLookup.h"

#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "runtime/Globals.h"

namespace monthly_return {

namespace {
// Row buffers that every storedDueDate call binds; they live at file scope, so all calls share
// them.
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
    // seekFrom can stop on another row, so the four key fields are compared before the date is
    // taken.
    const bool found =
        !table.atEnd() && FecCat == category && FecDig == digit && FecPAno == year && FecPMes == month;
    if (!found) return std::nullopt;
    return FecVen;
}

Date dueDateOf(const Currency& cuit, Integer year, Integer month) {
    Currency taxpayer = cuit;
    Integer category = 0;
    PPRC09_MOD::Execute(taxpayer, category);
    qzproc::ProcTable fecvenci;
    const std::optional<Date> due =
        storedDueDate(fecvenci, category, returncalc::cuitDigit(cuit), year, month);
    qzproc::finishProcedure({&fecvenci});
    return due.value_or(Date());
}

}  // namespace monthly_return
