// Test helper: this test program run again as a child process on a test of its own, for the
// tests that kill a process in the middle of its work. The child is told what to do through
// environment variables and tells how far it got by printing marker lines.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace qztest {

// Names the parent's temporary folder to a child run, which makes its own inside it.
inline constexpr char ParentFolderVariable[] = "QZ_TEST_PARENT_FOLDER";

// Starts this program with `environment` added, running only the tests of `gtestFilter`, and
// returns once the child printed `marker` (true) or ended or took 30 s without it (false).
bool startChildRun(QProcess& child, const QProcessEnvironment& environment, const QString& gtestFilter,
                   const QByteArray& marker);

// Prints a marker line for the parent to read, at once.
void sayToParent(const char* marker);

}  // namespace qztest
