// qzdfapi_mod: the delimited-file library the importers read the agency's files with, and
// the module's field readers over it.
//
// The QZDFR* entry points keep the library's contract: one file open at a time, no handle.
//   QZDFROpen   >= 0 open; -2 the file cannot be opened (callers show "Error de Apertura");
//               any other negative value is a refused file (callers show "Error de Importación").
//               Opening while a file is open closes that file first.
//   QZDFRNext   0 the next record is current; 1 no further record; negative a read failure.
//               Callers stop on any non-zero value.
//   field reads 0 read; 2 the record has no such field (the value reads as 0 or "");
//               negative an error (the value reads as 0 or ""). Codes: platform/delimited/DelimitedStatus.h.
// File format: platform/delimited/DelimitedReader.h. Separator and delimiter are one
// Windows-1252 character each; an empty delimiter means fields are never quoted.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

Integer QZDFROpen(const QString& filePath, Long maxRecordLength, const QString& separator,
                  const QString& textDelimiter);
Integer QZDFRNext();
Long QZDFRGetNumber(Double& value);
// The next field as text of at most n characters.
Long QZDFRGetText(QString& buffer, Long n);
Integer QZDFRClose();

// The library's write side, used only by WriteDateField.
Integer QZDFWOpen(const QString& filePath, const QString& separator, const QString& textDelimiter);
Integer QZDFWEndRecord();
Integer QZDFWClose();

namespace qzdfapi_mod {

// The next field as a number, stored in the variable's type: integers take the nearest value
// (a half to the even one), currency the exact nearest ten-thousandth of the written decimals.
// The variable starts at 0, so an empty, missing or bad field leaves 0; a number that does not
// fit the type also leaves 0 and returns OutOfRange (-10) instead of overflowing.
Long ReadNumberField(Integer& value);
Long ReadNumberField(Long& value);
Long ReadNumberField(Currency& value);
Long ReadNumberField(Double& value);

// The next field as text of at most n characters, untrimmed; "" when there is none.
Long ReadTextField(QString& text, Long n);

// The next field as an exact whole number: a fraction is refused (NotWholeNumber, -13), never
// rounded; the value is 0 on any error.
Long ReadWholeNumberField(qint64& value);
// Whether the field the next read takes is missing, empty or blank.
bool NextFieldIsBlank();
// The current record's number of fields and its line in the file (0 without a record).
Long RecordFieldCount();
qint64 RecordLine();
// The line of the fault for which the last QZDFROpen refused its file; 0 when none is known.
qint64 OpenFaultLine();
// The field of that line holding a control character (status -14); else 0.
int OpenFaultField();

// The next field as a date yyyymmdd; the empty date when the field is empty or no date.
Long ReadDateField(Date& value);
// Puts a date as the next field of the file being written (QZDFWOpen).
Long WriteDateField(const Date& value);

}  // namespace qzdfapi_mod
