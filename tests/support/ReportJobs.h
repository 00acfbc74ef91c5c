// Test helpers for reports: where a recorded job drew a text, and outside tools (pdftotext,
// unrtf) run over the files a job wrote.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/ReportTypes.h"

namespace qztest {

struct Placed {
    int page;  // 1-based
    qzrpt::Box box;
};

// Every place where exactly `text` was drawn, in drawing order.
QList<Placed> textsNamed(const qzrpt::JobRecord& job, const QString& text);

// Runs an outside tool and returns what it wrote; empty with *missing set when the tool is not
// installed. Its output is read as UTF-8, or as Latin-1 when asked.
QString runTool(const QString& tool, const QStringList& args, bool* missing, bool latin1 = false);

}  // namespace qztest
