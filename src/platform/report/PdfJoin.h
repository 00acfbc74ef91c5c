// Joins PDF documents written by Qt's PDF writer into one document holding all their pages in
// order, so that the parts of a long job can be written side by side and sent as one file.
// Only documents as that writer makes them are read: a cross-reference table of every object,
// one page tree, no object streams. The first part gives the joined document its information
// (title, creator, date); every part keeps its own fonts.
#pragma once

#include <QByteArray>
#include <QList>

namespace qzrpt {

// The joined document, or an empty array when a part cannot be read.
QByteArray joinPdfDocuments(const QList<QByteArray>& parts);

}  // namespace qzrpt
