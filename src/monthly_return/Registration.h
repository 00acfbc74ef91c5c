// The registration of the monthly return: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerMonthlyReturn();

}  // namespace qzregistry
