// VAVEREZ: the menu form. A borderless child that fills the main window with the logo,
// installs the main menu and toolbar, runs the start-up upgrades on every start, and answers
// the main menu's commands by opening the system's panels, documents and programs. It
// holds one count of the open-form counter: closing it with no other form open ends the
// program.
#pragma once

#include <functional>

#include "frame/forms/QzForm.h"
#include "runtime/clsQZShell.h"

class QLabel;

class VAVEREZ : public QzForm {
    Q_OBJECT
public:
    VAVEREZ();

    // Display entry: returns as soon as the form is up; 0 always.
    static Integer QZObjDsp();

    void QZDspMnu(QString& OId) override;
    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;
    // The logo is the workspace's background: it never hides a panel.
    bool keepsAtBack() const override { return true; }

    // The command table's members.
    void QZMb_Datos();
    void QZMb_Localidad();
    void QZMb_Retper();
    void QZMb_Tablaagentes();
    void QZMb_Determina();
    void QZMb_Vencim();
    void QZMb_Id_pagocta();
    void QZMb_Id_links_de_utilidad();
    void QZMb_Id_generacion_ddjj();
    void QZMb_Id_normativa();
    void QZMb_Id_a_cerca();
    void QZMb_Id_visual();
    void QZMb_Salva();
    void QZMb_Restaura();
    void QZMb_Id_manual();
    void QZMb_Id_nomenclador_de_actvidades();
    void QZMb_Id_tasas();
    void QZMb_Id_acontribuyente();
    void QZMb_Id_elaboro();
    void QZMb_Id_consideraciones();
    void QZMb_Id_nueva_version();

    // The work-panel members, all trivial here.
    void SAV012();
    Integer VFV012(Integer field);
    Integer VLV012(Integer upTo);
    void DSV012();
    void U12V012();
    void UPV012();
    void U11V012();

    // Form variables.
    QString AV8Locpos;
    Integer AV7Xforma = 0;
    Integer AV5Loccod = 0;
    QString AV6Locdes;
    Integer AV9Locprov = 0;
    QString AV10Agagen;
    Integer AV9Xtipo = 0;
    Integer AV12Xgrupo = 0;
    Integer AV23Opcion = 0;
    Long AV10Actcod = 0;
    Integer backupMode = 0;
    Long lastShellResult = 0;
    Integer statusValue = 0;
    // Opens the documents and starts the programs of the menu; made anew by qz_Init_all.
    clsQZShell shell;

    // Replaces the start-up upgrades that U11V012 runs (tests of the menu form alone); an
    // empty function restores them.
    static void setStartupUpgrades(std::function<void()> upgrades);

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 9600, 6765); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override { UPV012(); }
    void onUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Runs a command member: under the action flag when it opens a form, with the picture
    // kept drawn when asked; ends with DSV012.
    void runMember(void (VAVEREZ::*member)(), bool action);
    void loadCycle();
    Long openDocument(const QString& file);
    void openPanel(const QString& name);

    QLabel* bmp2 = nullptr;
    Integer reportingErrors_ = QzFalse;
    Integer validating_ = QzFalse;
    Integer keyBusy_ = QzFalse;
};
