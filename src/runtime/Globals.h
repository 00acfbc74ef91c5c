// The program-wide globals that forms, procedures and the run-time library share.
// One user-interface thread touches them, so they are plain variables.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Database;
}

extern qzdb::Database* Qz_db;     // the open data file; null before start-up and after shut-down
extern qzdb::Database* Qz_tmpdb;  // the scratch database behind the grids; null when closed
extern QString Qz_DataPath;       // data folder, always ending in the path separator
extern QString Qz_GraphPath;      // picture folder, always ending in the path separator
extern Integer Qz_MousePointer;   // pointer shape in force before the start-up's hourglass
extern Integer Qz_FormCount;      // open-form counter; 0 ends the program
extern Integer Qz_ErrNo;          // number of the last error, for the error-status handler
extern QString Qz_ErrText;        // its text; shown and cleared by the handler
