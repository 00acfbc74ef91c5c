// The registration of the application frame: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerFrame();

}  // namespace qzregistry
