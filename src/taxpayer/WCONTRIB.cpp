/*
 * Lists taxpayer master rows from IBMAE, keeps those whose right-trimmed name matches the Like
 * pattern built from the filter, and for the current row counts its returns in IBDJMAE. The frame
 * drives the calls: startEvent opens the returns table, and beforeLoad builds the pattern and
 * zeroes the listed count. For each row, loadRowVariables fills the three columns, rowPasses
 * decides and rowAdded counts. rowChanged takes the row's CUIT, recounts its returns and repaints
 * the counters. Every action works on Ibcuit, copied before a form gets it, and onUnload closes
 * the returns table before the base unload.
 */
#include "taxpayer/WCONTRIB.h"

#include <QEvent>
#include <QTimer>

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/lists/WFRM01P.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbText.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/WDATOS.h"
#include "taxpayer/WDATOS2.h"
#include "taxpayer/WMUESTRADATOS.h"

namespace {

// Indices into the grid's columns, in the order setGrid lists them; rowValue and setRowValue
// address the columns through them.
enum RollColumn { rollCuit, rollRazon, rollRegistro };
// The picture of a five-digit number field, matching the counter boxes' maximum length of 5.
const QString CountPicture = qzfield::number(5).picture;
// A two-letter registration with a six-digit number ("OZ-7-123456") is 11 characters: the
// column holds it whole.
constexpr int RegistroLength = 11;

// A whole number with no decimals, trimmed so that no padding from the width of 10 enters the
// registration text.
QString fixedNumber(double value) {
    return qz_stdfu_mod::NumToStr(value, 10, 0).trimmed();
}

// Goes through double because FormatWithPicture takes one; every counter box is filled through
// this.
QString count(Long n) {
    return qz_stdfu_mod::FormatWithPicture(double(n), CountPicture);
}

}  // namespace

// One instance of the panel serves every display; the result is whatever displayWaiting hands
// back.
Integer WCONTRIB::QZObjDsp() {
    auto& f = instance<WCONTRIB>();
    return f.displayWaiting();
}

