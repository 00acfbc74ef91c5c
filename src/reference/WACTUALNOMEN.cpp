/*
 * Builds the nomenclature update panel. Each of the three check boxes writes 1 or 0 straight into
 * its own variable, and DSV5A2 writes the variables back into the boxes. The update button runs
 * U11V5A2 under eventGuard; that calls runImport for each ticked file and sets closeRequest, and
 * the click handler then unloads the panel. Cancel unloads only when no run is going on.
 */
#include "reference/WACTUALNOMEN.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/forms/KeyCodes.h"
#include "platform/forms/Place.h"
#include "reference/PIMPORTANOMEN_MOD.h"
#include "reference/PIMPORTARUBRO_MOD.h"
#include "reference/PIMPORTASUBRUBRO_MOD.h"

namespace {

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                    Integer& variable) {
    auto* c = qzui::place<QCheckBox>(parent, name, twips);
    c->setText(text);
    // A greyed box would leave the variable as it was; these boxes are only ever ticked or not.
    QObject::connect(c, &QCheckBox::toggled, parent, [&variable](bool on) { variable = on ? 1 : 0; });
    return c;
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, const QRect& twips) {
    return qzui::placeButton(parent, name, tip, twips);
}

}  // namespace

WACTUALNOMEN::WACTUALNOMEN() : QzForm(QStringLiteral("WACTUALNOMEN")) {
    addMenuCommand(QStringLiteral("Actualizar"), QStringLiteral("Actualizar"), [this] { U11V5A2(); });
    setWindowTitle(QStringLiteral("Actualizar Nomenclador"));
    chkQZVXactrub = checkBox(this, QStringLiteral("chkQZVXactrub"), QStringLiteral("Actualizar Rubro"),
                             {360, 300, 3000, 315}, AV5Xactrub);
    chkQZVXactsub = checkBox(this, QStringLiteral("chkQZVXactsub"), QStringLiteral("Actualizar SubRubro"),
                             {360, 780, 3000, 315}, AV6Xactsub);
    chkQZVXactnom = checkBox(this, QStringLiteral("chkQZVXactnom"), QStringLiteral("Actualizar Nomenclador"),
                             {360, 1260, 3000, 315}, AV7Xactnom);
    Btn_actual = pictureButton(this, QStringLiteral("Btn_actual"), QStringLiteral("Actualizar"),
                               {3960, 300, 720, 660});
    Btn_cancel =
        pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"), {3960, 1500, 720, 660});
    setCancelButton(Btn_cancel);

    connect(Btn_actual, &QPushButton::clicked, this, [this] {
        // eventGuard stops a second click from starting another run while one is going, and the
        // cancel handler checks it too.
        if (eventGuard) return;
        eventGuard = QzTrue;
        U11V5A2();
        eventGuard = QzFalse;
        // The unload comes after the guard is cleared, so the panel closes only once the whole run
        // has ended.
        if (closeRequest) UnloadForm();
    });
    connect(Btn_cancel, &QPushButton::clicked, this, [this] {
        if (!eventGuard) UnloadForm(vbFormControlMenu);
    });
}

Integer WACTUALNOMEN::QZObjDsp() {
    return instance<WACTUALNOMEN>().displayFree();
}

void WACTUALNOMEN::qz_Init_all() {
    // Each showing starts with nothing ticked, and the boxes are set to match.
    AV5Xactrub = 0;
    AV6Xactsub = 0;
    AV7Xactnom = 0;
    DSV5A2();
}

void WACTUALNOMEN::loadPictures() {
    setPicture(Btn_actual, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WACTUALNOMEN::startRoutine() {
    DSV5A2();
}

void WACTUALNOMEN::DSV5A2() {
    chkQZVXactrub->setChecked(AV5Xactrub == 1);
    chkQZVXactsub->setChecked(AV6Xactsub == 1);
    chkQZVXactnom->setChecked(AV7Xactnom == 1);
}

void WACTUALNOMEN::QZMoveMnu(Integer Index) {
    // Menu indexes 4 and 7 redraw the boxes from the variables; any other index does nothing.
    if (Index == 4 || Index == 7) DSV5A2();
}

// Enter never starts an import.
void WACTUALNOMEN::Qz_Enter_exec(Integer&) {
    DSV5A2();
}

void WACTUALNOMEN::afterMenuKey(Integer& KeyCode, Integer Shift) {
    // Only Enter without Shift is handled; Shift+Enter passes on untouched.
    if (KeyCode == qzui::vbKeyReturn && (Shift & qzui::vbShiftMask) == 0) {
        Integer v = -1;
        Qz_Enter_exec(v);
    }
}

void WACTUALNOMEN::runImport(void (*execute)(Integer&)) {
    setUpdatesEnabled(false);  // hold the drawn image while the import runs
    // The flag starts at 0 for each import and is not read afterwards.
    Integer flag = 0;
    execute(flag);
    setUpdatesEnabled(true);
    // After each import the focus comes back to this panel.
    takeFocusBack();
}

void WACTUALNOMEN::U11V5A2() {
    // The order is fixed, and a failed or cancelled import does not keep the next from running.
    if (AV5Xactrub == 1) runImport(PIMPORTARUBRO_MOD::Execute);
    if (AV6Xactsub == 1) runImport(PIMPORTASUBRUBRO_MOD::Execute);
    if (AV7Xactnom == 1) runImport(PIMPORTANOMEN_MOD::Execute);
    closeRequest = QzTrue;
}
