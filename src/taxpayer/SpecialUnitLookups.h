// SpecialUnitLookups: the two reads behind a special-unit line, shared by the unit form and
// the units tab: the code of the line's activity (IBACTIV) and the category with its amounts
// per unit (MINESP), each a seek "=" on the table's key. The tables open at the first read and
// stay open until close(); a row that is missing gives code 0, or an empty category with
// 0.00 amounts and found false. Null columns read as 0 or empty.
//
// The line's minimums are derived here too, so the form and anything else computing them
// agree to the last of the four decimals.
#pragma once

#include <QString>

#include "runtime/ProcTable.h"

class SpecialUnitLookups {
public:
    struct Category {
        bool found = false;
        QString name;          // MinCateg, right-trimmed
        Currency perUnit;      // MinImp: annual amount per unit up to 2012
        Currency perUnit2013;  // MinImp2013: from 2013
    };

    ~SpecialUnitLookups();

    Long activityCode(const Currency& cuit, Integer activity);
    Category category(Integer minNro);
    void close();

    // Units x amount per unit, exact to four decimals.
    static Currency minimumOf(Integer units, const Currency& perUnit) { return Currency(units) * perUnit; }

private:
    qzproc::ProcTable activities_;
    Currency actCuit_;
    Integer actNro_ = 0;
    Long actCod_ = 0;

    qzproc::ProcTable categories_;
    Integer minNro_ = 0;
    QString minCateg_;
    Currency minImp_;
    Currency minImp2013_;
};
