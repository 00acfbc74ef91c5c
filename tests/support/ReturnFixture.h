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
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/Value.h"
#include "support/DataFolder.h"

namespace qztest {

using Fields = QList<QPair<QString, qzdb::Value>>;

// The key of one return.
struct ReturnKey {
    Currency cuit;
    Integer year = 0;
    Integer month = 0;
    Integer sequence = 0;
};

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

}  // namespace qztest
