#include "deductions/workspace/PIMPORTARRETPER_MOD.h"

#include <algorithm>
#include <optional>
#include <span>

#include "deductions/records/DeductionFields.h"
#include "deductions/records/DeductionKinds.h"
#include "deductions/workspace/CertificateRecords.h"
#include "deductions/workspace/CertificateRules.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "deductions/workspace/WERRORES.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "runtime/ImportEngine.h"
#include "runtime/ImportFile.h"
#include "runtime/ProcTable.h"

namespace PIMPORTARRETPER_MOD {

const char* const DoneText = "Incorporado.Sin Errores de Importación";
const char* const NoReturnText = "Periodo Inexistente";
const char* const EmptyFileText = "El archivo no contiene registros";

namespace {

using certificate_import::CertificateRecord;
using certificate_import::FileKind;
using deduction_records::ReturnKey;

ErrorList& errorListOverride() {
    static ErrorList list;
    return list;
}

struct KindTables {
    FileKind kind;
    const char* caption;
    const char* word;
    const char* staging;
    const char* errorTag;
    deduction_records::Kind deduction;
};

const KindTables Retentions{FileKind::Retentions,
                            "IMPORTACION DE RETENCIONES",
                            "RETENCIONES",
                            "AUXRETEN",
                            "RET",
                            deduction_records::Kind::Retention};
const KindTables Perceptions{FileKind::Perceptions,
                             "IMPORTACION DE PERCEPCIONES",
                             "PERCEPCIONES",
                             "AUXPERCEP",
                             "PER",
                             deduction_records::Kind::Perception};

struct KindFile {
    const KindTables* tables;
    QList<CertificateRecord> records;
};

Integer lastLineOf(deduction_records::Kind kind, const ReturnKey& key) {
    deduction_records::DeductionRows rows(kind);
    rows.open(qzproc::ReadOnly);
    Integer last = 0;
    for (rows.seekReturn(key); rows.inReturn(key); rows.moveNext()) last = rows.lineNumber;
    rows.close();
    return last;
}

QString tooManyLinesText(const KindFile& file) {
    return QStringLiteral("La declaración superaría el renglón %1 de %2. No se incorpora.")
        .arg(deduction_records::HighestLineNumber)
        .arg(QString::fromUtf8(file.tables->word).toLower());
}

// Asks for the kind's file and reads its records, as far as the return has lines for them;
// false when the import ends here (the user has been told why). Only the records are kept,
// never the file, and a file too long for the return stops at its first record past it.
bool readFile(KindFile& file, const ReturnKey& key) {
    qzimport::ImportDecl d =
        qzimport::declareImport(QString::fromUtf8(file.tables->caption), 200, QString(), QString(),
                                qzimport::Policy::HandOver, QString::fromUtf8(file.tables->word));
    d.recordLimit = deduction_records::HighestLineNumber - lastLineOf(file.tables->deduction, key);
    d.tooManyRecordsMessage = tooManyLinesText(file);
    QList<CertificateRecord>& records = file.records;
    const FileKind kind = file.tables->kind;
    d.take = [&records, kind] {
        records.append(certificate_import::readCurrentRecord(kind, Long(records.size() + 1)));
    };
    Integer flag = 0;
    const qzimport::ImportOutcome out = qzimport::Run(d, flag);
    if (out.end != qzimport::ImportOutcome::Completed) return false;
    if (records.isEmpty()) {
        qzimport::showProgress(QString());
        qzimport::Inform(QString::fromUtf8(EmptyFileText));
        return false;
    }
    return true;
}

bool staged(const CertificateRecord& r) {
    return r.badField == 0 && !r.repeated;
}

// The staged records in the order of the staging table's key (CUIT, staging number).
QList<const CertificateRecord*> inKeyOrder(const QList<CertificateRecord>& records) {
    QList<const CertificateRecord*> ordered;
    for (const CertificateRecord& r : records)
        if (staged(r)) ordered.append(&r);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CertificateRecord* a, const CertificateRecord* b) {
                         return a->cuit != b->cuit ? a->cuit < b->cuit : a->number < b->number;
                     });
    return ordered;
}

// The date of a staged yyyymmdd text, from the parts the checks passed.
Date dateOf(const QString& yyyymmdd) {
    const certificate_import::DateParts parts = certificate_import::datePartsOf(yyyymmdd);
    return Date::fromYmd(parts.year, parts.month, parts.day);
}

// A record's value and its field in the staging table.
struct Column {
    const char* staged;
    qzdb::Value (*value)(const CertificateRecord&);
};

