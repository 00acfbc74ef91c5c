// WLEYES ("Consulta Legal"): opens the legal texts and reference documents, each a PDF of the
// documents folder: the fiscal code, the tax law, its regulating decree, the agency's general
// resolution, the activity nomenclature and the record layouts of the retention and
// perception imports.
#pragma once

#include "frame/forms/QzButtonPanel.h"

class WLEYES : public QzButtonPanel {
    Q_OBJECT
public:
    WLEYES();

    // Display entry: waits until the panel is closed; 0 always.
    static Integer QZObjDsp();

    // The general resolution's file: "RG " + its number (setting GeneralResolutionNumber of
    // section [Documents]) + " 4.0.pdf".
    static QString GeneralResolutionFile();
};
