// Every subsystem's registration, in the order the program makes them: the frame first, then
// the subsystems in their numbering. The program's entry and the tests' entry both call it.
#pragma once

#include "deductions/records/Registration.h"
#include "deductions/workspace/Registration.h"
#include "frame/Registration.h"
#include "generation/Registration.h"
#include "monthly_return/Registration.h"
#include "payments/Registration.h"
#include "printing/Registration.h"
#include "reference/Registration.h"
#include "taxpayer/Registration.h"

inline void registerSubsystems() {
    qzregistry::registerFrame();
    qzregistry::registerReference();
    qzregistry::registerTaxpayer();
    qzregistry::registerMonthlyReturn();
    qzregistry::registerDeductionRecords();
    qzregistry::registerDeductionWorkspace();
    qzregistry::registerPayments();
    qzregistry::registerPrinting();
    qzregistry::registerGeneration();
}
