/*
 * Implements the two lookups behind a special-unit line. Each lookup opens its table on its first
 * call, binding the needed columns into member buffers, and leaves it open. On every call it seeks
 * "=" on the key and reads the buffers only when the seek did not end up at the end of the table.
 * close() closes both tables and lets the database go idle.
 */
#include "taxpayer/SpecialUnitLookups.h"

#include "platform/db/Database.h"
#include "runtime/Globals.h"
#include "runtime/qz_strf_mod.h"

SpecialUnitLookups::~SpecialUnitLookups() = default;

Long SpecialUnitLookups::activityCode(const Currency& cuit, Integer activity) {
    // Binding and opening happen only while the table is closed; later calls reuse the open table
    // and its buffers.
    if (!activities_.isOpen()) {
        activities_.reset();
        activities_.bind(QStringLiteral("IbCuit"), &actCuit_);
        activities_.bind(QStringLiteral("IbActivNro"), &actNro_);
        activities_.bind(QStringLiteral("ActCod"), &actCod_);
        activities_.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    }
    // The key is the CUIT plus the activity number, converted to int for the key value.
    activities_.seekEqual({cuit, int(activity)});
    // atEnd stands for a missed seek here, which gives code 0 instead of a stale actCod_.
    return activities_.atEnd() ? 0 : actCod_;
}

SpecialUnitLookups::Category SpecialUnitLookups::category(Integer minNro) {
    if (!categories_.isOpen()) {
        categories_.reset();
        categories_.bind(QStringLiteral("MinNro"), &minNro_);
        categories_.bind(QStringLiteral("MinCateg"), &minCateg_);
        categories_.bind(QStringLiteral("MinImp"), &minImp_);
        categories_.bind(QStringLiteral("MinImp2013"), &minImp2013_);
        categories_.open(*Qz_db, QStringLiteral("MINESP"), QStringLiteral("IMINESP"), qzproc::ReadOnly);
    }
    categories_.seekEqual({int(minNro)});
    Category c;
    // A miss returns the default Category: found false, an empty name and zero amounts.
    if (categories_.atEnd()) return c;
    c.found = true;
    c.name = qz_strf_mod::RTrim(minCateg_);
    c.perUnit = minImp_;
    c.perUnit2013 = minImp2013_;
    return c;
}

void SpecialUnitLookups::close() {
    activities_.close();
    categories_.close();
    // Idle is skipped when no database is set.
    if (Qz_db) Qz_db->Idle();
}
