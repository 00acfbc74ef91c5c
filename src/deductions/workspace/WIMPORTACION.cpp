/*
 * Shows one return's key in locked boxes and lets the user tick the retentions box, the
 * perceptions box or both before running the import procedure. Each click is copied into Xopcret
 * or Xopcper at once. readBoxes copies both boxes again before every display and every Continuar,
 * so the variables always agree with what is ticked. After an import the ticks are kept, so
 * another import can be run. Cancel only raises closeRequest, and the return's key fields are
 * never changed here.
 */
#include "deductions/workspace/WIMPORTACION.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/workspace/PIMPORTARRETPER_MOD.h"
#include "platform/forms/OptionBox.h"
#include "platform/forms/Place.h"
#include "runtime/FieldValue.h"
#include "runtime/ImportFile.h"
#include "runtime/qz_stdfu_mod.h"

WIMPORTACION::WIMPORTACION() : QzForm(QStringLiteral("WIMPORTACION")) {
    // The menu command and Btn_continuar both go through continueImport, so the empty-choice check
    // applies to both.
    addMenuCommand(QStringLiteral("Continuar"), QStringLiteral("Continuar"), [this] { continueImport(); });
    setWindowTitle(QStringLiteral("Importación de Datos"));

    qzui::placeLabel(this, QStringLiteral("Contribuyente"), {120, 195, 1300, 285});
    edtCuit = qzui::lockedBox(this, "edtQZVIbCuit", {1500, 150, 1650, 315});
    edtRazon = qzui::lockedBox(this, "edtQZVIbRazon", {3210, 150, 4650, 315});
    qzui::placeLabel(this, QStringLiteral("Periodo"), {120, 615, 1300, 285});
    edtMes = qzui::lockedBox(this, "edtQZVDJMMes", {1500, 570, 450, 315});
    edtMes->setAlignment(Qt::AlignRight);
    qzui::placeLabel(this, QStringLiteral("/"), {2010, 615, 150, 285});
    edtAno = qzui::lockedBox(this, "edtQZVDJMAno", {2190, 570, 700, 315});
    edtAno->setAlignment(Qt::AlignRight);
    qzui::placeLabel(this, QStringLiteral("Secuencia"), {3060, 615, 1100, 285});
    edtSec = qzui::lockedBox(this, "edtQZVDJMSec", {4200, 570, 450, 315});
    edtSec->setAlignment(Qt::AlignRight);

    chkQZVXopcret = qzui::place<QCheckBox>(this, QStringLiteral("chkQZVXopcret"), {1500, 1170, 2200, 315});
    chkQZVXopcret->setText(QStringLiteral("Retenciones"));
    chkQZVXopcper = qzui::place<QCheckBox>(this, QStringLiteral("chkQZVXopcper"), {1500, 1650, 2200, 315});
    chkQZVXopcper->setText(QStringLiteral("Percepciones"));
    connect(chkQZVXopcret, &QCheckBox::clicked, this,
            [this] { Xopcret = qzui::optionOf(chkQZVXopcret, Xopcret); });
    connect(chkQZVXopcper, &QCheckBox::clicked, this,
            [this] { Xopcper = qzui::optionOf(chkQZVXopcper, Xopcper); });

    Btn_continuar = qzui::placeButton(this, QStringLiteral("Btn_continuar"), QStringLiteral("Continuar"),
                                      {8040, 90, 645, 645});
    Btn_refresh = qzui::placeButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"),
                                    {8760, 90, 645, 645});
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   {8760, 1740, 645, 645});
    setCancelButton(Btn_cancel);
    addButton(Btn_continuar, [this] { continueImport(); });
    addButton(Btn_refresh, [this] { display(); });
    // Cancel does not close the panel itself; it raises closeRequest and leaves the closing to the
    // frame.
    addButton(Btn_cancel, [this] { closeRequest = QzTrue; });
}

Integer WIMPORTACION::QZObjDsp(Currency& IbCuit, QString& IbRazon, Integer& DJMAno, Integer& DJMMes,
                               Integer& DJMSec) {
    auto& f = instance<WIMPORTACION>();
    // Each pair binds one of the caller's five key values to the field of the same name before the
    // panel is shown.
    return f.displayWaiting({{f.IbCuit, IbCuit},
                             {f.IbRazon, IbRazon},
                             {f.DJMAno, DJMAno},
                             {f.DJMMes, DJMMes},
                             {f.DJMSec, DJMSec}});
}

void WIMPORTACION::qz_Init_all() {
    IbCuit = Currency();
    IbRazon.clear();
    DJMAno = DJMMes = DJMSec = 0;
    // Both options start at 0, so pressing Continuar before ticking anything is refused.
    Xopcret = Xopcper = 0;
}

void WIMPORTACION::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_continuar, QStringLiteral(".\\Continuar1.bmp"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WIMPORTACION::startRoutine() {
    display();
}

void WIMPORTACION::readBoxes() {
    Xopcret = qzui::optionOf(chkQZVXopcret, Xopcret);
    Xopcper = qzui::optionOf(chkQZVXopcper, Xopcper);
}

void WIMPORTACION::display() {
    // The boxes are read first, so the showOption calls at the end show the user's current ticks
    // again instead of resetting them to older values.
    readBoxes();
    edtCuit->setText(qz_stdfu_mod::FormatWithPicture(IbCuit, qzfield::cuit().picture));
    // The name is upper-cased only for display; IbRazon itself keeps its case.
    edtRazon->setText(IbRazon.toUpper());
    // Month, year and sequence each use their own field picture, so they look the way the return's
    // fields look elsewhere.
    edtMes->setText(qz_stdfu_mod::FormatWithPicture(double(DJMMes), qzfield::month().picture));
    edtAno->setText(qz_stdfu_mod::FormatWithPicture(double(DJMAno), qzfield::year().picture));
    edtSec->setText(qz_stdfu_mod::FormatWithPicture(double(DJMSec), qzfield::digit().picture));
    qzui::showOption(chkQZVXopcret, Xopcret);
    qzui::showOption(chkQZVXopcper, Xopcper);
}

void WIMPORTACION::continueImport() {
    readBoxes();
    // For example, retentions 0 and perceptions 0 is refused; retentions 1 and perceptions 0 runs
    // the import with Xopcper 0 and Xopcret 1.
    if (Xopcret != 1 && Xopcper != 1) {
        display();
        qzimport::Inform(QStringLiteral("No Selecciono Opción"));
        return;
    }
    // The procedure takes perceptions before retentions, which is the reverse of the order of the
    // boxes.
    PIMPORTARRETPER_MOD::Execute(IbCuit, DJMAno, DJMMes, DJMSec, Xopcper, Xopcret);
    takeFocusBack();
    // Redisplaying reads the boxes again and keeps them ticked, so the same choice can be run
    // again.
    display();
}

void WIMPORTACION::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // The cell value is ignored; Enter only refreshes the boxes.
    display();
}

void WIMPORTACION::QZMoveMnu(Integer Index) {
    // Refresh and confirm only redisplay; they never run the import.
    if (Index == 4 || Index == 7) {
        display();
        return;
    }
    // Every other index goes to the base form's handling.
    QzForm::QZMoveMnu(Index);
}

bool WIMPORTACION::onRefreshKey() {
    display();
    return true;
}