WCONTRIB::WCONTRIB() : WorkPanel(QStringLiteral("WCONTRIB")) {
    setWindowTitle(QString::fromUtf8("Padrón de Contribuyentes"));
    // Placed over the whole design area; resizeEvent keeps it the size of the panel after any
    // resize.
    background_ = qzui::place<QLabel>(this, QStringLiteral("imgFondo"), QRect(0, 0, 10005, 4770));
    background_->setScaledContents(true);
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const QFont boldFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9, true);

    qzui::placeLabel(this, QStringLiteral("Contribuyente"), QRect(240, 255, 1400, 285));
    edtQZVIbrazon =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVIbrazon"), QRect(1680, 210, 5580, 330));
    edtQZVIbrazon->setFont(boxFont);
    ctrS5gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS5gs"), QRect(240, 660, 8580, 3240));

    // Each counter is shown only: read-only, passed over by the focus, right-aligned and limited
    // to the five characters the count picture yields.
    const auto counter = [&](const char* name, const QString& caption, const QRect& labelAt,
                             const QRect& boxAt, bool bold) {
        qzui::placeLabel(this, caption, labelAt);
        auto* box = qzui::place<QLineEdit>(this, QString::fromLatin1(name), boxAt);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMaxLength(5);
        box->setFont(bold ? boldFont : boxFont);
        return box;
    };
    edtQZVCantidad = counter("edtQZVCantidad", QStringLiteral("Contribuyentes"), QRect(240, 4095, 1380, 285),
                             QRect(1650, 4050, 720, 330), false);
    edtQZVTcantidad = counter("edtQZVTcantidad", QStringLiteral("DDJJ"), QRect(2520, 4095, 540, 285),
                              QRect(3090, 4050, 720, 330), true);
    edtQZVAcantidad = counter("edtQZVAcantidad", QStringLiteral("DJ en el Periodo"),
                              QRect(3960, 4095, 1560, 285), QRect(5550, 4050, 720, 330), true);
    // Twenty characters hold the title whole: "C.U.I.T. " is 9 and an 11-digit CUIT fills the
    // other 11.
    edtQZVTitu = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVTitu"), QRect(6420, 4050, 2400, 330));
    edtQZVTitu->setMaxLength(20);
    edtQZVTitu->setFrame(false);
    edtQZVTitu->setFont(boldFont);
    edtQZVTitu->setStyleSheet(QStringLiteral("QLineEdit { background-color: #C0E0FF; }"));

    // The six buttons share one column and one size; only the top position differs.
    const auto button = [&](const char* name, const QString& tip, int top) {
        return qzui::placeButton(this, QString::fromLatin1(name), tip, QRect(9060, top, 780, 630));
    };
    Btn_nuevo = button("Btn_nuevo", QStringLiteral("Nuevo Contribuyente"), 210);
    Btn_modificar = button("Btn_modificar", QStringLiteral("Modificar Contribuyente"), 900);
    Btn_eliminar = button("Btn_eliminar", QStringLiteral("Eliminar Contribuyente"), 1590);
    Btn_trabajar = button("Btn_trabajar", QStringLiteral("Trabajar con DDJJ del Contribuyente"), 2280);
    Btn_actualizar = button("Btn_actualizar", QStringLiteral("Actualizar Datos"), 2970);
    Btn_cancelar = button("Btn_cancelar", QStringLiteral("Cancelar"), 3960);
    setCancelButton(Btn_cancelar);

    setSource(QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"));
    // Unlocked and shifted to upper case, 11 characters long; loadRowVariables fills the cell with
    // the registration pieces joined.
    PanelColumn registro{"Registro", "Registro", qzfield::code(RegistroLength), 1500, "Registro"};
    registro.locked = false;
    registro.upperCase = true;
    setGrid(ctrS5gs,
            {
                {"IbCuit", "Cuit", qzfield::money(13, 0, qzfield::cuit().picture), 1500, "IbCuit"},
                {"IbRazon", "Razon Social", qzfield::text(50), 5100, "IbRazon"},
                registro,
            },
            false);
    setHelpColumn(rollRegistro);
    // Ties the box to Ibrazon, from which beforeLoad builds the pattern of the next load.
    addFilter(edtQZVIbrazon, qzfield::text(50), &Ibrazon, QStringLiteral("Ibrazon"));
    setEnterConfirmsAnywhere();
    // As soon as the box is left, trailing spaces go and the filter turns upper case, before any
    // load uses it.
    connect(edtQZVIbrazon, &QLineEdit::editingFinished, this,
            [this] { edtQZVIbrazon->setText(qz_strf_mod::RTrim(edtQZVIbrazon->text()).toUpper()); });
    connect(edtQZVTitu, &QLineEdit::editingFinished, this,
            [this] { edtQZVTitu->setText(qz_strf_mod::RTrim(edtQZVTitu->text())); });
    // Only the title box is watched, and only for its focus-in.
    edtQZVTitu->installEventFilter(this);

    // The display type is a local because the forms take it by reference: 1 opens the new-taxpayer
    // form, 2 the taxpayer sheet on the current CUIT.
    const auto newTaxpayer = [this] {
        callWithCuit([](Currency& cuit) {
            Integer xtipo = 1;
            WDATOS::QZObjDsp(xtipo, cuit);
        });
    };
    const auto modifyTaxpayer = [this] {
        callWithCuit([](Currency& cuit) {
            Integer xtipo = 2;
            WDATOS2::QZObjDsp(xtipo, cuit);
        });
    };
    // Eliminar opens its form with the CUIT alone; no display type is passed.
    const auto deleteTaxpayer = [this] {
        callWithCuit([](Currency& cuit) { WMUESTRADATOS::QZObjDsp(cuit); });
    };
    // Buttons and menu commands share the same lambdas, so both paths behave alike.
    addButton(Btn_nuevo, newTaxpayer);
    addButton(Btn_modificar, modifyTaxpayer);
    addButton(Btn_eliminar, deleteTaxpayer);
    addButton(Btn_trabajar, [this] { workWithReturns(); });
    addButton(Btn_actualizar, [this] { requestRefresh(); });
    addButton(Btn_cancelar, [this] { requestClose(); });
    addMenuCommand(QStringLiteral("Nuevo"), QStringLiteral("Nuevo"), newTaxpayer);
    addMenuCommand(QStringLiteral("Modificar"), QStringLiteral("Modificar"), modifyTaxpayer);
    addMenuCommand(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), deleteTaxpayer);
    addMenuCommand(QStringLiteral("Trabajar con DDJJ"), QStringLiteral("DDJJ"),
                   [this] { workWithReturns(); });
}

Qt::WindowFlags WCONTRIB::subWindowFlags() const {
    return fixedBorderFlags();
}

void WCONTRIB::resizeEvent(QResizeEvent* e) {
    WorkPanel::resizeEvent(e);
    background_->setGeometry(rect());
}

// The select-all is queued with a zero timer so it runs after the focus change has been handled;
// done at once, the click that gave the focus could place the cursor and drop the selection.
bool WCONTRIB::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtQZVTitu && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edtQZVTitu, [this] { edtQZVTitu->selectAll(); });
    return WorkPanel::eventFilter(watched, event);
}

void WCONTRIB::qz_Init_all() {
    // Every variable goes back to its start, with today's date taken afresh.
    Ibrazon.clear();
    likePattern_.clear();
    Cantidad = Tcantidad = Acantidad = 0;
    Ibcuit = Currency();
    Titu.clear();
    today = Date::today();
}

void WCONTRIB::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    setPicture(Btn_nuevo, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_modificar, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btn_eliminar, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(Btn_trabajar, QStringLiteral(".\\Trabajar con DDJJ1.bmp"));
    setPicture(Btn_actualizar, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancelar, QStringLiteral(".\\Cancelar2.bmp"));
}

// Clears the CUIT and the two return counters but keeps Cantidad, which counts the list itself.
void WCONTRIB::SAV() {
    Ibcuit = Currency();
    Tcantidad = Acantidad = 0;
}

