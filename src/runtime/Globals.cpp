/*
 * Defines the shared globals, each starting null, empty or zero.
 */
#include "runtime/Globals.h"

qzdb::Database* Qz_db = nullptr;
qzdb::Database* Qz_tmpdb = nullptr;
QString Qz_DataPath;
QString Qz_GraphPath;
Integer Qz_MousePointer = 0;
Integer Qz_FormCount = 0;
Integer Qz_ErrNo = 0;
QString Qz_ErrText;
