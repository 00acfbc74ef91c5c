/*
 * Builds the about panel in its constructor from twip rectangles: a picture, labels styled with
 * mapped fonts in three blues, a framed picture and a cancel button. The product-name label starts
 * empty and is filled in startRoutine from the settings before the base start routine runs.
 * loadOwnPictures sets the two pictures.
 */
#include "frame/WACERCA.h"

#include <QFrame>
#include <QLabel>

#include "frame/forms/PictureNames.h"
#include "platform/system/FontMap.h"
#include "platform/system/Settings.h"

namespace {

const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kLightBlue(0x00, 0x80, 0xFF);
const QColor kBlue(0x00, 0x00, 0xFF);

// Sets the font, the text colour through the WindowText palette role, and the alignment, which
// defaults to left and vertically centred.
void styleLabel(QLabel* l, const QFont& font, const QColor& colour,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAlignment(align);
}

}  // namespace

WACERCA::WACERCA() : QzButtonPanel("WACERCA", "Acerca de ...", QRect(45, 360, 7575, 5145)) {
    bmp14 = addImage("bmp14", QRect(240, 240, 1500, 1200));
    styleLabel(addLabel("lbl8", "No.Rb.Ik.", QRect(1920, 300, 3000, 405)),
               qzsys::mappedFont("MS Sans Serif", 13.5, true, false, true), kLightBlue);
    // Wraps and aligns to the top, so a long product name from the settings runs over several
    // lines inside its 780-twip box.
    lbl9 = addLabel("lbl9", QString(), QRect(1920, 720, 5415, 780));
    styleLabel(lbl9, qzsys::mappedFont("MS Sans Serif", 13.5, true), kLightBlue,
               Qt::AlignLeft | Qt::AlignTop);
    lbl9->setWordWrap(true);
    styleLabel(addLabel("lbl6", "Impuesto Sobre los Ingresos Brutos", QRect(240, 1620, 7095, 480)),
               qzsys::mappedFont("Arial", 14.25, true), kDarkBlue, Qt::AlignCenter);
    styleLabel(addLabel("lbl10", "Dirección Provincial de Korvat", QRect(240, 2400, 4400, 315)),
               qzsys::mappedFont("Arial", 9, true), kDarkBlue);
    styleLabel(addLabel("lbl11", "Gobierno de la Provincia de Tarel", QRect(240, 2760, 4400, 330)),
               qzsys::mappedFont("Arial", 9.75, true), kDarkBlue);
    styleLabel(addLabel("lbl7", "Versión 4.00", QRect(240, 3300, 2400, 270)),
               qzsys::mappedFont("Arial", 8.25, true), kBlue);
    styleLabel(addLabel("lbl17", "Año 2013", QRect(240, 3600, 2400, 270)), qzsys::mappedFont("Arial", 8.25),
               kBlue);
    QFrame* rect5 = addShape("Rect5", QRect(4800, 2220, 2040, 2640));
    bmp15 = addImage("bmp15", QRect(4860, 2280, 1920, 2520));
    // The frame surrounds bmp15 and is added before it, so it is raised to sit above the picture
    // in stacking order.
    rect5->raise();
    addCancelButton(QRect(240, 4320, 540, 540));
}

Qt::WindowFlags WACERCA::subWindowFlags() const {
    return QzForm::subWindowFlags();
}  // a sizing border

Integer WACERCA::QZObjDsp() {
    auto& f = instance<WACERCA>();
    return f.displayWaiting();
}

QString WACERCA::ProductName() {
    return qzsys::ReadSetting("About", "ProductName", "Sistema de Declaraciones Juradas de Ingresos Brutos");
}

void WACERCA::loadOwnPictures() {
    setPicture(bmp14, qzpictures::pictureName(qzpictures::kCoatOfArms));
    setPicture(bmp15, qzpictures::pictureName(qzpictures::kReturnFormPicture));
}

void WACERCA::startRoutine() {
    // Read every time the panel starts, so a changed setting shows the next time it opens.
    lbl9->setText(ProductName());
    QzButtonPanel::startRoutine();
}
