/*
 * Describes the activities nomenclature import for the shared nomenclature loop. The fifteen file
 * fields land in file-scope variables, ActCod is the key, and the write lambdas copy those
 * variables into the ACTIVIDADES row found through IACTIVIDADES, or into a new one. Table() builds
 * the description once, and Execute hands it to nomen_import::Run.
 */
#include "reference/PIMPORTANOMEN_MOD.h"

#include "platform/db/Recordset.h"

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

nomen_import::ImportTable makeTable() {
    // Starts from the defaults nomenclatureImport gives, then sets this table's name, index,
    // record length, caption, word, fields and callbacks.
    nomen_import::ImportTable t = nomen_import::nomenclatureImport();
    t.table = QStringLiteral("ACTIVIDADES");
    t.index = QStringLiteral("IACTIVIDADES");
    t.recordLength = 1288;
    t.dialogCaption = QStringLiteral("ACTUALIZACION DE TABLA DE NOMENCLADOR");
    t.word = QStringLiteral("ACTIVIDADES");
    using qzimport::Check;
    using qzimport::field;
    using qzimport::text;
    // The fields are listed in the file's column order, which is the order they are filled in.
    t.fields = {field(&ActCod, Check::Key), text(&ActDes, 254), field(&ActAlic),   field(&ActCodV),
                field(&ActCod23),           field(&ActCodAfip), field(&ActCod27),  text(&ActObs, 254),
                field(&ActAlic09),          field(&ActAlic10),  field(&ActAlic11), field(&ActAlic12),
                text(&ActMarca, 1),         text(&RubLet, 2),   field(&SRubCod)};
    // ActCod is narrowed to int for the seek. rowHasKey then counts the row reached only when its
    // ActCod equals the code read.
    t.key = [] { return QList<qzdb::Value>{int(ActCod)}; };
    t.rowHasKey = [](const qzdb::Recordset& rs) {
        return rs.Field(QStringLiteral("ActCod")).toLong() == ActCod;
    };
    // A code below 1, such as 0, is refused as a new row.
    t.newKeyIsValid = [] { return ActCod >= 1; };
    t.assignKey = [](qzdb::Recordset& rs) { rs.SetField(QStringLiteral("ActCod"), int(ActCod)); };
    // Every non-key column is rewritten, so an updated row takes all its values from the file. The
    // Long columns are written as int.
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

// Built on first use and shared by Execute and every other caller of Table().
const nomen_import::ImportTable& Table() {
    static const nomen_import::ImportTable t = makeTable();
    return t;
}

void Execute(Integer& flag) {
    nomen_import::Run(Table(), flag);
}

}  // namespace PIMPORTANOMEN_MOD
