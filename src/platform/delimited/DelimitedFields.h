// The value syntax of a delimited file's fields, shared by the reader and the writer.
//   number: optional blanks, an optional sign, digits with an optional "." and decimals (at
//           least one digit in all), optional blanks; no thousands separators, no exponent.
//           An empty or all-blank field is 0.
//   date:   eight digits yyyymmdd of a real calendar date; an empty field is the empty date.
// A field that breaks the syntax reads as 0 (or the empty date) with an error status.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "platform/delimited/DelimitedStatus.h"
#include "platform/types/VbTypes.h"

namespace qzdelim {

Status parseNumber(QByteArrayView field, double& value);

// A whole number, exact: decimals that are all zeros are allowed ("2.00"), any other fraction
// gives NotWholeNumber; beyond int64 gives OutOfRange.
Status parseWholeNumber(QByteArrayView field, qint64& value);

// Whether a field is empty or all blanks.
bool isBlankField(QByteArrayView field);

// Exact to the ten-thousandth: the written decimals are rounded half to even, never through
// a double, so "0.00005" is 0 and "0.00015" is 0.0002.
Status parseCurrency(QByteArrayView field, Currency& value);

Status parseDate(QByteArrayView field, Date& value);
QByteArray formatDate(const Date& value);  // "yyyymmdd", or empty for the empty date

}  // namespace qzdelim
