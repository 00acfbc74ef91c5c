// The records of the agents' certificate files, as the import reads them: one struct for both
// files (a retention leaves the perception-only fields at 0), read field by field from the
// open file so that a record whose values cannot be staged exactly is kept with the number of
// its first faulty field instead of turning into other values or stopping the import.
// A record is staged only when it holds exactly its format's fields, every one within its
// column and the width the entry form gives it, and its date as eight digits. The file's last
// record is read like any other, with or without a line end: one cut short lacks a field (or
// leaves a quote open, which the reader refuses with the file).
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/types/VbTypes.h"

namespace certificate_import {

enum class FileKind { Retentions, Perceptions };

struct CertificateRecord {
    Long line = 0;  // its place in its file, from 1
    Currency cuit;
    Integer number = 0;  // the staging number: the file's record number + 1
    QString agent;
    Currency agentCuit;
    Integer branch = 0;  // retentions
    Integer type = 0;    // perceptions: 1 certificate, 2 supplier's invoice, 3 service
    QString date;        // yyyymmdd as written: eight digits once staged
    Currency certificateNumber;
    Integer certificateYear = 0;
    Integer invoice1 = 0;
    Long invoice2 = 0;
    Currency amount;
    Currency serviceNumber;
    // 0 when staged as read; else the first field (1-based) whose value cannot be staged.
    int badField = 0;
    // badField is missing: the record ends before it.
    bool fieldMissing = false;
    // The CUIT and record number of an earlier record of the same file.
    bool repeated = false;
};

// The number of fields of a record of the kind: 9 retentions, 12 perceptions.
int fieldCount(FileKind kind);
// The number (1-based) of the amount's field: 9 retentions, 11 perceptions.
int amountField(FileKind kind);

// The largest sum of one kind of deduction a return takes, in either sign: fourteen whole
// digits, so that the return's totals and its balance, which add up fewer than nine such
// sums, always stay within a Currency.
inline constexpr Currency HighestReturnSum = Currency::fromRaw(999999999999999900LL);

struct DateParts {
    int year = 0, month = 0, day = 0;
};
// The year, month and day of a staged date text yyyymmdd: what the checks judge and what the
// stored date is made of.
DateParts datePartsOf(const QString& yyyymmdd);

// Reads the current record of the open delimited file; `line` is its place in the file.
CertificateRecord readCurrentRecord(FileKind kind, Long line);

// The same from the fields' texts as the file holds them.
CertificateRecord recordFromTexts(FileKind kind, const QStringList& fields, Long line = 1);

// Refuses (as a bad amount field) each record, in file order, whose amount would take the
// return's sum of its kind past HighestReturnSum; `storedSum` is the sum the return already
// holds, empty when it cannot be summed at all.
void refuseAmountsPastTheReturn(FileKind kind, QList<CertificateRecord>& records,
                                std::optional<Currency> storedSum);

// Marks every record whose CUIT and staging number an earlier one already has.
void markRepeated(QList<CertificateRecord>& records);

}  // namespace certificate_import
