/*
 * Runs the monthly-return generation panel for a taxpayer picked in the combo: the constructor
 * lays out the shared GenerationPanel and adds a search button, a shadowed caption and a grid over
 * IBDJMAE keyed by the chosen taxpayer alone. The period boxes feed Djmano, Djmmes and Djmsec
 * through takePeriodBoxes, and eventFilter turns focus changes into redisplays or look-ups. Ibcuit
 * is the taxpayer the actions use and shownCuit the one the look-ups use; U19V4S2 sets both
 * together. Each button and menu command ends in DSV or runAction.
 */
#include "generation/WFRM04.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_stdfu_mod.h"

namespace {

using qzdb::Value;

// Coordinates are in the panel's designed units, and the client size matches designedClientArea;
// fourteen amount box names, four buttons and four tool tips, the same counts as WFRM04CP's
// layout.
GenerationPanel::Layout panelLayout() {
    GenerationPanel::Layout l;
    l.client = QSize(10185, 6105);
    l.combo = QRect(1455, 90, 4725, 315);
    l.cuitBox = QRect(810, 660, 1635, 315);
    l.periodFrame = QRect(2490, 555, 3675, 525);
    l.sequenceCaption = QStringLiteral("Sec.");
    l.sequenceBoxLeft = 2595;
    l.amountLabelLeft = 240;
    l.leftBoxLeft = 1635;
    l.leftTop = 1485;
    l.leftBottom = 4575;
    l.rightLabelLeft = 2850;
    l.rightBoxLeft = 4665;
    l.rightTop = 1455;
    l.rightBottom = 4590;
    l.logo = QRect(450, 2370, 2175, 1920);
    l.logoName = QStringLiteral("bmp56");
    l.detailCaption = QRect(240, 1170, 4200, 255);
    l.bluePanels = {QRect(165, 1110, 6000, 3990), QRect(6465, 120, 3495, 4980)};
    l.buttonBar = QRect(135, 5235, 9840, 810);
    l.amountBoxNames = {"edtQZVDjmbimp",    "edtQZVDjmexenta",  "edtQZVDjmfecpago",    "edtQZVDjmidet",
                        "edtQZVDjmreten",   "edtQZVDjmpercep",  "edtQZVDjmbanca",      "edtQZVDjmdesg",
                        "edtQZVDjmsant",    "edtQZVDjmpagacta", "edtQZVDjmcredfiscal", "edtQZVDjmtotal",
                        "edtQZVDjminteres", "edtQZVDjmdeptotal"};
    l.buttons = {QRect(270, 5340, 645, 645), QRect(1080, 5340, 645, 645), QRect(1890, 5340, 645, 645),
                 QRect(2685, 5340, 645, 645)};
    l.toolTips = {QStringLiteral("Imprimir DDJJ"), QStringLiteral("Genera Archivo"), QString(), QString()};
    return l;
}

// Built once and shared by the grid columns below and the period box popups.
const qzfield::ValueSpec MonthValue = qzfield::month();
const qzfield::ValueSpec YearValue = qzfield::year();
const qzfield::ValueSpec SequenceValue = qzfield::count(2);

// Indexes into the setGrid list in its order; Columns(), setRowValue and rowValue all take these,
// so the two orders must stay the same.
enum Column { ColPeriodo, ColTotal, ColYear, ColMonth, ColSequence };

// The grid's caption stands out from its light-blue block with a grey shadow.
const QColor CaptionColour(0x00, 0x00, 0x80);
const QColor CaptionShadow(0x80, 0x80, 0x80);

}  // namespace

