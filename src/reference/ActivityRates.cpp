/*
 * Chooses an activity's rate for a period's year and reads the rate fields of one ACTIVIDADES row
 * by its code. LoadActivityRates fills an ActivityRates from the table. RateForYear then picks one
 * of its fields by year and by the "A" mark that isMarkedByYear tests.
 */
#include "reference/ActivityRates.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "runtime/qz_strf_mod.h"

namespace nomenclature {

bool isMarkedByYear(const QString& actMarca) {
    return qz_strf_mod::RTrim(actMarca) == QLatin1String("A");
}

// From 2013 on the mark does not matter. For example, a line marked "A " in 2010 gets ActAlic10,
// the same line in 2008 gets nothing, and an unmarked line in 2005 gets ActAlic.
std::optional<Currency> RateForYear(const ActivityRates& rates, int year) {
    if (year >= 2013) return rates.ActAlic12;
    if (!isMarkedByYear(rates.ActMarca)) return rates.ActAlic;
    if (year < 2009) return std::nullopt;
    if (year == 2009) return rates.ActAlic09;
    if (year == 2010) return rates.ActAlic10;
    return rates.ActAlic;  // 2011 and 2012
}

std::optional<ActivityRates> LoadActivityRates(qzdb::Database& db, Long actCod) {
    auto rs = db.OpenRecordset(QStringLiteral("ACTIVIDADES"), qzdb::dbReadOnly);
    rs->SetIndex(QStringLiteral("IACTIVIDADES"));
    // The code is sought as an int on IACTIVIDADES, and a miss returns nothing before any field is
    // read.
    rs->Seek(QStringLiteral("="), {qzdb::Value(int(actCod))});
    if (rs->NoMatch()) return std::nullopt;
    ActivityRates r;
    r.ActAlic = rs->Field(QStringLiteral("ActAlic")).toCurrency();
    r.ActAlic09 = rs->Field(QStringLiteral("ActAlic09")).toCurrency();
    r.ActAlic10 = rs->Field(QStringLiteral("ActAlic10")).toCurrency();
    r.ActAlic11 = rs->Field(QStringLiteral("ActAlic11")).toCurrency();
    r.ActAlic12 = rs->Field(QStringLiteral("ActAlic12")).toCurrency();
    r.ActMarca = rs->Field(QStringLiteral("ActMarca")).toText();
    return r;
}

}  // namespace nomenclature
