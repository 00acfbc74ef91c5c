#include "reference/PTRAEBANCO_MOD.h"

#include "runtime/ProcTable.h"

namespace PTRAEBANCO_MOD {

namespace {

struct BankCode {
    Integer number;
    const char* agent;
};

// The bank numbers the agency gives its bank agents; the agent numbering skips 010.
constexpr BankCode Banks[] = {
    {265, "AR-001"}, {191, "AR-002"}, {7, "AR-003"},   {72, "AR-004"}, {15, "AR-005"},
    {17, "AR-006"},  {44, "AR-007"},  {34, "AR-008"},  {11, "AR-009"}, {285, "AR-011"},
    {1, "AR-012"},   {389, "AR-013"}, {150, "AR-014"},
};

}  // namespace

void Execute(Integer& number, QString& code, Integer& found) {
    code.clear();
    found = 0;
    for (const BankCode& b : Banks) {
        if (b.number != number) continue;
        code = QString::fromLatin1(b.agent);
        found = 1;
        break;
    }
    qzproc::finishProcedure({});
}

}  // namespace PTRAEBANCO_MOD
