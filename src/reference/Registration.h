// The registration of the reference data: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerReference();

}  // namespace qzregistry
