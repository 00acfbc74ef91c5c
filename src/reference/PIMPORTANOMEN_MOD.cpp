#include "reference/PIMPORTANOMEN_MOD.h"

#include "platform/db/Recordset.h"
#include "runtime/qzdfapi_mod.h"

namespace PIMPORTANOMEN_MOD {

namespace {

// The record being imported, in the file's order.
Long ActCod = 0;
QString ActDes;
Currency ActAlic;
Long ActCodV = 0;
Long ActCod23 = 0;
Long ActCodAfip = 0;
Long ActCod27 = 0;
QString ActObs;
Currency ActAlic09;
Currency ActAlic10;
Currency ActAlic11;
Currency ActAlic12;
QString ActMarca;
QString RubLet;
Integer SRubCod = 0;

bool readRecord() {
    using qzdfapi_mod::ReadNumberField;
    using qzdfapi_mod::ReadTextField;
    ActDes.clear();
    ActObs.clear();
    ActMarca.clear();
    RubLet.clear();
    // Every field is read even after a bad one, so that no value of the previous record stays.
    const Long status[] = {
        ReadNumberField(ActCod),    ReadTextField(ActDes, 254), ReadNumberField(ActAlic),
        ReadNumberField(ActCodV),   ReadNumberField(ActCod23),  ReadNumberField(ActCodAfip),
        ReadNumberField(ActCod27),  ReadTextField(ActObs, 254), ReadNumberField(ActAlic09),
        ReadNumberField(ActAlic10), ReadNumberField(ActAlic11), ReadNumberField(ActAlic12),
        ReadTextField(ActMarca, 1), ReadTextField(RubLet, 2),   ReadNumberField(SRubCod),
    };
    for (Long s : status) {
        if (s < 0) return false;
    }
    return true;
}

nomen_import::ImportTable makeTable() {
    nomen_import::ImportTable t = nomen_import::nomenclatureImport();
    t.table = QStringLiteral("ACTIVIDADES");
    t.index = QStringLiteral("IACTIVIDADES");
    t.recordLength = 1288;
    t.dialogCaption = QStringLiteral("ACTUALIZACION DE TABLA DE NOMENCLADOR");
    t.word = QStringLiteral("ACTIVIDADES");
    t.readRecord = readRecord;
    t.key = [] { return QList<qzdb::Value>{int(ActCod)}; };
    t.rowHasKey = [](const qzdb::Recordset& rs) { return rs.Field(QStringLiteral("ActCod")).toLong() == ActCod; };
    t.newKeyIsValid = [] { return ActCod >= 1; };
    t.assignKey = [](qzdb::Recordset& rs) { rs.SetField(QStringLiteral("ActCod"), int(ActCod)); };
    t.assignData = [](qzdb::Recordset& rs) {
        rs.SetField(QStringLiteral("ActDes"), ActDes);
        rs.SetField(QStringLiteral("ActAlic"), ActAlic);
        rs.SetField(QStringLiteral("ActCodV"), int(ActCodV));
        rs.SetField(QStringLiteral("ActCod23"), int(ActCod23));
        rs.SetField(QStringLiteral("ActCodAfip"), int(ActCodAfip));
        rs.SetField(QStringLiteral("ActCod27"), int(ActCod27));
        rs.SetField(QStringLiteral("ActObs"), ActObs);
        rs.SetField(QStringLiteral("ActAlic09"), ActAlic09);
        rs.SetField(QStringLiteral("ActAlic10"), ActAlic10);
        rs.SetField(QStringLiteral("ActAlic11"), ActAlic11);
        rs.SetField(QStringLiteral("ActAlic12"), ActAlic12);
        rs.SetField(QStringLiteral("ActMarca"), ActMarca);
        rs.SetField(QStringLiteral("RubLet"), RubLet);
        rs.SetField(QStringLiteral("SRubCod"), int(SRubCod));
    };
    return t;
}

}  // namespace

const nomen_import::ImportTable& Table() {
    static const nomen_import::ImportTable t = makeTable();
    return t;
}

void Execute(Integer& flag) { nomen_import::Run(Table(), flag); }

}  // namespace PIMPORTANOMEN_MOD
