/*
 * Stores every registration in one registry behind each function here. It is a function-local
 * static that is built on the first call, so a registration can run before any other use. Forms
 * and procedures share one map of openers, and the procedures list only marks which of those names
 * are procedures.
 */
#include "frame/Registry.h"

#include <QMap>
#include <algorithm>
#include <utility>

namespace qzregistry {
namespace {

struct Registry {
    QList<qzdb::TableDef> tables;
    QMap<QString, Opener> forms;  // forms and procedures
    QStringList procedures;
    QMap<QString, MenuOpener> menuEntries;
    QList<std::pair<QString, Opener>> startupHooks;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void addTables(const QList<qzdb::TableDef>& tables) {
    QList<qzdb::TableDef>& all = registry().tables;
    for (const qzdb::TableDef& t : tables) {
        auto same = [&t](const qzdb::TableDef& d) {
            // Table names match without regard to case, and a match is replaced in place, so the
            // table keeps its first position.
            return d.name.compare(t.name, Qt::CaseInsensitive) == 0;
        };
        auto it = std::find_if(all.begin(), all.end(), same);
        if (it != all.end())
            *it = t;
        else
            all.append(t);
    }
}

QList<qzdb::TableDef> tables() {
    return registry().tables;
}

void addForm(const QString& name, Opener open) {
    // Clearing the procedure mark makes a name registered again as a form count as a form.
    registry().procedures.removeAll(name);
    registry().forms.insert(name, std::move(open));
}

void addProcedure(const QString& name, Opener run) {
    addForm(name, std::move(run));
    // addForm has just removed the name from the list, so registering the same procedure twice
    // leaves one mark.
    registry().procedures.append(name);
}

void removeForm(const QString& name) {
    registry().procedures.removeAll(name);
    registry().forms.remove(name);
}

QStringList formNames() {
    QStringList names;
    for (auto it = registry().forms.constBegin(); it != registry().forms.constEnd(); ++it) {
        // Empty openers are skipped, and QMap iterates its keys in order, which gives the sorted
        // list.
        if (*it && !registry().procedures.contains(it.key())) names << it.key();
    }
    return names;
}

bool openForm(const QString& name) {
    const auto it = registry().forms.constFind(name);
    if (it == registry().forms.constEnd() || !*it) return false;
    const Opener open = *it;  // a copy: the opener may run for long and the registry change meanwhile
    open();
    return true;
}

void addMenuEntry(const QString& name, MenuOpener open) {
    registry().menuEntries.insert(name, std::move(open));
}
void removeMenuEntry(const QString& name) {
    registry().menuEntries.remove(name);
}

MenuOpener menuEntry(const QString& name) {
    // An unknown name gets a default-constructed, empty function.
    return registry().menuEntries.value(name);
}

QStringList menuEntryNames() {
    return registry().menuEntries.keys();
}

void addStartupHook(const QString& name, Opener hook) {
    auto& hooks = registry().startupHooks;
    for (auto& h : hooks) {
        if (h.first == name) {
            h.second = std::move(hook);
            return;
        }
    }
    hooks.append({name, std::move(hook)});
}

void runStartupHooks() {
    // The hooks are copied so that a hook which registers another one cannot disturb this loop;
    // empty hooks are skipped.
    const auto hooks = registry().startupHooks;
    for (const auto& h : hooks)
        if (h.second) h.second();
}

}  // namespace qzregistry
