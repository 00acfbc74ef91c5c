/*
 * Implements the deduction date checks declared alongside, each true when its rule fails, and
 * builds the two period messages. The messages name the certificate or the document, and carry the
 * resolution number when one is set.
 */
#include "deductions/records/DateRules.h"

#include "runtime/qzdtfun_mod.h"

namespace deduction_dates {

const char* const ResolutionNumber = "";
const char* const DocumentAfterAgentEndText = "Fecha de Comprobante Posterior a Fecha Cierre del Agente";

namespace {

QString paperWord(Paper paper) {
    return paper == Paper::Certificate ? QStringLiteral("Constancia") : QStringLiteral("Comprobante");
}

QString withResolution(const QString& text) {
    const QString resolution = QString::fromUtf8(ResolutionNumber);
    return resolution.isEmpty() ? text : text + QLatin1Char(' ') + resolution;
}

}  // namespace

// With month 6, a date in July of that year or any day of a later year fails; June of that year
// and every earlier year pass.
bool afterReturnPeriod(Date date, Integer year, Integer month) {
    return date.year() > year || (date.year() == year && qzdtfun_mod::MonthOf(date) > month);
}

bool outsideTwelveMonths(Date date, Date dueDate) {
    // A date on 15 March with a due date of 20 March of the next year fails, since 15 March plus
    // 12 months comes before the due date.
    return date >= dueDate || dueDate > qzdtfun_mod::AddToDate(QStringLiteral("m"), 12, date);
}

bool invalidForPeriod(Date date, Date dueDate) {
    // For a due date of 20 March, M is the last day of February; a later day of that year fails,
    // and a date in any other year never does.
    const Date lastOfPreviousMonth = qzdtfun_mod::DateOnly(
        qzdtfun_mod::EndOfMonth(qzdtfun_mod::AddToDate(QStringLiteral("m"), -1, dueDate)));
    return date.year() == lastOfPreviousMonth.year() && date > lastOfPreviousMonth;
}

bool beforeAgentStart(Date date, Date agentStart) {
    return !agentStart.isEmpty() && date < agentStart;
}

bool afterAgentEnd(Date date, Date agentEnd) {
    return !agentEnd.isEmpty() && date > agentEnd;
}

bool beforeTaxpayerStart(Date date, Date taxpayerStart) {
    return !taxpayerStart.isEmpty() && date < taxpayerStart;
}

QString outsideTwelveMonthsText(Paper paper) {
    return withResolution(QStringLiteral("Fecha de %1 excede los 12 meses de validez").arg(paperWord(paper)));
}

QString invalidForPeriodText(Paper paper) {
    return withResolution(QStringLiteral("Fecha de %1 no válida para este Período").arg(paperWord(paper)));
}

}  // namespace deduction_dates
