/*
 * Reads and writes fiscal-credit grants (IBBENEF) and their monthly uses (IBBENEF1) through
 * ProcTable row buffers. Each public write wraps its steps in inOneUnit, so its result is Written
 * only when the whole unit commits. A rewrite or delete first checks that the stored row still
 * equals what the caller read (`expected`) and returns Changed when it does not. Every change to a
 * use then runs writeUsed in the same unit, so the grant's IbBenefUsado is recomputed from the
 * uses as stored. leaveUses adds the over-credit check and the calling return's total to that
 * unit.
 */
#include "payments/CreditGrants.h"

#include "payments/CreditUseRow.h"
#include "payments/PTOTALCREDFIS_MOD.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace payments {

namespace {

// The grant's row buffer bound to a table opened on IIBBENEF.
struct GrantRow {
    Currency IbCuit;
    Integer IbBenefAno = 0;
    GrantValues values;

    void openOn(qzproc::ProcTable& table, qzproc::Access access) {
        *this = {};
        table.reset();
        table.bind(QStringLiteral("IbCuit"), &IbCuit);
        table.bind(QStringLiteral("IbBenefAno"), &IbBenefAno);
        table.bind(QStringLiteral("IbBenefCredFisImp"), &values.credit);
        table.bind(QStringLiteral("IbBenefImpu"), &values.annualTax);
        table.bind(QStringLiteral("IbCredFisNro"), &values.regime);
        table.bind(QStringLiteral("IbBenefUsado"), &values.used);
        table.open(*Qz_db, QStringLiteral("IBBENEF"), QStringLiteral("IIBBENEF"), access);
    }
    // atEnd is tested first, so a seek that found nothing is never matched on stale buffer values.
    bool is(const qzproc::ProcTable& table, const GrantKey& key) const {
        return !table.atEnd() && IbCuit == key.cuit && IbBenefAno == key.year;
    }
};

// Runs `writes` as one transaction; its result tells what happened, Failed when the engine
// refused the commit.
WriteResult inOneUnit(const std::function<WriteResult()>& writes) {
    WriteResult result = WriteResult::Failed;
    const bool committed = qzproc::inOneTransaction([&] {
        result = writes();
        return result == WriteResult::Written;
    });
    // The mapping works like this: a unit that commits is Written; a Written body whose commit
    // fails becomes Failed; otherwise the body's own Changed or Failed passes through.
    return committed ? WriteResult::Written : (result == WriteResult::Written ? WriteResult::Failed : result);
}

WriteResult outcomeOf(const qzproc::WriteOutcome& outcome) {
    return outcome.written ? WriteResult::Written : WriteResult::Failed;
}

// Inside the caller's transaction: the grant's IbBenefUsado becomes the stored sum of its uses.
WriteResult writeUsed(const GrantKey& key) {
    // The sum is read through its own read-only table, before the grant table is opened for
    // writing.
    const Currency used = creditUsed(key);
    qzproc::ProcTable table;
    GrantRow row;
    row.openOn(table, qzproc::ForWriting);
    table.seekEqual({key.cuit, key.year});
    WriteResult result = WriteResult::Failed;
    // A missing grant leaves the result Failed, and that Failed then fails the caller's whole
    // unit.
    if (row.is(table, key)) {
        result = outcomeOf(
            table.change([&] { return row.is(table, key); },
                         [&](qzdb::Recordset& rs) { rs.SetField(QStringLiteral("IbBenefUsado"), used); }));
    }
    qzproc::finishProcedure({&table});
    return result;
}

// The use of one month opened for writing and sought; stillAsRead(): it is there and, when the
// caller read it before, stored as read.
struct UseAt {
    qzproc::ProcTable table;
    CreditUseRow row;
    GrantKey key;
    Integer month;
    // Empty means any stored values are accepted. Otherwise the two fields must still equal the
    // values read, for example {2024, 500} against a stored {2024, 480} is refused.
    std::optional<UseValues> expected;

