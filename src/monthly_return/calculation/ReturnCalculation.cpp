/*
 * Holds the monthly return's arithmetic, with no table access: period numbers and an activity's
 * status in a period, each line's tax and the line totals, the minimum tax by employees or units
 * against a floor that changes in 2013, balances and deposit from the deductions, a digit of the
 * CUIT, and late interest split by tranches. Each function works only on its arguments and the two
 * year constants.
 */
#include "monthly_return/calculation/ReturnCalculation.h"

#include <array>
#include <cmath>

#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace returncalc {

namespace {

// Rates for marked activities start in 2009; the minimums and the monthly floor change values in
// 2013.
constexpr int FirstYearOfMarkedRates = 2009;
constexpr int FirstYearOfNewMinimums = 2013;

// A whole number of days from a difference of serials, halves to even, as the 32-bit
// conversion of the returns always did.
Long wholeDays(double serialDifference) {
    return Long(std::nearbyint(serialDifference));
}

bool fromNewMinimums(int year) {
    return year >= FirstYearOfNewMinimums;
}

}  // namespace

Long periodNumber(int year, int month) {
    // Year and month as one comparable number: 2013 and 5 give 201305.
    return Long(year * 100 + month);
}

Long periodOfDate(Date date) {
    // An empty date gives 10000, below any real period, so an activity with no start date counts
    // from the beginning.
    if (date.isEmpty()) return periodNumber(100, 0);
    return periodNumber(date.year(), date.month());
}

YearMonth previousMonth(int year, int month) {
    if (month - 1 == 0) return {Integer(year - 1), 12};
    return {Integer(year), Integer(month - 1)};
}

Date today() {
    return Date::today();
}

bool withinDates(const ActivityPeriods& activity, int year, int month) {
    const Long p = periodNumber(year, month);
    const Long start = periodOfDate(activity.start);
    const Long end = activity.end.isEmpty() ? OpenEndPeriod : periodOfDate(activity.end);
    return start <= p && p <= end;
}

bool markedBeforeItsRates(const QString& actMarca, int year) {
    return nomenclature::isMarkedByYear(actMarca) && year < FirstYearOfMarkedRates;
}

bool currentForLines(const ActivityPeriods& activity, const QString& actMarca, int year, int month) {
    return withinDates(activity, year, month) && !markedBeforeItsRates(actMarca, year);
}

QString activityStatus(const ActivityPeriods& activity, const QString& actMarca, int year, int month) {
    // Outside the period gives NotInPeriodStatus. Inside it, only exemption code 2 with the period
    // between its from and to months (inclusive) gives ExemptStatus; everything else gives
    // SubjectStatus.
    if (!currentForLines(activity, actMarca, year, month)) return NotInPeriodStatus;
    if (activity.exemptionCode == 2) {
        const Long p = periodNumber(year, month);
        const Long from = periodNumber(activity.exemptFromYear, activity.exemptFromMonth);
        const Long to = periodNumber(activity.exemptToYear, activity.exemptToMonth);
        if (from <= p && p <= to) return ExemptStatus;
    }
    return SubjectStatus;
}

bool hasStatus(const QString& status, const QString& letter) {
    return qz_strf_mod::RTrim(status) == letter;
}

std::optional<Currency> lineRate(const nomenclature::ActivityRates& rates, int year) {
    return nomenclature::RateForYear(rates, year);
}

// Base 1000 at rate 3.5 gives 3500 / 100 = 35.
Currency lineTax(Currency base, Currency rate) {
    // The quotient goes through a double on purpose: the stored taxes were made that way.
    return Currency::fromDouble((base * rate).toDouble() / 100.0);
}

Currency taxOfBase(Currency base, Currency rate) {
    return base.isNegative() ? Currency() : lineTax(base, rate);
}

void applyLineRule(LineAmounts& line, const QString& status, Integer exemptionCode) {
    // Only a subject line gets its tax recomputed. An exempt line under code 2 keeps its tax but
    // gets rate 0, and any other status leaves the line as it is.
    if (hasStatus(status, SubjectStatus)) line.tax = taxOfBase(line.base, line.rate);
    if (exemptionCode == 2 && hasStatus(status, ExemptStatus)) line.rate = 0;
}

