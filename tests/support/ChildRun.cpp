/*
 * Runs this test program again as a child process, with extra environment variables and a gtest
 * filter, and reads its merged output until a marker line appears. The child side prints those
 * markers with sayToParent, which flushes at once so that the parent sees them while the child is
 * still running.
 */
#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace qztest {

bool startChildRun(QProcess& child, const QProcessEnvironment& environment, const QString& gtestFilter,
                   const QByteArray& marker) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) env.insert(name, environment.value(name));
    env.insert(QString::fromLatin1(ParentFolderVariable), qEnvironmentVariable("TEMP"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
    if (!child.waitForStarted(10000)) return false;
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(marker) && clock.elapsed() < 30000) {
        // A failed wait ends the loop only once the child has exited; otherwise an idle 100 ms
        // just polls again until the 30 s limit.
        if (!child.waitForReadyRead(100) && child.state() == QProcess::NotRunning) break;
        out += child.readAll();
    }
    if (!out.contains(marker)) std::fprintf(stderr, "child run said:\n%s\n", out.constData());
    return out.contains(marker);
}

void sayToParent(const char* marker) {
    std::fprintf(stdout, "\n%s\n", marker);
    std::fflush(stdout);
}

}  // namespace qztest
