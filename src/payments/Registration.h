// The registration of the payments on account and fiscal credit: what this folder makes part of the program.
#pragma once

namespace qzregistry {

void registerPayments();

}  // namespace qzregistry
