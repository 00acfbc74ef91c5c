/*
 * Two report test helpers. `textsNamed` walks every page's drawing operations and keeps the TextOp
 * entries whose text matches exactly, with 1-based page numbers. `runTool` finds a program on the
 * search path and returns its standard output.
 */
#include "support/ReportJobs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <variant>

namespace qztest {

QList<Placed> textsNamed(const qzrpt::JobRecord& job, const QString& text) {
    QList<Placed> found;
    for (size_t p = 0; p < job.pages.size(); ++p)
        for (const auto& op : job.pages[p].ops)
            if (const auto* t = std::get_if<qzrpt::TextOp>(&op); t && t->text == text)
                found.append(Placed{int(p) + 1, t->box});
    return found;
}

QString runTool(const QString& tool, const QStringList& args, bool* missing, bool latin1) {
    const QString exe = QStandardPaths::findExecutable(tool);
    *missing = exe.isEmpty();
    if (*missing) return {};
    // Some tools leave files in their working folder (unrtf writes the pictures it meets there).
    QTemporaryDir scratch;
    QProcess p;
    if (scratch.isValid()) p.setWorkingDirectory(scratch.path());
    p.start(exe, args);
    // A tool still running after 20 seconds gives an empty string with `*missing` false, the same
    // as a tool that printed nothing.
    if (!p.waitForFinished(20000)) return {};
    const QByteArray out = p.readAllStandardOutput();
    return latin1 ? QString::fromLatin1(out) : QString::fromUtf8(out);
}

}  // namespace qztest
