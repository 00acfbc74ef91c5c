/*
 * Declares the due-date import on the shared engine. Each record of at most 25 characters gives
 * category, digit, period and due date, and assignKey writes all four into FECAUX. The policy is
 * StageWholeFile, with VENCIMIENTOS as the table named for the later FECVENCI rebuild.
 */
#include "reference/PIMPORTAVENC_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/ImportEngine.h"

namespace PIMPORTAVENC_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE VENCIMIENTOS";

namespace {

// One record of the file, as staged.
struct StagedRecord {
    Integer category = 0;
    Integer digit = 0;
    Long period = 0;
    Long dueDate = 0;
};
StagedRecord g_record;

qzimport::ImportDecl makeImport() {
    qzimport::ImportDecl d = qzimport::declareImport(
        QString::fromUtf8(DialogCaption), 25, QStringLiteral("FECAUX"), QStringLiteral("IFECAUX"),
        qzimport::Policy::StageWholeFile, QStringLiteral("VENCIMIENTOS"));
    d.badRecordMessage = QString::fromUtf8("Error de Importación");
    // An empty category or due date reads as 0, which the rebuild refuses with its own message.
    StagedRecord& r = g_record;
    // period is checked as a period and dueDate as a date before the record is staged.
    d.fields = {qzimport::field(&r.category), qzimport::field(&r.digit),
                qzimport::field(&r.period, qzimport::Check::Period),
                qzimport::field(&r.dueDate, qzimport::Check::Date)};
    d.assignKey = [](qzdb::Recordset& rs) {
        rs.SetField("FecAuxCateg", int(g_record.category));
        rs.SetField("FecAuxDigito", int(g_record.digit));
        // period and dueDate are stored as int, in their yyyymm and yyyymmdd forms.
        rs.SetField("FecAuxPeri", int(g_record.period));
        rs.SetField("FecAuxFecVen", int(g_record.dueDate));
    };
    // Writes nothing, since assignKey already sets every staged column.
    d.assignData = [](qzdb::Recordset&) {};
    return d;
}

}  // namespace

void Execute(Integer& flag) {
    static const qzimport::ImportDecl decl = makeImport();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAVENC_MOD
