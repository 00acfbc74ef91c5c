// The registry through which the subsystems make themselves part of the program. At start
// (src/app/Subsystems.h) each subsystem folder's registration function declares its tables,
// the forms and procedures opened by name, the entries of the menu form it answers and its
// start-up hooks; the frame looks them up here and includes no subsystem. A name nobody has
// registered is simply not part of the program yet: the menu form answers it "Opcion no
// disponible" and the open by name "Error Calling".
// Invariant: one registration per name (a later one replaces it); tables and start-up hooks
// keep the order in which they were registered.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/TableDef.h"

class VAVEREZ;

namespace qzregistry {

using Opener = std::function<void()>;
// An entry of the menu form: it opens its panel with the menu form's own variables.
using MenuOpener = std::function<void(VAVEREZ& menu)>;

// Tables a new data file is made with (the same name again replaces the table).
void addTables(const QList<qzdb::TableDef>& tables);
QList<qzdb::TableDef> tables();

// Forms and procedures opened by their name (case counts). A form's opener shows the form
// of that name, with defaults for whatever a caller would hand it; a procedure's runs it.
void addForm(const QString& name, Opener open);
void addProcedure(const QString& name, Opener run);
void removeForm(const QString& name);
// Opens the named form or runs the named procedure; false when the name is not registered.
bool openForm(const QString& name);
// The names registered with addForm (procedures left out), sorted.
QStringList formNames();

// Menu-form entries that hand the menu form's variables to their panel, by the panel's name.
void addMenuEntry(const QString& name, MenuOpener open);
void removeMenuEntry(const QString& name);
// The opener registered for `name`; an empty function when there is none.
MenuOpener menuEntry(const QString& name);
QStringList menuEntryNames();

// Start-up hooks, run by the menu form's start in registration order (one per name).
void addStartupHook(const QString& name, Opener hook);
void runStartupHooks();

}  // namespace qzregistry