const Column RetentionColumns[] = {
    {"AuxRetNro", [](const CertificateRecord& r) { return qzdb::Value(r.number); }},
    {"AuxRetAgente", [](const CertificateRecord& r) { return qzdb::Value(r.agent); }},
    {"AuxRetCuit", [](const CertificateRecord& r) { return qzdb::Value(r.agentCuit); }},
    {"AuxRetNCons", [](const CertificateRecord& r) { return qzdb::Value(r.certificateNumber); }},
    {"AuxRetACons", [](const CertificateRecord& r) { return qzdb::Value(r.certificateYear); }},
    {"AuxRetFecha", [](const CertificateRecord& r) { return qzdb::Value(r.date); }},
    {"AuxRetImp", [](const CertificateRecord& r) { return qzdb::Value(r.amount); }},
    {"AuxRetSuc", [](const CertificateRecord& r) { return qzdb::Value(r.branch); }},
};

const Column PerceptionColumns[] = {
    {"AuxPerNro", [](const CertificateRecord& r) { return qzdb::Value(r.number); }},
    {"AuxPerAgente", [](const CertificateRecord& r) { return qzdb::Value(r.agent); }},
    {"AuxPerCuit", [](const CertificateRecord& r) { return qzdb::Value(r.agentCuit); }},
    {"AuxPerTipo", [](const CertificateRecord& r) { return qzdb::Value(r.type); }},
    {"AuxPerFecha", [](const CertificateRecord& r) { return qzdb::Value(r.date); }},
    {"AuxPerNCons", [](const CertificateRecord& r) { return qzdb::Value(r.certificateNumber); }},
    {"AuxPerACons", [](const CertificateRecord& r) { return qzdb::Value(r.certificateYear); }},
    {"AuxPerFact1", [](const CertificateRecord& r) { return qzdb::Value(r.invoice1); }},
    {"AuxPerFact2", [](const CertificateRecord& r) { return qzdb::Value(r.invoice2); }},
    {"AuxPerImp", [](const CertificateRecord& r) { return qzdb::Value(r.amount); }},
    {"AuxPerNServ", [](const CertificateRecord& r) { return qzdb::Value(r.serviceNumber); }},
};

// A record as the return's row of its kind stores it (the fields after the key and number).
void storeInReturn(qzdb::Recordset& rs, bool retention, const CertificateRecord& r) {
    using namespace deduction_records;
    if (retention)
        writeFields(
            rs, RetentionFields{r.agent, r.certificateNumber, r.certificateYear, dateOf(r.date), r.branch},
            r.amount);
    else
        writeFields(rs,
                    PerceptionFields{r.agent, r.type, dateOf(r.date), r.certificateNumber, r.certificateYear,
                                     r.invoice1, r.invoice2, r.serviceNumber},
                    r.amount);
}

enum class Target { Staging, Return };

// Writes the file's staged records, in key order, into the staging table or after the
// return's last line (`firstLine` on); the staging rows keep their own CUIT.
void writeRecords(qzdb::Database& db, const KindFile& file, const ReturnKey& key, Target target,
                  Integer firstLine = 0) {
    const auto& kind = deduction_records::describe(file.tables->deduction);
    const bool staging = target == Target::Staging;
    auto rs =
        db.OpenRecordset(staging ? QString::fromUtf8(file.tables->staging) : kind.table, qzdb::dbEditable);
    const bool retention = file.tables->kind == FileKind::Retentions;
    Integer line = firstLine;
    for (const CertificateRecord* r : inKeyOrder(file.records)) {
        rs->AddNew();
        rs->SetField(QStringLiteral("IbCuit"), staging ? r->cuit : key.cuit);
        rs->SetField(QStringLiteral("DJMAno"), key.year);
        rs->SetField(QStringLiteral("DJMMes"), key.month);
        rs->SetField(QStringLiteral("DJMSec"), key.sequence);
        if (staging) {
            for (const Column& c : retention ? std::span<const Column>(RetentionColumns)
                                             : std::span<const Column>(PerceptionColumns))
                rs->SetField(QString::fromUtf8(c.staged), c.value(*r));
        } else {
            rs->SetField(kind.lineNumber, line++);
            storeInReturn(*rs, retention, *r);
        }
        rs->Update();
    }
    rs->Close();
}

// The error rows an import writes at most; the error list says how many more there were.
constexpr Long MaxErrorRows = 1000;

struct ErrorRows {
    Long written = 0;  // the last IPTNro
    Long beyond = 0;   // errors found past MaxErrorRows
};

// Checks the kind's records and writes one IMPORTA row per faulty one, numbered on in the
// order the errors are found: the staged records in the staging table's key order, then the
// records that could not be staged, in file order.
void checkAndRecord(qzdb::Recordset& importa, certificate_import::CertificateChecks& checks,
                    const KindFile& file, const ReturnKey& key, ErrorRows& rows) {
    const FileKind kind = file.tables->kind;
    const auto record = [&](const CertificateRecord& r, const certificate_import::RecordError& error) {
        if (rows.written >= MaxErrorRows) {
            ++rows.beyond;
            return;
        }
        importa.AddNew();
        importa.SetField(QStringLiteral("IbCuit"), key.cuit);
        importa.SetField(QStringLiteral("IPTNro"), ++rows.written);
        importa.SetField(QStringLiteral("IPTTipo"), QString::fromUtf8(file.tables->errorTag));
        importa.SetField(QStringLiteral("IPTError"), error.code);
        importa.SetField(QStringLiteral("IPTLinea"), r.line);
        importa.SetField(QStringLiteral("IPTDesc"), error.text);
        importa.Update();
    };
    for (const CertificateRecord* r : inKeyOrder(file.records))
        if (const auto e = checks.check(kind, *r); e.code != 0) record(*r, e);
    for (const CertificateRecord& r : file.records)
        if (!staged(r)) record(r, checks.check(kind, r));
}