void WCONTRIB::DSV() {
    // The counters go through the five-digit picture; the title is shown as countReturns built it.
    edtQZVCantidad->setText(count(Cantidad));
    edtQZVTcantidad->setText(count(Tcantidad));
    edtQZVAcantidad->setText(count(Acantidad));
    edtQZVTitu->setText(Titu);
}

void WCONTRIB::startEvent() {
    edtQZVTitu->setEnabled(true);
    // Reset before binding so a second start binds afresh; djCuit_ and djYear_ then take the CUIT
    // and year of the row the cursor is on.
    ibdjmae_.reset();
    ibdjmae_.bind(QStringLiteral("IbCuit"), &djCuit_);
    ibdjmae_.bind(QStringLiteral("DJMAno"), &djYear_);
    // Opened read-only; if it is not open, countReturns builds only the title and leaves both
    // return counts at 0.
    ibdjmae_.open(*Qz_db, QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), qzproc::ReadOnly);
}

void WCONTRIB::onUnload() {
    // The returns table is closed before the base unload runs.
    ibdjmae_.close();
    WorkPanel::onUnload();
}

void WCONTRIB::beforeLoad() {
    // The date is taken at every load, so the year count follows the current date even while the
    // panel stays open.
    today = Date::today();
    // The filter gets a leading "%" before it becomes the pattern; an empty filter leaves only
    // that prefix.
    likePattern_ = qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + Ibrazon);
    Cantidad = 0;
    edtQZVCantidad->setText(count(Cantidad));
}

void WCONTRIB::loadRowVariables(const qzdb::Recordset& source) {
    // Compared case-insensitively; only IBMAE rows are mapped field by field here.
    if (source.tableName().compare(QLatin1String("IBMAE"), Qt::CaseInsensitive) != 0) {
        WorkPanel::loadRowVariables(source);  // a scratch row: every column is there
        return;
    }
    const qzdb::Value cuit = source.Field(QStringLiteral("IbCuit"));
    // A null CUIT becomes a zero Currency, so the row always holds a CUIT value and rowChanged
    // reads 0 from it.
    setRowValue(rollCuit, cuit.isNull() ? qzdb::Value(Currency()) : cuit);
    setRowValue(rollRazon, source.Field(QStringLiteral("IbRazon")).toText());
    // Letter, MOP number and registration number are joined by dashes, e.g. "AB", 12 and 345 give
    // "AB-12-345".
    setRowValue(rollRegistro, source.Field(QStringLiteral("IbLetra")).toText() + QLatin1Char('-') +
                                  fixedNumber(source.Field(QStringLiteral("IbMop")).toDouble()) +
                                  QLatin1Char('-') +
                                  fixedNumber(source.Field(QStringLiteral("IbReg")).toDouble()));
}

bool WCONTRIB::rowPasses() {
    // The stored name is right-trimmed before matching, so trailing padding never decides whether
    // a row passes.
    return qzvb::Like(qz_strf_mod::RTrim(rowValue(rollRazon).toText()), likePattern_);
}

// Shown once the rows are read (DSV after the read): nothing is painted in between anyway.
void WCONTRIB::rowAdded() {
    ++Cantidad;
}

void WCONTRIB::rowChanged() {
    // The CUIT is taken first because countReturns seeks by it and builds the title from it.
    Ibcuit = rowValue(rollCuit).toCurrency();
    countReturns();
    DSV();
}

void WCONTRIB::countReturns() {
    // The title is built even when the returns table is closed; e.g. CUIT 20123456789 gives
    // "C.U.I.T. 20123456789".
    Titu = QStringLiteral("C.U.I.T. ") + qz_strf_mod::RTrim(qz_stdfu_mod::NumToStr(Ibcuit, 11, 0));
    Tcantidad = Acantidad = 0;
    if (!ibdjmae_.isOpen()) return;
    const int year = today.year();
    // From the seek position rows are counted while the bound CUIT equals Ibcuit, so a taxpayer's
    // returns must lie together in the table's order; the first other CUIT or the end stops the
    // walk. Of, say, five returns found, only those whose year equals today's also raise
    // Acantidad.
    for (ibdjmae_.seekFrom({Ibcuit}); !ibdjmae_.atEnd() && djCuit_ == Ibcuit; ibdjmae_.moveNext()) {
        ++Tcantidad;
        if (djYear_ == year) ++Acantidad;
    }
}

void WCONTRIB::callWithCuit(const std::function<void(Currency& cuit)>& open) {
    // The form gets a copy: what it hands back is not the panel's business.
    Currency cuit = Ibcuit;
    // The copy is captured by reference and lives until callForm returns.
    callForm([&] { open(cuit); });
}

void WCONTRIB::workWithReturns() {
    // actionFlag is QzTrue for the whole call and goes back to its earlier value when busy goes
    // out of scope.
    qzforms::Restore<Integer> busy(actionFlag, QzTrue);
    // The counters keep their values until the row changes, whatever the returns panel did.
    WFRM01P::QZObjDsp(Ibcuit);
    // Repaints the counters with the values they held before the call.
    DSV();
}
