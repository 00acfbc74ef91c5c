// The registration of the return generation: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerGeneration();

}  // namespace qzregistry
