// The creation of a return, written once for the return of the forms (PPRC02_MOD) and the
// automatic one of the deduction loaders (PAGREGAPERYSEC_MOD): the header, then one line per
// activity of the taxpayer current in the period whose code the nomenclature holds, with the
// rate of the period's year and the activity's units; base and tax stay empty.
//
// Invariant: the header, its lines and whatever the caller adds inside are written in one
// transaction, so a return is never left without some of its lines. A duplicate key only
// notes "Ya existe el registro" in the status and the creation goes on; any other failure is
// shown and undoes the whole creation.
#pragma once

#include <functional>

#include "monthly_return/records/ReturnHeader.h"
#include "runtime/ProcTable.h"

namespace monthly_return {

// Creates the return of `key`: its header with the key and then `headerFields` (in that order),
// its lines, then `alsoInside` when given (false from it undoes everything). True when committed;
// a taxpayer no longer in the register (another copy deleted it) gets nothing, "No se encontro
// el registro".
[[nodiscard]] bool createReturn(const HeaderKey& key, const HeaderFields& headerFields,
                                qzproc::ProcStatus& status, const std::function<bool()>& alsoInside = {});

}  // namespace monthly_return
