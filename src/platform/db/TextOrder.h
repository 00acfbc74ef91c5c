// The order of text in indexes and comparisons, as the original engine's general sort order:
// letters compare without regard to case; an accented letter sorts right after its base
// letter ("a" < "á" < "b") and is not equal to it. Two texts that differ only in case are
// equal (so a unique index refuses them).
//
// Invariant: this is a total preorder and must never change for existing files: indexes
// stored on disk are sorted by it.
#pragma once

#include <QStringView>

struct sqlite3;

namespace qzdb {

// < 0, 0, > 0 as a is before, equal to or after b.
int compareIndexText(QStringView a, QStringView b);

// Same order on UTF-8 bytes (what the engine's collation sees).
int compareIndexTextUtf8(const char* a, int aLen, const char* b, int bLen);

// The collation's name in SQL.
inline constexpr const char* kTextCollation = "QZTEXT";

// Registers the collation on a connection; returns the sqlite3 result code.
int registerTextCollation(sqlite3* db);

}  // namespace qzdb
