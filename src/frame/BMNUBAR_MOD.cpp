#include "frame/BMNUBAR_MOD.h"

#include "frame/BQZM_MOD.h"
#include "frame/MainForm.h"
#include "frame/QZMenuBar.h"
#include "frame/QZToolBar.h"
#include "frame/QzForm.h"

QString Qz_MenuName;
QString Qz_ToolName;

namespace BMNUBAR_MOD {
namespace {

Integer g_picturesLoaded = QzFalse;

struct MenuRow {
    Integer index;
    Integer parent;
    const char* caption;
    const char* id;
    bool popup;
};

// The main menu; index 1 stays empty.
const MenuRow kMenu[] = {
    {2, 0, "&Padrón", "Qz_file", true},
    {3, 2, "&Contribuyentes", "Datos", false},
    {4, 2, "&Salir", "Qz_exit", false},
    {5, 0, "&Liquidación", "Qz_edit", true},
    {6, 5, "&Determinación", "Determina", false},
    {7, 5, "&Retenciones/Percepciones", "Retper", false},
    {8, 5, "Pago a Cuenta/Crédito Fiscal", "Id_pagocta", false},
    {9, 5, "Generacion DDJJ", "Id_generacion_ddjj", false},
    {10, 0, "Ma&ntenimiento", "Qz_window", true},
    {11, 10, "&Localidades", "Localidad", false},
    {12, 10, "Tablas de Agentes", "Tablaagentes", false},
    {13, 10, "Tabla de Vencimientos", "Vencim", false},
    {14, 10, "Actualiza Tasas de Interes", "Id_tasas", false},
    {15, 10, "Salvar Datos del Sistema", "Salva", false},
    {16, 10, "Restaurar Datos del Sistema", "Restaura", false},
    {17, 0, "Consulta", "Id_web", true},
    {18, 17, "Normativa", "Id_normativa", false},
    {19, 17, "Contenido de Nueva Version", "Id_nueva_version", false},
    {20, 17, "Nomenclador de Actividades", "Id_nomenclador_de_actvidades", false},
    {21, 17, "Links de Utilidad", "Id_links_de_utilidad", false},
    {22, 0, "Ayuda", "Id_ayuda", true},
    {23, 22, "Manual", "Id_manual", false},
    {24, 22, "Visual", "Id_visual", true},
    {25, 24, "Alta de Contribuyente", "Id_acontribuyente", false},
    {26, 24, "Nueva DDJJ", "Id_elaboro", false},
    {27, 24, "Generación DDJJ", "Id_consideraciones", false},
    {28, 22, "Acerca de", "Id_a_cerca", false},
};

}  // namespace

void BuildMenu(QZMenuBar& qzMbr, MainForm& qzForm, Integer n) {
    const QString name = "BMNUBAR";
    if (Qz_MenuName == name) {
        qzMbr.ClearOptions();
        qzMbr.SetCount(Integer(MenuTotal + n));
        return;
    }
    if (!Qz_MenuName.trimmed().isEmpty()) qzMbr.ClearMenu(QzFalse);
    Qz_MenuName = name;
    qzMbr.setItemCount(Integer(MenuTotal + n));
    qzMbr.setItemTotal(MenuTotal);
    qzMbr.setTargetForm(&qzForm);
    for (const MenuRow& r : kMenu) {
        qzMbr.AddMnu(r.parent, r.index, QString::fromUtf8(r.caption), QString::fromUtf8(r.id), r.popup ? QzTrue : QzFalse,
                     QzTrue, QzTrue, QzFalse, QzFalse, QString());
    }
    qzMbr.Refresh();
}

void BuildToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL) {
    const QString name = "BMNUBAR";
    if (Qz_ToolName == name) return;
    if (!Qz_ToolName.trimmed().isEmpty()) tbar.ClearToolBar();
    Qz_ToolName = name;
    tbar.setTBar(qztbr);
    tbar.setIList(qzImL);
    tbar.setItemCount(3);
    tbar.AddBtn(30, QString(), QString(), QString(), QzTrue, QzFalse, QzTrue, QzTrue, QzFalse, g_picturesLoaded);
    tbar.AddBtn(31, QString(), QString(), QString(), QzTrue, QzFalse, QzTrue, QzTrue, QzFalse, g_picturesLoaded);
    tbar.ChangeToolbar();
    tbar.Refresh();
    g_picturesLoaded = QzTrue;
}

void ExecCommand(MainForm*, QZMenuBar*&, QString&) {}

void HandleKeyDown(Integer& KeyCode, Integer& Shift, MainForm* qzForm, QZMenuBar*& qzMbr) {
    (void)KeyCode;
    (void)Shift;
    // The main menu binds no keys: the id found is always empty, and it is routed as a
    // click would be (an empty id matches no command of the active form).
    QString id;
    if (id.left(2).toUpper() == "QZ") {
        BQZM_MOD::ExecCommand(qzForm, qzMbr, id);
        return;
    }
    if (!qzForm) return;
    if (QzForm* f = qzForm->activeForm()) f->QZDspMnu(qzForm, qzMbr, id);
}

void ClearModule() { g_picturesLoaded = QzFalse; }

}  // namespace BMNUBAR_MOD
