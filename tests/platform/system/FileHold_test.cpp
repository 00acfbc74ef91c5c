// Leftovers: only the program's own work names, old enough and held by no running copy, go
// (with their engine companions); anything else in the folder stays.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/system/FileHold.h"

namespace {

void makeFile(const QString& path, int ageSeconds) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();  // a write still buffered would make the file new again on close
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

TEST(RemoveLeftovers, RemovesOnlyOldUnheldFilesOfTheWorkNames) {
    QTemporaryDir dir;
    const int old = qzsys::LeftoverMinimumAgeSeconds + 30;
    auto in = [&](const char* name) { return dir.filePath(name); };
    makeFile(in("W.MDB.0001.tmp"), old);      // a killed run's work copy...
    makeFile(in("W.MDB.0001.tmp-wal"), old);  // ...with its log
    makeFile(in("W.MDB.0002.tmp"), old);      // held by a running copy
    makeFile(in("W.MDB.0003.tmp"), 0);        // just made: not yet claimed
    makeFile(in("W.MDB"), old);               // the data file itself
    makeFile(in("otro.tmp"), old);            // someone else's
    qzsys::FileHold running(in("W.MDB.0002.tmp"));
    ASSERT_TRUE(running.held());

    EXPECT_EQ(qzsys::RemoveLeftovers(dir.path(), {"W.MDB.*.tmp"}), QStringList{"W.MDB.0001.tmp"});
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"W.MDB", "W.MDB.0002.tmp", "W.MDB.0003.tmp", "otro.tmp"}));

    // Once its holder is gone (released, or the process ended), it is a leftover too.
    running.release();
    EXPECT_EQ(qzsys::RemoveLeftovers(dir.path(), {"W.MDB.*.tmp"}), QStringList{"W.MDB.0002.tmp"});
}

}  // namespace
