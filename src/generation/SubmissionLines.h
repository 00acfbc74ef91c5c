// The lines of one return's submission file, read from the data file in the file's order:
// the control line, the header, the two taxpayer lines, then every detail kind.
#pragma once

#include <QList>
#include <QString>

#include "monthly_return/records/HeaderKey.h"
#include "platform/types/VbTypes.h"

namespace subfile {

struct Line {
    Integer kind = 0;
    QString text;  // the fields, without the kind and its ";"
};

struct Lines {
    QList<Line> lines;
    bool returnFound = false;
};

// Reads the open data file (Qz_db). Throws FieldRefused (with the line kind in its reason)
// when a field cannot be written as stored; the control line comes first whatever happens.
Lines readLines(const monthly_return::HeaderKey& key, const Currency& total);

}  // namespace subfile
