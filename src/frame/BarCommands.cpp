#include "frame/BarCommands.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace qzbars {
namespace {

int g_running = 0;

std::vector<QPointer<QObject>>& parked() {
    static std::vector<QPointer<QObject>> objects;
    return objects;
}

}  // namespace

CommandRunning::CommandRunning() {
    ++g_running;
}

CommandRunning::~CommandRunning() {
    if (--g_running > 0) return;
    // Still inside the click: the loop that dispatched it deletes them after it has returned.
    std::vector<QPointer<QObject>> objects;
    objects.swap(parked());
    for (const QPointer<QObject>& o : objects) {
        if (o) o->deleteLater();
    }
}

bool commandRunning() {
    return g_running > 0;
}

void release(QObject* object) {
    if (!object) return;
    if (g_running == 0) {
        delete object;
        return;
    }
    parked().emplace_back(object);
}

}  // namespace qzbars