bool belowMonthlyFloor(Currency tax, int year) {
    return tax < monthlyFloor(year);
}

void addLineOfNewReturn(LineTotals& totals, const QString& status, Integer exemptionCode, Currency base,
                        Currency tax) {
    // An exempt line adds to exempt only under code 2, and a line of any other status adds to
    // neither; every line's tax is summed.
    if (exemptionCode == 2 && hasStatus(status, ExemptStatus)) totals.exempt += base;
    if (hasStatus(status, SubjectStatus)) totals.taxable += base;
    totals.tax += tax;
}

void addLineOfModifiedReturn(LineTotals& totals, const QString& status, Currency base, Currency tax) {
    // Unlike the new return, any non-exempt status counts as taxable here, and no exemption code
    // is checked.
    if (hasStatus(status, ExemptStatus))
        totals.exempt += base;
    else
        totals.taxable += base;
    totals.tax += tax;
}

std::optional<Currency> minimumByEmployees(int employees, int year) {
    // A negative count has no minimum. For example, 2 employees in 2014 take the second row and
    // the from-2013 column, giving 65.
    if (employees < 0) return std::nullopt;
    // {up to 2012, from 2013} for 0, 1 or 2, and 3 or more employees.
    static constexpr std::array<std::array<int, 2>, 3> table{{{23, 50}, {30, 65}, {50, 110}}};
    const auto& row = employees == 0 ? table[0] : employees <= 2 ? table[1] : table[2];
    return Currency(row[fromNewMinimums(year) ? 1 : 0]);
}

bool onlyActivityTakenByUnits(int activities, bool anyWithUnits) {
    return activities == 1 && anyWithUnits;
}

Currency unitsMinimumOfYear(Currency minimumUpTo2012, Currency minimumFrom2013, int year) {
    return fromNewMinimums(year) ? minimumFrom2013 : minimumUpTo2012;
}

Currency monthlyFloor(int year) {
    return fromNewMinimums(year) ? Currency(50) : Currency(23);
}

Currency flooredMinimum(Currency byEmployees, Currency byUnits, int year) {
    return std::max({byEmployees, byUnits, monthlyFloor(year)});
}

std::optional<Currency> minimumForAutomaticReturn(Currency byEmployees, Currency byUnits, int year,
                                                  Currency storedDeterminedTax) {
    const Currency minimum = flooredMinimum(byEmployees, byUnits, year);
    // With 30 by employees and 0 by units in 2012, the minimum is 30; a stored tax of 40 gives
    // nothing, and a stored tax of 25 gives 30.
    if (storedDeterminedTax >= minimum) return std::nullopt;
    return minimum;
}

NewReturnMinimum newReturnMinimum(Currency byEmployees, Currency byUnits, Currency linesTax, int year) {
    NewReturnMinimum r;
    r.minimum = byUnits < byEmployees ? byEmployees : byUnits;
    // A minimum by units stands as it is, even below the floor.
    if (byUnits.isZero()) r.minimum = std::max(r.minimum, monthlyFloor(year));
    // A lines' tax at or above the minimum replaces it and sets lockBox. For example, with no
    // units in 2014 the floor of 50 applies, and a lines' tax of 70 gives 70, locked.
    if (linesTax >= r.minimum) {
        r.minimum = linesTax;
        r.lockBox = true;
    }
    return r;
}

ModifiedReturnMinimum modifiedReturnMinimum(Currency byEmployees, Currency byUnits, Currency linesTax,
                                            int year) {
    ModifiedReturnMinimum r;
    r.computedMinimum = flooredMinimum(byEmployees, byUnits, year);
    // linesTaxExceeds is strict, but the else branch also takes an equal tax, so an equal amount
    // locks without counting as exceeding.
    r.linesTaxExceeds = r.computedMinimum < linesTax;
    if (linesTax < r.computedMinimum) {
        r.minimum = r.computedMinimum;
        r.linesTax = r.computedMinimum;
    } else {
        r.minimum = linesTax;
        r.linesTax = linesTax;
        r.lockedByStep = true;
    }
    return r;
}

