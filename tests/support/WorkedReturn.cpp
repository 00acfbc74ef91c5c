/*
 * Builds one complete monthly return, and the reference rows it points to, in a database. Each row
 * goes through putRow, which deletes the stored row with the same leading key fields before adding
 * the new one, so a second addWorkedReturn leaves one copy of each row. The return's key comes
 * from workedReturn, and its four fields open every return table's row. The header's amounts agree
 * with the detail rows written after it.
 */
#include "support/WorkedReturn.h"

#include "support/TableRows.h"

namespace qztest {

namespace {

using Fields = QList<QPair<QString, qzdb::Value>>;

Currency amount(const char* text) {
    return Currency::fromText(QString::fromLatin1(text));
}
Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// Writes the row in place of the stored row whose first keyFields fields are the same.
void putRow(qzdb::Database& db, const QString& table, int keyFields, const Fields& fields) {
    // The key is the first keyFields pairs of fields, in order, so fields must list the key
    // columns first; for IBACTIV with keyFields 2 the clause is "IbCuit = ? AND IbActivNro = ?",
    // bound to the taxpayer's cuit and 1.
    QString where;
    QList<qzdb::Value> key;
    for (int i = 0; i < keyFields; ++i) {
        where += (i ? QStringLiteral(" AND ") : QString()) + fields[i].first + QStringLiteral(" = ?");
        key.append(fields[i].second);
    }
    // Deleting first turns the add into a replacement; when no row matches, nothing is deleted and
    // the row is simply added.
    db.Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where, key);
    addRow(db, table, fields);
}

}  // namespace

// Taxpayer 20123456789, March 2013, sequence 0: the key shared by the header, activity line,
// perception, retention and payment rows below.
WorkedReturnKey workedReturn() {
    return {Currency(20123456789LL), 2013, 3, 0};
}

