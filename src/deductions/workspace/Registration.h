// The registration of the deductions workspace: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerDeductionWorkspace();

}  // namespace qzregistry