QString moreErrorsText(Long beyond) {
    return QStringLiteral("Se listan los primeros %1 errores; hay %2 errores más que no se listan.")
        .arg(MaxErrorRows)
        .arg(beyond);
}

// The stored sum of the kind in the return; none when the stored rows cannot be summed.
std::optional<Currency> storedSumOf(deduction_records::Kind kind, const ReturnKey& key) {
    try {
        return deduction_records::sumOfReturn(kind, key);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

enum class Result { Failed, Errors, Incorporated, Refused };

// Each record is written once: into the return when the import passes, else into its
// staging table, which keeps the refused file's records until the next import.
Result importWithinTransaction(qzdb::Database& db, QList<KindFile>& files, ReturnKey key, QString& refusal,
                               ErrorRows& errors) {
    Result result = Result::Failed;
    const bool committed = qzproc::inOneTransaction([&] {
        // Checked again under the write lock: the return's taxpayer may have been deleted by
        // another copy while the files were chosen and read.
        if (!monthly_return::requireReturn(key)) return false;
        errors = {};
        // Every taxpayer's errors go, as the error list shows the last import's only.
        db.DeleteAllRows(QStringLiteral("IMPORTA"));
        for (KindFile& f : files) {
            db.DeleteAllRows(QString::fromUtf8(f.tables->staging));
            // Summed inside the transaction, so no other copy's rows slip in between.
            certificate_import::refuseAmountsPastTheReturn(f.tables->kind, f.records,
                                                           storedSumOf(f.tables->deduction, key));
            certificate_import::markRepeated(f.records);
        }
        certificate_import::CertificateChecks checks(key, Date::today().year());
        auto importa = db.OpenRecordset(QStringLiteral("IMPORTA"), qzdb::dbEditable);
        for (const KindFile& f : files) checkAndRecord(*importa, checks, f, key, errors);
        importa->Close();
        if (errors.written > 0) {
            for (const KindFile& f : files) writeRecords(db, f, key, Target::Staging);
            result = Result::Errors;
            return true;
        }
        QList<Integer> firstLines;
        for (const KindFile& f : files) {
            const Integer last = lastLineOf(f.tables->deduction, key);
            if (Long(last) + f.records.size() > deduction_records::HighestLineNumber) {
                refusal = tooManyLinesText(f);
                result = Result::Refused;
                return false;
            }
            firstLines.append(Integer(last + 1));
        }
        for (qsizetype i = 0; i < files.size(); ++i) {
            writeRecords(db, files[i], key, Target::Return, firstLines[i]);
            if (!PTOTALRETPERBAN_MOD::Execute(key.cuit, key.year, key.month, key.sequence)) return false;
        }
        result = Result::Incorporated;
        return true;
    });
    return committed ? result : (result == Result::Refused ? Result::Refused : Result::Failed);
}

void openErrorList(Currency cuit) {
    if (const ErrorList& list = errorListOverride())
        list(cuit);
    else
        WERRORES::QZObjDsp(cuit);
}

}  // namespace

void setErrorList(ErrorList list) {
    errorListOverride() = std::move(list);
}

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& Xopcper,
             Integer& Xopcret) {
    const ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    QList<KindFile> files;
    if (Xopcret == 1) files.append(KindFile{&Retentions, {}});
    if (Xopcper == 1) files.append(KindFile{&Perceptions, {}});
    if (files.isEmpty() || !Qz_db) return;
    if (!monthly_return::headerExists(key)) {
        qzimport::Inform(QString::fromUtf8(NoReturnText));
        return;
    }
    // Both files are read before any table changes: a cancel or a bad file changes nothing.
    for (KindFile& f : files)
        if (!readFile(f, key)) return;

    QString refusal;
    ErrorRows errors;
    const Result result = importWithinTransaction(*Qz_db, files, key, refusal, errors);
    Qz_db->Idle();
    qzproc::restoreMousePointer();
    switch (result) {
        case Result::Errors:
            if (errors.beyond > 0) qzimport::Inform(moreErrorsText(errors.beyond));
            openErrorList(key.cuit);
            break;
        case Result::Incorporated:
            qzimport::Inform(QString::fromUtf8(DoneText));
            break;
        case Result::Refused:
            qzimport::Inform(refusal);
            break;
        case Result::Failed:
            break;  // shown, and undone
    }
}

}  // namespace PIMPORTARRETPER_MOD
