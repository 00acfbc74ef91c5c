/*
 * Describes the headings import into ACTRUBRO for the shared nomenclature loop. It has three text
 * fields: the two-character RubLet is the key, and RubDet and RubNota are the data. Execute runs
 * the description that Table() builds once.
 */
#include "reference/PIMPORTARUBRO_MOD.h"
#include "runtime/qz_strf_mod.h"

#include "platform/db/Recordset.h"

namespace PIMPORTARUBRO_MOD {

namespace {

// The record being imported.
QString RubLet;
QString RubDet;
QString RubNota;

nomen_import::ImportTable makeTable() {
    nomen_import::ImportTable t = nomen_import::nomenclatureImport();
    t.table = QStringLiteral("ACTRUBRO");
    t.index = QStringLiteral("IACTRUBRO");
    t.recordLength = 421;
    t.dialogCaption = QStringLiteral("ACTUALIZACION DE TABLA DE RUBROS");
    t.word = QStringLiteral("RUBROS");
    t.fields = {qzimport::text(&RubLet, 2, qzimport::Check::Key), qzimport::text(&RubDet, 212),
                qzimport::text(&RubNota, 206)};
    t.key = [] { return QList<qzdb::Value>{RubLet}; };
    t.rowHasKey = [](const qzdb::Recordset& rs) {
        // Trailing blanks are dropped on both sides, so a stored "A " matches "A" from the file.
        return qz_strf_mod::RTrim(rs.Field(QStringLiteral("RubLet")).toText()) == qz_strf_mod::RTrim(RubLet);
    };
    // A key that is empty or all blanks is not added as a new row.
    t.newKeyIsValid = [] { return !qz_strf_mod::RTrim(RubLet).isEmpty(); };
    t.assignKey = [](qzdb::Recordset& rs) { rs.SetField(QStringLiteral("RubLet"), RubLet); };
    t.assignData = [](qzdb::Recordset& rs) {
        rs.SetField(QStringLiteral("RubDet"), RubDet);
        rs.SetField(QStringLiteral("RubNota"), RubNota);
    };
    return t;
}

}  // namespace

const nomen_import::ImportTable& Table() {
    static const nomen_import::ImportTable t = makeTable();
    return t;
}

void Execute(Integer& flag) {
    nomen_import::Run(Table(), flag);
}

}  // namespace PIMPORTARUBRO_MOD
