#include "taxpayer/PBORRACONTRIB_MOD.h"

#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PBORRACONTRIB_MOD {

namespace {

// Table and key index (IbCuit first), in the order the taxpayer's rows go.
const char* const TaxpayerTables[][2] = {
    {"IBDJRETEN", "IIBDJRETEN"}, {"IBDJPERCEP", "IIBDJPERCEP"}, {"IBDJBANCA", "IIBDJBANCA"},
    {"IBSOCIOS", "IIBSOCIOS"},   {"IBSALDO", "IIBSALDO"},       {"IBPAGACUE", "IIBPAGACUE"},
    {"IBDESGRA", "IIBDESGRA"},   {"IBDJMAE", "IIBDJMAE"},       {"IBDJACT", "IIBDJACT"},
    {"IBCBU", "IIBCBU"},         {"IBBENEF1", "IIBBENEF11"},    {"IBBENEF", "IIBBENEF"},
    {"IBUNIDAD", "IIBUNIDAD"},   {"IBACTIV", "IIBACTIV"},       {"IBMAE", "IIBMAE"},
};

std::function<void(int)>& afterStep() {
    static std::function<void(int)> hook;
    return hook;
}

// Deletes the rows of `table` whose IbCuit equals `cuit`, each locked first (waiting for
// another copy). False when one could not be deleted (shown); the walk stops there.
bool deleteRowsOfCuit(const QString& table, const QString& index, const Currency& cuit) {
    qzproc::ProcTable rows;
    Currency rowCuit;
    rows.bind(QStringLiteral("IbCuit"), &rowCuit);
    rows.open(*Qz_db, table, index, qzproc::ForWriting);
    const auto ofTheCuit = [&] { return !rows.atEnd() && rowCuit == cuit; };
    for (rows.seekFrom({cuit}); ofTheCuit(); rows.moveNext()) {
        if (!rows.remove(ofTheCuit).written) return false;
    }
    return true;
}

}  // namespace

bool Execute(Currency& IbCuit) {
    const Currency cuit = IbCuit;
    const bool deleted = qzproc::inOneTransaction([&] {
        int step = 0;
        for (const auto& [table, index] : TaxpayerTables) {
            if (!deleteRowsOfCuit(QString::fromLatin1(table), QString::fromLatin1(index), cuit)) return false;
            if (afterStep()) afterStep()(++step);
        }
        return true;
    });
    qzproc::finishProcedure({});
    return deleted;
}

void setAfterStepHook(std::function<void(int step)> hook) { afterStep() = std::move(hook); }

}  // namespace PBORRACONTRIB_MOD
