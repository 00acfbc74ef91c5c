#include "taxpayer/PBORRACONTRIB_MOD.h"

#include "platform/db/Database.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PBORRACONTRIB_MOD {

namespace {

// The tables, each keyed by IbCuit first, in the order the taxpayer's rows go.
const char* const TaxpayerTables[] = {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSOCIOS", "IBSALDO",
                                      "IBPAGACUE", "IBDESGRA",   "IBDJMAE",   "IBDJACT",  "IBCBU",
                                      "IBBENEF1",  "IBBENEF",    "IBUNIDAD",  "IBACTIV",  "IBMAE"};

std::function<void(int)>& afterStep() {
    static std::function<void(int)> hook;
    return hook;
}

// The rows of `table` whose IbCuit equals `cuit`, and only those. The transaction holds the
// data file's write lock (taken, waiting for another copy, when it began), so no row of the
// CUIT can be held by anyone else: one statement deletes what a walk of the key from the CUIT
// would, row by row, at a fraction of the cost.
void deleteRowsOfCuit(const char* table, const Currency& cuit) {
    Qz_db->Execute(
        QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE IbCuit = ?"), {cuit});
}

}  // namespace

bool Execute(Currency& IbCuit) {
    const Currency cuit = IbCuit;
    const bool deleted = qzproc::inOneTransaction([&] {
        int step = 0;
        for (const char* table : TaxpayerTables) {
            deleteRowsOfCuit(table, cuit);
            if (afterStep()) afterStep()(++step);
        }
        return true;
    });
    qzproc::finishProcedure({});
    return deleted;
}

void setAfterStepHook(std::function<void(int step)> hook) {
    afterStep() = std::move(hook);
}

}  // namespace PBORRACONTRIB_MOD
