// PTRAEAGENTE_MOD: an agent's name by its code, from AGENTES.
#pragma once

#include <QString>

namespace PTRAEAGENTE_MOD {

// When AGENTES holds the code (both compared without trailing blanks), `name` receives the
// agent's name; otherwise `name` keeps what it held.
void Execute(QString& code, QString& name);

}  // namespace PTRAEAGENTE_MOD
