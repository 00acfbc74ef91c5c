// Declarations of tables, fields and indexes: what a data file must contain.
// Each subsystem declares the tables it owns with these; the data-file creation and the
// schema helpers turn them into the engine's tables.
#pragma once

#include <QList>
#include <QString>

namespace qzdb {

// The original engine's field types; the numbers are its type codes.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

// The longest text a Text field holds (one declared with size 0 holds this much).
constexpr int LongestText = 255;

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters, for Text; 0 otherwise
    bool required = false;
    bool allowZeroLength = true;
    bool autoIncrement = false;  // a Long counter the engine fills in
};

struct IndexField {
    QString name;
    bool descending = false;
};

struct IndexDef {
    QString name;
    QList<IndexField> fields;
    bool unique = false;
    bool primary = false;
    bool ignoreNulls = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
};

}  // namespace qzdb
