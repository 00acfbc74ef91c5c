#include "frame/WFRM03.h"

#include "platform/system/Settings.h"

WFRM03::WFRM03() : QzButtonPanel("WFRM03", "Enlaces WEB de Interes", QRect(45, 360, 8175, 2325)) {
    addShape("Shape1", QRect(90, 90, 6900, 2145));
    addShape("Shape2", QRect(7170, 1425, 870, 810));
    struct Row {
        const char* button;
        const char* picture;
        const char* toolTip;
        const char* menuId;
        const char* menuCaption;
        const char* setting;
    };
    const Row rows[] = {
        {"Btn1", ".\\logoTarel.jpg", "Sitio del Gobierno de la Pcia de Tarel", "Gobierno",
         "Gobierno de Tarel", "Gobierno"},
        {"Btn2", ".\\logo_ktv.jpg", "Sitio de La Dirección Provincial de Korvat de Tarel", "Korvat",
         "Dirección Provincial de Korvat", "Korvat"},
        {"Btn3", ".\\logo_afip.jpg", "Sitio de la AFIP", "AFIP", "AFIP", "AFIP"},
        {"Btn4", ".\\logo_Anses.JPG", "Sitio de ANSES", "ANSES", "ANSES", "ANSES"},
    };
    int i = 0;
    for (const Row& r : rows) {
        addButton(r.button, QRect(180 + i * 1680, 495, 1620, 1320));
        const QString setting = QString::fromUtf8(r.setting);
        addEntry({r.button, r.picture, QString::fromUtf8(r.toolTip), QString::fromUtf8(r.menuId),
                  QString::fromUtf8(r.menuCaption), [setting] { return LinkAddress(setting); }});
        ++i;
    }
    addEntry({QString(), QString(), QString(), "Prueba", "Prueba", nullptr});
    addCancelButton(QRect(7335, 1560, 540, 540));
}

Integer WFRM03::QZObjDsp() {
    auto& f = instance<WFRM03>();
    return f.displayWaiting();
}

QString WFRM03::LinkAddress(const QString& key) {
    // The province's and the agency's sites have no address known to this program: an
    // installation names them in the settings.
    QString def;
    if (key == "AFIP")
        def = "https://www.afip.gob.ar/";
    else if (key == "ANSES")
        def = "https://www.anses.gob.ar/";
    // Only a web address is handed to the shell: any other text would name a file or a
    // program to start.
    const QString address = qzsys::ReadSetting("Links", key, def);
    return clsQZShell::isWebAddress(address) ? address : QString();
}
