// Short-hands with which each subsystem's tables.cpp declares its tables, so that a
// declaration reads like the table of fields it comes from. Text fields carry their size;
// every other type has none. Fields accept empty texts, because the program writes them.
#pragma once

#include <initializer_list>

#include "platform/db/TableDef.h"
#include "runtime/FieldValue.h"

namespace qztables {

inline qzdb::FieldDef field(const char* name, qzdb::FieldType type) {
    qzdb::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    return f;
}

// The fields of the value kinds the forms and procedures hold, stored as those kinds say.
inline qzdb::FieldDef of(const char* name, const qzfield::ValueSpec& valueSpec) {
    return qzfield::fieldDef(QString::fromUtf8(name), valueSpec);
}

inline qzdb::FieldDef text(const char* name, int size) {
    return of(name, qzfield::text(size));
}
inline qzdb::FieldDef integer(const char* name) {
    return of(name, qzfield::integer(0));
}
inline qzdb::FieldDef longint(const char* name) {
    return of(name, qzfield::longint(0));
}
inline qzdb::FieldDef currency(const char* name) {
    return of(name, qzfield::money(0, 0));
}
inline qzdb::FieldDef dbl(const char* name) {
    return of(name, qzfield::dbl(0, 0));
}
inline qzdb::FieldDef date(const char* name) {
    return of(name, qzfield::date());
}

inline qzdb::IndexDef makeIndex(const char* name, std::initializer_list<const char*> fields, bool unique,
                                bool primary) {
    qzdb::IndexDef ix;
    ix.name = QString::fromUtf8(name);
    for (const char* f : fields) ix.fields.append(qzdb::IndexField{QString::fromUtf8(f), false});
    ix.unique = unique;
    ix.primary = primary;
    return ix;
}

// The table's key: primary, hence unique.
inline qzdb::IndexDef keyIndex(const char* name, std::initializer_list<const char*> fields) {
    return makeIndex(name, fields, true, true);
}

// A further index that allows equal keys.
inline qzdb::IndexDef index(const char* name, std::initializer_list<const char*> fields) {
    return makeIndex(name, fields, false, false);
}

}  // namespace qztables
