// Helpers of the engine tests: a temporary folder with a real encrypted data file.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace qztest {

// Key derivation at SQLCipher's default strength costs about a tenth of a second per open;
// the engine tests use fewer rounds except where the default itself is under test.
inline qzdb::OpenOptions fastKey() {
    qzdb::OpenOptions o;
    o.kdfIterations = 2;
    o.writeWaitMs = 200;
    return o;
}

inline const QString kPassword = QStringLiteral("Vq7Lm2Xe9Tz4");

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("QZ_DATA.MDB"));
        db = qzdb::Database::Create(path, kPassword, fastKey());
    }
    std::unique_ptr<qzdb::Database> reopen() { return qzdb::Database::Open(path, kPassword, fastKey()); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<qzdb::Database> db;
};

// The error number a call raises, or 0.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const qzdb::DbError& e) {
        return e.number();
    }
    return 0;
}

inline qzdb::FieldDef field(const QString& name, qzdb::FieldType type, int size = 0) {
    qzdb::FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

inline qzdb::IndexDef index(const QString& name, const QStringList& fields, bool unique = false,
                            bool primary = false) {
    qzdb::IndexDef ix;
    ix.name = name;
    for (const QString& f : fields) {
        qzdb::IndexField x;
        x.name = f.startsWith(u'-') ? f.mid(1) : f;
        x.descending = f.startsWith(u'-');
        ix.fields.append(x);
    }
    ix.unique = unique;
    ix.primary = primary;
    return ix;
}

}  // namespace qztest
