// How the reports here open a job on the program's report-output object: text attributes
// cleared, the engine's language "spa", 96 drawing units per inch, portrait.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class QZRView;

namespace printing {

// The engine's destination for an output kind: 0 "PRN", 1 "SCR", 2 anything else (a file).
Long destinationOf(const QString& output);

// Clears the text attributes of the view (an empty font name and every number 0).
void resetAttributes(QZRView& view);

// Opens the job on Qz_RView for the output kind on the sheet given by its paper code and its
// length and width in twips; returns the page height in drawing units that the engine hands back.
Long openJob(const QString& output, Long paperCode, Long lengthTwips, Long widthTwips);

}  // namespace printing
