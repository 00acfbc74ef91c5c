/*
 * Declares the interest-rate import and runs it on the shared engine against IBTASAS through
 * IIBTASAS, with the UpdateOrAdd policy. Each record read into g_tranche is matched by its tranche
 * number. Its non-key fields are then written to the row found, or to a new row that assignKey has
 * keyed first.
 */
#include "reference/PIMPORTAINTERES_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/ImportEngine.h"

namespace PIMPORTAINTERES_MOD {

const char* const DialogCaption = "ACTUALIZACION DE TABLAS DE INTERESES";

namespace {

// One record of the file.
struct Tranche {
    Integer TaTramo = 0;
    Date TaFTramoI;
    Date TaFTramoF;
    Currency TaTasa;
    Long TaRes = 0;
    Integer TaRAno = 0;
    QString TaEstado;
    Integer TaImpuesto = 0;
    Currency TaCP01;
    QString TaCP02;
};

// Writes every column except TaTramo, which is only set on a new row. The Long and Integer members
// go in as int.
void setNonKeyFields(qzdb::Recordset& rs, const Tranche& t) {
    rs.SetField("TaFTramoI", t.TaFTramoI);
    rs.SetField("TaFTramoF", t.TaFTramoF);
    rs.SetField("TaTasa", t.TaTasa);
    rs.SetField("TaRes", int(t.TaRes));
    rs.SetField("TaRAno", int(t.TaRAno));
    rs.SetField("TaEstado", t.TaEstado);
    rs.SetField("TaImpuesto", int(t.TaImpuesto));
    rs.SetField("TaCP01", t.TaCP01);
    rs.SetField("TaCP02", t.TaCP02);
}

// The record being imported.
Tranche g_tranche;

qzimport::ImportDecl makeImport() {
    qzimport::ImportDecl d = qzimport::declareImport(QString::fromUtf8(DialogCaption), 200,
                                                     QStringLiteral("IBTASAS"), QStringLiteral("IIBTASAS"),
                                                     qzimport::Policy::UpdateOrAdd, QStringLiteral("TASAS"));
    // A failed write is shown and ends the run instead of going on to the next record.
    d.failedWrite = qzimport::FailedWrite::ShowAndStop;
    d.doneMessage = QStringLiteral("Actualizado!");
    // A file without records gets the same message as a malformed record.
    d.emptyFileMessage = d.badRecordMessage;
    // An empty or 0 last day is an open tranche.
    using qzimport::Check;
    using qzimport::field;
    using qzimport::text;
    Tranche& t = g_tranche;
    // Columns are listed in file order. TaTramo is the key and TaTasa is checked as NonNegative.
    d.fields = {field(&t.TaTramo, Check::Key),
                field(&t.TaFTramoI),
                field(&t.TaFTramoF),
                field(&t.TaTasa, Check::NonNegative),
                field(&t.TaRes),
                field(&t.TaRAno),
                text(&t.TaEstado, 1),
                field(&t.TaImpuesto),
                field(&t.TaCP01),
                text(&t.TaCP02, 1)};
    // key gives the value to seek, and rowHasKey accepts the row reached only when its TaTramo
    // equals it. newKeyIsValid refuses to add tranche 0 or -3, for example.
    d.key = [] { return QList<qzdb::Value>{int(g_tranche.TaTramo)}; };
    d.rowHasKey = [](const qzdb::Recordset& rs) {
        return rs.Field("TaTramo").toInteger() == g_tranche.TaTramo;
    };
    d.newKeyIsValid = [] { return g_tranche.TaTramo >= 1; };
    d.assignKey = [](qzdb::Recordset& rs) { rs.SetField("TaTramo", int(g_tranche.TaTramo)); };
    d.assignData = [](qzdb::Recordset& rs) { setNonKeyFields(rs, g_tranche); };
    return d;
}

}  // namespace

void Execute(Integer& flag) {
    // Built on the first call and reused by later calls.
    static const qzimport::ImportDecl decl = makeImport();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAINTERES_MOD