    UseAt(const GrantKey& k, Integer m, const std::optional<UseValues>& e) : key(k), month(m), expected(e) {
        row.openOn(table, qzproc::ForWriting);
        table.seekEqual({key.cuit, key.year, month});
    }
    bool stillAsRead() const {
        return row.isUse(table, key.cuit, key.year, month) &&
               (!expected || UseValues{row.IbBenefMesAno, row.IbBenefSubTotal} == *expected);
    }
    void close() { qzproc::finishProcedure({&table}); }
};

void assignUse(qzdb::Recordset& rs, const UseValues& values) {
    rs.SetField(QStringLiteral("IbBenefMesAno"), int(values.useYear));
    rs.SetField(QStringLiteral("IbBenefSubTotal"), values.amount);
}

}  // namespace

std::optional<GrantValues> readGrant(const GrantKey& key) {
    qzproc::ProcTable table;
    GrantRow row;
    row.openOn(table, qzproc::ReadOnly);
    table.seekEqual({key.cuit, key.year});
    std::optional<GrantValues> found;
    // The buffer's values are copied only when the sought row is this grant; otherwise nullopt is
    // returned.
    if (row.is(table, key)) found = row.values;
    qzproc::finishProcedure({&table});
    return found;
}

std::optional<UseValues> readUse(const GrantKey& key, Integer month) {
    qzproc::ProcTable table;
    CreditUseRow row;
    row.openOn(table, qzproc::ReadOnly);
    table.seekEqual({key.cuit, key.year, month});
    std::optional<UseValues> found;
    if (row.isUse(table, key.cuit, key.year, month))
        found = UseValues{row.IbBenefMesAno, row.IbBenefSubTotal};
    qzproc::finishProcedure({&table});
    return found;
}

Currency creditUsed(const GrantKey& key) {
    qzproc::ProcTable table;
    CreditUseRow row;
    row.openOn(table, qzproc::ReadOnly);
    Currency sum;
    // The seek lands on the first use at or after (cuit, year), and the walk stops at the first
    // row of another taxpayer or year. A grant without uses sums to zero.
    for (table.seekFrom({key.cuit, key.year}); row.ofTaxpayer(table, key.cuit) && row.IbBenefAno == key.year;
         table.moveNext()) {
        sum += row.IbBenefSubTotal;
    }
    qzproc::finishProcedure({&table});
    return sum;
}

WriteResult saveGrant(const GrantKey& key, const GrantValues& values,
                      const std::optional<GrantValues>& expected) {
    return inOneUnit([&] {
        if (!monthly_return::requireTaxpayer(key.cuit)) return WriteResult::Failed;
        qzproc::ProcTable table;
        GrantRow row;
        row.openOn(table, qzproc::ForWriting);
        table.seekEqual({key.cuit, key.year});
        // The default result is Changed: when a caller expected a row that is gone or differs,
        // nothing is written.
        WriteResult result = WriteResult::Changed;
        const auto assign = [&](qzdb::Recordset& rs) {
            rs.SetField(QStringLiteral("IbBenefCredFisImp"), values.credit);
            rs.SetField(QStringLiteral("IbBenefImpu"), values.annualTax);
            rs.SetField(QStringLiteral("IbCredFisNro"), int(values.regime));
        };
        // An empty `expected` means the grant is new. It is inserted with IbBenefUsado at zero,
        // and an existing key comes back Failed.
        if (!expected) {
            const qzproc::WriteOutcome outcome = table.insert([&](qzdb::Recordset& rs) {
                rs.SetField(QStringLiteral("IbCuit"), key.cuit);
                rs.SetField(QStringLiteral("IbBenefAno"), int(key.year));
                assign(rs);
                rs.SetField(QStringLiteral("IbBenefUsado"), Currency());
            });
            result = outcomeOf(outcome);
        } else if (row.is(table, key) && row.values == *expected) {
            result = outcomeOf(
                table.change([&] { return row.is(table, key) && row.values == *expected; }, assign));
        }
        qzproc::finishProcedure({&table});
        return result;
    });
}

