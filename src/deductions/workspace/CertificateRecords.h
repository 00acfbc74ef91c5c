// The records of the agents' certificate files, as the import reads them: one struct for both
// files (a retention leaves the perception-only fields at 0), read field by field from the
// open file so that a record whose values cannot be staged exactly is kept with the number of
// its first faulty field instead of turning into other values or stopping the import.
#pragma once

#include <QList>
#include <QString>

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
    QString date;        // yyyymmdd as written
    Currency certificateNumber;
    Integer certificateYear = 0;
    Integer invoice1 = 0;
    Long invoice2 = 0;
    Currency amount;
    Currency serviceNumber;
    // 0 when staged as read; else the first field (1-based) whose value cannot be staged.
    int badField = 0;
    // The CUIT and record number of an earlier record of the same file.
    bool repeated = false;
};

// The number of fields of a record of the kind: 9 retentions, 12 perceptions.
int fieldCount(FileKind kind);

// Reads the current record of the open delimited file; `line` is its place in the file.
CertificateRecord readCurrentRecord(FileKind kind, Long line);

// The same from the fields' texts as the file holds them (for the checks' tests).
CertificateRecord recordFromTexts(FileKind kind, const QStringList& fields, Long line = 1);

// Marks every record whose CUIT and staging number an earlier one already has.
void markRepeated(QList<CertificateRecord>& records);

}  // namespace certificate_import
