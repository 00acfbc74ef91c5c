#include "reference/PIMPORTAVENC_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/ImportEngine.h"
#include "runtime/qzdfapi_mod.h"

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

// Reads the four numbers of the current record; false when a field is malformed or does not
// fit its staging field (an empty or missing field reads as 0 and is not an error here: the
// rebuild refuses a record without category or due date with its own message).
bool readRecord()
{
    StagedRecord& r = g_record;
    r = StagedRecord();
    return qzdfapi_mod::ReadNumberField(r.category) >= 0 && qzdfapi_mod::ReadNumberField(r.digit) >= 0 &&
           qzdfapi_mod::ReadNumberField(r.period) >= 0 && qzdfapi_mod::ReadNumberField(r.dueDate) >= 0;
}

qzimport::ImportDecl makeImport()
{
    qzimport::ImportDecl d = qzimport::declareImport(QString::fromUtf8(DialogCaption), 25, QStringLiteral("FECAUX"),
                                                      QStringLiteral("IFECAUX"), qzimport::Policy::StageWholeFile,
                                                      QStringLiteral("VENCIMIENTOS"));
    d.badRecordMessage = QString::fromUtf8("Error de Importación");
    d.readRecord = readRecord;
    d.assignKey = [](qzdb::Recordset& rs) {
        rs.SetField("FecAuxCateg", int(g_record.category));
        rs.SetField("FecAuxDigito", int(g_record.digit));
        rs.SetField("FecAuxPeri", int(g_record.period));
        rs.SetField("FecAuxFecVen", int(g_record.dueDate));
    };
    d.assignData = [](qzdb::Recordset&) {};
    return d;
}

}  // namespace

void Execute(Integer& flag)
{
    static const qzimport::ImportDecl decl = makeImport();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAVENC_MOD