void addWorkedReturn(qzdb::Database& db) {
    const WorkedReturnKey k = workedReturn();
    // The return's four key fields, placed first in each return table's row so that putRow's
    // leading keyFields cover them.
    const Fields ofReturn = {
        {"IbCuit", k.cuit}, {"DJMAno", k.year}, {"DJMMes", k.month}, {"DJMSec", k.sequence}};
    putRow(db, "LOCALIDAD", 1,
           {{"LocCod", 1}, {"LocDes", "VILLA SERENA"}, {"LocPos", "5700"}, {"LocProv", 1}});
    putRow(db, "CARACTER", 1, {{"CarCod", 1}, {"CarDes", "TITULAR"}});
    putRow(db, "IBMAE", 1,
           {{"IbCuit", k.cuit},
            {"IbRazon", QStringLiteral("Pérez Juan Martín")},
            {"IbLetra", "i"},
            {"IbMop", 2},
            {"IbReg", 101000},
            {"IbCalle", QStringLiteral("San Martín")},
            {"IbPuerta", 1234},
            {"IbPiso", "2"},
            {"IbDpto", "b"},
            {"IbBarrio", "Centro"},
            {"LocCod", 1},
            {"IbCateg", "A"},
            {"IbPram", 3},
            {"IbPers", 1},
            {"PJurCod", 1},
            {"IbFirNomb", QStringLiteral("Juan Pérez")},
            {"CarCod", 1},
            {"IbFecInicio", day(2010, 1, 4)}});
    // Activity code 620100 at rate 3.5, the code and rate that the taxpayer's activity 1 and the
    // return's activity line repeat.
    putRow(db, "ACTIVIDADES", 1,
           {{"ActCod", 620100},
            {"ActDes", QStringLiteral("Servicios de consultores en informática")},
            {"ActAlic", amount("3.5")}});
    putRow(db, "IBACTIV", 2,
           {{"IbCuit", k.cuit},
            {"IbActivNro", 1},
            {"ActCod", 620100},
            {"IbActivTipo", 1},
            {"IbActivExen", 0},
            {"IbActivFecIni", day(2010, 1, 4)}});
    putRow(db, "FECVENCI", 4,
           {{"FecCat", 3}, {"FecDig", 9}, {"FecPAno", 2013}, {"FecPMes", 3}, {"FecVen", day(2013, 4, 15)}});
    // The header agrees with the rows below: 10000 taxed at 3.5 gives the 350 determined, and 350
    // less retentions 25.25, perceptions 50, payments on account 100 and credit 150.25 leaves the
    // 24.50 total, deposited in full on the due date.
    putRow(db, "IBDJMAE", 4,
           ofReturn + Fields{{"DJMExenta", amount("0")},
                             {"DJMBImp", amount("10000")},
                             {"DJMIDet", amount("350")},
                             {"DJMReten", amount("25.25")},
                             {"DJMPercep", amount("50")},
                             {"DJMBanca", amount("0")},
                             {"DJMSAnt", amount("0")},
                             {"DJMSAntCompe", 0},
                             {"DJMDesg", amount("0")},
                             {"DJMPagACta", amount("100")},
                             {"DJMCredFiscal", amount("150.25")},
                             {"DJMTotal", amount("24.50")},
                             {"DJMInteres", amount("0")},
                             {"DJMDepTotal", amount("24.50")},
                             {"DJMFecPago", day(2013, 4, 15)},
                             {"DJMPOoP", "P"},
                             {"DJMFecVenc", day(2013, 4, 15)}});
    // Six key fields: the return's four plus activity number 1 and line number 1.
    putRow(db, "IBDJACT", 6,
           ofReturn + Fields{{"IbActivNro", 1},
                             {"DJANro", 1},
                             {"DJAImp", amount("10000")},
                             {"DJAAlic", amount("3.5")},
                             {"DJAImpDet", amount("350")},
                             {"DJACantUni", 0}});

    // Three agents, each referred to by code below: PERC01 by the perception, RET01 by the
    // retention and 011 by the bank account row.
    putRow(
        db, "AGENTES", 1,
        {{"AGAgente", "PERC01"}, {"AGCuit", Currency(30500010912LL)}, {"AGNombre", "AGENTE DE PERCEPCION"}});
    putRow(db, "AGENTES", 1,
           {{"AGAgente", "RET01"}, {"AGCuit", Currency(30700000006LL)}, {"AGNombre", "AGENTE DE RETENCION"}});
    putRow(db, "AGENTES", 1,
           {{"AGAgente", "011"}, {"AGCuit", Currency(30500010084LL)}, {"AGNombre", "BANCO DE PRUEBA"}});
    // Five key fields, the return's four plus the line number; this perceived 50 and the retained
    // 25.25 below are the header's DJMPercep and DJMReten.
    putRow(db, "IBDJPERCEP", 5,
           ofReturn + Fields{{"DJPERNro", 1},
                             {"DJPERAgente", "PERC01"},
                             {"DJPERTipo", 1},
                             {"DJPERFecha", day(2013, 3, 12)},
                             {"DJPERNCons", Currency(4521)},
                             {"DJPERACons", 2013},
                             {"DJPERImp", amount("50")}});
    putRow(db, "IBDJRETEN", 5,
           ofReturn + Fields{{"DJRETNro", 1},
                             {"DJRETAgente", "RET01"},
                             {"DJRETSuc", 1},
                             {"DJRETNCons", Currency(88)},
                             {"DJRETACons", 2013},
                             {"DJRETFec", day(2013, 3, 20)},
                             {"DJRETImp", amount("25.25")}});
    putRow(db, "IBPAGACUE", 5,
           ofReturn + Fields{{"IbPagaCueNro", 1},
                             {"IbPagaCueTipo", 1},
                             {"IbPagaCueLiqAno", 2013},
                             {"IbPagaCueLiqNro", 123456},
                             {"IbPagaCueLiqDel", 1},
                             {"IbPagaCueFecPag", day(2013, 3, 10)},
                             {"IbPagaCueConcep", "ANTICIPO"},
                             {"IbPagaCueImp", amount("100")}});
    // Credit record for 2012 with 250.25 used, the sum of the two monthly uses written next:
    // 150.25 in March 2013 and 100 in April 2013.
    putRow(db, "IBBENEF", 2,
           {{"IbCuit", k.cuit},
            {"IbBenefAno", 2012},
            {"IbBenefCredFisImp", amount("1200")},
            {"IbBenefImpu", amount("12000")},
            {"IbCredFisNro", 2},
            {"IbBenefUsado", amount("250.25")}});
    // Keyed by cuit, credit year and month, so the two months make two rows; March's 150.25 is the
    // header's DJMCredFiscal.
    for (const auto& [month, used] : {std::pair{3, "150.25"}, std::pair{4, "100"}}) {
        putRow(db, "IBBENEF1", 3,
               {{"IbCuit", k.cuit},
                {"IbBenefAno", 2012},
                {"IbBenefMes", month},
                {"IbBenefMesAno", 2013},
                {"IbBenefSubTotal", amount(used)}});
    }
    putRow(db, "IBCBU", 2,
           {{"IbCuit", k.cuit},
            {"CBUNro", "0110000000000000000011"},
            {"CBUEst", 1},
            {"AGAgente", "011"},
            {"TipoCuenta", 1}});
}

}  // namespace qztest
