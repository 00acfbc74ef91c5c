// The arithmetic and the rules of a monthly return, in one place: values in, values out, no
// table and no widget. The procedures and both return forms compute through these functions
// and never redo a rule of their own, so that a return reads the same wherever it is shown.
//
// Money is Currency and exact. Two rules go through a double on purpose, as the returns
// always have: the line tax (the product divided by 100 as a double) and the interest of a
// tranche (the product worked in double, rounded upward at the half cent).
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/types/VbTypes.h"
#include "reference/ActivityRates.h"

namespace returncalc {

// --- Periods -----------------------------------------------------------------------------------

// Year × 100 + month.
Long periodNumber(int year, int month);
// The period of a date; the empty date gives 10000, below every real period.
Long periodOfDate(Date date);
// The period that stands for an activity that has not ended.
constexpr Long OpenEndPeriod = 999912;

struct YearMonth {
    Integer year = 0;
    Integer month = 0;
    bool operator==(const YearMonth&) const = default;
};
// The month before a period: January gives December of the year before.
YearMonth previousMonth(int year, int month);

// Today, the time of day dropped. Every date check of the saves compares against it.
Date today();

// --- Activity status and rate -------------------------------------------------------------------

// What an activity's row says about the periods it covers.
struct ActivityPeriods {
    Date start;                 // IbActivFecIni; the empty date: since always
    Date end;                   // IbActivFecFin; the empty date: not ended
    Integer exemptionCode = 0;  // IbActivExen: 2 exempt by resolution
    Integer exemptFromYear = 0, exemptFromMonth = 0;
    Integer exemptToYear = 0, exemptToMonth = 0;
};

// The period lies between the activity's start and end, both months included.
bool withinDates(const ActivityPeriods& activity, int year, int month);
// An activity marked "A" in the nomenclature has no period before 2009.
bool markedBeforeItsRates(const QString& actMarca, int year);
// A return of the period gets a line for the activity (its code being in the nomenclature).
bool currentForLines(const ActivityPeriods& activity, const QString& actMarca, int year, int month);

// The letters of the activity status.
inline const QString SubjectStatus = QStringLiteral("S");
inline const QString ExemptStatus = QStringLiteral("E");
inline const QString NotInPeriodStatus = QStringLiteral("N");

// "S" subject to tax, "E" exempt in the period, "N" not in the period.
QString activityStatus(const ActivityPeriods& activity, const QString& actMarca, int year, int month);
// The status letter compared as stored texts are: trailing blanks ignored.
bool hasStatus(const QString& status, const QString& letter);

// The rate of a line of the year; nothing when the activity has no line that year.
std::optional<Currency> lineRate(const nomenclature::ActivityRates& rates, int year);

// --- Lines ----------------------------------------------------------------------------------------

// Base × rate taken in Currency (four decimals, half to even), divided by 100 as a double and
// turned back into Currency (half to even). Any sign.
Currency lineTax(Currency base, Currency rate);
// The tax a base owes: lineTax for a base of 0 or more, 0 for a negative base, so that a line
// never keeps the tax of a base typed before.
Currency taxOfBase(Currency base, Currency rate);

struct LineAmounts {
    Currency base;  // DJAImp
    Currency rate;  // DJAAlic
    Currency tax;   // DJAImpDet
};
// The line rule, at each load of a line and each validation of its base: a subject line owes
// the tax of its base; an exempt line of an exempt activity goes at rate 0. Other lines keep
// their tax.
void applyLineRule(LineAmounts& line, const QString& status, Integer exemptionCode);

// Tax below the monthly floor of the year, for a taxed activity: the line form warns.
bool belowMonthlyFloor(Currency tax, int year);

// The sums of a return's lines.
struct LineTotals {
    Currency exempt;   // Tbexenta
    Currency taxable;  // Tbimponible
    Currency tax;      // Tideter
};
// The new return form: "S" counts as taxable, "E" of an exempt activity as exempt; a line not
// in the period counts in neither base. Every line's tax counts.
void addLineOfNewReturn(LineTotals& totals, const QString& status, Integer exemptionCode, Currency base,
                        Currency tax);
// The modify form: everything but "E" counts as taxable.
void addLineOfModifiedReturn(LineTotals& totals, const QString& status, Currency base, Currency tax);

// --- Minimum --------------------------------------------------------------------------------------

// The minimum by number of employees; nothing for a negative number.
std::optional<Currency> minimumByEmployees(int employees, int year);
// A taxpayer whose only activity is taxed by units has no minimum by employees (0).
bool onlyActivityTakenByUnits(int activities, bool anyWithUnits);
// An activity's minimum by units for the year: the 2013 amount from 2013 on.
Currency unitsMinimumOfYear(Currency minimumUpTo2012, Currency minimumFrom2013, int year);
// The lowest monthly minimum: 23 up to 2012, 50 from 2013.
Currency monthlyFloor(int year);
// The larger of the two minimums, raised to the floor of the year. The automatic returns and
// the modify form apply it.
Currency flooredMinimum(Currency byEmployees, Currency byUnits, int year);
// The determined tax an automatically created return must be given: the floored minimum when
// the stored tax is below it; nothing otherwise, so that lines owing more are never lowered.
std::optional<Currency> minimumForAutomaticReturn(Currency byEmployees, Currency byUnits, int year,
                                                  Currency storedDeterminedTax);

// The new return form's minimum step: the larger minimum, raised to the floor only when there
// is no minimum by units; the lines' tax when it reaches it, and then the box is locked.
struct NewReturnMinimum {
    Currency minimum;  // Minimo
    bool lockBox = false;
};
NewReturnMinimum newReturnMinimum(Currency byEmployees, Currency byUnits, Currency linesTax, int year);

// The modify form's minimum step: the floored minimum; the lines' tax shown as the minimum
// when below it, else the minimum becomes the lines' tax and the step locks the box.
struct ModifiedReturnMinimum {
    Currency minimum;          // Minimo
    Currency computedMinimum;  // after the floors
    Currency linesTax;         // Tideter as the step shows it
    bool lockedByStep = false;
    // The continue step's own decision: the lines' tax exceeds the minimum (equal does not).
    bool linesTaxExceeds = false;
};
ModifiedReturnMinimum modifiedReturnMinimum(Currency byEmployees, Currency byUnits, Currency linesTax,
                                            int year);

// --- Balance -------------------------------------------------------------------------------------

// The seven deduction totals of a header.
struct Deductions {
    Currency banca, desg, pagACta, percep, reten, sAnt, credFiscal;
};
// All seven.
Currency allDeductions(const Deductions& d);
// The six other than the previous balance.
Currency deductionsButPreviousBalance(const Deductions& d);

// DJMTotal leaving the previous balance out when it is compensated (DJMSAntCompe = 1).
Currency balanceHonouringCompensation(Currency determinedTax, const Deductions& d, Integer sAntCompe);
// DJMTotal with every deduction subtracted.
Currency balanceAfterAllDeductions(Currency determinedTax, const Deductions& d);
// DJMDepTotal after a balance honouring compensation: the tax less every deduction when the
// balance is 0 or less, else 0.
Currency depositAfterBalance(Currency determinedTax, const Deductions& d, Currency balance);
// DJMDepTotal once the interest is known: the balance plus the interest, whatever the sign.
Currency depositWithInterest(Currency balance, Currency interest);

// The saves' check: the determined tax less the seven deductions must equal the stored balance.
Currency saveCheckValue(Currency determinedTax, const Deductions& d);
bool balanceMatchesCheck(Currency balance, Currency determinedTax, const Deductions& d);

// --- Due date and interest -----------------------------------------------------------------------

// The CUIT's units digit: the 11th character of the CUIT written in 11 characters.
Integer cuitDigit(Currency cuit);
// The empty date stands for a period whose due date is not known.
bool hasNoDueDate(Date dueDate);
// Paid after the due date; on the due date itself is in time.
bool isLate(Date dueDate, Date paymentDate);
// Days from the due date to the payment date; 0 without a due date.
Long daysLate(Date dueDate, Date paymentDate);

// One interest tranche (an IBTASAS row).
struct InterestTranche {
    Integer number = 0;  // TaTramo: 1 to 6 take part
    Date start;          // TaFTramoI
    Date end;            // TaFTramoF; the empty date: open, for tranche 6 only
    Currency rate;       // TaTasa, percent per 30 days
};
// The interest for paying `amount` on `payment` instead of `due`: per tranche number the part
// of its days, rounded to the cent with halves upward, then the parts added. Nothing when
// there are no tranches. Adjoining tranches lose the first day of the later one, as always.
std::optional<Currency> lateInterest(const QList<InterestTranche>& tranches, Date payment, Date due,
                                     Currency amount);

// --- Classification -------------------------------------------------------------------------------

// Exempt by resolution in the year (the exemption's years only).
bool exemptInYear(Integer exemptionCode, Integer fromYear, Integer toYear, int year);
// 0 no activity, 2 some activity not exempt in the year, else the number of activities (all
// exempt). Two exempt activities give 2 as well, and the forms read it as "not all exempt".
Integer classification(int activities, int exemptActivities);

}  // namespace returncalc
