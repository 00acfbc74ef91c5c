// The date rules of a deduction's date, shared by the entry panels, the transaction forms and
// the certificate import: pure functions of the dates (the empty date is 100-01-01 and compares
// before every real date), each true when the rule FAILS, and the texts that go with them.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace deduction_dates {

// After the return's period: a later year, or a later month of the period's year.
bool afterReturnPeriod(Date date, Integer year, Integer month);

// The twelve-month window: on or after the due date, or the due date later than the date plus
// 12 calendar months (a day past the month's end becoming its last day). An empty due date
// fails every date.
bool outsideTwelveMonths(Date date, Date dueDate);

// Period validity: with M the last day of the month before the due date's month, fails when the
// date lies in M's year and after M.
bool invalidForPeriod(Date date, Date dueDate);

// Before the agent's start of validity / after its end, only when that is set.
bool beforeAgentStart(Date date, Date agentStart);
bool afterAgentEnd(Date date, Date agentEnd);

// Before the taxpayer's start of activities, never when that is not set.
bool beforeTaxpayerStart(Date date, Date taxpayerStart);

// What is dated: a retention's certificate ("Constancia") or a perception's document ("Comprobante").
enum class Paper { Certificate, Document };

// The agency's resolution that sets the twelve-month and period rules; appended to their texts
// when set. Its number is not known here, so it stays empty rather than made up.
extern const char* const ResolutionNumber;

// "Fecha de Constancia excede los 12 meses de validez" (or "Fecha de Comprobante ...").
QString outsideTwelveMonthsText(Paper paper);
// "Fecha de Constancia no válida para este Período" (or "Fecha de Comprobante ...").
QString invalidForPeriodText(Paper paper);
// A perception document's date after the agent's end of validity.
extern const char* const DocumentAfterAgentEndText;

}  // namespace deduction_dates
