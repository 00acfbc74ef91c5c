/*
 * Shows one monthly return: its lines in a grid with their totals by status, and below them the
 * determination box with the deductions, balance, interest and deposit, plus the deposit option
 * and payment date. The constructor builds the widgets and binds the grid to IBDJACT under a key
 * of CUIT, year, month and sequence. Each reload clears the totals in SAV, reads the header in
 * beforeLoad, and fills every line in loadRowVariables before DSV paints the values. Buttons,
 * focus-outs and menu entries run the steps through callProcedure or callStep. Writes that belong
 * together go through inOneTransaction. The flags eventGuard, popupFlag, actionFlag and
 * closeRequest are shared by every step, and after each step a pending closeRequest unloads the
 * form.
 */
#include "monthly_return/forms/ReturnForm.h"

#include "monthly_return/procedures/PPRC11_MOD.h"
#include "monthly_return/procedures/PPRC13_MOD.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "frame/forms/DesignedState.h"
#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/forms/TIBDJACT.h"
#include "monthly_return/procedures/AmountToDeposit.h"
#include "monthly_return/procedures/PPRC17_MOD.h"
#include "monthly_return/procedures/PPRC19_MOD.h"
#include "monthly_return/procedures/PPRC20_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC26_MOD.h"
#include "platform/db/Recordset.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/FieldWidth.h"
#include "runtime/Globals.h"
#include "runtime/qz_strf_mod.h"

using monthly_return::HeaderKey;
using qzdb::Value;

namespace {

// The amount field's picture, reused for the line totals and the minimum box so that they format
// alike.
const QString TotalPicture = qzfield::amount().picture;
const QString ExemptStyle = QStringLiteral("RED");
const QString ExemptStyleSuffix = QStringLiteral("WHT0");
const QString CaptionStyle = QStringLiteral(
    "QPushButton { background-color: #404040; color: %1; font-weight: bold; border: 1px solid #202020;"
    " text-align: left; padding-left: 3px; }");
const QString LightText = QStringLiteral("#E0E0E0");
const QString OpenedText = QStringLiteral("#FFFFFF");

// The lower part starts below the totals row; its controls are placed by the form's twips.
constexpr int LowerTop = 2880;
// Form twips into lowerPart_ coordinates: lowerPart_ itself sits at LowerTop, so a control at y
// 3045 lands at 165 inside it.
QRect at(int x, int y, int w, int h) {
    return QRect(x, y - LowerTop, w, h);
}

// The text of a header money field as DSV shows it: eleven digits in the amount format.
QString amount(const Currency& c) {
    return qzfield::toText(qzfield::amount(11), Value(c));
}

// What the locked boxes show: amounts of the return's money fields, the totals of the lines
// (as wide as a single line can be) and the days of delay.
const qzfield::ValueSpec AmountShown = qzfield::amount(11);
const qzfield::ValueSpec TotalShown = qzfield::money(11, 2, TotalPicture);
const qzfield::ValueSpec DaysShown = qzfield::number(5);

// A locked box of the form: right-aligned, never focused, wide enough for the widest value it
// can show (nothing is typed into it, so it has no length).
QLineEdit* amountBox(QWidget* parent, const char* name, const QRect& at, const qzfield::ValueSpec& shown) {
    auto* box = qzui::place<QLineEdit>(parent, QString::fromLatin1(name), at);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    qzui::setWidestText(box, qzfield::widestText(shown, true));
    return box;
}

// Without a name the label is anonymous; only labels that showBalanceLabels or showDaysLate later
// toggle are given one.
QLabel* boldLabel(QWidget* parent, const QString& text, const QRect& at, const char* name = nullptr) {
    auto* l = qzui::place<QLabel>(parent, name ? QString::fromLatin1(name) : QString(), at);
    l->setText(text);
    l->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    return l;
}

}  // namespace

