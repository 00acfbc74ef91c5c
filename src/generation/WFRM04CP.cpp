/*
 * Shows the activity lines of one return whose key (CUIT, year, month, sequence) the caller passes
 * in. QZObjDsp copies the key into the frAV fields, startEvent opens IBACTIV and ACTIVIDADES for
 * naming each line, beforeLoad looks the header up, and loadRowVariables fills each grid row from
 * IBDJACT. The period boxes only display the received key, refilled by showKey before each action,
 * and onUnload closes both lookup tables.
 */
#include "generation/WFRM04CP.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"

namespace {

using qzdb::Value;

// Here the four buttons stand in a vertical bar to the right of a single blue panel, and the
// fourth has a tool tip for cancelling.
GenerationPanel::Layout panelLayout() {
    GenerationPanel::Layout l;
    l.client = QSize(6960, 6165);
    l.combo = QRect(1455, 180, 4305, 315);
    l.cuitBox = QRect(780, 660, 1635, 315);
    l.periodFrame = QRect(2445, 555, 3360, 525);
    l.sequenceCaption = QStringLiteral("Secuencia");
    l.sequenceBoxLeft = 2970;
    l.amountLabelLeft = 210;
    l.leftBoxLeft = 1410;
    l.leftTop = 2535;
    l.leftBottom = 5655;
    l.rightLabelLeft = 2580;
    l.rightBoxLeft = 4380;
    l.rightTop = 2535;
    l.rightBottom = 5655;
    l.logo = QRect(225, 3420, 2175, 1920);
    l.logoName = QStringLiteral("bmp58");
    l.detailCaption = QRect(135, 1170, 4200, 225);
    l.bluePanels = {QRect(90, 1155, 5925, 4875)};
    l.buttonBar = QRect(6090, 1155, 780, 4875);
    l.amountBoxNames = {"edtQZA33", "edtQZA32", "edtQZA41", "edtQZA261", "edtQZA36", "edtQZA35", "edtQZA37",
                        "edtQZA34", "edtQZA38", "edtQZA39", "edtQZA252", "edtQZA43", "edtQZA44", "edtQZA45"};
    l.buttons = {QRect(6165, 1230, 645, 645), QRect(6165, 1950, 645, 645), QRect(6165, 2670, 645, 645),
                 QRect(6165, 3405, 645, 645)};
    l.toolTips = {QStringLiteral("Imprimir"), QStringLiteral("Generar Archivo"), QString(),
                  QStringLiteral("Cancelar")};
    return l;
}

// Column indexes in setGrid's order, used by setRowValue below.
enum Column { ColCode, ColText, ColBase, ColTax };

}  // namespace

