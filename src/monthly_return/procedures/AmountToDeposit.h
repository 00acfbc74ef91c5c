// The interest and the amount to deposit that a return's save stores, written once: the return
// forms store them through these steps with the option and date on the form, and every change
// of a deduction, payment or credit total brings a saved return's figures up to date through
// the same steps with the option and date stored, so that no printed form, RTF or submission
// file states the amount of a balance the return no longer has.
//
// Invariants:
// - The interest runs on the balance as stored when it is computed, never on one read before.
// - Each step runs inside its caller's transaction (checked in debug builds) and opens no level
//   of its own: the interest and the amount to deposit are stored with the change that moved
//   the balance, or not at all.
// - A return never saved (no option stored) keeps the amount to deposit of PACTTOTAL_MOD.
#pragma once

#include <QString>

#include "monthly_return/records/HeaderKey.h"

namespace monthly_return {

// The interest of paying the stored balance on `paymentDate` instead of `dueDate` (PPRC14_MOD,
// into `interest`), stored with the amount to deposit (PPRC19_MOD, PPRC20_MOD). Without a due
// date, paid on or before it, or on a balance not above 0, the interest stored is 0. False when
// a write was refused (shown).
[[nodiscard]] bool storeLateInterest(const HeaderKey& key, Date paymentDate, Date dueDate,
                                     Currency& interest);

// What the save stores after the option: under "Presenta y Paga" the late interest above, then
// the amount to deposit, the balance plus the interest (PPRC20_MOD).
[[nodiscard]] bool storeSavedDeposit(const HeaderKey& key, const QString& option, Date paymentDate,
                                     Date dueDate, Currency& interest);

// The balance of a return after a deduction total changed: PACTTOTAL_MOD, then, on a return
// whose option is stored, storeSavedDeposit() from the stored option and payment date and the
// period's due date. Nothing for a missing header. False when a write was refused (shown).
[[nodiscard]] bool rebalance(const HeaderKey& key);

}  // namespace monthly_return