ReturnForm::ReturnForm(const QString& name, const QString& caption, const QString& gridName,
                       const QRect& gridAt)
    : WorkPanel(name) {
    setWindowTitle(caption);
    // Created first, so every later sibling is stacked above it and the picture stays behind the
    // whole form.
    background_ = qzui::place<QLabel>(this, QStringLiteral("imgFondo"), QRect(0, 0, 11250, 7710));
    background_->setScaledContents(true);
    buildHeaderAndGrid(gridName, gridAt);
    // Must exist before buildDeterminationBox and buildLowerLeft, which place all their controls
    // inside it.
    lowerPart_ = qzui::place<QWidget>(this, QStringLiteral("lowerPart"), QRect(0, LowerTop, 11250, 4830));
    buildDeterminationBox();
    buildLowerLeft();

    // The lines come from table IBDJACT through index IIBDJACT; the key prefix below selects one
    // return's lines.
    setSource(QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"));
    // Before a period is accepted the key names no return (sequence -1): the grid stays empty.
    setKeyPrefix([this] {
        const Integer sequence = periodAccepted() ? Djmsec : Integer(-1);
        // The order must match the index: CUIT, year, month, sequence.
        return QList<Value>{Value(Ibcuit), Value(Djmano), Value(Djmmes), Value(sequence)};
    });
    // Code 0 shows as "Gravada" and 2 as "Exenta"; paintLoadedRow turns the shown caption back
    // into its code through the same list.
    exemptionCodes_.AddItem(Value(Integer(0)), QStringLiteral("Gravada"));
    exemptionCodes_.AddItem(Value(Integer(2)), QStringLiteral("Exenta"));
    PanelColumn exen{"IbActivExen", "Ib Activ Exen", qzfield::digit(), 2275, "IbActivExen"};
    exen.source = &exemptionCodes_;
    // The column constants (cActCod to cIbActivEDesAno) index this list in order, so reordering it
    // changes which cells setRowValue fills and which columns the loop below hides.
    setGrid(lines_,
            {
                {"ActCod", "Codigo", qzfield::number(6), 1323, "ActCod"},
                {"ActDes", "Descripcion", qzfield::text(254), 8281, "ActDes"},
                {"DJAImp", "Bse Imponible", qzfield::amount(11), 2461, "DJAImp"},
                {"DJAAlic", "Alicuota", qzfield::rate(), 1482, "DJAAlic"},
                {"DJAImpDet", "I Determinado", qzfield::amount(11), 2461, "DJAImpDet"},
                {"DJACantUni", "Unidad", qzfield::count(4), 1323, "DJACantUni"},
                {"IbActivNro", "Ib Activ Nro", qzfield::count(2), 1296, "IbActivNro"},
                {"DJANro", "DJA Nro", qzfield::count(2), 1508, "DJANro"},
                {"DJMAno", QString::fromUtf8("DJM Año"), qzfield::year(), 1614, "DJMAno"},
                {"DJMMes", "DJM Mes", qzfield::month(), 1640, "DJMMes"},
                {"DJMSec", "DJM Secuencia", qzfield::digit(), 2619, "DJMSec"},
                {"IbCuit", "Ib Cuit", qzfield::cuit(), 2619, "IbCuit"},
                exen,
                {"IbActivEHasAno", QString::fromUtf8("Ib Activ Exen Hasta Año"), qzfield::year(), 3942,
                 "IbActivEHasAno"},
                {"IbActivEDesAno", QString::fromUtf8("Ib Activ Exen Dedes Año"), qzfield::year(), 4022,
                 "IbActivEDesAno"},
            },
            false);
    // Units, numbers, key parts and exemption data stay in the grid but out of sight:
    // paintLoadedRow and modifyLine still read them.
    for (int c = cDJACantUni; c <= cIbActivEDesAno; ++c) lines_->Columns(c).setVisible(false);
    // Each row is checked for the exempt colouring as the grid loads it.
    lines_->onRowLoaded = [this](const qzgrid::Bookmark&) { paintLoadedRow(); };

    addFilter(edtQZVDjmano, qzfield::count(4), &Djmano, QStringLiteral("Djmano"));
    addFilter(edtQZVDjmmes, qzfield::count(2), &Djmmes, QStringLiteral("Djmmes"));
    // 11 digits: a determined tax of ten millions or more is read whole.
    addFilter(edtQZVMinimo, qzfield::money(11, 2, TotalPicture), &Minimo, QStringLiteral("Minimo"));
    addFilter(edtQZVDjmfecpago, qzfield::date(), &Djmfecpago, QStringLiteral("Djmfecpago"));

    // Btncontinua gets no action from this constructor.
    addButton(Btnmodifica, [this] { modifyLine(); });
    addButton(Btn_refresh1, [this] { saveReturn(); });
    addButton(Btn_cancel1, [this] { upperCancel(); });
    addButton(Btn_cancel, [this] { cancelReturn(); });
}

// ---------------------------------------------------------------- layout

void ReturnForm::buildHeaderAndGrid(const QString& gridName, const QRect& gridAt) {
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const auto box = [&](const char* name, const QRect& at, int length) {
        auto* b = qzui::place<QLineEdit>(this, QString::fromLatin1(name), at);
        b->setFont(boxFont);
        b->setMaxLength(length);
        return b;
    };
    boldLabel(this, QStringLiteral("Contribuyente"), QRect(150, 150, 1260, 255));
    edtQZVIbrazon = box("edtQZVIbrazon", QRect(1440, 105, 5085, 315), 50);
    // The taxpayer's name is shown only; DSV writes it in capitals.
    setLocked(edtQZVIbrazon, true);
    boldLabel(this, QStringLiteral("Periodo"), QRect(6600, 150, 720, 255));
    edtQZVDjmano = box("edtQZVDjmano", QRect(7350, 105, 570, 315), 4);
    edtQZVDjmmes = box("edtQZVDjmmes", QRect(7980, 105, 360, 315), 2);
    edtQZVDjmsec = box("edtQZVDjmsec", QRect(8400, 105, 255, 315), 1);
    setLocked(edtQZVDjmsec, true);
    // Each "x" box sits exactly over its editable twin, locked and hidden; DSV fills both sets, so
    // either set shows the current period.
    edtQZVDjmanox = box("edtQZVDjmanox", QRect(7350, 105, 570, 315), 4);
    edtQZVDjmmesx = box("edtQZVDjmmesx", QRect(7980, 105, 360, 315), 2);
    edtQZVDjmsecx = box("edtQZVDjmsecx", QRect(8400, 105, 255, 315), 1);
    // A sequence is never negative; a rectification may take two digits.
    for (QLineEdit* sequence : {edtQZVDjmsec, edtQZVDjmsecx})
        qzui::setWidestText(sequence, QStringLiteral("99"));
    for (QLineEdit* grey : {edtQZVDjmanox, edtQZVDjmmesx, edtQZVDjmsecx}) {
        setLocked(grey, true);
        grey->hide();
    }
    boldLabel(this, QStringLiteral("Vencimiento"), QRect(8760, 150, 1050, 255));
    edtQZVFecven = box("edtQZVFecven", QRect(9840, 105, 1200, 315), 10);
    setLocked(edtQZVFecven, true);

    // A frame 60 twips wider than the grid on every side, drawn before the grid so the grid lies
    // on top of it.
    qzui::placeShape(this, gridAt.adjusted(-60, -60, 60, 60), QColor(0xC0, 0xE0, 0xFF),
                     QColor(0x80, 0x80, 0x80));
    lines_ = qzui::place<qzgrid::DataGrid>(this, gridName, gridAt);

    boldLabel(this, QStringLiteral("Bases"), QRect(195, 2415, 600, 255));
    boldLabel(this, QStringLiteral("Exenta"), QRect(1080, 2415, 700, 255));
    edtQZVTbexenta = amountBox(this, "edtQZVTbexenta", QRect(1800, 2370, 1455, 315), TotalShown);
    boldLabel(this, QStringLiteral("Sujeta a Impuesto"), QRect(3360, 2415, 1620, 255));
    edtQZVTbimponible = amountBox(this, "edtQZVTbimponible", QRect(5010, 2370, 1455, 315), TotalShown);
    boldLabel(this, QStringLiteral("Impuesto Determinado"), QRect(6570, 2415, 2100, 255));
    edtQZVTideter = amountBox(this, "edtQZVTideter", QRect(8700, 2370, 1455, 315), TotalShown);

    const auto button = [&](const char* name, int top) {
        return qzui::placeButton(this, QString::fromLatin1(name), QString(), QRect(10350, top, 645, 645));
    };
    // Three square buttons stacked in the right-hand column, about 700 twips apart.
    Btnmodifica = button("Btnmodifica", 660);
    Btncontinua = button("Btncontinua", 1365);
    Btn_cancel1 = button("Btn_cancel1", 2055);
}

void ReturnForm::buildDeterminationBox() {
    QWidget* p = lowerPart_;

    // The picture and the vertical caption share one rectangle; qz_Init_all writes the caption one
    // letter per line.
    bmp102 = qzui::place<QLabel>(p, QStringLiteral("bmp102"), at(10320, 2925, 705, 3270));
    bmp102->setScaledContents(true);
    lbl72 = qzui::place<QLabel>(p, QStringLiteral("lbl72"), at(10320, 2925, 705, 3270));
    lbl72->setAlignment(Qt::AlignCenter);
    lbl72->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Btn_refresh1 = qzui::placeButton(p, QStringLiteral("Btn_refresh1"), QString(), at(10350, 6300, 645, 645));
    Btn_cancel = qzui::placeButton(p, QStringLiteral("Btn_cancel"), QString(), at(10350, 6975, 645, 645));

    qzui::placeShape(p, at(4350, 2940, 5790, 4620), QColor(0xE8, 0xE8, 0xE8), QColor(0x80, 0x80, 0x80));
    boldLabel(p, QStringLiteral("Impuesto Determinado"), at(5595, 3045, 2500, 255));
    // Unlike the amount boxes, the minimum is editable: it is a filter bound to Minimo, and
    // filterBoxes watches it when it is left.
    edtQZVMinimo = qzui::place<QLineEdit>(p, QStringLiteral("edtQZVMinimo"), at(8715, 3000, 1305, 315));
    edtQZVMinimo->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    boldLabel(p, QStringLiteral("Menos"), at(4500, 3465, 900, 255));

    // The seven caption boxes and their amounts: page, panel, and whether the focus then goes
    // to the payment-date box (on the modify form every box gives it).
    struct Caption {
        QPushButton** box;
        const char* name;
        const char* caption;
        const char* tip;
        int top, page;
        bool deductions, focusDate;
        QLineEdit** amount;
        const char* amountName;
        int amountX;
    };
    // For example Percepción opens page 2 of the deductions panel and Crédito Fiscal page 2 of the
    // payments panel; only Recauda. Bancaria and Crédito Fiscal leave the focus where it is on the
    // new-return form.
    const Caption captions[] = {
        {&edtQZVTxtdesgravaciones, "edtQZVTxtdesgravaciones", "Desgravaciones",
         "Click para Detalle de Desgravaciones", 3420, 5, true, true, &edtQZA34, "edtQZA34", 8715},
        {&edtQZVTxtpercepcion, "edtQZVTxtpercepcion", "Percepción", "Click para Detalle de Percepción", 3780,
         2, true, true, &edtQZA35, "edtQZA35", 8715},
        {&edtQZVTxtretencion, "edtQZVTxtretencion", "Retención", "Click para Detalle de Retención", 4230, 1,
         true, true, &edtQZA36, "edtQZA36", 8715},
        {&edtQZVTxtdebancario, "edtQZVTxtdebancario", "Recauda. Bancaria",
         "Click para Detalle de Recaudación Bancaria", 4590, 3, true, false, &edtQZA37, "edtQZA37", 8715},
        {&edtQZVTxtsdoanterior, "edtQZVTxtsdoanterior", "Saldo Anterior",
         "Click para Detalle de Saldo Anterior", 5010, 4, true, true, &edtQZA38, "edtQZA38", 8715},
        {&edtQZVTxtpagcta, "edtQZVTxtpagcta", "Pagos a Cuenta", "Click para Detalle de Pagos a Cuentas", 5430,
         1, false, true, &edtQZA39, "edtQZA39", 8715},
        {&edtQZVTxtcredfis, "edtQZVTxtcredfis", "Crédito Fiscal", "Click para Detalle Créditos Fiscales",
         5865, 2, false, false, &edtQZA252, "edtQZA252", 8730},
    };
    // The double pointers let one loop set both members of each row: the caption button and its
    // locked amount box.
    for (const Caption& c : captions) {
        *c.box = captionBox(c.name, QString::fromUtf8(c.caption), QString::fromUtf8(c.tip), c.top, c.page,
                            c.deductions, c.focusDate);
        *c.amount = amountBox(p, c.amountName, at(c.amountX, c.top, 1305, 315), AmountShown);
    }

    boldLabel(p, QStringLiteral("Saldo"), at(4500, 6315, 900, 255));
    // Txt10 and Txt20 share one place; showBalanceLabels makes one of them visible according to
    // the sign of DJMTotal.
    Txt10 = boldLabel(p, QStringLiteral("A Favor del Contribuyente"), at(5595, 6315, 3000, 255), "Txt10");
    Txt20 = boldLabel(p, QStringLiteral("Favor de Korvat"), at(5595, 6315, 3000, 255), "Txt20");
    edtQZA43 = amountBox(p, "edtQZA43", at(8715, 6270, 1305, 315), AmountShown);
    boldLabel(p, QStringLiteral("Mas"), at(4500, 6750, 900, 255));
    boldLabel(p, QStringLiteral("Interes"), at(5595, 6750, 1500, 255));
    edtQZA44 = amountBox(p, "edtQZA44", at(8715, 6705, 1305, 315), AmountShown);
    qzui::placeShape(p, at(4380, 7110, 5730, 420), QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80));
    // Three labels on one spot; showBalanceLabels chooses among them and always hides Txtscontri.
    Txtsolopresentacion = boldLabel(p, QString::fromUtf8("Solo Presentación"), at(4500, 7215, 4100, 255),
                                    "Txtsolopresentacion");
    Txtsdpr = boldLabel(p, QStringLiteral("Saldo a Favor de Korvat"), at(4500, 7215, 4100, 255), "Txtsdpr");
    Txtscontri = boldLabel(p, QStringLiteral("Saldo a Favor del Contribuyente"), at(4500, 7215, 4100, 255),
                           "Txtscontri");
    edtQZA45 = amountBox(p, "edtQZA45", at(8715, 7170, 1305, 315), AmountShown);
}