WFRM04CP::WFRM04CP() : GenerationPanel(QStringLiteral("WFRM04CP"), panelLayout()) {
    ctrS46gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS46gs"), QRect(135, 1395, 5790, 1080));
    setSource(QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"));
    // The full key is the prefix, so the grid holds the lines of the received return only; the
    // lambda reads the frAV fields each time it is called.
    setKeyPrefix([this] {
        return QList<Value>{Value(frAV11Ibcuit), Value(int(frAV7Djmano)), Value(int(frAV6Djmmes)),
                            Value(int(frAV8Djmsec))};
    });
    const QString amount = qzfield::amount(11).picture;
    setGrid(ctrS46gs,
            {{"ActCod", "Codigo", qzfield::number(6), 900, "A1ActCod"},
             {"ActDes", "Descripcion", qzfield::text(254), 1650, "A2ActDes"},
             {"DJAImp", "B Imponible", qzfield::money(11, 2, amount), 1110, "A3DJAImp"},
             {"DJAImpDet", "IDeterminado", qzfield::money(11, 2, amount), 1110, "A4DJAImpDet"}},
            true);

    // Taxpayer and period cannot be edited here; the key comes only from the caller.
    dynQZVIbcuit->setEnabled(false);
    for (QLineEdit* box : {edtQZVDjmmes, edtQZVDjmano, edtQZVDjmsec}) box->setReadOnly(true);

    // Buttons and menu commands share routines: "&Imprimir" runs U11V4T2 as Btn_enter does, and
    // "Imagen" runs U13V4T2 as Btn_enter1 does.
    addButton(Btn_enter, [this] { U11V4T2(); });
    addButton(Btn_refresh, [this] { U12V4T2(); });
    addButton(Btn_enter1, [this] { U13V4T2(); });
    addMenuCommand(QStringLiteral("Seleccionar"), QStringLiteral("Seleccionar"), [this] { U16V4T2(); });
    addMenuCommand(QStringLiteral("Buscar"), QStringLiteral("Buscar"), [this] { U17V4T2(); });
    addMenuCommand(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"), [this] { U11V4T2(); });
    addMenuCommand(QStringLiteral("&Genera Archivo"), QStringLiteral("Genera Archivo"),
                   [this] { U12V4T2(); });
    addMenuCommand(QStringLiteral("Impri"), QStringLiteral("Impri"), [this] { U19V4T2(); });
    addMenuCommand(QStringLiteral("Imagen"), QStringLiteral("Imagen"), [this] { U13V4T2(); });
}

Integer WFRM04CP::QZObjDsp(Currency& frAV11Ibcuit, Integer& frAV7Djmano, Integer& frAV6Djmmes,
                           Integer& frAV8Djmsec) {
    auto& f = instance<WFRM04CP>();
    // Each pair ties a field of the panel to the caller's variable.
    return f.displayWaiting({{f.frAV11Ibcuit, frAV11Ibcuit},
                             {f.frAV7Djmano, frAV7Djmano},
                             {f.frAV6Djmmes, frAV6Djmmes},
                             {f.frAV8Djmsec, frAV8Djmsec}});
}

// ---------------------------------------------------------------- start, grid, display

void WFRM04CP::qz_Init_all() {
    GenerationPanel::qz_Init_all();
    // The key is zeroed on each initialisation, so a previous display's key is not left in the
    // fields.
    frAV11Ibcuit = Currency();
    frAV7Djmano = frAV6Djmmes = frAV8Djmsec = 0;
}

void WFRM04CP::startEvent() {
    // Each table is reset and bound to its buffer before opening; loadRowVariables reads
    // activityCode_ and activityText_ through these bindings.
    ibactiv_.reset();
    ibactiv_.bind(QStringLiteral("ActCod"), &activityCode_);
    ibactiv_.open(*Qz_db, QStringLiteral("IBACTIV"), QStringLiteral("IIBACTIV"), qzproc::ReadOnly);
    actividades_.reset();
    actividades_.bind(QStringLiteral("ActDes"), &activityText_);
    actividades_.open(*Qz_db, QStringLiteral("ACTIVIDADES"), QStringLiteral("IACTIVIDADES"),
                      qzproc::ReadOnly);
    shownCuit = frAV11Ibcuit;
    showKey();
}

void WFRM04CP::beforeLoad() {
    // The header of the key received, read with its lines (zeros when there is none).
    amounts = monthly_return::HeaderRow();
    lookUp(frAV11Ibcuit, frAV7Djmano, frAV6Djmmes, frAV8Djmsec);
}

void WFRM04CP::DSV() {
    showValues();
}

void WFRM04CP::loadRowVariables(const qzdb::Recordset& source) {
    // The scratch row (the grid's current row) holds every column already.
    if (source.tableName().compare(QLatin1String("IBDJACT"), Qt::CaseInsensitive) != 0) {
        GenerationPanel::loadRowVariables(source);
        return;
    }
    // A line's activity number leads to IBACTIV by (CUIT, number), and its ActCod leads to
    // ACTIVIDADES for the text. A missing IBACTIV row gives code 0 and no text; a missing
    // ACTIVIDADES row keeps the code with empty text.
    const Integer activity = source.Field(QStringLiteral("IbActivNro")).toInteger();
    ibactiv_.seekEqual({Value(frAV11Ibcuit), Value(int(activity))});
    const Long code = ibactiv_.atEnd() ? 0 : activityCode_;
    QString text;
    if (code != 0) {
        actividades_.seekEqual({Value(int(code))});
        if (!actividades_.atEnd()) text = activityText_;
    }
    setRowValue(ColCode, Value(int(code)));
    setRowValue(ColText, Value(text));
    setRowValue(ColBase, Value(source.Field(QStringLiteral("DJAImp")).toCurrency()));
    setRowValue(ColTax, Value(source.Field(QStringLiteral("DJAImpDet")).toCurrency()));
}

void WFRM04CP::onUnload() {
    ibactiv_.close();
    actividades_.close();
    GenerationPanel::onUnload();
}

void WFRM04CP::showKey() {
    // The boxes always show the received key, whatever they held before.
    Djmano = frAV7Djmano;
    Djmmes = frAV6Djmmes;
    Djmsec = frAV8Djmsec;
    DSV();
}

// ---------------------------------------------------------------- buttons and commands

void WFRM04CP::runOn(Action action) {
    // showKey first puts the received key back in the boxes; the action itself takes the frAV
    // fields, not the boxes.
    showKey();
    runAction(action, frAV11Ibcuit, frAV7Djmano, frAV6Djmmes, frAV8Djmsec);
}

void WFRM04CP::U11V4T2() {
    runOn(Action::Print);
}

void WFRM04CP::U12V4T2() {
    runOn(Action::File);
}

void WFRM04CP::U13V4T2() {
    runOn(Action::Rtf);
}

void WFRM04CP::U16V4T2() {
    showKey();
    rebindHoldingPlace();
    setOuterWidth(470);
}

void WFRM04CP::U17V4T2() {
    setOuterWidth(704);
    Djmano = Djmmes = Djmsec = 0;
    DSV();
}

void WFRM04CP::U19V4T2() {
    DSV();
}
