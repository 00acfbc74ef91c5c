// Rows of a CUIT in every table the taxpayer deletion empties, and in the import and
// submission tables it must leave alone, made from each table's key index so that a test
// says only which CUIT; and the counts and dumps that tell what a deletion left.
#pragma once

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "runtime/Globals.h"
#include "taxpayer/TaxpayerFixture.h"

namespace taxpayer_test {

// The fifteen tables a taxpayer's deletion empties, in its order.
inline const QStringList DeletedTables = {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSOCIOS", "IBSALDO",
                                          "IBPAGACUE", "IBDESGRA",   "IBDJMAE",   "IBDJACT",  "IBCBU",
                                          "IBBENEF1",  "IBBENEF",    "IBUNIDAD",  "IBACTIV",  "IBMAE"};
// Work tables that keep a CUIT's rows: their own runs empty them.
inline const QStringList KeptTables = {"IMPORTA", "AUXRETEN", "AUXPERCEP", "IBARCHIVO"};

// `rows` rows of the CUIT in the table (one in IBMAE), the key's other fields 1, 2, ...
inline void addKeyedRows(const QString& table, const Currency& c, int rows) {
    const qzdb::TableDef def = Qz_db->GetTableDef(table);
    qzdb::IndexDef key = def.indexes.first();
    for (const qzdb::IndexDef& ix : def.indexes)
        if (ix.primary) key = ix;
    for (int n = 1; n <= rows; ++n) {
        Fields fields{{"IbCuit", c}};
        for (const qzdb::IndexField& f : key.fields) {
            if (f.name.compare("IbCuit", Qt::CaseInsensitive) == 0) continue;
            for (const qzdb::FieldDef& fd : def.fields) {
                if (fd.name.compare(f.name, Qt::CaseInsensitive) != 0) continue;
                fields.append({fd.name, fd.type == qzdb::FieldType::Text ? qzdb::Value(QString::number(n))
                                                                         : qzdb::Value(n)});
            }
        }
        addRow(table, fields);
    }
}

// Rows of the CUIT in every deleted table (the master row only when asked) and every kept one.
inline void addTaxpayerRows(const Currency& c, bool withMaster = true) {
    for (const QString& t : DeletedTables) {
        if (t == "IBMAE") {
            if (withMaster)
                addRow("IBMAE", {{"IbCuit", c},
                                 {"IbRazon", "Perez Ana"},
                                 {"IbLetra", "b"},
                                 {"IbMop", 3},
                                 {"IbReg", 1234}});
        } else {
            addKeyedRows(t, c, 2);
        }
    }
    for (const QString& t : KeptTables) addKeyedRows(t, c, 1);
}

inline int rowsOfCuit(const Currency& c, const QStringList& tables = DeletedTables) {
    int n = 0;
    for (const QString& t : tables) n += countOf(t, c);
    return n;
}

// Every row of every table involved.
inline QStringList dumpAll() {
    QStringList all;
    for (const QStringList* tables : {&DeletedTables, &KeptTables})
        for (const QString& t : *tables) all << t + ": " + dump(t).join(" / ");
    return all;
}

}  // namespace taxpayer_test
