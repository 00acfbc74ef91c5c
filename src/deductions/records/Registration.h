// The registration of the deduction records: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerDeductionRecords();

}  // namespace qzregistry