WriteResult saveUse(const GrantKey& key, Integer month, const UseValues& values,
                    const std::optional<UseValues>& expected) {
    return inOneUnit([&] {
        if (!monthly_return::requireTaxpayer(key.cuit)) return WriteResult::Failed;
        UseAt use(key, month, expected);
        qzproc::ProcTable& table = use.table;
        const auto stillAsRead = [&] { return use.stillAsRead(); };
        WriteResult result = WriteResult::Changed;
        if (!expected) {
            result = outcomeOf(table.insert([&](qzdb::Recordset& rs) {
                rs.SetField(QStringLiteral("IbCuit"), key.cuit);
                rs.SetField(QStringLiteral("IbBenefAno"), int(key.year));
                rs.SetField(QStringLiteral("IbBenefMes"), int(month));
                assignUse(rs, values);
            }));
        } else if (stillAsRead()) {
            result =
                outcomeOf(table.change(stillAsRead, [&](qzdb::Recordset& rs) { assignUse(rs, values); }));
        }
        use.close();
        // The grant's sum is rewritten only after the use itself was written, and the use table is
        // closed first.
        return result == WriteResult::Written ? writeUsed(key) : result;
    });
}

WriteResult deleteUse(const GrantKey& key, Integer month, const std::optional<UseValues>& expected) {
    return inOneUnit([&] {
        UseAt use(key, month, expected);
        // With no stored use and no `expected`, nothing is removed but the result stays Written,
        // so writeUsed still recomputes the sum.
        WriteResult result = WriteResult::Written;
        if (use.stillAsRead()) {
            result = outcomeOf(use.table.remove([&] { return use.stillAsRead(); }));
        } else if (expected) {
            result = WriteResult::Changed;
        }
        use.close();
        return result == WriteResult::Written ? writeUsed(key) : result;
    });
}

WriteResult deleteGrant(const GrantKey& key, const GrantValues& expected) {
    return inOneUnit([&] {
        qzproc::ProcTable grants;
        GrantRow grant;
        grant.openOn(grants, qzproc::ForWriting);
        grants.seekEqual({key.cuit, key.year});
        // `expected` includes `used`, so any use change since the caller's read makes the grant
        // differ.
        const auto stillAsRead = [&] { return grant.is(grants, key) && grant.values == expected; };
        if (!stillAsRead()) {
            qzproc::finishProcedure({&grants});
            return WriteResult::Changed;
        }
        qzproc::ProcTable uses;
        CreditUseRow use;
        use.openOn(uses, qzproc::ForWriting);
        WriteResult result = WriteResult::Written;
        for (uses.seekFrom({key.cuit, key.year});
             result == WriteResult::Written && use.ofTaxpayer(uses, key.cuit) && use.IbBenefAno == key.year;
             uses.seekFrom({key.cuit, key.year})) {
            const Integer month = use.IbBenefMes;
            result = outcomeOf(uses.remove([&] { return use.isUse(uses, key.cuit, key.year, month); }));
        }
        if (result == WriteResult::Written) {
            // The grant is sought and tested again after the uses are gone, so it is removed only
            // if it still matches `expected`.
            grants.seekEqual({key.cuit, key.year});
            result = stillAsRead() ? outcomeOf(grants.remove(stillAsRead)) : WriteResult::Changed;
        }
        qzproc::finishProcedure({&grants, &uses});
        return result;
    });
}

LeaveResult leaveUses(const GrantKey& key, const monthly_return::HeaderKey& callingReturn) {
    // The check, the grant's amount used and the calling return's credit total: one unit, so
    // the sum compared is the sum written.
    monthly_return::HeaderKey k = callingReturn;
    LeaveResult result = LeaveResult::Refused;
    const bool committed = qzproc::inOneTransaction([&] {
        const auto grant = readGrant(key);
        // The unit stops here when the stored sum exceeds the credit. For example, credit 1200
        // against uses of 1300 gives OverCredit, and nothing is written.
        if (grant && creditUsed(key) > grant->credit) {
            result = LeaveResult::OverCredit;
            return false;
        }
        // Without a grant, both the check and writeUsed are skipped, and only the return's total
        // is recomputed.
        if (grant && writeUsed(key) != WriteResult::Written) return false;
        // Execute takes non-const references, which is why it gets the copy `k` of the const key.
        return PTOTALCREDFIS_MOD::Execute(k.cuit, k.year, k.month, k.sequence);
    });
    // An uncommitted unit keeps Refused unless the over-credit branch set OverCredit.
    return committed ? LeaveResult::Left : result;
}

}  // namespace payments
