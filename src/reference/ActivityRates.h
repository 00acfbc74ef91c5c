// The rate of an activity of the nomenclature (ACTIVIDADES) for a period's year. The monthly
// return takes each activity's rate through here, so the rule lives in one place.
#pragma once

#include <QString>
#include <optional>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Database;
}

namespace nomenclature {

// The rate fields of one ACTIVIDADES row (percentages with four decimals).
struct ActivityRates {
    Currency ActAlic;    // general rate up to 2012
    Currency ActAlic09;  // 2009 rate of a line marked "A"
    Currency ActAlic10;  // 2010 rate of a line marked "A"
    Currency ActAlic11;  // shown only; no period takes it
    Currency ActAlic12;  // general rate from 2013 on
    QString ActMarca;    // "A" = rates by year for 2009 and 2010
};

// True for a line marked "A" (trailing blanks ignored).
bool isMarkedByYear(const QString& actMarca);

// The rate that applies in a period of `year`; nothing when the activity is not in force that
// year (a line marked "A" before 2009), and a return then gets no line for it.
std::optional<Currency> RateForYear(const ActivityRates& rates, int year);

// The rates of an activity read from ACTIVIDADES; nothing when the code is not there.
std::optional<ActivityRates> LoadActivityRates(qzdb::Database& db, Long actCod);

// The code whose presence tells that the nomenclature in force from 2013 has been loaded.
constexpr Long NomenclatureFrom2013Code = 750000;

}  // namespace nomenclature
