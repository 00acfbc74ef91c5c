// The checks of the staged certificate records, as one table of rules in the order of
// reporting: a record's error is the first rule it fails. The rules read facts gathered once
// per record (the agent, the date's parts and the date, the duplicate searches), so a rule
// states only its own condition and the short cuts between checks (no year check without a
// certificate number, no duplicate search with a bad year, certificate checks for retentions
// and type 1 perceptions only) are part of the conditions.
//
// What the checks read from the data file (the agents, the taxpayer's start of activities and
// the taxpayer's stored retentions and perceptions) is read once per import; a record checked
// earlier in the same import counts as stored for the duplicate searches.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "deductions/records/DeductionKinds.h"
#include "deductions/workspace/CertificateRecords.h"

namespace certificate_import {

// A record that cannot be staged as read, and the second one of a CUIT and record number.
inline constexpr Integer BadFieldCode = 23;
inline constexpr Integer RepeatedRecordCode = 24;

struct RecordError {
    Integer code = 0;  // 0: the record passes
    QString text;
};

// The message of a code, for the file's kind; a bad field that is missing is named so.
QString errorText(Integer code, FileKind kind, int badField = 0, bool fieldMissing = false);

// The codes of the rule table, in the order of reporting.
QList<Integer> ruleCodes();

class CertificateChecks {
public:
    // Reads what the checks need for the return; `currentYear` is the year of today's date.
    CertificateChecks(const deduction_records::ReturnKey& key, int currentYear);

    // The record's error (code 0 when it passes). Records are checked in the order staged;
    // each counts as stored for the records after it.
    RecordError check(FileKind kind, const CertificateRecord& record);

private:
    struct Agent {
        Currency cuit;
        QString group;
        Date start, end;
    };
    using Certificate = QPair<QString, QList<qint64>>;  // agent and the numbers compared
    static Certificate certificateOf(FileKind kind, const QString& agent, Integer branch, Integer year,
                                     const Currency& number);
    static Certificate invoiceOf(const QString& agent, Integer part1, Long part2);
    void readAgents();
    void readTaxpayerStart();
    void readStoredCertificates();

    deduction_records::ReturnKey key_;
    int currentYear_;
    Date taxpayerStart_;
    QHash<QString, Agent> agents_;
    QSet<Certificate> certificates_;  // retentions and perceptions apart by the kind tag
    QSet<Certificate> invoices_;
};

}  // namespace certificate_import