Currency allDeductions(const Deductions& d) {
    return d.banca + d.desg + d.pagACta + d.percep + d.reten + d.sAnt + d.credFiscal;
}

Currency deductionsButPreviousBalance(const Deductions& d) {
    return allDeductions(d) - d.sAnt;
}

Currency balanceHonouringCompensation(Currency determinedTax, const Deductions& d, Integer sAntCompe) {
    Currency balance = determinedTax - deductionsButPreviousBalance(d);
    // With sAntCompe 1 the previous balance is not subtracted; any other value subtracts it like
    // the other deductions.
    if (sAntCompe != 1) balance -= d.sAnt;
    return balance;
}

Currency balanceAfterAllDeductions(Currency determinedTax, const Deductions& d) {
    return determinedTax - allDeductions(d);
}

Currency depositAfterBalance(Currency determinedTax, const Deductions& d, Currency balance) {
    // The deposit is the full remainder only when the balance is zero or less; otherwise it is
    // zero.
    return balance <= Currency() ? balanceAfterAllDeductions(determinedTax, d) : Currency();
}

Currency depositWithInterest(Currency balance, Currency interest) {
    return balance + interest;
}

Currency saveCheckValue(Currency determinedTax, const Deductions& d) {
    return determinedTax - (d.desg + d.percep + d.reten + d.banca + d.sAnt + d.credFiscal + d.pagACta);
}

bool balanceMatchesCheck(Currency balance, Currency determinedTax, const Deductions& d) {
    return balance == saveCheckValue(determinedTax, d);
}

Integer cuitDigit(Currency cuit) {
    const QString written = qz_stdfu_mod::NumToStr(cuit, 11, 0);
    // The eleventh character of the CUIT written 11 wide with no decimals; a character that toInt
    // cannot read gives 0.
    return Integer(written.mid(10, 1).toInt());
}

bool hasNoDueDate(Date dueDate) {
    return dueDate.isEmpty();
}

bool isLate(Date dueDate, Date paymentDate) {
    return dueDate < paymentDate;
}

Long daysLate(Date dueDate, Date paymentDate) {
    if (hasNoDueDate(dueDate)) return 0;
    // A missing due date gives 0; a payment before the due date gives a negative count.
    return wholeDays(paymentDate - dueDate);
}

std::optional<Currency> lateInterest(const QList<InterestTranche>& tranches, Date payment, Date due,
                                     Currency amount) {
    if (tranches.isEmpty()) return std::nullopt;
    std::array<Currency, 7> parts{};  // by tranche number 1 to 6
    for (const InterestTranche& t : tranches) {
        // Tranche numbers outside 1 to 6 are skipped. A repeated number overwrites the earlier
        // part, and slot 0 stays zero.
        if (t.number < 1 || t.number > 6) continue;
        // Each tranche's days run from the later of the due date and its start to the earlier of
        // the payment and its end.
        const Date end = payment > t.end ? t.end : payment;
        const Date start = due > t.start ? due : t.start;
        Long days = 0;
        if (t.number == 1) {
            days = wholeDays(end - due);  // the first tranche always counts from the due date
        } else if (t.number < 6) {
            days = wholeDays(end - start);
        } else {
            if (t.start.isEmpty()) continue;
            days = wholeDays((t.end.isEmpty() ? payment : end) - start);
        }
        if (days < 0) days = 0;
        // Worked in double, left to right, and rounded with halves upward: the interest the
        // agency publishes is computed so.
        const double part = t.rate.toDouble() / 30 / 100 * days * amount.toDouble();
        parts[size_t(t.number)] = Currency::fromDouble(qz_stdfu_mod::RoundTo(part, 2));
    }
    Currency interest;
    for (const Currency& p : parts) interest += p;
    return interest;
}

bool exemptInYear(Integer exemptionCode, Integer fromYear, Integer toYear, int year) {
    return exemptionCode == 2 && fromYear <= year && year <= toYear;
}

Integer classification(int activities, int exemptActivities) {
    // Fewer exempt activities than activities gives 2; otherwise the result is the activity count
    // itself, so 3 activities that are all exempt give 3.
    return exemptActivities < activities ? Integer(2) : Integer(activities);
}

}  // namespace returncalc
