/*
 * A single-instance list of monthly returns where the taxpayer is picked from a combo. The combo's
 * activation and its focus-out both lead to takeEntry, which reloads only for a CUIT different
 * from the listed or shown one. Every action except generation and the presented mark needs a
 * taxpayer.
 */
#include "monthly_return/lists/WFRM01.h"

#include <QEvent>

namespace {

ReturnList::Layout listLayout() {
    ReturnList::Layout l;
    // Only the positions and names differ per list; ReturnList builds every control from them.
    l.top = 195;
    l.gridName = QStringLiteral("ctrS28gs");
    l.grid = QRect(165, 720, 11280, 4335);
    l.buttonNames = {QStringLiteral("Btn_refresh1"), QStringLiteral("Btn_rectificativa"),
                     QStringLiteral("Btn_refresh2"), QStringLiteral("Btn_refresh3"),
                     QStringLiteral("Btn_genera"),   QStringLiteral("Btn_refresh"),
                     QStringLiteral("Btn_cancel")};
    l.buttons = {QRect(11475, 750, 645, 645),  QRect(11475, 1425, 645, 645), QRect(11475, 2115, 645, 645),
                 QRect(11475, 2790, 645, 645), QRect(11475, 3450, 660, 660), QRect(11475, 4140, 645, 645),
                 QRect(11475, 4815, 645, 645)};
    l.presentedButtonPicture = QStringLiteral(".\\Presentada2.bmp");
    l.bottomRow = {QRect(480, 5220, 1620, 255),  QRect(2145, 5130, 540, 285), QRect(3150, 5220, 800, 255),
                   QRect(3990, 5130, 570, 315),  QRect(4770, 5130, 435, 285), QRect(5760, 5130, 360, 345),
                   QRect(6270, 5220, 1200, 255), QRect(7530, 5160, 435, 285), QRect(8820, 5220, 1440, 255),
                   QRect(10305, 5130, 435, 285)};
    l.presentedName = QStringLiteral("edtQZVPpresentadas");
    l.notPresentedName = QStringLiteral("edtQZVNpresentadas");
    l.captions = {QStringLiteral("Periodo"),        QStringLiteral("Base Exenta"),
                  QStringLiteral("Base Imponible"), QStringLiteral("Imp Determinado"),
                  QStringLiteral("Resta"),          QStringLiteral("Saldo")};
    return l;
}

}  // namespace

Integer WFRM01::QZObjDsp() {
    // Shows the one instance of this list; displayFree's result is returned unchanged.
    return instance<WFRM01>().displayFree();
}

WFRM01::WFRM01() : ReturnList(QStringLiteral("WFRM01"), QStringLiteral("DDJJ Mensual"), listLayout()) {
    // The combo's activation and its focus-out both run takeEntry.
    connect(dynQZVIbcuit, &QComboBox::activated, this, [this] { takeEntry(); });
    dynQZVIbcuit->installEventFilter(this);
    addActionCommands({QStringLiteral("Nuevo"), QStringLiteral("Rectificativa"), QStringLiteral("Modificar"),
                       QStringLiteral("Eliminar"), QStringLiteral("Genera DDJJ"),
                       QStringLiteral("Presentadas")});
}

bool WFRM01::needsTaxpayer(Action action) const {
    // Generation and the presented mark act on the current row alone, so they work with no
    // taxpayer chosen.
    return action != Generation && action != PresentedMark;
}

void WFRM01::startEvent() {
    // The combo is enabled before the base start resets the year and opens the counting table.
    dynQZVIbcuit->setEnabled(true);
    ReturnList::startEvent();
}

// The entry chosen, when it is another taxpayer: the list starts again from its first row.
void WFRM01::takeEntry() {
    // Ignored while closing and while the taxpayer set is flagged InSet. A blank selection (index
    // -1) changes nothing.
    if (closeRequest || taxpayers_.InSet) return;
    const int index = dynQZVIbcuit->currentIndex();
    if (index < 0) return;
    const qzdb::Value key = taxpayers_.GetIdx(index);
    // A null key counts as a CUIT of zero.
    const Currency cuit = key.isNull() ? Currency() : key.toCurrency();
    // The reload happens when the CUIT differs from either the listed or the shown taxpayer.
    if (cuit != Ibcuit || cuit != Ibcuit2) takeTaxpayer(cuit);
}

bool WFRM01::eventFilter(QObject* watched, QEvent* event) {
    // Focus on the combo names the current field; leaving it takes the entry as activation does.
    if (watched == dynQZVIbcuit) {
        if (event->type() == QEvent::FocusIn)
            currentFieldName = QStringLiteral("Ibcuit");
        else if (event->type() == QEvent::FocusOut) {
            currentFieldName.clear();
            takeEntry();
        }
    }
    return ReturnList::eventFilter(watched, event);
}
