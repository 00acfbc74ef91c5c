/*
 * The menu form. Its constructor builds a logo background. startRoutine runs UPV012, which runs
 * the start-up upgrades in U11V012 and then either unloads the form, when closeRequest was set, or
 * runs the load cycle. QZDspMnu looks each menu command up in a static table and runs the matching
 * member, setting actionFlag first where the row asks for it. It passes ids that are not in the
 * table to the shared menu-bar executor. KeyDown sends keys through the menu-bar handler and turns
 * a plain Return into Enter and Escape into closing the form.
 */
#include "frame/VAVEREZ.h"

#include <optional>

#include "frame/forms/Restore.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "frame/ProgramSetup.h"
#include "frame/BMNUBAR_MOD.h"
#include "frame/MainForm.h"
#include "frame/PLLAMADA_MOD.h"
#include "frame/PSALVABASE_MOD.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/QZMenuBar.h"
#include "frame/Registry.h"
#include "frame/StartupHooks.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"

namespace {

// File-scope and shared by every instance; while empty, U11V012 runs the registry's start-up hooks
// instead.
std::function<void()> g_upgrades;

}  // namespace

VAVEREZ::VAVEREZ() : QzForm("VAVEREZ") {
    setWindowTitle(QString::fromUtf8(ProgramTitle));
    setProperty("BorderStyle", 0);
    setProperty("ControlBox", false);
    bmp2 = new QLabel(this);
    bmp2->setObjectName("bmp2");
    bmp2->setScaledContents(true);
    // The logo label covers the whole client area; resizeEvent keeps it that way.
    bmp2->setGeometry(rect());
    setFocusPolicy(Qt::StrongFocus);
}

Qt::WindowFlags VAVEREZ::subWindowFlags() const {
    return Qt::SubWindow | Qt::FramelessWindowHint;
}

void VAVEREZ::resizeEvent(QResizeEvent* e) {
    QzForm::resizeEvent(e);
    bmp2->setGeometry(rect());
}

void VAVEREZ::setStartupUpgrades(std::function<void()> upgrades) {
    g_upgrades = std::move(upgrades);
}

Integer VAVEREZ::QZObjDsp() {
    auto& f = instance<VAVEREZ>();
    return f.displayFree();
}

// Resets the form variables and flags and replaces shell with a fresh one; validating_ and
// reportingErrors_ are not reset here.
void VAVEREZ::qz_Init_all() {
    AV8Locpos.clear();
    AV7Xforma = 0;
    AV5Loccod = 0;
    AV6Locdes.clear();
    AV9Locprov = 0;
    AV10Agagen.clear();
    AV9Xtipo = 0;
    AV12Xgrupo = 0;
    AV23Opcion = 0;
    AV10Actcod = 0;
    backupMode = 0;
    lastShellResult = 0;
    statusValue = 0;
    shell = clsQZShell();
    shownFlag = QzFalse;
    actionFlag = QzFalse;
    closeRequest = QzFalse;
    keyBusy_ = QzFalse;
}

void VAVEREZ::loadPictures() {
    setPicture(bmp2, ".\\logo-Pamox1.jpg");
}

void VAVEREZ::onUnload() {
    qzframe::IdleDataFile();
}

// ---------------------------------------------------------------- start and load cycle

void VAVEREZ::UPV012() {
    statusValue = 0;
    U11V012();
    // If the upgrades asked to close, the form is unloaded at once and the load cycle is skipped;
    // shownFlag is set before UnloadForm.
    if (closeRequest) {
        shownFlag = QzTrue;
        UnloadForm();
        return;
    }
    loadCycle();
    // Puts back the default pointer once the start has finished.
    qzui::SetScreenMousePointer(qzui::vbDefault);
}

void VAVEREZ::U11V012() {
    // A function set through setStartupUpgrades replaces the hooks entirely; the two paths never
    // both run.
    if (g_upgrades)
        g_upgrades();
    else
        qzregistry::runStartupHooks();
    // Focus comes back to the menu form after whatever the upgrades displayed.
    takeFocusBack();
    DSV012();
}

void VAVEREZ::loadCycle() {
    SAV012();
    DSV012();
}

void VAVEREZ::SAV012() {
    statusValue = 0;
}
Integer VAVEREZ::VFV012(Integer) {
    return QzTrue;
}

Integer VAVEREZ::VLV012(Integer upTo) {
    // Guards against re-entry: a nested call returns false at once, without checking anything.
    if (validating_) return QzFalse;
    validating_ = QzTrue;
    // Checks the fields after the current one, up to but not including upTo. For example, with
    // currentFieldNumber 2 and upTo 5 it checks fields 3 and 4. VFV012 always returns true here,
    // so the result is true unless the call is nested.
    for (Integer i = Integer(currentFieldNumber + 1); i < upTo; ++i) {
        if (VFV012(i) != QzTrue) {
            validating_ = QzFalse;
            return QzFalse;
        }
    }
    validating_ = QzFalse;
    return QzTrue;
}

