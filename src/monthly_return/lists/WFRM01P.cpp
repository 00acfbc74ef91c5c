/*
 * Builds the list of a single taxpayer's returns. The fixed layout is handed to ReturnList, and a
 * waiting display binds the CUIT parameter before the list starts. The start step then locks the
 * combo and fills in the taxpayer's name before the shared start of ReturnList runs. The extra
 * menu entries "DDJJ" and "Base" both go to the same read step.
 */
#include "monthly_return/lists/WFRM01P.h"

#include "frame/forms/PictureNames.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"

namespace {

// The loop below appends seven rectangles, matching the seven button names in the same order, so
// adding a button means extending both.
ReturnList::Layout listLayout() {
    ReturnList::Layout l;
    l.top = 165;
    l.gridName = QStringLiteral("ctrS24gs");
    l.grid = QRect(180, 705, 11130, 4335);
    l.buttonNames = {QStringLiteral("Btn_nuevo"),     QStringLiteral("Btn_rectificativa"),
                     QStringLiteral("Btn_modificar"), QStringLiteral("Btn_borrar"),
                     QStringLiteral("Btn_genera"),    QStringLiteral("Btn_refresh"),
                     QStringLiteral("Btn_cancel")};
    for (int top : {705, 1395, 2070, 2745, 3435, 4110, 4785}) l.buttons.append(QRect(11445, top, 645, 645));
    // The logo is a string_view, which need not end in a null, so fromUtf8 is given its data and
    // its size explicitly.
    const std::string_view logo = qzpictures::kAgencyLogo;
    l.presentedButtonPicture = QString::fromUtf8(logo.data(), qsizetype(logo.size()));
    l.bottomRow = {QRect(330, 5205, 1620, 255),  QRect(1995, 5115, 570, 315), QRect(3345, 5190, 820, 255),
                   QRect(4200, 5130, 570, 315),  QRect(4845, 5130, 465, 315), QRect(5775, 5115, 360, 345),
                   QRect(6330, 5235, 1260, 255), QRect(7635, 5115, 465, 315), QRect(8835, 5235, 1440, 255),
                   QRect(10290, 5115, 465, 315)};
    l.presentedName = QStringLiteral("edtQZVPpresentada");
    l.notPresentedName = QStringLiteral("edtQZVNpresentada");
    l.captions = {QStringLiteral("Mensual"),       QStringLiteral("Bse Exenta"),
                  QStringLiteral("Bse Imponible"), QStringLiteral("I.  Determinado"),
                  QStringLiteral("Restan"),        QStringLiteral("Saldo DDJJ")};
    return l;
}

}  // namespace

// instance<WFRM01P>() gives the form to reuse. The CUIT goes in by reference through QzParam bound
// to the field frAV5Ibcuit, which is the value startEvent copies into both CUIT fields.
Integer WFRM01P::QZObjDsp(Currency& frAV5Ibcuit) {
    auto& f = instance<WFRM01P>();
    return f.displayWaiting({QzParam(f.frAV5Ibcuit, frAV5Ibcuit)});
}

WFRM01P::WFRM01P()
    : ReturnList(QStringLiteral("WFRM01P"), QStringLiteral("DDJJ Mensual Gravadas"), listLayout()) {
    addActionCommands(
        {QStringLiteral("&Nuevo"), QStringLiteral("Rectificati&va"), QStringLiteral("&Modificar"),
         QStringLiteral("&Eliminar"), QStringLiteral("&Genera DDJJ"), QStringLiteral("Presentadas")},
        {{QStringLiteral("DDJJ"), QStringLiteral("DDJJ"), [this] { onlyRead(); }},
         {QStringLiteral("Base"), QStringLiteral("Base"), [this] { onlyRead(); }}});
}

bool WFRM01P::needsTaxpayer(Action action) const {
    // The new return too: one of CUIT 0 would belong to no taxpayer.
    return action == NewReturn || action == Modification || action == Deletion;
}

// The combo is disabled before anything else so no other taxpayer can be picked. Both CUIT fields
// and the name from PTRAECONTRIB_MOD are set before ReturnList::startEvent runs.
void WFRM01P::startEvent() {
    dynQZVIbcuit->setEnabled(false);
    Ibcuit = Ibcuit2 = frAV5Ibcuit;
    PTRAECONTRIB_MOD::Execute(Ibcuit, Ibrazon);
    ReturnList::startEvent();
}

// Both the "DDJJ" entry and the "Base" entry land here: the year is read first, then DSV() runs.
void WFRM01P::onlyRead() {
    readYear();
    DSV();
}
