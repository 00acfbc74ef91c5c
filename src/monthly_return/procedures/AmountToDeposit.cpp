/*
 * Keeps a return's late interest and amount to deposit in step with its stored balance.
 * storeLateInterest reads the balance, decides whether interest applies and writes it.
 * storeSavedDeposit adds the amount to deposit after the option. rebalance recomputes the balance
 * first and then replays the option stored on the return.
 */
#include "monthly_return/procedures/AmountToDeposit.h"

#include <QtGlobal>

#include "monthly_return/calculation/DueDateLookup.h"
#include "monthly_return/procedures/PACTTOTAL_MOD.h"
#include "monthly_return/procedures/PPRC14_MOD.h"
#include "monthly_return/procedures/PPRC19_MOD.h"
#include "monthly_return/procedures/PPRC20_MOD.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "runtime/Globals.h"

namespace monthly_return {

namespace {
// The steps add no level of their own: a change already holds two or three of the engine's
// five, and its header writes take one more.
void expectCallersTransaction() {
    // Checked through Q_ASSERT, so only debug builds stop on a call made outside a transaction.
    Q_ASSERT(Qz_db && Qz_db->transactionLevel() > 0);
}
}  // namespace

bool storeLateInterest(const HeaderKey& key, Date paymentDate, Date dueDate, Currency& interest) {
    expectCallersTransaction();
    HeaderKey k = key;
    Currency saldo;
    // The balance is read inside the caller's transaction, so a total just written by
    // PACTTOTAL_MOD is the one the interest runs on. A missing header leaves saldo at 0, which
    // gives no interest.
    readHeader(key, [&](const HeaderRow& h) { saldo = h.DJMTotal; });
    const bool late = !returncalc::hasNoDueDate(dueDate) && returncalc::isLate(dueDate, paymentDate);
    // Example: a due date is set and payment comes after it, but saldo is 0 or negative. Then 0 is
    // stored as interest, the amount to deposit is not written on this path, and the interest
    // argument is left untouched.
    if (!late || saldo <= Currency()) {
        Currency none;
        return PPRC19_MOD::Execute(k.cuit, k.year, k.month, k.sequence, none);
    }
    PPRC14_MOD::Execute(paymentDate, dueDate, saldo, interest);
    return PPRC19_MOD::Execute(k.cuit, k.year, k.month, k.sequence, interest) &&
           PPRC20_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
}

bool storeSavedDeposit(const HeaderKey& key, const QString& option, Date paymentDate, Date dueDate,
                       Currency& interest) {
    expectCallersTransaction();
    // Any option other than "P" stores no interest here, only the amount to deposit.
    if (option == QLatin1String("P") && !storeLateInterest(key, paymentDate, dueDate, interest)) return false;
    HeaderKey k = key;
    return PPRC20_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
}

bool rebalance(const HeaderKey& key) {
    expectCallersTransaction();
    HeaderKey k = key;
    // PACTTOTAL_MOD ignores these three amounts; they only fill its signature.
    Currency unused1, unused2, unused3;
    if (!PACTTOTAL_MOD::Execute(k.cuit, k.year, k.month, k.sequence, unused1, unused2, unused3)) return false;
    std::optional<HeaderRow> saved;
    readHeader(key, [&](const HeaderRow& h) {
        if (!h.DJMPOoP.trimmed().isEmpty()) saved = h;
    });
    if (!saved) return true;
    // A save of the return now starts from no interest of its own.
    Currency interest;
    // The due date comes from the period's lookup at this moment, not from any value stored in the
    // header.
    return storeSavedDeposit(key, saved->DJMPOoP, saved->DJMFecPago, dueDateOf(key.cuit, key.year, key.month),
                             interest);
}

}  // namespace monthly_return