void VAVEREZ::DSV012() {
    reportingErrors_ = QzFalse;
}
void VAVEREZ::U12V012() {
    DSV012();
}

void VAVEREZ::Qz_Enter_exec(Integer&) {
    loadCycle();
    if (closeRequest) UnloadForm();
}

void VAVEREZ::QZMoveMnu(Integer Index) {
    // Index 4 reruns the load cycle, 7 acts as Enter, and every other index does nothing.
    if (Index == 4) {
        loadCycle();
    } else if (Index == 7) {
        Integer v = -1;
        Qz_Enter_exec(v);
    }
}

void VAVEREZ::KeyDown(Integer& KeyCode, Integer Shift) {
    // A modifier key pressed alone does nothing.
    if (KeyCode == qzui::vbKeyShift || KeyCode == qzui::vbKeyControl || KeyCode == qzui::vbKeyMenu) return;
    // keyBusy_ turns away keys that arrive while one is being handled; Restore clears it at the
    // end of the block, even if an exception is thrown.
    if (keyBusy_) return;
    bool escape = false;
    {
        qzforms::Restore<Integer> busy(keyBusy_, QzTrue);
        Integer shift = Shift;
        BMNUBAR_MOD::HandleKeyDown(KeyCode, shift, MainForm::instance(), Qz_MenuBar);
        // KeyCode may already have been changed by HandleKeyDown, since it is passed by reference;
        // if the handler set it to 0, neither branch runs. Only Return with no Shift, Ctrl or Alt
        // acts as Enter.
        if (KeyCode == qzui::vbKeyReturn &&
            (Shift & (qzui::vbShiftMask | qzui::vbCtrlMask | qzui::vbAltMask)) == 0) {
            KeyCode = 0;
            Integer v = -1;
            Qz_Enter_exec(v);
        } else if (KeyCode == qzui::vbKeyEscape) {
            KeyCode = 0;
            escape = true;
        }
    }
    // Unloading happens after the block has cleared keyBusy_.
    if (escape || closeRequest) UnloadForm();
}

// ---------------------------------------------------------------- commands

void VAVEREZ::QZDspMnu(QString& OId) {
    struct Command {
        const char* id;
        void (VAVEREZ::*member)();
        bool action;
    };
    static const Command table[] = {
        {"Datos", &VAVEREZ::QZMb_Datos, true},
        {"Localidad", &VAVEREZ::QZMb_Localidad, true},
        {"Retper", &VAVEREZ::QZMb_Retper, true},
        {"Tablaagentes", &VAVEREZ::QZMb_Tablaagentes, true},
        {"Determina", &VAVEREZ::QZMb_Determina, true},
        {"Vencim", &VAVEREZ::QZMb_Vencim, true},
        {"Id_pagocta", &VAVEREZ::QZMb_Id_pagocta, true},
        {"Id_links_de_utilidad", &VAVEREZ::QZMb_Id_links_de_utilidad, true},
        {"Id_generacion_ddjj", &VAVEREZ::QZMb_Id_generacion_ddjj, true},
        {"Id_normativa", &VAVEREZ::QZMb_Id_normativa, true},
        {"Id_a_cerca", &VAVEREZ::QZMb_Id_a_cerca, true},
        {"Id_visual", &VAVEREZ::QZMb_Id_visual, false},
        {"Salva", &VAVEREZ::QZMb_Salva, false},
        {"Restaura", &VAVEREZ::QZMb_Restaura, false},
        {"Id_manual", &VAVEREZ::QZMb_Id_manual, false},
        {"Id_nomenclador_de_actvidades", &VAVEREZ::QZMb_Id_nomenclador_de_actvidades, true},
        {"Id_tasas", &VAVEREZ::QZMb_Id_tasas, true},
        {"Id_acontribuyente", &VAVEREZ::QZMb_Id_acontribuyente, false},
        {"Id_elaboro", &VAVEREZ::QZMb_Id_elaboro, false},
        {"Id_consideraciones", &VAVEREZ::QZMb_Id_consideraciones, false},
        {"Id_nueva_version", &VAVEREZ::QZMb_Id_nueva_version, false},
    };
    bool found = false;
    for (const Command& c : table) {
        // Ids are compared exactly, case included, and the first match wins.
        if (OId == QLatin1String(c.id)) {
            runMember(c.member, c.action);
            found = true;
            break;
        }
    }
    if (!found) BMNUBAR_MOD::ExecCommand(MainForm::instance(), Qz_MenuBar, OId);
    // closeRequest is checked after both paths, table or menu bar.
    if (closeRequest) UnloadForm();
}

