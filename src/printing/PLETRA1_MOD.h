// PLETRA1_MOD: the Spanish words of one group of three digits of an amount (hundreds, tens,
// units and the group's suffix), each with the room it takes on a line. A pure function: no
// table, no message. A word is written only where its rule assigns one; otherwise the
// caller's variable keeps what it held. Lengths are the words' own; " " stands for a zero
// place and takes no room (length 0).
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PLETRA1_MOD {

enum GroupKind : Integer { Millions = 1, Thousands = 2, Units = 3 };

// group: three characters, leading places blank ("  1", "234"). With kind 3 the suffix and its
// length are never written.
void Execute(const QString& group, QString& hundreds, QString& tens, QString& units, QString& suffix,
             Integer kind, Integer& hundredsLength, Integer& tensLength, Integer& unitsLength,
             Integer& suffixLength);

}  // namespace PLETRA1_MOD
