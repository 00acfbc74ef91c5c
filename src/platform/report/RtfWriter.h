// Writes a job as an RTF document that word processors open as the same pages: sheets of the
// job's paper with no margins, every text in a frame placed on the page, lines and rectangles
// as drawing shapes behind the text, pictures in frames. Texts are laid out here with the
// same fonts and rules as on paper (word wrap, clipping to the box), so a word processor has
// nothing left to reflow; each line of a text ends with an explicit line break.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/report/ReportTypes.h"

namespace qzrpt {

QByteArray rtfDocument(const JobRecord& job);

// Writes the document at path, replacing the file only when the whole document is written;
// the file is the user's alone (it holds taxpayer data).
bool writeRtf(const JobRecord& job, const QString& path);

}  // namespace qzrpt
