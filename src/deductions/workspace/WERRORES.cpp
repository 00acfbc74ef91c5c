/*
 * Builds the error list over IMPORTA, read through the IIMPORTA key with the CUIT as key prefix,
 * and a read-only count box beside it. QZObjDsp binds the caller's CUIT to frAV5Ibcuit before the
 * panel shows. At start SAV counts that CUIT's rows with its own query into AV6Cantidad, and DSV
 * formats the count into the box. The print button and the menu command both lead to U11V1X2,
 * which runs the report for the same CUIT and then redisplays.
 */
#include "deductions/workspace/WERRORES.h"

#include <QLabel>
#include <QPushButton>

#include "deductions/workspace/RIMPORTA_MOD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"

WERRORES::WERRORES() : WorkPanel(QStringLiteral("WERRORES")) {
    addMenuCommand(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"), [this] { U11V1X2(); });
    setWindowTitle(QStringLiteral("Errores de Importación"));

    ctrS6gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS6gs"), {270, 210, 8085, 4065});
    QLabel* caption =
        qzui::placeLabel(this, QStringLiteral("Cantidad de Errores encontrados:"), {1665, 4545, 2865, 195});
    // The same mapped face is used for the caption, made bold; the count box gets its own
    // fixed-width face.
    QFont bold = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
    bold.setBold(true);
    caption->setFont(bold);
    edtQZVCantidad = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVCantidad"), {4770, 4455, 1200, 315});
    edtQZVCantidad->setReadOnly(true);
    edtQZVCantidad->setFocusPolicy(Qt::NoFocus);
    edtQZVCantidad->setAlignment(Qt::AlignRight);
    edtQZVCantidad->setMaxLength(10);
    edtQZVCantidad->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));

    Btn_imprimir = qzui::placeButton(this, QStringLiteral("Btn_imprimir"), QStringLiteral("Imprimir"),
                                     {8580, 210, 645, 645});
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   {8580, 960, 645, 645});
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("IMPORTA"), QStringLiteral("IIMPORTA"));
    // The lambda reads frAV5Ibcuit each time the grid loads, so the key is the CUIT bound by
    // QZObjDsp and not the empty value it had when the constructor ran.
    setKeyPrefix([this] { return QList<qzdb::Value>{frAV5Ibcuit}; });
    setGrid(ctrS6gs,
            {
                {"IbCuit", "Ib Cuit", qzfield::cuit(), 1550, "A1IbCuit"},
                {"IPTNro", "Nro", qzfield::number(5), 600, "A2IPTNro"},
                {"IPTLinea", "Linea", qzfield::number(5), 600, "A3IPTLinea"},
                {"IPTTipo", "Tipo", qzfield::code(3), 500, "A4IPTTipo"},
                {"IPTError", "Error", qzfield::count(2), 600, "A5IPTError"},
                {"IPTDesc", "Descripcion", qzfield::text(60), 4500, "A6IPTDesc"},
            },
            true);

    addButton(Btn_imprimir, [this] { U11V1X2(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

Integer WERRORES::QZObjDsp(Currency& frAV5Ibcuit) {
    auto& f = instance<WERRORES>();
    // The one shared instance receives the caller's CUIT through the binding pair before it is
    // shown.
    return f.displayWaiting({{f.frAV5Ibcuit, frAV5Ibcuit}});
}

void WERRORES::qz_Init_all() {
    frAV5Ibcuit = Currency();
    AV6Cantidad = Currency();
}

void WERRORES::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_imprimir, QStringLiteral(".\\Imprimir1.bmp"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WERRORES::SAV() {
    // All the CUIT's errors, whatever part of the list has been loaded yet.
    auto q = Qz_db->Select(QStringLiteral("SELECT COUNT(*) FROM IMPORTA WHERE IbCuit = ?"), {frAV5Ibcuit});
    // The guard turns an empty result into 0. The 64-bit count is held as a Currency, so it can go
    // through the same number picture as the other fields.
    AV6Cantidad = Currency(q->isEOF() ? 0 : q->Field(0).toInt64());
    DSV();
}

void WERRORES::DSV() {
    // The ten-digit picture matches the box's maximum length of 10.
    edtQZVCantidad->setText(
        qz_stdfu_mod::FormatWithPicture(AV6Cantidad.toDouble(), qzfield::bigNumber(10).picture));
}

void WERRORES::startEvent() {
    SAV();
}

void WERRORES::U11V1X2() {
    RIMPORTA_MOD::Execute(frAV5Ibcuit);
    // Focus is taken back from the report before redisplay. DSV only reformats the stored count
    // and does not recount, so the count stays the one taken at start.
    takeFocusBack();
    DSV();
}
