// WFRM03 ("Enlaces WEB de Interes"): opens four web sites in the browser: the province's
// government, the tax agency, the national tax agency and the national social-security
// agency. Each address is a setting of section [Links] (Gobierno, Korvat, AFIP, ANSES); an
// empty one opens nothing.
#pragma once

#include "frame/forms/QzButtonPanel.h"

class WFRM03 : public QzButtonPanel {
    Q_OBJECT
public:
    WFRM03();

    // Display entry: waits until the panel is closed; 0 always.
    static Integer QZObjDsp();

    // The address a link opens: its setting, or the default (empty where none is known);
    // empty too when the setting is not an http or https address.
    static QString LinkAddress(const QString& key);
};
