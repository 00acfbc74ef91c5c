// PNUEVASEC_MOD: a rectification takes over chosen kinds of deductions of an earlier sequence
// of its period. The target is the period's highest sequence; with the stop flag 0 it is first
// created as highest + 1 (PPRC02_MOD, its balance then reset as PPRC34_MOD does for a new
// sequence). Each ticked kind's rows of the source sequence are copied in line-number order,
// numbered 1, 2, 3... in the target, every other field as stored (Null as 0, "" or the empty
// date); then the kind's totals procedure runs on the target and its text goes to panel 3.
//
// Invariant: the creation, the copies and the totals are one transaction: a failure (shown)
// leaves no new sequence and no copied row. Rows are copied only while the target and its
// taxpayer are there ("No se encontro el registro" otherwise). Only Xopc1 decides whether
// anything is copied; Xopc is read nowhere.
#pragma once

#include "platform/types/VbTypes.h"

namespace PNUEVASEC_MOD {

// False when it failed and nothing of it stays (the failure was shown).
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& Xopc,
                           Integer& Xopc1, Integer& Xopc2, Integer& Xopc3, Integer& Xopc4, Integer& Xopc5,
                           Integer& Xopc6, Integer& Xstop);

}  // namespace PNUEVASEC_MOD
