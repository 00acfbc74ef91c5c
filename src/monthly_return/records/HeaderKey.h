// The key of one return: the key of its header (IBDJMAE on IIBDJMAE) and the leading part of
// the key of every row that belongs to it (lines, deductions, payments). Every module that names
// a return passes this one type.
#pragma once

#include <QList>
#include <QStringList>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

namespace monthly_return {

struct HeaderKey {
    Currency cuit;
    Integer year = 0;
    Integer month = 0;
    Integer sequence = 0;

    // The key's values in index order, for a seek or the parameters of a query.
    QList<qzdb::Value> values() const { return {cuit, year, month, sequence}; }
    // The key's columns in index order (the same names in every table a return leads).
    static QStringList columns() {
        return {QStringLiteral("IbCuit"), QStringLiteral("DJMAno"), QStringLiteral("DJMMes"),
                QStringLiteral("DJMSec")};
    }
};

}  // namespace monthly_return
