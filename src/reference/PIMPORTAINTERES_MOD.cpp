#include "reference/PIMPORTAINTERES_MOD.h"

#include "platform/db/Recordset.h"
#include "reference/ImportDigits.h"
#include "runtime/ImportEngine.h"
#include "runtime/qzdfapi_mod.h"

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

// Reads the ten fields of the current record; false when one is malformed or does not fit
// its field. A missing field reads as 0 or "".
bool readTranche(Tranche& t)
{
    Long first = 0;
    Long last = 0;
    bool ok = qzdfapi_mod::ReadNumberField(t.TaTramo) >= 0;
    ok = qzdfapi_mod::ReadNumberField(first) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(last) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaTasa) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaRes) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaRAno) >= 0 && ok;
    ok = qzdfapi_mod::ReadTextField(t.TaEstado, 1) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaImpuesto) >= 0 && ok;
    ok = qzdfapi_mod::ReadNumberField(t.TaCP01) >= 0 && ok;
    ok = qzdfapi_mod::ReadTextField(t.TaCP02, 1) >= 0 && ok;
    t.TaFTramoI = qzref::dateFromNumber(first);
    t.TaFTramoF = qzref::dateFromNumber(last);
    return ok;
}

void setNonKeyFields(qzdb::Recordset& rs, const Tranche& t)
{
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

qzimport::ImportDecl makeImport()
{
    qzimport::ImportDecl d = qzimport::declareImport(QString::fromUtf8(DialogCaption), 200, QStringLiteral("IBTASAS"),
                                                      QStringLiteral("IIBTASAS"), qzimport::Policy::UpdateOrAdd,
                                                      QStringLiteral("TASAS"));
    d.failedWrite = qzimport::FailedWrite::ShowAndStop;
    d.doneMessage = QStringLiteral("Actualizado!");
    d.readRecord = [] {
        g_tranche = Tranche();
        return readTranche(g_tranche);
    };
    d.key = [] { return QList<qzdb::Value>{int(g_tranche.TaTramo)}; };
    d.rowHasKey = [](const qzdb::Recordset& rs) { return rs.Field("TaTramo").toInteger() == g_tranche.TaTramo; };
    d.newKeyIsValid = [] { return g_tranche.TaTramo >= 1; };
    d.assignKey = [](qzdb::Recordset& rs) { rs.SetField("TaTramo", int(g_tranche.TaTramo)); };
    d.assignData = [](qzdb::Recordset& rs) { setNonKeyFields(rs, g_tranche); };
    return d;
}

}  // namespace

void Execute(Integer& flag)
{
    static const qzimport::ImportDecl decl = makeImport();
    qzimport::Run(decl, flag);
}

}  // namespace PIMPORTAINTERES_MOD
