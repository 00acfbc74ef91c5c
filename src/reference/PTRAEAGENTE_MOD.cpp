/*
 * Looks up one agent in AGENTES through IAGENTES. It seeks from the code without trailing blanks
 * and takes the name only when the row reached has the same code by sameCode.
 */
#include "reference/PTRAEAGENTE_MOD.h"

#include "platform/db/Database.h"
#include "platform/types/VbText.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "reference/AgentCode.h"
#include "runtime/qz_strf_mod.h"

namespace PTRAEAGENTE_MOD {

namespace {

qzproc::ProcTable age;
QString AGAgente;
QString AGNombre;

void Init() {
    age.reset();
    age.bind("AGAgente", &AGAgente);
    age.bind("AGNombre", &AGNombre);
}

}  // namespace

void Execute(QString& code, QString& name) {
    Init();
    try {
        age.open(*Qz_db, "AGENTES", "IAGENTES", qzproc::ReadOnly);
        age.seekFrom({qz_strf_mod::RTrim(code)});
        if (!age.atEnd() && qzagents::sameCode(AGAgente, code)) name = AGNombre;
    } catch (...) {
        age.close();
        throw;
    }
    qzproc::finishProcedure({&age});
}

}  // namespace PTRAEAGENTE_MOD
