/*
 * Holds the one registered host in a file-level pointer and forwards the free helpers to it; each
 * helper does nothing while no host is set.
 */
#include "frame/forms/FormHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "frame/forms/QzForm.h"

namespace qzforms {
namespace {
FormHost* g_host = nullptr;
}  // namespace

FormHost* host() {
    return g_host;
}
void setHost(FormHost* h) {
    g_host = h;
}

void setPanelText(int panel, const QString& text) {
    if (g_host) g_host->setPanelText(panel, text);
}

QStringList openFormCaptions() {
    QStringList captions;
    if (!g_host) return captions;
    for (QMdiSubWindow* s : g_host->formArea()->subWindowList(QMdiArea::CreationOrder)) {
        auto* form = qobject_cast<QzForm*>(s->widget());
        // Child windows that hold no QzForm are skipped, and so are forms that keep at the back.
        if (!form || form->keepsAtBack()) continue;
        // An untitled form is listed by its form name.
        captions << (form->windowTitle().isEmpty() ? form->formName() : form->windowTitle());
    }
    return captions;
}

}  // namespace qzforms
