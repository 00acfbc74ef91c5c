// The writes of the fiscal-credit form, each one unit in the data file: a grant's used amount
// (IbBenefUsado) is always the sum of its uses as stored, written in the same transaction as
// the change of a use, so the two never disagree; a grant goes together with its uses.
#pragma once

#include <optional>

#include "monthly_return/records/ReturnHeader.h"
#include "platform/types/VbTypes.h"

namespace payments {

struct GrantKey {
    Currency cuit;
    Integer year = 0;
};

// A grant (IBBENEF) as stored.
struct GrantValues {
    Currency credit, annualTax, used;
    Integer regime = 0;
    bool operator==(const GrantValues&) const = default;
};

// A use (IBBENEF1) as stored, after its key.
struct UseValues {
    Integer useYear = 0;
    Currency amount;
    bool operator==(const UseValues&) const = default;
};

enum class [[nodiscard]] WriteResult{
    Written,
    Changed,  // the stored row differs from what the caller read: nothing written
    Failed    // refused by the engine, shown through the error-status handler, except a
              // duplicate key, which the caller's checks tell: nothing written
};

std::optional<GrantValues> readGrant(const GrantKey& key);
std::optional<UseValues> readUse(const GrantKey& key, Integer month);
// The sum of the grant's uses in the data file.
Currency creditUsed(const GrantKey& key);

// Inserts the grant with nothing used (`expected` empty) or rewrites its credit, tax and
// regime when it is still stored as `expected`. A grant or use of a taxpayer no longer in the
// register (another copy deleted it) is Failed, "No se encontro el registro" shown.
WriteResult saveGrant(const GrantKey& key, const GrantValues& values,
                      const std::optional<GrantValues>& expected);
// Inserts the use of a month (`expected` empty) or rewrites it when it is still stored as
// `expected`; in the same transaction the grant's IbBenefUsado becomes the new sum.
WriteResult saveUse(const GrantKey& key, Integer month, const UseValues& values,
                    const std::optional<UseValues>& expected);
// Deletes the use of a month when it is still stored as `expected` (empty: as it stands, and a
// missing use is passed over), with IbBenefUsado the new sum, in one transaction.
WriteResult deleteUse(const GrantKey& key, Integer month, const std::optional<UseValues>& expected);
// Deletes the grant's uses and then the grant when it is still stored as `expected`, all in
// one transaction.
WriteResult deleteGrant(const GrantKey& key, const GrantValues& expected);

enum class [[nodiscard]] LeaveResult{
    Left,        // written and committed
    OverCredit,  // the stored uses exceed the grant's credit: nothing written, nothing shown
    Refused      // a write was refused (shown): nothing written
};

// Leaving the uses, in one transaction: OverCredit while the stored uses exceed the grant's
// credit. Otherwise the grant's IbBenefUsado becomes the stored sum and the calling return
// (only that one) gets its fiscal credit and balance recomputed, or nothing is when a write is
// refused (the calling return gone, the engine's error).
LeaveResult leaveUses(const GrantKey& key, const monthly_return::HeaderKey& callingReturn);

}  // namespace payments