void ReturnForm::buildLowerLeft() {
    QWidget* p = lowerPart_;
    bmp95 = qzui::place<QLabel>(p, QStringLiteral("bmp95"), at(165, 2940, 4080, 3135));
    bmp95->setScaledContents(true);

    // The two options share this group box as their parent, so Qt keeps them mutually exclusive.
    auto* frame = qzui::place<QGroupBox>(p, QStringLiteral("fraDeposita"), at(135, 6090, 2265, 990));
    frame->setTitle(QStringLiteral("DDJJ"));
    radQZVDeposita0 =
        qzui::place<QRadioButton>(frame, QStringLiteral("radQZVDeposita0"), QRect(120, 255, 2040, 300));
    radQZVDeposita0->setText(QString::fromUtf8("Solo Presentación"));
    radQZVDeposita1 =
        qzui::place<QRadioButton>(frame, QStringLiteral("radQZVDeposita1"), QRect(120, 600, 2040, 300));
    radQZVDeposita1->setText(QStringLiteral("Presenta y Paga"));

    qzui::placeShape(p, at(2490, 6135, 1755, 945), QColor(0xE8, 0xE8, 0xE8), QColor(0x80, 0x80, 0x80));
    // Both labels share one place; showBalanceLabels shows "Fecha de Pago" only for a positive
    // balance that is paid.
    lblFechaPresentacion =
        boldLabel(p, QStringLiteral("Fecha Presentacion"), at(2580, 6195, 1620, 255), "lblFechaPresentacion");
    lblFechaPago = boldLabel(p, QStringLiteral("Fecha de Pago"), at(2580, 6195, 1620, 255), "lblFechaPago");
    edtQZVDjmfecpago =
        qzui::place<QLineEdit>(p, QStringLiteral("edtQZVDjmfecpago"), at(2640, 6555, 1455, 315));
    edtQZVDjmfecpago->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    edtQZVDjmfecpago->setMaxLength(10);

    Recdiasatrasados =
        qzui::placeShape(p, at(135, 7125, 4110, 420), QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80));
    Recdiasatrasados->setObjectName(QStringLiteral("Recdiasatrasados"));
    lblDiasdeMora = boldLabel(p, QStringLiteral("Dias de Mora"), at(255, 7200, 2100, 255), "lblDiasdeMora");
    // Placed with an empty rectangle, then given its geometry by converting the twips rectangle to
    // pixels directly.
    edtQZVDiasvenidos = amountBox(p, "edtQZVDiasvenidos", QRect(), DaysShown);
    edtQZVDiasvenidos->setGeometry(qzui::twipsToPixels(at(2505, 7170, 645, 285)));
}

