/*
 * Builds the main menu and its toolbar under the name "BMNUBAR" by handing static row tables to
 * qzmenus::InstallMenu and InstallToolBar. Choosing a command does nothing here, since ExecCommand
 * ignores its arguments. HandleKeyDown routes an id the way a click would: ids starting with "QZ"
 * go to BQZM_MOD::ExecCommand, and any other id goes to the active form's QZDspMnu. The
 * pictures-loaded flag given to InstallToolBar is cleared by ClearModule, which
 * BQZM_MOD::ResetPicturesLoaded calls.
 */
#include "frame/BMNUBAR_MOD.h"

#include "frame/BQZM_MOD.h"
#include "frame/MainForm.h"
#include "frame/MenuTables.h"
#include "frame/QZMenuBar.h"
#include "frame/QZToolBar.h"
#include "frame/forms/QzForm.h"

// Both names are defined here with namespace scope and start empty.
QString Qz_MenuName;
QString Qz_ToolName;

namespace BMNUBAR_MOD {
namespace {

// The flag given to InstallToolBar with this module's buttons; it is set back to QzFalse only by
// ClearModule.
Integer g_picturesLoaded = QzFalse;

using qzmenus::ButtonRow;
using qzmenus::MenuRow;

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

// The main toolbar has no command buttons: two separators after the grip placeholders.
const ButtonRow kButtons[] = {
    {30, "", "", "", true},
    {31, "", "", "", true},
};

}  // namespace

// MenuTotal is 28, the highest index in kMenu, and n is passed through unchanged; BQZM_MOD passes
// false where this call passes true.
void BuildMenu(QZMenuBar& qzMbr, MainForm& qzForm, Integer n) {
    qzmenus::InstallMenu(qzMbr, qzForm, QStringLiteral("BMNUBAR"), MenuTotal, n, kMenu, true);
}

// The two rows are separators, with an empty id, caption and picture.
void BuildToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL) {
    qzmenus::InstallToolBar(tbar, qztbr, qzImL, QStringLiteral("BMNUBAR"), 3, kButtons, g_picturesLoaded);
}

// Commands of the main menu are not run here.
void ExecCommand(MainForm*, QZMenuBar*&, QString&) {}

void HandleKeyDown(Integer& KeyCode, Integer& Shift, MainForm* qzForm, QZMenuBar*& qzMbr) {
    (void)KeyCode;
    (void)Shift;
    // The main menu binds no keys: the id found is always empty, and it is routed as a
    // click would be (an empty id matches no command of the active form).
    QString id;
    // The prefix is uppercased before the comparison, so "Qz_exit" matches as well as "QZ_EXIT".
    if (id.left(2).toUpper() == "QZ") {
        BQZM_MOD::ExecCommand(qzForm, qzMbr, id);
        return;
    }
    // With no main form there is no active form to ask, so the routing stops here.
    if (!qzForm) return;
    // The id is forwarded only when a form is active; otherwise it is dropped.
    if (QzForm* f = qzForm->activeForm()) f->QZDspMnu(id);
}

void ClearModule() {
    // The next BuildToolBar then hands InstallToolBar a cleared flag.
    g_picturesLoaded = QzFalse;
}

}  // namespace BMNUBAR_MOD
