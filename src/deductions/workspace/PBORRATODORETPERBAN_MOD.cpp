#include "deductions/workspace/PBORRATODORETPERBAN_MOD.h"

#include "monthly_return/ReturnRows.h"

namespace PBORRATODORETPERBAN_MOD {

namespace {

// Table and key index, in the order the rows go.
const char* const DeductionTables[][2] = {
    {"IBDJRETEN", "IIBDJRETEN"}, {"IBDJPERCEP", "IIBDJPERCEP"}, {"IBDJBANCA", "IIBDJBANCA"},
    {"IBSALDO", "IIBSALDO"},     {"IBDESGRA", "IIBDESGRA"},     {"IBPAGACUE", "IIBPAGACUE"},
};

}  // namespace

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    const bool deleted = qzproc::inOneTransaction([&] {
        for (const auto& [table, index] : DeductionTables) {
            if (!monthly_return::deleteRowsOfReturn(QString::fromUtf8(table), QString::fromUtf8(index), key)) return false;
        }
        return true;
    });
    qzproc::finishProcedure({});
    return deleted;
}

}  // namespace PBORRATODORETPERBAN_MOD
