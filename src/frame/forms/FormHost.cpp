#include "frame/forms/FormHost.h"

namespace qzforms {
namespace {
FormHost* g_host = nullptr;
}  // namespace

FormHost* host() { return g_host; }
void setHost(FormHost* h) { g_host = h; }

void setPanelText(int panel, const QString& text) {
    if (g_host) g_host->setPanelText(panel, text);
}


}  // namespace qzforms
