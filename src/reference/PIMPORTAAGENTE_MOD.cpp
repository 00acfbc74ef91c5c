/*
 * Declares the agents import and runs it on the shared import engine. For each file record, the
 * engine fills g_record through the field list, writes the row to AGEAUX through assignKey and
 * assignData, and then calls afterRecord. The policy is StageWholeFile, with AGENTES as the table
 * named for the later rebuild.
 */
#include "reference/PIMPORTAAGENTE_MOD.h"

#include "platform/db/Recordset.h"
#include "reference/AgentsTick.h"
#include "runtime/ImportEngine.h"

namespace PIMPORTAAGENTE_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE AGENTES";
const char* const CancelledText = "Cancela";
const char* const ImportErrorText = "Error de Importación";
const char* const BadFileText = "Error en Archivo No Actualiza!";
const char* const EmptyFileText = "El archivo no contiene Agentes. No Actualiza!";

namespace {

// One record of the file as staged.
struct AgentRecord {
    QString agente;
    Currency cuit;
    QString grupo;
    QString fecIni;
    QString fecFin;
    QString nombre;
};
// Holds one record at a time. The field list fills it and the write lambdas read it, which is why
// it lives at file scope and not inside a lambda.
AgentRecord g_record;
qzagents::TickRule g_tick;

qzimport::ImportDecl makeImport() {
    qzimport::ImportDecl d = qzimport::declareImport(
        QString::fromUtf8(DialogCaption), 200, QStringLiteral("AGEAUX"), QStringLiteral("IAGEAUX"),
        qzimport::Policy::StageWholeFile, QStringLiteral("AGENTES"));
    d.extension = QStringLiteral("DAT");
    d.readErrorMessage = QString::fromUtf8(ImportErrorText);
    d.badRecordMessage = QString::fromUtf8(BadFileText);
    d.emptyFileMessage = QString::fromUtf8(EmptyFileText);
    using qzimport::Check;
    using qzimport::text;
    AgentRecord& r = g_record;
    d.fields = {text(&r.agente, 10, Check::Key), qzimport::field(&r.cuit, Check::Cuit), text(&r.grupo, 2),
                text(&r.fecIni, 8, Check::Date), text(&r.fecFin, 8, Check::Date),       text(&r.nombre, 44)};
    d.assignKey = [](qzdb::Recordset& rs) { rs.SetField("AXAgente", g_record.agente); };
    d.assignData = [](qzdb::Recordset& rs) {
        rs.SetField("AXCuit", g_record.cuit);
        rs.SetField("AXGrupo", g_record.grupo);
        rs.SetField("AXFecIni", g_record.fecIni);
        rs.SetField("AXFecFin", g_record.fecFin);
        rs.SetField("AXNombre", g_record.nombre);
    };
    d.afterRecord = [] { g_tick.apply(); };
    return d;
}

}  // namespace

void Execute(Integer& flag) {
    // The declaration is built on the first call and reused. Its lambdas reach each record through
    // globals, so one declaration serves every run.
    static const qzimport::ImportDecl decl = makeImport();
    // Reset on every run, so the tick rule applied after each staged record starts from its
    // default state, not from the previous file's.
    g_tick = qzagents::TickRule();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAAGENTE_MOD