void VAVEREZ::runMember(void (VAVEREZ::*member)(), bool action) {
    // Cleared however the command ends: a busy mark left set would keep the menu form, and
    // with it the program, from ever closing.
    std::optional<qzforms::Restore<Integer>> busy;
    if (action) busy.emplace(actionFlag, QzTrue);
    (this->*member)();
}

// A panel is part of the program once its subsystem registered its name: as an entry that
// takes the menu form's variables, or as a form opened by name.
void VAVEREZ::openPanel(const QString& name) {
    // A registered menu entry takes precedence over a form registered under the same name; if
    // neither exists, the user gets a message.
    if (const qzregistry::MenuOpener open = qzregistry::menuEntry(name))
        open(*this);
    else if (!qzregistry::openForm(name))
        qzui::MsgBox("Opcion no disponible", qzui::vbOKOnly);
}

Long VAVEREZ::openDocument(const QString& file) {
    // Only the last shell result is kept; no caller here checks it.
    lastShellResult = shell.QZShellApp(file, "0", 0);
    return lastShellResult;
}

void VAVEREZ::QZMb_Datos() {
    openPanel("WCONTRIB");
    DSV012();
}

void VAVEREZ::QZMb_Localidad() {
    // Both variables are cleared before opening, so a menu entry that reads them starts from zero.
    AV5Loccod = 0;
    AV7Xforma = 0;
    openPanel("WLOCALIDAD");
    DSV012();
}

void VAVEREZ::QZMb_Retper() {
    openPanel("WCARGARETPERBAN");
    DSV012();
}

void VAVEREZ::QZMb_Tablaagentes() {
    // Clears the type and group variables before the agents panel opens.
    AV9Xtipo = 0;
    AV12Xgrupo = 0;
    openPanel("WTABLAAGENTE");
    DSV012();
}

void VAVEREZ::QZMb_Determina() {
    openPanel("WFRM01");
    DSV012();
}

void VAVEREZ::QZMb_Vencim() {
    openPanel("WVENCIMIENTOS");
    DSV012();
}

void VAVEREZ::QZMb_Id_pagocta() {
    openPanel("WCARGAPAGOACTACREDFIS");
    DSV012();
}

void VAVEREZ::QZMb_Id_links_de_utilidad() {
    openPanel("WFRM03");
    DSV012();
}

void VAVEREZ::QZMb_Id_generacion_ddjj() {
    openPanel("WFRM04");
    DSV012();
}

void VAVEREZ::QZMb_Id_normativa() {
    openPanel("WLEYES");
    DSV012();
}

void VAVEREZ::QZMb_Id_a_cerca() {
    openPanel("WACERCA");
    DSV012();
}

void VAVEREZ::QZMb_Id_visual() {
    PLLAMADA_MOD::Execute();
    takeFocusBack();
    DSV012();
}

void VAVEREZ::QZMb_Salva() {
    // Backup and restore share one procedure and are told apart by backupMode: 1 for Salva, 2 for
    // Restaura.
    backupMode = 1;
    PSALVABASE_MOD::Execute(backupMode);
    takeFocusBack();
    DSV012();
}

void VAVEREZ::QZMb_Restaura() {
    backupMode = 2;
    PSALVABASE_MOD::Execute(backupMode);
    takeFocusBack();
    DSV012();
}

void VAVEREZ::QZMb_Id_manual() {
    openDocument("MANUAL.pdf");
    DSV012();
}

void VAVEREZ::QZMb_Id_nomenclador_de_actvidades() {
    // Sets AV23Opcion to 1 and clears AV10Actcod before the activities panel opens.
    AV23Opcion = 1;
    AV10Actcod = 0;
    openPanel("WACTIVIDADES");
    DSV012();
}

void VAVEREZ::QZMb_Id_tasas() {
    openPanel("WACTUALTASA");
    DSV012();
}

void VAVEREZ::QZMb_Id_acontribuyente() {
    // openDocument hands the executable's name to the shell, which starts it; its result only goes
    // into lastShellResult.
    openDocument("DAvorev01.Exe");
    DSV012();
}

void VAVEREZ::QZMb_Id_elaboro() {
    openDocument("ZEduziz02.Exe");
    DSV012();
}

void VAVEREZ::QZMb_Id_consideraciones() {
    openDocument("DIreded03.Exe");
    DSV012();
}

void VAVEREZ::QZMb_Id_nueva_version() {
    openDocument("NovedadesVersion.pdf");
    DSV012();
}