WFRM04::WFRM04() : GenerationPanel(QStringLiteral("WFRM04"), panelLayout()) {
    Btnbuscar =
        qzui::placeButton(this, QStringLiteral("Btnbuscar"),
                          QStringLiteral("Visualiza Detalle de DDJJ grabadas"), QRect(5490, 630, 450, 450));
    qzui::placeShadowedLabel(this, QStringLiteral("Detalle de DDJJ Generadas"), QRect(6540, 300, 3400, 255),
                             CaptionColour, CaptionShadow);
    ctrS59gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS59gs"), QRect(6540, 615, 3510, 4350));
    Btn_refresh1 = qzui::placeButton(this, QStringLiteral("Btn_refresh1"), QStringLiteral("Seleccionar DDJJ"),
                                     QRect(7950, 5340, 645, 645));

    setSource(QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"));
    // Only the taxpayer forms the key prefix, so the grid lists every period and sequence of that
    // taxpayer; the lambda reads Ibcuit each time it runs, so changing Ibcuit and calling
    // requestRefresh relists.
    setKeyPrefix([this] { return QList<Value>{Value(Ibcuit)}; });
    const QString amount = qzfield::amount(11).picture;
    // Periodo is built in loadRowVariables rather than read; the three key columns have width 0
    // and are hidden below, but still carry the row's key for U15V4S2.
    setGrid(ctrS59gs,
            {{"Periodo", "Periodo", qzfield::digitCode(10), 1470, "A1Periodo", nullptr, false},
             {"DJMDepTotal", "Total a Depositar", qzfield::money(11, 2, amount), 1590, "A2DJMDepTotal"},
             {"DJMAno", QString::fromUtf8("DJM Año"), YearValue, 0, "A3DJMAno"},
             {"DJMMes", "DJM Mes", MonthValue, 0, "A4DJMMes"},
             {"DJMSec", "DJM Secuencia", SequenceValue, 0, "A5DJMSec"}},
            true);
    for (int c : {ColYear, ColMonth, ColSequence}) ctrS59gs->Columns(c).setVisible(false);
    setHelpColumn(ColPeriodo);

    // The filter sends these boxes' focus changes to eventFilter, where leaving one reads the
    // period.
    for (QLineEdit* box : {edtQZVDjmmes, edtQZVDjmano, edtQZVDjmsec}) {
        FieldPopups::AttachForValue(box, box == edtQZVDjmano ? YearValue : MonthValue, popupHooks());
        box->installEventFilter(this);
    }
    dynQZVIbcuit->installEventFilter(this);
    connect(dynQZVIbcuit, &QComboBox::activated, this, [this](int index) { U19V4S2(index); });

    // Buttons and menu commands share routines: Btn_refresh1 and "&Seleccionar" both run U15V4S2,
    // Btnbuscar and "=>" both run U11V4S2.
    addButton(Btnbuscar, [this] { U11V4S2(); });
    addButton(Btn_refresh1, [this] { U15V4S2(); });
    addButton(Btn_enter, [this] { U12V4S2(); });
    addButton(Btn_refresh, [this] { U13V4S2(); });
    addButton(Btn_enter1, [this] { U14V4S2(); });
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U15V4S2(); });
    addMenuCommand(QStringLiteral("=>"), QStringLiteral("Buscar"), [this] { U11V4S2(); });
    addMenuCommand(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"), [this] { U12V4S2(); });
    addMenuCommand(QStringLiteral("&Genera Archivo"), QStringLiteral("Genera Archivo"),
                   [this] { U13V4S2(); });
    addMenuCommand(QStringLiteral("Imagen"), QStringLiteral("Imagen"), [this] { U14V4S2(); });
}

void WFRM04::loadPictures() {
    GenerationPanel::loadPictures();
    setPicture(Btnbuscar, QStringLiteral(".\\Buscar4.jpg"));
    setPicture(Btn_refresh1, QStringLiteral(".\\Seleccionar.jpg"));
}

Integer WFRM04::QZObjDsp() {
    return instance<WFRM04>().displayFree();
}

// ---------------------------------------------------------------- start, grid, display

void WFRM04::startEvent() {
    // A fresh display starts with no taxpayer (0) and the panel narrow, so the grid stays out of
    // sight until U11V4S2 widens it.
    Ibcuit = Currency();
    setOuterWidth(NarrowWidth);
    DSV();
}

void WFRM04::DSV() {
    showValues();
}

void WFRM04::loadRowVariables(const qzdb::Recordset& source) {
    // The scratch row (the grid's current row) holds every column already.
    if (source.tableName().compare(QLatin1String("IBDJMAE"), Qt::CaseInsensitive) != 0) {
        GenerationPanel::loadRowVariables(source);
        return;
    }
    // Year 2013, month 5, sequence 12 give the year in 4 places, a slash, the month in 2 places, a
    // dash and "12" in full.
    const Integer year = source.Field(QStringLiteral("DJMAno")).toInteger();
    const Integer month = source.Field(QStringLiteral("DJMMes")).toInteger();
    const Integer sequence = source.Field(QStringLiteral("DJMSec")).toInteger();
    // The whole sequence: a tenth rectification must not read as the first.
    setRowValue(ColPeriodo, qz_stdfu_mod::NumToStr(double(year), 4, 0) + QStringLiteral("/") +
                                qz_stdfu_mod::NumToStr(double(month), 2, 0) + QStringLiteral("-") +
                                QString::number(int(sequence)));
    setRowValue(ColTotal, Value(source.Field(QStringLiteral("DJMDepTotal")).toCurrency()));
    setRowValue(ColYear, Value(int(year)));
    setRowValue(ColMonth, Value(int(month)));
    setRowValue(ColSequence, Value(int(sequence)));
}

