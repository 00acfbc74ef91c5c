#include "reference/PIMPORTAAGENTE_MOD.h"

#include "platform/db/Recordset.h"
#include "reference/AgentsTick.h"
#include "runtime/ImportEngine.h"
#include "runtime/qzdfapi_mod.h"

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
AgentRecord g_record;
qzagents::TickRule g_tick;

// Reads the current record's six fields; false when one of them is missing or malformed.
bool readRecord() {
    AgentRecord& r = g_record;
    r = AgentRecord();
    bool whole = true;
    auto take = [&whole](Long status) {
        if (status != 0) whole = false;
    };
    take(qzdfapi_mod::ReadTextField(r.agente, 10));
    take(qzdfapi_mod::ReadNumberField(r.cuit));
    take(qzdfapi_mod::ReadTextField(r.grupo, 2));
    take(qzdfapi_mod::ReadTextField(r.fecIni, 8));
    take(qzdfapi_mod::ReadTextField(r.fecFin, 8));
    take(qzdfapi_mod::ReadTextField(r.nombre, 44));
    return whole;
}

qzimport::ImportDecl makeImport() {
    qzimport::ImportDecl d = qzimport::declareImport(QString::fromUtf8(DialogCaption), 200, QStringLiteral("AGEAUX"),
                                                      QStringLiteral("IAGEAUX"), qzimport::Policy::StageWholeFile,
                                                      QStringLiteral("AGENTES"));
    d.extension = QStringLiteral("DAT");
    d.readErrorMessage = QString::fromUtf8(ImportErrorText);
    d.badRecordMessage = QString::fromUtf8(BadFileText);
    d.emptyFileMessage = QString::fromUtf8(EmptyFileText);
    d.readRecord = readRecord;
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
    static const qzimport::ImportDecl decl = makeImport();
    g_tick = qzagents::TickRule();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAAGENTE_MOD
