/*
 * Describes the subheadings import into ACTSRUBRO for the shared nomenclature loop. The key is the
 * pair RubLet and SRubCod, and SRubDet is the only data. showAddedCount is set, unlike in the
 * other nomenclature tables.
 */
#include "reference/PIMPORTASUBRUBRO_MOD.h"
#include "runtime/qz_strf_mod.h"

#include "platform/db/Recordset.h"

namespace PIMPORTASUBRUBRO_MOD {

namespace {

// The record being imported.
QString RubLet;
Integer SRubCod = 0;
QString SRubDet;

nomen_import::ImportTable makeTable() {
    nomen_import::ImportTable t = nomen_import::nomenclatureImport();
    t.table = QStringLiteral("ACTSRUBRO");
    t.index = QStringLiteral("IACTSRUBRO");
    t.recordLength = 200;
    t.dialogCaption = QStringLiteral("ACTUALIZACION DE TABLA DE SUBRUBROS");
    t.word = QStringLiteral("SUBRUBROS");
    t.showAddedCount = true;
    t.fields = {qzimport::text(&RubLet, 2, qzimport::Check::Key),
                qzimport::field(&SRubCod, qzimport::Check::Key), qzimport::text(&SRubDet, 180)};
    // The seek key lists SRubCod before RubLet, the reverse of the file order.
    t.key = [] { return QList<qzdb::Value>{int(SRubCod), RubLet}; };
    // Both parts must match. RubLet is compared without trailing blanks on either side.
    t.rowHasKey = [](const qzdb::Recordset& rs) {
        return rs.Field(QStringLiteral("SRubCod")).toInteger() == SRubCod &&
               qz_strf_mod::RTrim(rs.Field(QStringLiteral("RubLet")).toText()) == qz_strf_mod::RTrim(RubLet);
    };
    // A new row needs a heading letter that is not blank and a code of at least 1, so ("B", 0) and
    // (" ", 4) are refused.
    t.newKeyIsValid = [] { return !qz_strf_mod::RTrim(RubLet).isEmpty() && SRubCod >= 1; };
    t.assignKey = [](qzdb::Recordset& rs) {
        rs.SetField(QStringLiteral("SRubCod"), int(SRubCod));
        rs.SetField(QStringLiteral("RubLet"), RubLet);
    };
    t.assignData = [](qzdb::Recordset& rs) { rs.SetField(QStringLiteral("SRubDet"), SRubDet); };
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

}  // namespace PIMPORTASUBRUBRO_MOD
