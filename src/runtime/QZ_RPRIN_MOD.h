// The program's one report-output object, through which every report draws and for which the
// shut-down waits while a preview window is open, and four one-line functions over it.
#pragma once

#include <QString>

#include "runtime/QZRView.h"

namespace QZ_RPRIN_MOD {

extern QZRView Qz_RView;

Long SetLanguage(QString& sLang);        // lower-cases sLang in place
Long SetLanguage(const QString& sLang);  // for a literal such as "spa"
Long SetDocName(const QString& DName);
Long SetDocFormat(Long DFormat);
Long PrinterSetup();

}  // namespace QZ_RPRIN_MOD