// ---------------------------------------------------------------- taxpayer and period

void WFRM04::U19V4S2(int index) {
    // Nothing happens while taxpayers reports InSet or when the index has no key, so neither
    // Ibcuit nor the grid changes.
    if (taxpayers.InSet) return;
    const Value key = taxpayers.GetIdx(Long(index));
    if (key.isNull()) return;
    Ibcuit = key.toCurrency();
    // shownCuit follows, so the next sequence look-up and "Seleccionar DDJJ" search the new
    // taxpayer.
    shownCuit = Ibcuit;
    // The period and the amounts stay as they are; the grid lists the new taxpayer's returns.
    requestRefresh();
    DSV();
}

void WFRM04::takePeriodBoxes() {
    Djmmes = QZ_AXFUN::TextToInteger(edtQZVDjmmes->text(), 2);
    Djmano = QZ_AXFUN::TextToInteger(edtQZVDjmano->text(), 4);
    Djmsec = QZ_AXFUN::TextToInteger(edtQZVDjmsec->text(), 2);
}

void WFRM04::U18V4S2() {
    // A found return refreshes the grid; the display is redone either way.
    if (lookUp(shownCuit, Djmano, Djmmes, Djmsec)) requestRefresh();
    DSV();
}

bool WFRM04::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool periodBox = box && (box == edtQZVDjmmes || box == edtQZVDjmano || box == edtQZVDjmsec);
    // The selection is posted to the event loop so it runs after the focus change has been
    // handled; while a popup is open, neither period box branch acts.
    if (periodBox && event->type() == QEvent::FocusIn && !popupFlag) {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (periodBox && event->type() == QEvent::FocusOut && !popupFlag && isLoaded() && !eventGuard) {
        takePeriodBoxes();
        if (box == edtQZVDjmsec)
            U18V4S2();
        else
            DSV();
    } else if (watched == dynQZVIbcuit && event->type() == QEvent::FocusOut && isLoaded()) {
        // Leaving the combo takes its selection as a click does.
        const int index = dynQZVIbcuit->currentIndex();
        // Comparing with Ibcuit skips the refresh when the combo still shows the current taxpayer;
        // an index of -1 (no selection) is ignored.
        if (index >= 0 && taxpayers.GetIdx(Long(index)).toCurrency() != Ibcuit) U19V4S2(index);
    }
    return GenerationPanel::eventFilter(watched, event);
}

// ---------------------------------------------------------------- buttons

void WFRM04::U11V4S2() {
    // The boxes are read first; then the panel is widened to show the grid and the period is set
    // to 0.
    takePeriodBoxes();
    setOuterWidth(WideWidth);
    Djmano = Djmmes = Djmsec = 0;
    DSV();
}

void WFRM04::U15V4S2() {
    takePeriodBoxes();
    // The row's own key (blank, so 0, for an empty list).
    Djmano = rowValue(ColYear).toInteger();
    Djmmes = rowValue(ColMonth).toInteger();
    Djmsec = rowValue(ColSequence).toInteger();
    // Looked up with shownCuit; the panel narrows again whether or not the return is found, and
    // only a found one refreshes the grid.
    const bool found = lookUp(shownCuit, Djmano, Djmmes, Djmsec);
    setOuterWidth(NarrowWidth);
    if (found) requestRefresh();
    DSV();
}

void WFRM04::runOn(Action action) {
    // Reading the boxes first makes an edit whose box was never left count; the action uses the
    // combo's taxpayer Ibcuit, not shownCuit.
    takePeriodBoxes();
    runAction(action, Ibcuit, Djmano, Djmmes, Djmsec);
}

void WFRM04::U12V4S2() {
    runOn(Action::Print);
}

void WFRM04::U13V4S2() {
    runOn(Action::File);
}

// Print, file and RTF differ only in the Action passed to runOn.
void WFRM04::U14V4S2() {
    runOn(Action::Rtf);
}