// Each click runs openPanel with this row's page and flags; the button is passed along so
// openPanel can recolour it.
QPushButton* ReturnForm::captionBox(const char* name, const QString& caption, const QString& tip, int top,
                                    int page, bool deductions, bool focusDate) {
    auto* box = qzui::placeButton(lowerPart_, QString::fromLatin1(name), tip, at(5595, top, 1950, 315));
    box->setText(caption);
    box->setStyleSheet(CaptionStyle.arg(LightText));
    addButton(box, [this, box, page, deductions, focusDate] { openPanel(box, page, deductions, focusDate); });
    return box;
}

void ReturnForm::resizeEvent(QResizeEvent* e) {
    WorkPanel::resizeEvent(e);
    // The background keeps covering the whole form at every size.
    background_->setGeometry(rect());
}

void ReturnForm::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    setPicture(Btnmodifica, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btncontinua, QStringLiteral(".\\Continuar1.bmp"));
    setPicture(Btn_cancel1, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(Btn_refresh1, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(bmp102, QStringLiteral(".\\DETERMINACION.jpg"));
    setPicture(bmp95, qzpictures::pictureName(qzpictures::kAgencyLogo));
}

// ---------------------------------------------------------------- values and cycle

void ReturnForm::qz_Init_all() {
    // Clears every variable and the stored header so that nothing of a previous return is shown.
    Ibcuit = Currency();
    Ibrazon.clear();
    Djmano = Djmmes = Djmsec = 0;
    Fecven = Date();
    Tbexenta = Tbimponible = Tideter = Minimo = Currency();
    Deposita.clear();
    Djmfecpago = Date();
    Diasvenidos = 0;
    Xcategoria = Xdigito = 0;
    Xvencida.clear();
    header_ = {};
    enlarged_ = false;
    QStringList letters;
    // Splits the caption into single characters, one per line, giving the vertical caption of the
    // determination picture; the accented letter is a single QChar.
    for (QChar c : QString::fromUtf8("Determinación")) letters << QString(c);
    lbl72->setText(letters.join(QLatin1Char('\n')));
    // Every caption goes back to the light text colour, undoing the white that openPanel sets once
    // a panel has been opened.
    for (QPushButton* box : {edtQZVTxtdesgravaciones, edtQZVTxtpercepcion, edtQZVTxtretencion,
                             edtQZVTxtdebancario, edtQZVTxtsdoanterior, edtQZVTxtpagcta, edtQZVTxtcredfis})
        box->setStyleSheet(CaptionStyle.arg(LightText));
}

void ReturnForm::startEvent() {
    // The fields are bound before open so that every later seek fills nomCode_ and nomDes_; the
    // nomenclature is opened read-only.
    activity_.openOn(activities_);
    nomenclature_.reset();
    nomenclature_.bind(QStringLiteral("ActCod"), &nomCode_);
    nomenclature_.bind(QStringLiteral("ActDes"), &nomDes_);
    nomenclature_.open(*Qz_db, QStringLiteral("ACTIVIDADES"), QStringLiteral("IACTIVIDADES"),
                       qzproc::ReadOnly);
}

void ReturnForm::onUnload() {
    // Both recordsets are closed before the base unload.
    activities_.close();
    nomenclature_.close();
    WorkPanel::onUnload();
}

// U23: the totals start again at each reload.
void ReturnForm::SAV() {
    // Totals are running sums built line by line as rows load, so they must start from zero, or a
    // reload would add every line twice.
    Tbexenta = Tbimponible = Tideter = Currency();
}

void ReturnForm::beforeLoad() {
    // Cleared first: when no header row is found the boxes show zeros instead of the previous
    // return's amounts.
    header_ = {};
    monthly_return::readHeader(returnKey(), [this](const monthly_return::HeaderRow& h) { header_ = h; });
}

void ReturnForm::loadRowVariables(const qzdb::Recordset& source) {
    // The table name is compared without regard to case; only real line rows get the activity and
    // nomenclature lookup.
    if (source.tableName().compare(QLatin1String("IBDJACT"), Qt::CaseInsensitive) != 0) {
        WorkPanel::loadRowVariables(source);  // a scratch row: every column is there
        return;
    }
    const auto field = [&](const char* name) { return source.Field(QString::fromLatin1(name)); };
    const Currency cuit = field("IbCuit").toCurrency();
    const Integer number = field("IbActivNro").toInteger();
    // A missing activity or nomenclature row reads as zeros and an empty description.
    Long code = 0;
    Integer exen = 0, fromYear = 0, toYear = 0;
    // The activity is found by the line's CUIT and activity number; it gives the nomenclature code
    // and the exemption data.
    if (activity_.find(activities_, cuit, number)) {
        code = activity_.ActCod;
        exen = activity_.IbActivExen;
        fromYear = activity_.IbActivEDesAno;
        toYear = activity_.IbActivEHasAno;
    }
    QString description;
    nomenclature_.seekEqual({Value(code)});
    // The description is taken only when the row found has exactly the code sought, with its
    // trailing padding removed; a line without an activity looks for code 0 and normally ends with
    // an empty description.
    if (!nomenclature_.atEnd() && nomCode_ == code) description = qz_strf_mod::RTrim(nomDes_);

    setRowValue(cActCod, Value(code));
    setRowValue(cActDes, Value(description));
    setRowValue(cDJAImp, Value(field("DJAImp").toCurrency()));
    setRowValue(cDJAAlic, Value(field("DJAAlic").toCurrency()));
    setRowValue(cDJAImpDet, Value(field("DJAImpDet").toCurrency()));
    setRowValue(cDJACantUni, Value(field("DJACantUni").toInteger()));
    setRowValue(cIbActivNro, Value(number));
    setRowValue(cDJANro, Value(field("DJANro").toInteger()));
    setRowValue(cDJMAno, Value(field("DJMAno").toInteger()));
    setRowValue(cDJMMes, Value(field("DJMMes").toInteger()));
    setRowValue(cDJMSec, Value(field("DJMSec").toInteger()));
    setRowValue(cIbCuit, Value(cuit));
    setRowValue(cIbActivExen, Value(exen));
    setRowValue(cIbActivEHasAno, Value(toYear));
    setRowValue(cIbActivEDesAno, Value(fromYear));
    // Runs after every cell is set, so the hook reads a complete row.
    lineLoaded();
}

// Adds one loaded line to the running totals: PPRC17_MOD gives the activity's status for the
// line's period, and the rule passed in decides which totals the base and tax join.
void ReturnForm::addLoadedLine(const std::function<void(returncalc::LineTotals&, const QString&)>& rule) {
    Currency cuit = rowValue(cIbCuit).toCurrency();
    Integer year = rowValue(cDJMAno).toInteger(), month = rowValue(cDJMMes).toInteger();
    Integer activity = rowValue(cIbActivNro).toInteger();
    // Cleared for each line: a line whose activity is gone must not take the status before it.
    QString status;
    PPRC17_MOD::Execute(cuit, year, month, activity, status);
    // The totals are copied into a LineTotals for the rule and written back afterwards, so the
    // rule never touches the form's members directly.
    returncalc::LineTotals totals{Tbexenta, Tbimponible, Tideter};
    rule(totals, status);
    Tbexenta = totals.exempt;
    Tbimponible = totals.taxable;
    Tideter = totals.tax;
}

void ReturnForm::paintLoadedRow() {
    // The row being loaded is read from its cells: the row variables may hold another row.
    const auto number = [this](int c) { return Integer(lines_->Columns(c).Text().trimmed().toInt()); };
    const Integer code = exemptionCodes_.GetValue(lines_->Columns(cIbActivExen).Text()).toInteger();
    // Only lines that lineShownExempt accepts are coloured; the others keep the grid's default
    // style.
    if (!lineShownExempt(code, number(cIbActivEDesAno), number(cIbActivEHasAno))) return;
    const QString name = ExemptStyle + ExemptStyleSuffix;
    // The colours are set only when AddStyleSet reports a new set, and then on the set at the last
    // index, which is the one just added.
    if (lines_->AddStyleSet(name)) {
        qzgrid::StyleSet& style = lines_->StyleSetAt(lines_->StyleSetCount() - 1);
        style.foreColor = QColor(128, 0, 0);
        style.backColor = Qt::white;
    }
    // Only the five visible columns, from the code to the determined tax, take the dark red style.
    for (int c = cActCod; c <= cDJAImpDet; ++c) lines_->Columns(c).setCellStyleSet(name);
}

void ReturnForm::DSV() {
    const auto total = [](const Currency& c) {
        // The totals are written with ten digits here, while their boxes are sized for eleven.
        return qzfield::toText(qzfield::money(10, 2, TotalPicture), Value(c));
    };
    edtQZVIbrazon->setText(Ibrazon.toUpper());
    edtQZVDjmsec->setText(QString::number(Djmsec));
    edtQZVDjmanox->setText(QString::number(Djmano));
    edtQZVDjmmesx->setText(QString::number(Djmmes));
    edtQZVDjmsecx->setText(QString::number(Djmsec));
    edtQZVFecven->setText(qzfield::toText(qzfield::date(), Value(Fecven)));
    edtQZVTbexenta->setText(total(Tbexenta));
    edtQZVTbimponible->setText(total(Tbimponible));
    edtQZVTideter->setText(total(Tideter));
    edtQZA34->setText(amount(header_.DJMDesg));
    edtQZA35->setText(amount(header_.DJMPercep));
    edtQZA36->setText(amount(header_.DJMReten));
    edtQZA37->setText(amount(header_.DJMBanca));
    edtQZA38->setText(amount(header_.DJMSAnt));
    edtQZA39->setText(amount(header_.DJMPagACta));
    edtQZA252->setText(amount(header_.DJMCredFiscal));
    edtQZA43->setText(amount(header_.DJMTotal));
    edtQZA44->setText(amount(header_.DJMInteres));
    edtQZA45->setText(amount(header_.DJMDepTotal));
    edtQZVDiasvenidos->setText(qzfield::toText(qzfield::number(5), Value(Diasvenidos)));
    // Neither option ticked when none is stored: an option of the pair is unticked only so.
    qzforms::setTicked(*radQZVDeposita0, Deposita == QLatin1String("S"));
    qzforms::setTicked(*radQZVDeposita1, Deposita == QLatin1String("P"));
    showFilters();
    showBalanceLabels();
}

// The labels follow the balance's sign and the option. For example, DJMTotal 500 with option "P"
// shows Txt20, the payment-date label and Txtsdpr; DJMTotal 500 with "S" shows Txt20 with the
// presentation labels; a balance of 0 or less shows Txt10 and the presentation labels, whatever
// the option.
void ReturnForm::showBalanceLabels() {
    const bool inFavour = header_.DJMTotal > Currency();
    const bool presentOnly = Deposita == QLatin1String("S");
    const bool pays = Deposita == QLatin1String("P");
    if (inFavour && !presentOnly && !pays) return;  // another option leaves the labels as they are
    const bool paying = inFavour && pays;
    Txt20->setVisible(inFavour);
    Txt10->setVisible(!inFavour);
    lblFechaPresentacion->setVisible(!paying);
    lblFechaPago->setVisible(paying);
    Txtsolopresentacion->setVisible(!paying);
    Txtsdpr->setVisible(paying);
    Txtscontri->setVisible(false);
}

// ---------------------------------------------------------------- actions

namespace {

// A focus change the user made inside the form (not a message box or pop-up taking it).
bool leftByUser(QEvent* event) {
    // Only a focus-out counts; window activation and pop-ups do not.
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

// The first test skips the box's steps when the minimum box is left with its text still equal to
// the formatted Minimo: the typed value is unchanged. The base filter runs next, and then left
// runs at most once per focus change, told whether the minimum changed.
bool ReturnForm::filterBoxes(QObject* watched, QEvent* event,
                             const std::function<void(QObject*, bool)>& left) {
    if (watched == edtQZVMinimo && leftByUser(event) && !popupFlag &&
        edtQZVMinimo->text() == qzfield::toText(qzfield::money(11, 2, TotalPicture), Value(Minimo)))
        return QzForm::eventFilter(watched, event);
    const Currency minimumBefore = Minimo;
    // The payment date and the options have their steps in the base's own filter.
    const bool handled = ReturnForm::eventFilter(watched, event);
    // eventGuard stops reentry: message boxes or focus moves made inside left would otherwise
    // start it again.
    if (!isLoaded() || popupFlag || !leftByUser(event) || eventGuard) return handled;
    {
        // Restore puts eventGuard back when the block ends, even if left returns early.
        qzforms::Restore<Integer> guard(eventGuard, QzTrue);
        left(watched, watched == edtQZVMinimo && Minimo != minimumBefore);
    }
    // A step may ask to close; the form unloads only once the step has finished.
    if (closeRequest && isLoaded()) UnloadForm();
    return handled;
}

// Updates are enabled before the procedure runs, and the focus is taken back after it, in case the
// procedure moved it.
void ReturnForm::callProcedure(const std::function<void()>& call) {
    setUpdatesEnabled(true);
    call();
    takeFocusBack();
}

// callProcedure with a result: the step's success is returned to the caller.
bool ReturnForm::callStep(const std::function<bool()>& call) {
    bool done = false;
    callProcedure([&] { done = call(); });
    return done;
}

void ReturnForm::modifyLine() {
    commonStart();
    // Without an accepted period the key prefix names sequence -1, so there would be no line to
    // open.
    if (!periodAccepted()) {
        qzui::MsgBox(QStringLiteral("Chequee periodo ingresado por favor.!"), qzui::vbInformation);
        return;
    }
    // A return without lines has no line to open.
    if (!listEmpty()) {
        // Everything the line form needs is read from the current row before the line form opens.
        Currency cuit = rowValue(cIbCuit).toCurrency();
        Integer year = rowValue(cDJMAno).toInteger(), month = rowValue(cDJMMes).toInteger();
        Integer sequence = rowValue(cDJMSec).toInteger(), activity = rowValue(cIbActivNro).toInteger();
        Integer line = rowValue(cDJANro).toInteger(), exemption = rowValue(cIbActivExen).toInteger();
        beforeLineForm();
        callForm([&] { TIBDJACT::QZObjDsp(cuit, year, month, sequence, activity, line, exemption); });
    }
    // After the line form the grid has the focus again, and a refresh is requested so the totals
    // are rebuilt from the stored lines.
    lines_->setFocus();
    requestRefresh();
    DSV();
}

void ReturnForm::openPanel(QPushButton* box, int page, bool deductions, bool focusDate) {
    commonStart();
    {
        // While actionFlag is set, KeyDown ignores Esc, so the form cannot unload under an open
        // panel.
        qzforms::Restore<Integer> busy(actionFlag, QzTrue);
        Integer pagina = Integer(page);
        if (deductions) {
            // tipo is passed as 1 to the deductions panel.
            Integer tipo = 1;
            return_neighbours::openDeductionsPanel(tipo, Ibcuit, Ibrazon, Djmmes, Djmano, Djmsec, pagina,
                                                   Fecven, Xcategoria);
        } else {
            return_neighbours::openPaymentsPanel(Ibcuit, Ibrazon, Djmmes, Djmano, Djmsec, pagina);
        }
        takeFocusBack();
    }
    afterPanel();
    // A close requested during the panel leaves the widgets untouched.
    if (closeRequest) return;
    // The caption turns white to mark its panel as visited.
    box->setStyleSheet(CaptionStyle.arg(OpenedText));
    if (focusDate || everyCaptionFocusesPaymentDate()) focusIfReachable(edtQZVDjmfecpago);
    requestRefresh();
    DSV();
}

// ---------------------------------------------------------------- size and state

void ReturnForm::showShort(int height) {
    enlarged_ = false;
    lowerPart_->setEnabled(false);
    if (QMdiSubWindow* w = subWindow()) w->setFixedSize(w->width(), height);
}

void ReturnForm::enlarge(int height) {
    enlarged_ = true;
    lowerPart_->setEnabled(true);
    // The enlarged window is fixed at 753 pixels wide, whatever its width before.
    if (QMdiSubWindow* w = subWindow()) w->setFixedSize(753, height);
}

void ReturnForm::setLocked(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    // A locked box is read-only and greyed; unlocking clears the style sheet completely.
    box->setStyleSheet(locked ? QStringLiteral("QLineEdit { background-color: #E0E0E0; }") : QString());
}

void ReturnForm::focusIfReachable(QWidget* w) {
    // Focusing a hidden or disabled widget is avoided, so the focus is not lost somewhere the user
    // cannot see.
    if (w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

Date ReturnForm::todayAsTyped() {
    // The same day as returncalc::today with no time part, so a payment dated today passes the
    // save's date check.
    return returncalc::today();
}

// ---------------------------------------------------------------- keys and navigation

void ReturnForm::KeyDown(Integer& KeyCode, Integer Shift) {
    if (KeyCode == qzui::vbKeyEscape) {
        // Esc closes at once; the return stays as the last step stored it.
        KeyCode = 0;
        // With actionFlag set (a panel is open) Esc is swallowed and the form stays.
        if (!actionFlag) UnloadForm();
        return;
    }
    if (KeyCode == qzui::vbKeyReturn) {
        // Enter only moves on as Tab does: the form's confirm is the save, never a box's Enter.
        QzForm::KeyDown(KeyCode, Shift);
        return;
    }
    WorkPanel::KeyDown(KeyCode, Shift);
}

// The cell value is ignored: Enter in this form always means the save.
void ReturnForm::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    saveReturn();
    if (closeRequest && isLoaded()) UnloadForm();
}

void ReturnForm::QZMoveMnu(Integer Index) {
    // Menu entry 4 only requests a refresh; entry 7 runs the save as Enter does.
    if (Index == 4) {
        requestRefresh();
    } else if (Index == 7) {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

// ================================================================ option, payment date,
// interest and save checks (shared by both forms)

void ReturnForm::wirePaymentSteps(const QString& dateTitle) {
    setInvalidDateTitle(dateTitle);
    // A click is the user's: the display setting the options programmatically runs nothing.
    for (QRadioButton* option : {radQZVDeposita0, radQZVDeposita1}) {
        // Clicking the option already chosen does nothing, and a click arriving while another step
        // holds eventGuard is dropped; eventGuard is then held while optionChanged runs.
        connect(option, &QRadioButton::clicked, this, [this, option] {
            // The second option stands for "P" (present and pay), the first for "S" (present
            // only).
            const QString chosen = option == radQZVDeposita1 ? QStringLiteral("P") : QStringLiteral("S");
            if (eventGuard || chosen == Deposita) return;
            Deposita = chosen;
            qzforms::Restore<Integer> guard(eventGuard, QzTrue);
            optionChanged();
            if (closeRequest && isLoaded()) UnloadForm();
        });
        // The filter is what lets eventFilter see the focus leaving the options and the date box.
        option->installEventFilter(this);
    }
    edtQZVDjmfecpago->installEventFilter(this);
}

bool ReturnForm::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = WorkPanel::eventFilter(watched, event);
    // Only a focus-out of a loaded form, with no pop-up or running step, goes on to the steps
    // below.
    if (event->type() != QEvent::FocusOut || !isLoaded() || popupFlag || eventGuard) return handled;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return handled;
    if (watched == edtQZVDjmfecpago) {
        // Only a readable date goes on; the refusal was shown by the filter's read.
        if (!dateFiltersReadable()) return handled;
        qzforms::Restore<Integer> guard(eventGuard, QzTrue);
        paymentDateLeft();
    } else if (watched == radQZVDeposita0 || watched == radQZVDeposita1) {
        // The widget taking the focus: moving from one option to the other does not count as
        // leaving the pair.
        QWidget* next = QApplication::focusWidget();
        if (next == radQZVDeposita0 || next == radQZVDeposita1) return handled;
        qzforms::Restore<Integer> guard(eventGuard, QzTrue);
        optionLeft();
    } else {
        return handled;
    }
    if (closeRequest && isLoaded()) UnloadForm();
    return handled;
}

// Stores the option and payment date with PPRC24_MOD in mode "G"; the display is refreshed whether
// the store succeeds or not.
bool ReturnForm::storeOption() {
    HeaderKey key = returnKey();
    QString mode = QStringLiteral("G");
    const bool stored = callStep([&] {
        return PPRC24_MOD::Execute(key.cuit, key.year, key.month, key.sequence, mode, Deposita, Djmfecpago);
    });
    DSV();
    return stored;
}

bool ReturnForm::storeAndReadOption() {
    HeaderKey key = returnKey();
    QString store = QStringLiteral("G"), read = QStringLiteral("R");
    // The && means that the read in mode "R" runs only after the store in mode "G" has succeeded.
    return callStep([&] {
        // A refused store reads nothing back: the form keeps what the user chose.
        return PPRC24_MOD::Execute(key.cuit, key.year, key.month, key.sequence, store, Deposita,
                                   Djmfecpago) &&
               PPRC24_MOD::Execute(key.cuit, key.year, key.month, key.sequence, read, Deposita, Djmfecpago);
    });
}

// Stores a default Currency as the return's interest through PPRC19_MOD.
bool ReturnForm::zeroInterest() {
    HeaderKey key = returnKey();
    Currency none;
    const bool stored =
        callStep([&] { return PPRC19_MOD::Execute(key.cuit, key.year, key.month, key.sequence, none); });
    DSV();
    return stored;
}

// One transaction: without "P" the interest is zeroed before the option is stored; with "P" the
// option is stored first and then the interest is worked out. The first refused step stops the
// chain.
bool ReturnForm::storeOptionWithInterest() {
    return qzproc::inOneTransaction([&] {
        return Deposita != QLatin1String("P") ? zeroInterest() && storeOption()
                                              : storeOption() && lateInterest();
    });
}

bool ReturnForm::storePaymentDate() {
    // Stores the payment date with PPRC11_MOD.
    return callOnReturn(PPRC11_MOD::Execute, Djmfecpago);
}

bool ReturnForm::interestByLateness() {
    // Xvencida is set here and chooses the interest path; PPRC20_MOD then runs only when the
    // interest was stored.
    testLateness();
    // Not late, or no saldo above 0 to bear it: the interest stored is 0.
    return (Xvencida == QLatin1String("S") ? lateInterest() : zeroInterest()) &&
           callOnReturn(PPRC20_MOD::Execute);
}

// The common frame of the payment steps: the writes, then the labels, the optional focus on the
// date box, a refresh and the display.
void ReturnForm::paymentStep(const std::function<void()>& writes, bool focusDate) {
    commonStart();
    writes();
    showBalanceLabels();
    if (focusDate) focusIfReachable(edtQZVDjmfecpago);
    requestRefresh();
    DSV();
}

void ReturnForm::paymentDateStep(const std::function<bool()>& writes) {
    paymentStep([&] {
        // Refused (shown): the days late stay those of what is stored.
        if (qzproc::inOneTransaction(writes)) Diasvenidos = daysLateOf(Xvencida);
    });
}

void ReturnForm::saveWhenChecksPass(bool testDate, const QString& dateRefusal) {
    // An impossible date was refused when its box was left; the box stays pending.
    if (!dateFiltersReadable()) {
        focusIfReachable(edtQZVDjmfecpago);
        return;
    }
    // Runs only after the date box has been read without error.
    commonStart();
    // The checks read the header as stored: no reload before them, one after a refusal.
    if (!saveChecksPass(testDate, dateRefusal)) {
        requestRefresh();
        DSV();
        return;
    }
    saveAndClose();
}

void ReturnForm::testLateness() {
    // PPRC13_MOD works out from the category, the CUIT digit, the period and the payment date
    // whether the payment is late, and sets Xvencida.
    callProcedure([&] { PPRC13_MOD::Execute(Xcategoria, Xdigito, Djmano, Djmmes, Djmfecpago, Xvencida); });
}

Long ReturnForm::daysPaidLate() const {
    // An empty due date or a payment on the due date gives 0; paying the day after the due date
    // gives 1.
    const bool late = !returncalc::hasNoDueDate(Fecven) && returncalc::isLate(Fecven, Djmfecpago);
    return late ? returncalc::daysLate(Fecven, Djmfecpago) : 0;
}

bool ReturnForm::lateInterest() {
    // The days are worked out before the store so that the display after it shows them.
    Diasvenidos = daysPaidLate();
    const bool stored = callStep(
        [&] { return monthly_return::storeLateInterest(returnKey(), Djmfecpago, Fecven, interest_); });
    DSV();
    return stored;
}

bool ReturnForm::followBalance() {
    // Only a paid return ("P") has its days late recomputed; for a presentation the stored days
    // stay.
    if (Deposita == QLatin1String("P")) Diasvenidos = daysPaidLate();
    const bool stored = callStep([&] {
        return monthly_return::storeSavedDeposit(returnKey(), Deposita, Djmfecpago, Fecven, interest_);
    });
    DSV();
    return stored;
}

bool ReturnForm::storeFollowedBalance() {
    // followBalance in its own transaction, for steps that store nothing else.
    return qzproc::inOneTransaction([&] { return followBalance(); });
}

void ReturnForm::saveAndClose() {
    // Existence, option and balance are stored together; the form closes only when all three
    // succeed.
    const bool saved = qzproc::inOneTransaction(
        [&] { return monthly_return::requireReturn(returnKey()) && storeOption() && followBalance(); });
    // Refused: nothing of it was stored and the form keeps what the user typed.
    if (saved)
        requestClose();
    else
        DSV();
}

Long ReturnForm::daysLateOf(const QString& late) const {
    // Zero unless Xvencida is "S"; a missing due date also yields 0, as daysLate gives.
    if (late != QLatin1String("S")) return 0;
    return returncalc::daysLate(Fecven, Djmfecpago);
}

void ReturnForm::showDaysLate(bool shown) {
    // The frame, label and box of the days late are shown or hidden together.
    for (QWidget* w : {static_cast<QWidget*>(Recdiasatrasados), static_cast<QWidget*>(lblDiasdeMora),
                       static_cast<QWidget*>(edtQZVDiasvenidos)})
        w->setVisible(shown);
}

// The checks run in order, existence, balance, date, fiscal credit, and the first to fail shows
// its message and stops the save.
bool ReturnForm::saveChecksPass(bool testDate, const QString& dateRefusal) {
    // A return deleted meanwhile (by another copy) is told as such, not as a wrong balance.
    if (!monthly_return::requireReturn(returnKey())) return false;
    std::optional<monthly_return::HeaderRow> stored;
    monthly_return::readHeader(returnKey(), [&](const monthly_return::HeaderRow& h) { stored = h; });
    // A header that cannot be read counts as a default row, which fails the balance check unless
    // every amount is zero.
    const monthly_return::HeaderRow h = stored.value_or(monthly_return::HeaderRow());
    // Minimo is the determined tax here. For example Minimo 1000, deductions of 300 of which 100
    // is a compensated previous balance (DJMSAntCompe 1): the balance is 1000 − 200 = 800, and
    // DJMTotal must be 800.
    if (returncalc::balanceHonouringCompensation(Minimo, h.deductions(), h.DJMSAntCompe) != h.DJMTotal) {
        qzui::MsgBox(QStringLiteral("Por favor chequee. Diferencia en determinacion del Saldo"),
                     qzui::vbInformation);
        return false;
    }
    // An empty date or today's date passes; any earlier date is refused when testDate is set.
    if (testDate && !Djmfecpago.isEmpty() && Djmfecpago < todayAsTyped()) {
        qzui::MsgBox(dateRefusal, qzui::vbInformation);
        return false;
    }
    // A negative balance favours the taxpayer, and then such a return may not use fiscal credit.
    if (h.DJMTotal < Currency()) {
        Currency cuit = Ibcuit;
        Integer year = Djmano, month = Djmmes;
        // Starts as "N", so the save goes on unless PPRC26_MOD reports "S".
        QString usesCredit = QStringLiteral("N");
        callProcedure([&] { PPRC26_MOD::Execute(cuit, year, month, usesCredit); });
        if (usesCredit == QLatin1String("S")) {
            qzui::MsgBox(QStringLiteral(
                             "Ud. esta utilizando CF en una DDJJ que tiene Saldo a Favor del Contribuyente. "
                             "No se graba DDJJ"),
                         qzui::vbInformation);
            return false;
        }
    }
    return true;
}
