/*
 * Lists the banks of AGENTES in group "AR" whose name matches the typed fragment, and hands one
 * bank code back to the caller. QZObjDsp pairs the caller's variable with AV6Agagent and shows the
 * single instance. The grid reads AGENTES through IAGENTES, and rowPasses screens each row.
 * rowAdded counts the rows that pass, and beforeLoad zeroes that count at the start of each read.
 * AV6Agagent changes only in U11V1S2, so any other way out leaves the caller's code as it came.
 */
#include "reference/WBANCOS2.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/KeyCodes.h"
#include "platform/types/VbText.h"
#include "reference/AgentCode.h"
#include "reference/PanelLayout.h"
#include "runtime/FieldPopups.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

using qzrefui::label;
using qzrefui::make;

namespace {
// Column positions in the order setGrid lists them; rowValue reads the row by these.
enum Col { cAgente, cGrupo, cNombre };
// Four-digit count spec for the Cantidad box, used for its length, its popup and its formatting.
const qzfield::ValueSpec Count = qzfield::count(4);
}  // namespace

Integer WBANCOS2::QZObjDsp(QString& AV6Agagent) {
    auto& f = instance<WBANCOS2>();
    return f.displayWaiting({{f.AV6Agagent, AV6Agagent}});
}

WBANCOS2::WBANCOS2() : WorkPanel("WBANCOS2") {
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U11V1S2(); });
    setWindowTitle(QStringLiteral("Consulta de Entidades Bancarias"));
    background = make<QLabel>(this, "imgFondo", QRect(0, 0, 7845, 4140));
    background->setScaledContents(true);
    label(this, QStringLiteral("Buscar"), QRect(120, 150, 700, 300));
    edtQZVAgnombre2 = make<QLineEdit>(this, "edtQZVAgnombre2", QRect(900, 120, 4500, 315));
    edtQZVAgnombre2->setMaxLength(44);
    ctrS7gs = make<qzgrid::DataGrid>(this, "ctrS7gs", QRect(120, 540, 7600, 2700));
    label(this, QStringLiteral("Cantidad encontradas"), QRect(120, 3450, 2200, 300));
    edtQZVCantidad = make<QLineEdit>(this, "edtQZVCantidad", QRect(2350, 3420, 700, 315));
    edtQZVCantidad->setMaxLength(Count.size);
    FieldPopups::AttachForValue(edtQZVCantidad, Count, popupHooks());
    connect(edtQZVCantidad, &QLineEdit::editingFinished, this, [this] {
        // Round-trips the typed text through the count spec, so the box keeps the spec's own form
        // of the number.
        edtQZVCantidad->setText(qzfield::toText(Count, qzfield::fromText(Count, edtQZVCantidad->text())));
    });
    // The fragment is stored without trailing blanks and in capitals before it is used as a
    // filter.
    connect(edtQZVAgnombre2, &QLineEdit::editingFinished, this,
            [this] { edtQZVAgnombre2->setText(qz_strf_mod::RTrim(edtQZVAgnombre2->text()).toUpper()); });

    Btn_seleccionar = make<QPushButton>(this, "Btn_seleccionar", QRect(5400, 3360, 700, 600));
    Btn_refresh = make<QPushButton>(this, "Btn_refresh", QRect(6150, 3360, 700, 600));
    Btn_cancel = make<QPushButton>(this, "Btn_cancel", QRect(6900, 3360, 700, 600));
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"));
    setGrid(ctrS7gs,
            {
                {"AGAgente", "Agente", qzfield::code(10), 1000, "AGAgente"},
                {"AGGrupo", "Grupo", qzfield::code(2), 600, "AGGrupo"},
                {"AGNombre", "Nombre Banco", qzfield::text(44), 5000, "AGNombre"},
            },
            true);
    addFilter(edtQZVAgnombre2, AV7Agnombre2, QStringLiteral("AV7Agnombre2"));
    setEnterConfirmsAnywhere();

    addButton(Btn_seleccionar, [this] { U11V1S2(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

void WBANCOS2::qz_Init_all() {
    AV6Agagent.clear();
    AV7Agnombre2.clear();
    AV8Cantidad = 0;
    AV9Resagente.clear();
    AV10Resnombre.clear();
}

void WBANCOS2::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(background, QStringLiteral("Fondo.jpg"));
    setPicture(Btn_seleccionar, QStringLiteral("Seleccionar.jpg"));
    setPicture(Btn_refresh, QStringLiteral("Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral("Cancelar2.bmp"));
}

void WBANCOS2::DSV() {
    edtQZVCantidad->setText(qzfield::toText(Count, qzdb::Value(AV8Cantidad)));
}

// U14V1S2
void WBANCOS2::startEvent() {
    Btn_seleccionar->setToolTip(QStringLiteral("Seleccionar Banco"));
    Btn_refresh->setToolTip(QStringLiteral("Actualizar Datos"));
    Btn_cancel->setToolTip(QStringLiteral("Cancelar"));
}

// U15V1S2
void WBANCOS2::beforeLoad() {
    // Without this, a refresh would add its rows to the previous read's count.
    AV8Cantidad = 0;
}

bool WBANCOS2::rowPasses() {
    // A row passes when its group, with trailing blanks removed, is exactly "AR" ("AR  " passes,
    // "ARG" does not) and its trimmed name matches the fragment with "%" put in front of it.
    return qz_strf_mod::RTrim(rowValue(cGrupo).toText()) == QLatin1String("AR") &&
           qzvb::Like(qz_strf_mod::RTrim(rowValue(cNombre).toText()),
                      qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + AV7Agnombre2));
}

// U12V1S2
void WBANCOS2::rowAdded() {
    // The box is rewritten after every row, so the count grows on screen while the read runs.
    ++AV8Cantidad;
    DSV();
}

// U13V1S2
void WBANCOS2::rowChanged() {
    // Keeps the current row's code and name; only the code reaches the caller, and only through
    // U11V1S2.
    AV9Resagente = rowValue(cAgente).toText();
    AV10Resnombre = rowValue(cNombre).toText();
}

// U11V1S2
void WBANCOS2::U11V1S2() {
    // Reads the current row first, so the code handed back is that of the row under the cursor.
    rowChanged();
    AV6Agagent = AV9Resagente;
    requestClose();
}
