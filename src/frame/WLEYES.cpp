/*
 * Lays out six buttons in a single column, 480 twips apart. Each button is linked through addEntry
 * to a picture, a tip, a menu entry and a function that gives the PDF it opens. Because the
 * targets are functions, the general resolution's file name is read from the settings when asked
 * for, not fixed at construction.
 */
#include "frame/WLEYES.h"

#include "platform/system/Settings.h"

WLEYES::WLEYES() : QzButtonPanel("WLEYES", "Consulta Legal", QRect(45, 360, 4230, 3165)) {
    addShape("Shape1", QRect(90, 90, 3270, 2985));
    addShape("Shape2", QRect(3450, 2355, 690, 720));
    struct Row {
        const char* button;
        const char* picture;
        QString toolTip;
        QString menuId;
        QString menuCaption;
        std::function<QString()> target;
    };
    const Row rows[] = {
        {"Btn_codigo", ".\\1Codi.jpg", "Código Fiscal", "Codigo", "Codigo Fiscal",
         [] { return QString("CODIGO.pdf"); }},
        {"Btn_ley", ".\\1Ley Fiscal.jpg", "Ley Fiscal", "Ley", "Ley Fiscal",
         [] { return QString("LEY.pdf"); }},
        {"Btn_decreto", ".\\1DectReg.jpg", QString(), "Decreto Reglamentario", "Decreto Reglamentario",
         [] { return QString("DECRETO.pdf"); }},
        {"Btn_resolucion", ".\\1ResolGral.jpg", "Resolución Fiscal", "Resolucion General",
         "Resolucion General", [] { return GeneralResolutionFile(); }},
        {"Btn_estructura1", ".\\Nomenclador.jpg", QString(), "Nomenclador", "Nomenclador",
         [] { return QString("NOMENCLADOR.pdf"); }},
        {"Btn_estructura", ".\\1Estruct. Import.jpg",
         "Diseños de Registros para Importación de datos de Retenciones/Percepciones",
         "Estructuras de Importación", "Estructuras de Importación", [] { return QString("ANEXO.pdf"); }},
    };
    int i = 0;
    for (const Row& r : rows) {
        // For example, the fourth row, with i = 3, sits at y = 180 + 3 × 480 = 1620.
        addButton(r.button, QRect(180, 180 + i * 480, 3090, 450));
        addEntry({r.button, r.picture, r.toolTip, r.menuId, r.menuCaption, r.target});
        ++i;
    }
    addCancelButton(QRect(3525, 2445, 540, 540));
}

Integer WLEYES::QZObjDsp() {
    auto& f = instance<WLEYES>();
    return f.displayWaiting();
}

QString WLEYES::GeneralResolutionFile() {
    // With the setting absent this gives "RG 1 4.0.pdf"; the setting's text is inserted as it
    // stands.
    return "RG " + qzsys::ReadSetting("Documents", "GeneralResolutionNumber", "1") + " 4.0.pdf";
}
