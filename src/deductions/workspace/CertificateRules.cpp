/*
 * Checks each staged certificate record of an import against the return and the data file.
 * Constructing a CertificateChecks reads, once, the agents by code, the taxpayer's start date, and
 * the certificates and invoices of the stored retentions and perceptions that count as duplicates
 * for the return. check is then called for each record in staged order. It reports a bad field or
 * a repeated record before any rule; otherwise it builds a Facts, returns the first rule that
 * fails, and adds the record's certificate and invoice to the sets searched for the records after
 * it.
 */
#include "deductions/workspace/CertificateRules.h"

#include <optional>

#include "deductions/records/DateRules.h"
#include "deductions/records/DeductionFields.h"
#include "deductions/records/DuplicateSearch.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/qz_strf_mod.h"

namespace certificate_import {

namespace {

using deduction_records::ReturnKey;

// What the rules of one record read.
struct Facts {
    // check builds a new Facts for each record, and r and key are references, so a Facts lasts
    // only within that call.
    FileKind kind;
    const CertificateRecord& r;
    const ReturnKey& key;
    int currentYear;
    bool agentFound;
    Currency agentCuit;
    QString agentGroup;
    Date agentStart, agentEnd;
    // The parts as written in the record's yyyymmdd text, before any date is made from them; rules
    // 7 to 9 judge each one separately.
    int year, month, day;
    Date date;  // empty when the parts or the date failed
    // Whether the duplicate searches found the record among the stored rows and the import's
    // earlier records.
    bool certificateStored;
    bool invoiceStored;
    Date taxpayerStart;

