/*
 * Checks an agent code against the AGENTES table for the group the mode selects. It sets flag 0
 * when the code belongs to that group and 1 otherwise.
 */
#include "deductions/records/PCONTROLARETPERBAN_MOD.h"

#include "reference/AgentCode.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"

namespace PCONTROLARETPERBAN_MOD {

namespace {

QString groupOf(Integer mode) {
    if (mode == 1) return QStringLiteral("RB");
    if (mode == 2) return QStringLiteral("PB");
    // Any other mode yields no group, which makes the check fail.
    return {};
}

}  // namespace

void Execute(Integer& mode, Integer& flag, QString& code) {
    qzproc::ProcTable agents;
    QString AGAgente, AGGrupo;
    agents.bind(QStringLiteral("AGAgente"), &AGAgente);
    agents.bind(QStringLiteral("AGGrupo"), &AGGrupo);
    agents.open(*Qz_db, QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"), qzproc::ReadOnly);
    // Sought without trailing blanks, so that a stored code with blanks is reached as well.
    agents.seekFrom({qz_strf_mod::RTrim(code)});
    const QString group = groupOf(mode);
    // The seek may land on the next code, so the found row's code and group are both compared
    // again.
    const bool isAgent = !agents.atEnd() && !group.isEmpty() && qzagents::sameCode(AGAgente, code) &&
                         qzagents::sameCode(AGGrupo, group);
    flag = isAgent ? 0 : 1;
    qzproc::finishProcedure({&agents});
}

}  // namespace PCONTROLARETPERBAN_MOD
