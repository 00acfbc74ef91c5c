// Test fixture for everything about monthly returns: a fresh data folder (DataFolder) with the
// rows a return is made of written straight into its data file: taxpayers, their activities
// (dates, exemptions, units), nomenclature codes, due dates, interest tranches, return headers
// and lines. Each adder writes the fields a return needs with neutral values and takes the
// fields a test cares about as extras, which override them; a field given as Value() is Null.
//
//     qztest::ReturnFixture data;
//     data.addTaxpayer(C, {{"IbEmp", 2}});
//     data.addActivity(C, 1, 620, {{"IbActivFecIni", ymd(2013, 3, 15)}});
//
// Later tests of the return extend this fixture rather than write their own.
//
// The worked return (addWorkedReturn) is the one return that the printed form, the submission
// file and the benchmarks share: CUIT 20123456789, March 2013, sequence 0; base 10000.00 at
// 3.5 % (tax 350.00), perception 50.00, retention 25.25, payment on account 100.00, fiscal
// credit 150.25 used from a 2012 grant (tax 12000.00, credit 1200.00, also used 100.00 in
// April 2013), one bank account; balance and deposit 24.50, paid on 15/04/2013, option "P".
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "monthly_return/records/HeaderKey.h"
#include "platform/db/Value.h"
#include "support/DataFolder.h"

namespace qztest {

using Fields = QList<QPair<QString, qzdb::Value>>;

// The key of one return, the program's own.
using ReturnKey = monthly_return::HeaderKey;

// Calls a procedure whose first four parameters are the return key, with a copy of the key,
// so that a test can also see that the procedure leaves its key as passed:
//     callWithKey(k, PACTTOTAL_MOD::Execute, zero, zero, zero);
template <typename Procedure, typename... Rest>
void callWithKey(ReturnKey key, Procedure procedure, Rest&... rest) {
    procedure(key.cuit, key.year, key.month, key.sequence, rest...);
}

// A CUIT from its digits; an amount from its text ("1000.50").
Currency cuitOf(int64_t digits);
Currency money(const char* text);
Date ymd(int year, int month, int day);

// The taxpayers most tests of returns work on: a company whose CUIT ends in 7 and a person
// whose CUIT ends in 2 (the last digit chooses the due dates).
inline const Currency CompanyCuit = cuitOf(30712345677);
inline const Currency PersonCuit = cuitOf(20111111112);

// The fields of an activity exempt by resolution from (year, month) to (year, month).
Fields exemption(int fromYear, int fromMonth, int toYear, int toMonth);
// The fields of an activity taxed by units, with its monthly minimums up to 2012 and from 2013.
Fields units(int count, const Currency& upTo2012, const Currency& from2013);

class ReturnFixture {
public:
    ReturnFixture() = default;

    DataFolder& folder() { return folder_; }
    qzdb::Database& db() const;

    // IBMAE: a name and control system 3 ("the rest") unless given.
    void addTaxpayer(const Currency& cuit, const Fields& extra = {});
    // IBACTIV: taxed (code 0), no dates, no units unless given.
    void addActivity(const Currency& cuit, int number, Long actCod, const Fields& extra = {});
    // ACTIVIDADES: a description, no mark and every rate 0 unless given.
    void addNomenclature(Long actCod, const Fields& extra = {});
    // FECVENCI: the due date of a period for a category and CUIT digit (Value() for Null).
    void addDueDate(int category, int digit, int year, int month, const qzdb::Value& due);
    // IBTASAS: one tranche; an empty start or end date is stored as the empty date.
    void addTranche(int number, const Date& start, const Date& end, const Currency& ratePerThirtyDays);
    // IBDJMAE: the key and the fields given, every other column Null as a new header has.
    void addHeader(const ReturnKey& key, const Fields& extra = {});
    // IBDJACT: a line whose number is its activity's, with the fields given.
    void addLine(const ReturnKey& key, int activity, const Fields& extra = {});
    // Any table keyed by a return first (deductions, payments on account): the key and the fields.
    void addReturnRow(const QString& table, const ReturnKey& key, const Fields& extra);
    // A header's field changed in place, as a panel stores a total.
    void setHeaderField(const ReturnKey& key, const QString& field, const qzdb::Value& value);
    // A field of the line whose activity and line number are `activity`, changed in place.
    void setLineField(const ReturnKey& key, int activity, const QString& field, const qzdb::Value& value);

    // How many rows of a table carry the return's key.
    int rowsOfReturn(const QString& table, const ReturnKey& key) const;
    // How many rows a table has.
    int rowCount(const QString& table) const;
    // The values of one field of the return's rows of a table, in key order.
    QList<int> numbersOfReturn(const QString& table, const QString& field, const ReturnKey& key) const;

    // Runs `steps` on the data file opened again under a disk that takes only `bytes` more
    // bytes (FullDisk), then opens it again as usual, so that db() shows what reached the disk.
    // True when a write was refused.
    bool runOnFullDisk(int64_t bytes, const std::function<void()>& steps);

    // The worked return above with the taxpayer, locality, role, activity, nomenclature, due
    // date, deductions, payment, grant and its uses, and bank account it is made of
    // (support/WorkedReturn.h, which the benchmarks use as well).
    static ReturnKey workedReturnKey();
    ReturnKey addWorkedReturn();
    // IBPAGACUE: a payment of the return with its line number; type 1, office 1, settlement
    // 2013 / the line number, no date, no remarks and an amount of 1 unless given.
    void addPayment(const ReturnKey& key, int number, const Fields& extra = {});
    // IBCREDFIS: a fiscal-credit regime (last year 0: still in force).
    void addRegime(int number, int fromYear, int toYear, int percent);
    // IBBENEF1: the use of the grant of `grantYear` in a month of the year after.
    void addCreditUse(const Currency& cuit, int grantYear, int month, const Currency& amount);

    // A stored field of a header or a line (Null when the row is missing).
    qzdb::Value headerField(const ReturnKey& key, const QString& field) const;
    qzdb::Value lineField(const ReturnKey& key, int activity, const QString& field) const;
    // Every header and every line, one text per row in key order, to show that nothing changed.
    QStringList returnRows() const;
    // Every payment on account, one text per row in key order.
    QStringList paymentRows() const;

private:
    DataFolder folder_;
};

// The neighbours' panels replaced by stand-ins while it lives (return_neighbours::setStandIns).
// Each call is recorded as its panel's name and its parameters in order. The deductions and
// payments panels do what theirs do before closing: store a total in the header of the return
// they were opened on (`deductionsField`/`paymentsField`), then rebalance it. The dialog
// only records, unless `dialogStep` is set; then it runs that.
class StandInPanels {
public:
    StandInPanels();
    ~StandInPanels();
    StandInPanels(const StandInPanels&) = delete;
    StandInPanels& operator=(const StandInPanels&) = delete;

    QStringList calls;
    QString deductionsField = QStringLiteral("DJMReten");
    Currency deductionsTotal;
    QString paymentsField = QStringLiteral("DJMPagACta");
    Currency paymentsTotal;
    std::function<void()> dialogStep;
};

}  // namespace qztest