    bool perception() const { return kind == FileKind::Perceptions; }
    // Retentions always, perceptions of type 1 only.
    bool certificateChecked() const { return !perception() || r.type == 1; }
    // These are the bounds of rules 7 to 9, and a Date is built only when all of them hold. Rule
    // 10 therefore speaks only of a day the month lacks, such as 20230231.
    bool partsInRange() const {
        return year >= 2000 && year <= currentYear && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    }
};

// fails returns true when the record breaks the rule. perceptionText, when set, replaces text for
// perception files; only rule 12 sets it.
struct Rule {
    Integer code;
    const char* text;
    bool (*fails)(const Facts&);
    const char* perceptionText = nullptr;  // when it differs
};

// In the order of reporting.
const Rule Rules[] = {
    {1, "No Coincide CUIT de Contribuyente", [](const Facts& f) { return f.r.cuit != f.key.cuit; }},
    {2, "No es Agente", [](const Facts& f) { return !f.agentFound; }},
    {3, "No corresponde CUIT de Agente",
     [](const Facts& f) { return f.agentFound && f.agentCuit != f.r.agentCuit; }},
    {4, "Falta Nº Constancia",
     [](const Facts& f) { return f.certificateChecked() && f.r.certificateNumber <= Currency(); }},
    {5, "Error en Año Constancia",
     [](const Facts& f) {
         // A number given with year 2000 or earlier fails here. With no number, rule 4 has already
         // reported and the year is not looked at.
         return f.certificateChecked() && f.r.certificateNumber > Currency() && f.r.certificateYear < 2001;
     }},
    {6, "Ya existe Nº Constancia",
     [](const Facts& f) {
         // The search counts only for a number above 0 and a year from 2001, the cases rules 4 and
         // 5 let through.
         return f.certificateChecked() && f.r.certificateNumber > Currency() && f.r.certificateYear >= 2001 &&
                f.certificateStored;
     }},
    {7, "Año de Fecha Incorrecto", [](const Facts& f) { return f.year < 2000 || f.year > f.currentYear; }},
    {8, "Mes de Fecha Incorrecto", [](const Facts& f) { return f.month < 1 || f.month > 12; }},
    {9, "Dia de Fecha Incorrecto", [](const Facts& f) { return f.day < 1 || f.day > 31; }},
    {10, "Fecha Incorrecta", [](const Facts& f) { return f.partsInRange() && f.date.isEmpty(); }},
    {11, "Importe Incorrecto", [](const Facts& f) { return f.r.amount.isZero(); }},
    {12, "No es Agente de Retención",
     [](const Facts& f) {
         // A retention file needs an agent of group RB and a perception file one of group PB. An
         // unknown agent has already been reported by rule 2.
         return !f.agentFound ||
                f.agentGroup != (f.perception() ? QStringLiteral("PB") : QStringLiteral("RB"));
     },
     "No es Agente de Percepción"},
    // The perception documents' own conditions: a type 2 or 3 document has no certificate, so
    // its invoice is what identifies it.
    {13, "No debe ingresar Nº Factura",
     [](const Facts& f) {
         // Type 1 is a certificate, so setting either invoice part fails it.
         return f.perception() && f.r.type == 1 && (f.r.invoice1 != 0 || f.r.invoice2 != 0);
     }},
    {14, "No debe ingresar Nº Servicio",
     [](const Facts& f) {
         return f.perception() && (f.r.type == 1 || f.r.type == 2) && !f.r.serviceNumber.isZero();
     }},
    {15, "No debe ingresar Nº Constancia",
     [](const Facts& f) {
         // Types 2 and 3 carry no certificate, so any year or number fails them; type 1 is judged
         // by rules 4 to 6 instead.
         return f.perception() && f.r.type >= 2 &&
                (f.r.certificateYear != 0 || !f.r.certificateNumber.isZero());
     }},
    {16, "Debe ingresar Nº Servicio",
     [](const Facts& f) { return f.perception() && f.r.type >= 3 && f.r.serviceNumber <= Currency(); }},
    {17, "Falta Nº Factura",
     [](const Facts& f) { return f.perception() && f.r.type >= 2 && f.r.invoice2 <= 0; }},
    {18, "Ya existe Nº Factura",
     [](const Facts& f) { return f.perception() && f.r.type >= 2 && f.r.invoice2 > 0 && f.invoiceStored; }},
    {19, "Fecha de Constancia Anterior a Fecha Inicio del Agente",
     [](const Facts& f) {
         // Rules 19 to 22 need a built date; a record whose parts or date failed has already been
         // reported by rules 7 to 10.
         return !f.date.isEmpty() && deduction_dates::beforeAgentStart(f.date, f.agentStart);
     }},
    {20, "Fecha de Constancia Posterior a Fecha Cierre del Agente",
     [](const Facts& f) { return !f.date.isEmpty() && deduction_dates::afterAgentEnd(f.date, f.agentEnd); }},
    {21, "Fecha de Constancia Posterior a Periodo Seleccionado",
     [](const Facts& f) {
         return !f.date.isEmpty() && deduction_dates::afterReturnPeriod(f.date, f.key.year, f.key.month);
     }},
    {22, "Fecha de Constancia Anterior a Fecha de Inicio",
     [](const Facts& f) {
         return !f.date.isEmpty() && deduction_dates::beforeTaxpayerStart(f.date, f.taxpayerStart);
     }},
};

}  // namespace

// Codes 23 and 24 are written here with their field number, for example badField 5 with
// fieldMissing gives "Falta el Campo 5". A rule code takes its table text, and any other code, 0
// included, gives an empty text.
QString errorText(Integer code, FileKind kind, int badField, bool fieldMissing) {
    if (code == BadFieldCode)
        return (fieldMissing ? QStringLiteral("Falta el Campo %1")
                             : QStringLiteral("Dato Incorrecto en Campo %1"))
            .arg(badField);
    if (code == RepeatedRecordCode) return QStringLiteral("Nº de Registro Repetido");
    for (const Rule& rule : Rules)
        if (rule.code == code)
            return QString::fromUtf8(
                kind == FileKind::Perceptions && rule.perceptionText ? rule.perceptionText : rule.text);
    return {};
}

// Only the table's codes 1 to 22, in table order; 23 and 24 are not among them.
QList<Integer> ruleCodes() {
    QList<Integer> codes;
    for (const Rule& rule : Rules) codes.append(rule.code);
    return codes;
}

// The initialiser list sets key_ first, and all three reads take the taxpayer's CUIT from it.
CertificateChecks::CertificateChecks(const ReturnKey& key, int currentYear)
    : key_(key), currentYear_(currentYear) {
    readAgents();
    readTaxpayerStart();
    readStoredCertificates();
}

// The leading 1 or 0 keeps perceptions and retentions apart in the one set. A retention of agent
// "A1 ", branch 3, year 2022 becomes ("A1", {0, 3, 2022, raw number}).
CertificateChecks::Certificate CertificateChecks::certificateOf(FileKind kind, const QString& agent,
                                                                Integer branch, Integer year,
                                                                const Currency& number) {
    // A perception's certificate is told by its agent, year and number; a retention's branch too.
    if (kind == FileKind::Perceptions) return {qz_strf_mod::RTrim(agent), {1, year, number.raw()}};
    return {qz_strf_mod::RTrim(agent), {0, branch, year, number.raw()}};
}

// Only perceptions have invoices, so no kind tag is needed.
CertificateChecks::Certificate CertificateChecks::invoiceOf(const QString& agent, Integer part1, Long part2) {
    return {qz_strf_mod::RTrim(agent), {part1, part2}};
}

// Each move refills the bound locals. A code that occurs twice keeps its last row, because
// QHash::insert replaces the earlier one.
void CertificateChecks::readAgents() {
    qzproc::ProcTable t;
    QString code, group;
    Currency cuit;
    Date start, end;
    t.bind(QStringLiteral("AGAgente"), &code);
    t.bind(QStringLiteral("AGCuit"), &cuit);
    t.bind(QStringLiteral("AGGrupo"), &group);
    t.bind(QStringLiteral("AGFecIni"), &start);
    t.bind(QStringLiteral("AGFecFin"), &end);
    t.open(*Qz_db, QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"), qzproc::ReadOnly);
    for (t.moveFirst(); !t.atEnd(); t.moveNext())
        agents_.insert(qz_strf_mod::RTrim(code), {cuit, qz_strf_mod::RTrim(group), start, end});
    t.close();
}

// With no IBMAE row for the CUIT the start is set to an empty Date instead of keeping whatever was
// bound.
void CertificateChecks::readTaxpayerStart() {
    qzproc::ProcTable t;
    t.bind(QStringLiteral("IbFecInicio"), &taxpayerStart_);
    t.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    t.seekEqual({key_.cuit});
    if (t.atEnd()) taxpayerStart_ = Date();
    t.close();
}

// Only rows that countsAsDuplicate accepts against this return's key enter the sets. The retention
// pass has its own block so row and rows can be declared again for perceptions.
void CertificateChecks::readStoredCertificates() {
    using namespace deduction_records;
    {
        RetentionFields row;
        DeductionRows rows(row.kind);
        bindFields(rows, row);
        rows.open(qzproc::ReadOnly);
        for (rows.seekTaxpayer(key_.cuit); rows.ofTaxpayer(key_.cuit); rows.moveNext())
            if (countsAsDuplicate(rows.rowKey(), key_))
                certificates_.insert(certificateOf(FileKind::Retentions, row.DJRETAgente, row.DJRETSuc,
                                                   row.DJRETACons, row.DJRETNCons));
        rows.close();
    }
    PerceptionFields row;
    DeductionRows rows(row.kind);
    bindFields(rows, row);
    rows.open(qzproc::ReadOnly);
    for (rows.seekTaxpayer(key_.cuit); rows.ofTaxpayer(key_.cuit); rows.moveNext()) {
        if (!countsAsDuplicate(rows.rowKey(), key_)) continue;
        certificates_.insert(
            certificateOf(FileKind::Perceptions, row.DJPERAgente, 0, row.DJPERACons, row.DJPERNCons));
        // Every stored perception adds both entries. A type 1 row's invoice (0, 0) and a type 2 or
        // 3 row's zero certificate are never looked for, since rules 6 and 18 need a number above
        // 0.
        invoices_.insert(invoiceOf(row.DJPERAgente, row.DJPERFact1, row.DJPERFact2));
    }
    rows.close();
}

RecordError CertificateChecks::check(FileKind kind, const CertificateRecord& r) {
    // A record not staged as read is never judged by the rules.
    if (r.badField != 0) return {BadFieldCode, errorText(BadFieldCode, kind, r.badField, r.fieldMissing)};
    // markRepeated skips records with bad fields, so a repeat is reported only for records that
    // were otherwise staged.
    if (r.repeated) return {RepeatedRecordCode, errorText(RepeatedRecordCode, kind)};

    // Trimmed like the keys readAgents stores, so trailing blanks in the file do not hide an
    // agent.
    const auto agent = agents_.constFind(qz_strf_mod::RTrim(r.agent));
    const bool found = agent != agents_.constEnd();
    const Certificate certificate =
        certificateOf(kind, r.agent, r.branch, r.certificateYear, r.certificateNumber);
    const Certificate invoice = invoiceOf(r.agent, r.invoice1, r.invoice2);
    const DateParts parts = datePartsOf(r.date);
    Facts f{kind,
            r,
            key_,
            currentYear_,
            found,
            found ? agent->cuit : Currency(),
            found ? agent->group : QString(),
            found ? agent->start : Date(),
            found ? agent->end : Date(),
            parts.year,
            parts.month,
            parts.day,
            Date(),
            certificates_.contains(certificate),
            invoices_.contains(invoice),
            taxpayerStart_};
    // A date is built only when rules 7 to 9 all pass; otherwise it stays empty and rules 10 and
    // 19 to 22 stay silent.
    if (f.partsInRange()) f.date = Date::fromYmd(f.year, f.month, f.day);

    RecordError error;
    // Evaluation stops at the first failure, so a record carries one error, the earliest in table
    // order.
    for (const Rule& rule : Rules) {
        if (rule.fails(f)) {
            error = {rule.code, errorText(rule.code, kind)};
            break;
        }
    }
    // The import's own records count as stored for the records after them.
    if (f.certificateChecked() && r.certificateNumber > Currency()) certificates_.insert(certificate);
    // These inserts run whether or not a rule failed, so even a refused record counts as stored
    // for the records after it.
    if (kind == FileKind::Perceptions && r.type >= 2 && r.invoice2 > 0) invoices_.insert(invoice);
    return error;
}

}  // namespace certificate_import
