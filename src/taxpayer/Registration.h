// The registration of the taxpayer register: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerTaxpayer();

}  // namespace qzregistry
