// What the three nomenclature imports (rubros, subrubros, activities) share: the file's kind,
// the update-or-add policy that counts a record that cannot be written and goes on, and their
// messages. Each import declares its table and record layout on top (see the import engine).
//
// Invariants: every record that has been read before the import ends is either written and
// committed or counted as failed; a failed record never stops the import, and the user is
// told how many failed instead of a plain "Actualizado!". A refused record, or a new record
// with an invalid key, stops the import with the records before it kept; an empty file is
// refused.
#pragma once

#include <QString>

#include "runtime/ImportEngine.h"

namespace nomen_import {

using ImportTable = qzimport::ImportDecl;
using qzimport::ImportOutcome;
using qzimport::Run;
using qzimport::RunFile;

// A nomenclature import's declaration with what the three share filled in.
ImportTable nomenclatureImport();

}  // namespace nomen_import
