// The registration of the printing of returns: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerPrinting();

}  // namespace qzregistry
