// A taxpayer with a small nomenclature and its special-minimum categories, for the activity form
// and the activities tab: code 11111 (one category), 22222 and 33333 (marked "A"; 22222 with
// three categories), the taxpayer's start of activities 01/03/2010.
#pragma once

#include <QStringList>

#include "taxpayer/TaxpayerFixture.h"

namespace taxpayer_test {

// The taxpayer every helper below writes and reads: the IBMAE, IBACTIV and IBUNIDAD rows made here
// all carry it as IbCuit.
const Currency Taxpayer = cuit(20123456786LL);
// Stored as IbFecInicio on the taxpayer's IBMAE row; activities from addActivity start later, on
// 01/01/2011, unless a change replaces IbActivFecIni.
const Date TaxpayerStart = Date::fromYmd(2010, 3, 1);

// Builds a rate from hundredths through the raw value. Raw units are ten-thousandths, as the CUIT
// cases read them, so pct(350) gives raw 35000, which is 3.50.
inline Currency pct(int hundredths) {
    return Currency::fromRaw(int64_t(hundredths) * 100);
}

// Empties all six tables first, so every call starts from the same rows whatever ran before;
// IBUNIDAD and IBDJACT are only cleared here, never filled.
inline void addNomenclature() {
    for (const char* t : {"ACTIVIDADES", "MINESP", "IBMAE", "IBACTIV", "IBUNIDAD", "IBDJACT"})
        Qz_db->DeleteAllRows(t);
    addRow("ACTIVIDADES",
           {{"ActCod", 11111}, {"ActDes", "CULTIVO DE CEREALES"}, {"ActAlic", pct(150)}, {"ActMarca", ""}});
    addRow("ACTIVIDADES",
           {{"ActCod", 22222}, {"ActDes", "HOTELES"}, {"ActAlic", pct(350)}, {"ActMarca", "A"}});
    addRow("ACTIVIDADES", {{"ActCod", 33333}, {"ActDes", "BARES"}, {"ActAlic", pct(400)}, {"ActMarca", "A"}});
    // MinNro numbers categories across the whole table, not per activity: 22222 owns 1, 3 and 4,
    // and 11111 owns 2. unitCategories and addUnitLine use these table-wide numbers.
    addRow("MINESP", {{"MinNro", 1}, {"MinAct", 22222}, {"MinCateg", "UNA"}, {"MinImp", Currency(1200)}});
    addRow("MINESP", {{"MinNro", 2}, {"MinAct", 11111}, {"MinCateg", "UNICA"}, {"MinImp", Currency(600)}});
    addRow("MINESP", {{"MinNro", 3}, {"MinAct", 22222}, {"MinCateg", "DOS"}, {"MinImp", Currency(2400)}});
    addRow("MINESP", {{"MinNro", 4}, {"MinAct", 22222}, {"MinCateg", "TRES"}, {"MinImp", Currency(3600)}});
    addRow(
        "IBMAE",
        {{"IbCuit", Taxpayer}, {"IbRazon", "PEREZ JUAN"}, {"IbLetra", "A"}, {"IbFecInicio", TaxpayerStart}});
}

// An activity as the form writes it; `changes` replace fields.
inline void addActivity(int nro, int code, const Fields& changes = {}) {
    // IbActivTipo is 1 only for activity number 1 and 2 for any other. The activity has no end
    // date (an empty Date) and zero units and minimums.
    Fields f = {{"IbCuit", Taxpayer},
                {"IbActivNro", nro},
                {"IbActivTipo", nro == 1 ? 1 : 2},
                {"ActCod", code},
                {"IbActivFecIni", Date::fromYmd(2011, 1, 1)},
                {"IbActivFecFin", Date()},
                {"IbActivExen", 0},
                {"IbActivEResNro", 0},
                {"IbActivEResAno", 0},
                {"IbActivEDesMes", 0},
                {"IbActivEDesAno", 0},
                {"IbActivEHasMes", 0},
                {"IbActivEHasAno", 0},
                {"IbActivTotalUni", 0},
                {"IbActivMinAnual", Currency()},
                {"IbActivMinAnual2013", Currency()},
                {"IbActivEPorc", Currency()},
                {"IbActivCP01", ""},
                {"IbActivCP02", ""},
                {"IbActivCP03", 0},
                {"IbActivCP04", ""}};
    // A change overwrites the field of the same name and keeps the field order. A change naming a
    // field absent from this list is silently dropped, not added.
    for (const auto& change : changes)
        for (auto& field : f)
            if (field.first == change.first) field.second = change.second;
    addRow("IBACTIV", f);
}

// The field name is pasted into the SQL text, so it must be an IBACTIV column; only the key values
// go as parameters.
inline qzdb::Value activityField(int nro, const QString& field) {
    return valueOf(QStringLiteral("SELECT ") + field +
                       QStringLiteral(" FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = ?"),
                   {Taxpayer, nro});
}

// The categories (MinNro) of an activity's unit lines, in line order.
inline QList<int> unitCategories(int nro) {
    QList<int> out;
    auto q = Qz_db->Select(
        QStringLiteral("SELECT MinNro FROM IBUNIDAD WHERE IbCuit = ? AND IbActivNro = ? ORDER BY UniNro"),
        {Taxpayer, nro});
    // Yields one MinNro per IBUNIDAD row, narrowed from long to int; the list is empty when the
    // activity has no unit lines.
    for (; !q->isEOF(); q->MoveNext()) out << int(q->Field(0).toLong());
    return out;
}

// The same annual amount goes to both UniMinimo and UniMinimo2013; category must be a MinNro of
// MINESP.
inline void addUnitLine(int nro, int line, int category, int units, const Currency& annual) {
    addRow("IBUNIDAD", {{"IbCuit", Taxpayer},
                        {"IbActivNro", nro},
                        {"UniNro", line},
                        {"MinNro", category},
                        {"UniCant", units},
                        {"UniMinimo", annual},
                        {"UniMinimo2013", annual}});
}

}  // namespace taxpayer_test
