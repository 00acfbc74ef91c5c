/*
 * Shows one taxpayer's monthly returns from IBDJMAE in a paged grid, counts them and runs the
 * return actions; both list windows derive from it. The constructor places every control from a
 * Layout and binds the grid and its columns. startEvent opens a second read-only pass over the
 * same index, which beforeLoad uses to recount at each reload. Each action checks its taxpayer and
 * row through rowToActOn, calls a procedure, form or panel inside inCall or setMark, and then asks
 * for a reload. The exception is generate, which rewrites the row it acted on instead.
 */
#include "monthly_return/lists/ReturnList.h"

#include "monthly_return/forms/WFRM02.h"

#include <QEvent>
#include <QTimer>

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/forms/WFRM022.h"
#include "monthly_return/procedures/PPRC30_MOD.h"
#include "monthly_return/procedures/PPRC31_MOD.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"

using qzdb::Value;
using qzforms::Restore;

namespace {

// Display pictures shared by the grid columns and the counter boxes; the count pictures differ in
// width, four digits for the total and three for the other counters.
const QString Amount = qzfield::amount(11).picture;
const QString CuitPicture = qzfield::cuit().picture;
const QString YearPicture = qzfield::year().picture;
const QString BigCount = qzfield::count(4).picture;
const QString SmallCount = qzfield::count(3).picture;
// The stored mark of a presented return; every other mark is treated as not presented.
const QString Presented = QStringLiteral("P");
const QString MarkStyle = QStringLiteral("WHTRED");
const QString RowStyle = QStringLiteral("REDWHT0");
// A period text with its whole sequence: "2013/05-12" is ten characters.
constexpr int RegistroLength = 12;

// Function-local static, so the opener exists on first use. It stays empty until
// setModifyFormStandIn assigns one.
ReturnList::ModifyFormOpener& modifyFormStandIn() {
    static ReturnList::ModifyFormOpener opener;
    return opener;
}

// Information box with OK only; any answer is ignored.
void tell(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly | qzui::vbInformation);
}

// The second button (No) is the default, so Enter alone never confirms.
bool askedYes(const QString& text) {
    return qzui::MsgBox(text, qzui::vbYesNo | qzui::vbQuestion | qzui::vbDefaultButton2) == qzui::vbYes;
}

// A non-empty opener set through setModifyFormStandIn takes the call instead of WFRM02; both
// receive the same references, so either may change the key and name it is given.
void openModifyForm(Currency& cuit, QString& name, Integer& year, Integer& month, Integer& sequence,
                    QString& newRectification) {
    if (modifyFormStandIn()) {
        modifyFormStandIn()(cuit, name, year, month, sequence, newRectification);
        return;
    }
    WFRM02::QZObjDsp(cuit, name, year, month, sequence, newRectification);
}

// The column order here must match the Column enum, because the code addresses grid columns by
// those indexes. captions.value(i) yields an empty caption when the layout supplies fewer than
// six.
QList<PanelColumn> returnColumns(const QStringList& captions) {
    using qzfield::integer;
    using qzfield::money;
    // The mark cell shows as checked exactly when its text is "P", which is why rowLoadedIntoGrid
    // tests for the checked text.
    PanelColumn mark{"DJMMarc1", "P", qzfield::text(1), 423, "DJMMarc1"};
    mark.checkedWhen = Presented;
    // Registro and Menos are computed in loadRowVariables and have no stored field of their own;
    // both are unlocked here, unlike the defaults.
    PanelColumn registro{"Registro", captions.value(0), qzfield::digitCode(RegistroLength), 2037, "Registro"};
    registro.locked = false;
    PanelColumn menos{"Menos", captions.value(4), qzfield::amount(), 2196, "Menos"};
    menos.locked = false;
    return {
        mark,
        registro,
        {"DJMAno", "Año", integer(4, YearPicture), 953, "DJMAno"},
        {"DJMMes", "Mes", qzfield::month(), 873, "DJMMes"},
        {"DJMSec", "Sec", qzfield::digit(2), 900, "DJMSec"},
        {"DJMExenta", captions.value(1), money(11, 2, Amount), 2249, "DJMExenta"},
        {"DJMBImp", captions.value(2), money(11, 2, Amount), 2619, "DJMBImp"},
        {"DJMIDet", captions.value(3), money(11, 2, Amount), 2858, "DJMIDet"},
        menos,
        {"DJMTotal", captions.value(5), money(11, 2, Amount), 2302, "DJMTotal"},
        {"DJMInteres", "Interes", money(11, 2, Amount), 1588, "DJMInteres"},
        {"DJMDepTotal", "A Depositar", money(11, 2, Amount), 2170, "DJMDepTotal"},
        {"DJMReten", "Retenciones", money(11, 2, Amount), 2249, "DJMReten"},
        {"DJMPercep", "Percepciones", money(11, 2, Amount), 2249, "DJMPercep"},
        {"DJMBanca", "R Bancarias", money(11, 2, Amount), 2090, "DJMBanca"},
        {"DJMPagACta", "Pago a Cta", money(11, 2, Amount), 1931, "DJMPagACta"},
        {"IbCuit", "Ib Cuit", money(13, 0, CuitPicture), 2619, "IbCuit"},
        {"DJMPOoP", "Solo Presenta = S o Presenta y Paga = P", qzfield::code(1), 6429, "DJMPOoP"},
    };
}

}  // namespace

// Replaces the static opener for every list; passing an empty function makes openModifyForm use
// WFRM02 again.
void ReturnList::setModifyFormStandIn(ModifyFormOpener opener) {
    modifyFormStandIn() = std::move(opener);
}

// Geometry is in twips on a 12285 by 5685 client area; the background label covers it and is
// stretched again on each resize.
ReturnList::ReturnList(const QString& name, const QString& caption, const Layout& layout) : WorkPanel(name) {
    setWindowTitle(caption);
    background_ = qzui::place<QLabel>(this, QStringLiteral("imgFondo"), QRect(0, 0, 12285, 5685));
    background_->setScaledContents(true);
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const QFont labelFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const auto label = [&](const QString& text, const QRect& at) {
        QLabel* l = qzui::placeLabel(this, text, at);
        l->setFont(labelFont);
        return l;
    };
    const auto lockedBox = [&](const QString& boxName, const QRect& at, int maxLength) {
        auto* box = qzui::place<QLineEdit>(this, boxName, at);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setMaxLength(maxLength);
        box->setFont(boxFont);
        return box;
    };

    // The labels of the taxpayer row stand 60 twips below the top of its boxes.
    const int top = layout.top;
    // layout.bottomRow.value(place) gives an empty QRect when the layout lists fewer than ten
    // places.
    const auto bottom = [&](BottomPlace place) { return layout.bottomRow.value(place); };
    label(QStringLiteral("Seleccion de Contribuyente"), QRect(195, top + 60, 2400, 255));
    dynQZVIbcuit = qzui::place<QComboBox>(this, QStringLiteral("dynQZVIbcuit"), QRect(2625, top, 5310, 315));
    dynQZVIbcuit->setFont(boxFont);
    label(QStringLiteral("C.U.I.T."), QRect(8520, top + 60, 900, 255));
    edtQZVIbcuit2 = lockedBox(QStringLiteral("edtQZVIbcuit2"), QRect(9450, top, 1515, 315), 13);
    grid_ = qzui::place<qzgrid::DataGrid>(this, layout.gridName, layout.grid);

    const QStringList tips = {QStringLiteral("Nueva DDJJ"),     QStringLiteral("Nueva Rectificativa"),
                              QStringLiteral("Modificar DDJJ"), QStringLiteral("Eliminar DDJJ"),
                              QStringLiteral("Generar DDJJ"),   QStringLiteral("Actualizar Datos"),
                              QStringLiteral("Cancelar")};
    // Seven buttons are always appended, so buttons_[0] to buttons_[6] exist even when the layout
    // is short of names or rectangles.
    for (int i = 0; i < tips.size(); ++i)
        buttons_.append(
            qzui::placeButton(this, layout.buttonNames.value(i), tips[i], layout.buttons.value(i)));

    label(QStringLiteral("Total Generadas"), bottom(TotalLabel));
    edtQZVCantidad = lockedBox(QStringLiteral("edtQZVCantidad"), bottom(TotalBox), 4);
    label(QString::fromUtf8("En el Año"), bottom(YearLabel));
    edtQZVAno = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVAno"), bottom(YearBox));
    edtQZVAno->setFont(boxFont);
    edtQZVAno->setFrame(false);
    edtQZVAno->setMaxLength(4);
    edtQZVAno->setStyleSheet(QStringLiteral("QLineEdit { background-color: #C0C0FF; }"));
    // The three-digit boxes match the SmallCount picture that DSV formats into them.
    edtQZVCantidada = lockedBox(QStringLiteral("edtQZVCantidada"), bottom(InYearBox), 3);
    Btn_presentadas =
        qzui::placeButton(this, QStringLiteral("Btn_presentadas"),
                          QStringLiteral("Marcar/Desmarcar como Presentada"), bottom(PresentedButton));
    presentedPicture_ = layout.presentedButtonPicture;
    label(QStringLiteral("Presentadas"), bottom(PresentedLabel))
        ->setStyleSheet(QStringLiteral("color: #800000;"));
    edtQZVPpresentadas = lockedBox(layout.presentedName, bottom(PresentedBox), 3);
    edtQZVPpresentadas->setStyleSheet(QStringLiteral("QLineEdit { color: #FF0000; }"));
    label(QStringLiteral("No Presentadas"), bottom(NotPresentedLabel));
    edtQZVNpresentadas = lockedBox(layout.notPresentedName, bottom(NotPresentedBox), 3);

    // The year box: a number of four digits, the calculator on a right click; no reload of its own.
    FieldPopups::AttachForValue(edtQZVAno, qzfield::integer(4),
                                popupHooks([this](QLineEdit*) { readYear(); }));
    edtQZVAno->installEventFilter(this);

    // The grid pages IBDJMAE through index IIBDJMAE, limited by the key prefix to rows whose
    // leading key is the listed taxpayer. An Ibcuit of zero therefore lists only rows stored under
    // a zero CUIT.
    setSource(QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"));
    setKeyPrefix([this] { return QList<Value>{Value(Ibcuit)}; });
    setGrid(grid_, returnColumns(layout.captions), true);
    // These columns are loaded but hidden; CCuit, CAno, CMes and CSec still supply the key that
    // the actions read.
    for (int c : {CAno, CMes, CSec, CReten, CPercep, CBanca, CPagACta, CCuit, CPOoP})
        grid_->Columns(c).setVisible(false);
    // CExenta to CPagACta covers the money columns, CMenos among them, hidden or not.
    for (int c = CExenta; c <= CPagACta; ++c)
        grid_->Columns(c).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->AddStyleSet(MarkStyle);
    grid_->AddStyleSet(RowStyle);
    // The style sets are looked up by name after adding, and only the two added here get colours:
    // MarkStyle is silver on dark red for the mark cell and RowStyle is dark red on white for the
    // amounts.
    for (int i = 0; i < grid_->StyleSetCount(); ++i) {
        qzgrid::StyleSet& s = grid_->StyleSetAt(i);
        if (s.name == MarkStyle) {
            s.foreColor = QColor(192, 192, 192);
            s.backColor = QColor(128, 0, 0);
        } else if (s.name == RowStyle) {
            s.foreColor = QColor(128, 0, 0);
            s.backColor = QColor(255, 255, 255);
        }
    }
    grid_->onRowLoaded = [this](const qzgrid::Bookmark&) { rowLoadedIntoGrid(); };
    setHelpColumns({CRegistro, CMenos});
    setTypedCellChecks(windowTitle());
    setEnterConfirmsAnywhere();

    // buttons_ is indexed by Action, which holds because the Action values follow the button
    // order; index 5 is refresh and 6 is cancel.
    const Action actions[] = {NewReturn, Rectification, Modification, Deletion, Generation};
    for (Action a : actions) addButton(buttons_[a], [this, a] { runAction(a); });
    addButton(buttons_[5], [this] { requestRefresh(); });
    addButton(buttons_[6], [this] { requestClose(); });
    // The presented-mark button is outside buttons_ and maps to the sixth action, PresentedMark.
    addButton(Btn_presentadas, [this] { runAction(PresentedMark); });
    setCancelButton(buttons_[6]);
}

void ReturnList::qz_Init_all() {
    // Clears the taxpayer, year, counters and the remembered year text, so the first readYear
    // after this always parses the box.
    Ibcuit = Ibcuit2 = Currency();
    Ibrazon.clear();
    Ano = 0;
    Cantidad = Cantidada = Ppresentadas = Npresentadas = 0;
    today = Date::today();
    yearShown_.clear();
}

void ReturnList::prepareControls() {
    WorkPanel::prepareControls();
    // The combo lists IBMAE's IbCuit values with IbRazon as their text; index -1 then leaves it
    // blank until a taxpayer is chosen.
    taxpayers_.FillFromTable(dynQZVIbcuit, Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IbCuit"),
                             QStringLiteral("IbRazon"), QzTrue);
    dynQZVIbcuit->setCurrentIndex(-1);
}

void ReturnList::loadPictures() {
    setIconPicture(qzpictures::pictureName(qzpictures::kWindowIcon));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    const QStringList pictures = {
        QStringLiteral(".\\Nuevo1.bmp"),         QStringLiteral(".\\Rectificativa2.bmp"),
        QStringLiteral(".\\Modificar2.jpg"),     QStringLiteral(".\\Borrar2.bmp"),
        QStringLiteral(".\\GenerarArchivo.jpg"), QStringLiteral(".\\Refrescar1.jpg"),
        QStringLiteral(".\\Cancelar2.bmp")};
    // pictures[i] pairs with buttons_[i] in the same new, rectification, modify, delete, generate,
    // refresh and cancel order.
    for (int i = 0; i < pictures.size(); ++i) setPicture(buttons_[i], pictures[i]);
    setPicture(Btn_presentadas, presentedPicture_);
}

void ReturnList::resizeEvent(QResizeEvent* e) {
    WorkPanel::resizeEvent(e);
    background_->setGeometry(rect());
}

void ReturnList::startEvent() {
    edtQZVAno->setEnabled(true);
    today = Date::today();
    // Each start resets the year to the current calendar year, whatever was typed before.
    Ano = Integer(today.year());
    showYear();
    // The counting table is reset and bound again on each start before opening read-only on
    // IBDJMAE and IIBDJMAE. That is the same index the grid uses, so one seek finds a taxpayer's
    // whole range.
    counted_.reset();
    counted_.bind(QStringLiteral("IbCuit"), &cCuit_);
    counted_.bind(QStringLiteral("DJMAno"), &cYear_);
    counted_.bind(QStringLiteral("DJMMarc1"), &cMark_);
    counted_.open(*Qz_db, QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), qzproc::ReadOnly);
    DSV();
}

// Closes the counting table that startEvent opened and empties the combo's taxpayer set before the
// base unload.
void ReturnList::onUnload() {
    counted_.close();
    taxpayers_.Clear();
    WorkPanel::onUnload();
}

void ReturnList::DSV() {
    // A CUIT that is zero or not in the combo's set shows as no selection rather than a stale
    // entry.
    if (taxpayers_.GetOrd(Value(Ibcuit)) < 0 || Ibcuit == Currency())
        dynQZVIbcuit->setCurrentIndex(-1);
    else
        taxpayers_.SetIdx(Value(Ibcuit));
    // The year box is left alone while focused so that a reload does not overwrite digits being
    // typed.
    if (!edtQZVAno->hasFocus()) showYear();
    edtQZVIbcuit2->setText(qz_stdfu_mod::FormatWithPicture(Ibcuit2, CuitPicture));
    edtQZVCantidad->setText(qz_stdfu_mod::FormatWithPicture(double(Cantidad), BigCount));
    edtQZVCantidada->setText(qz_stdfu_mod::FormatWithPicture(double(Cantidada), SmallCount));
    edtQZVPpresentadas->setText(qz_stdfu_mod::FormatWithPicture(double(Ppresentadas), SmallCount));
    edtQZVNpresentadas->setText(qz_stdfu_mod::FormatWithPicture(double(Npresentadas), SmallCount));
}

// ---------------------------------------------------------------- year box

void ReturnList::showYear() {
    // yearShown_ remembers the exact text written, letting readYear tell an edited box from an
    // untouched one.
    yearShown_ = qz_stdfu_mod::FormatWithPicture(double(Ano), YearPicture);
    edtQZVAno->setText(yearShown_);
}

void ReturnList::readYear() {
    // An unchanged box keeps Ano as it is. Otherwise the text is read as an integer of at most
    // four digits and shown again in the year picture.
    if (edtQZVAno->text() == yearShown_) return;
    Ano = QZ_AXFUN::TextToInteger(edtQZVAno->text(), 4);
    showYear();
}

bool ReturnList::eventFilter(QObject* watched, QEvent* event) {
    // Skipped while a field popup is open, so its own focus changes neither rename the field nor
    // read the year.
    if (watched == edtQZVAno && !popupFlag) {
        if (event->type() == QEvent::FocusIn) {
            currentFieldName = QStringLiteral("Ano");
            // The select-all is queued to run after the focus-in has been handled, so the whole
            // year is selected when the box is entered.
            QTimer::singleShot(0, edtQZVAno, [this] { edtQZVAno->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            currentFieldName.clear();
            readYear();
        }
    }
    return WorkPanel::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void ReturnList::takeTaxpayer(const Currency& cuit) {
    Ibcuit = Ibcuit2 = cuit;
    // Fills Ibrazon for the new CUIT before the reload, so the forms opened later receive the
    // matching name.
    PTRAECONTRIB_MOD::Execute(Ibcuit, Ibrazon);
    requestRefresh();
}

void ReturnList::beforeLoad() {
    today = Date::today();
    // The year is read before counting, so the in-year counter uses the year in the box at this
    // reload.
    readYear();
    countReturns();
    DSV();
}

// Zeroes the counters first; with the table closed they stay zero.
void ReturnList::countReturns() {
    Cantidad = Cantidada = Ppresentadas = Npresentadas = 0;
    if (!counted_.isOpen()) return;
    // One pass from the taxpayer's first key to the last row with that CUIT. For example, three
    // returns, two of them in year Ano and one marked "P", give Cantidad 3, Cantidada 2,
    // Ppresentadas 1 and Npresentadas 2. The presented split covers every year.
    for (counted_.seekFrom({Value(Ibcuit)}); !counted_.atEnd() && cCuit_ == Ibcuit; counted_.moveNext()) {
        ++Cantidad;
        if (cYear_ == Ano) ++Cantidada;
        if (qz_strf_mod::RTrim(cMark_) == Presented)
            ++Ppresentadas;
        else
            ++Npresentadas;
    }
}

void ReturnList::loadRowVariables(const qzdb::Recordset& source) {
    // The table name separates the base file from the grid's scratch copy; the comparison ignores
    // case.
    if (source.tableName().compare(QLatin1String("IBDJMAE"), Qt::CaseInsensitive) != 0) {
        // A scratch row: every column is there; the mark reads as its check box shows it.
        WorkPanel::loadRowVariables(source);
        // Any mark other than "P", blank included, is stored as "N", so toggleMark's test for "N"
        // sees one of only two values.
        setRowValue(CMarc1, qz_strf_mod::RTrim(rowValue(CMarc1).toText()) == Presented ? Presented
                                                                                       : QStringLiteral("N"));
        return;
    }
    using K = qzfield::ValueKind;
    const auto stored = [&](const char* field, K kind) {
        return qzfield::fromStored(kind, source.Field(QString::fromLatin1(field)));
    };
    const struct {
        int column;
        const char* field;
        K kind;
    } fields[] = {{CMarc1, "DJMMarc1", K::Text},      {CAno, "DJMAno", K::Integer},
                  {CMes, "DJMMes", K::Integer},       {CSec, "DJMSec", K::Integer},
                  {CExenta, "DJMExenta", K::Money},   {CBImp, "DJMBImp", K::Money},
                  {CIDet, "DJMIDet", K::Money},       {CTotal, "DJMTotal", K::Money},
                  {CInteres, "DJMInteres", K::Money}, {CDepTotal, "DJMDepTotal", K::Money},
                  {CReten, "DJMReten", K::Money},     {CPercep, "DJMPercep", K::Money},
                  {CBanca, "DJMBanca", K::Money},     {CPagACta, "DJMPagACta", K::Money},
                  {CCuit, "IbCuit", K::Money},        {CPOoP, "DJMPOoP", K::Text}};
    // Each listed field goes into its column through its value kind; Registro and Menos are
    // derived below from values already set.
    for (const auto& f : fields) setRowValue(f.column, stored(f.field, f.kind));
    const auto number = [&](int column) { return double(rowValue(column).toInt64()); };
    const Integer month = Integer(rowValue(CMes).toInt64());
    // Months above nine print with two digits and lower ones get a leading zero. Year 2013, month
    // 5 and sequence 12 give "2013/05-12", while sequence 3 gives "2013/05-3".
    const QString monthText = month > 9 ? qz_stdfu_mod::NumToStr(double(month), 2, 0)
                                        : QStringLiteral("0") + qz_stdfu_mod::NumToStr(double(month), 1, 0);
    // The whole sequence: a one-digit cell would show another return's number.
    setRowValue(CRegistro, qz_stdfu_mod::NumToStr(number(CAno), 4, 0) + QLatin1Char('/') + monthText +
                               QLatin1Char('-') + QString::number(rowValue(CSec).toInt64()));
    // Always all seven, whatever DJMSAntCompe says.
    Currency menos = stored("DJMSAnt", K::Money).toCurrency() + stored("DJMDesg", K::Money).toCurrency() +
                     stored("DJMCredFiscal", K::Money).toCurrency();
    // Adds the four deduction columns loaded above, so Menos is the total of seven amounts.
    for (int c : {CBanca, CPagACta, CPercep, CReten}) menos = menos + rowValue(c).toCurrency();
    setRowValue(CMenos, menos);
}

// ---------------------------------------------------------------- colours

void ReturnList::rowLoadedIntoGrid() {
    // Only rows whose mark cell shows as checked are coloured: the mark in MarkStyle and the
    // visible amount cells in RowStyle.
    if (grid_->Columns(CMarc1).Text() != QLatin1String("-1")) return;
    grid_->Columns(CMarc1).setCellStyleSet(MarkStyle);
    for (int c : {CRegistro, CExenta, CBImp, CIDet, CMenos, CTotal, CInteres, CDepTotal})
        grid_->Columns(c).setCellStyleSet(RowStyle);
}

// ---------------------------------------------------------------- actions

void ReturnList::runAction(Action action) {
    // Reads a year typed but not yet left, so the reload that follows the action counts the year
    // now in the box.
    readYear();
    switch (action) {
        case NewReturn:
            newReturn();
            break;
        case Rectification:
            newRectification();
            break;
        case Modification:
            modifyReturn();
            break;
        case Deletion:
            deleteReturn();
            break;
        case Generation:
            generate();
            break;
        case PresentedMark:
            toggleMark();
            break;
    }
}

void ReturnList::addActionCommands(const QStringList& captions, const QList<Command>& more) {
    const QStringList ids = {QStringLiteral("Nuevo"),     QStringLiteral("Rectificativa"),
                             QStringLiteral("Modificar"), QStringLiteral("Eliminar"),
                             QStringLiteral("Genera"),    QStringLiteral("Presentadas")};
    // Menu entries follow the action order, with `more` inserted just before Presentadas; ids[a]
    // is indexed by the Action value.
    for (int a = NewReturn; a <= PresentedMark; ++a) {
        if (a == PresentedMark)
            for (const Command& c : more) addMenuCommand(c.caption, c.id, c.run);
        addMenuCommand(captions.value(a), ids[a], [this, a] { runAction(Action(a)); });
    }
}

void ReturnList::inCall(const std::function<void()>& call) {
    // actionFlag is true only while the call runs, and Restore puts back its earlier value when
    // the scope ends.
    Restore<Integer> busy(actionFlag, QzTrue);
    call();
}

bool ReturnList::hasTaxpayer(Action action) {
    // Actions that need no taxpayer pass at once; the others need a non-zero shown CUIT.
    if (!needsTaxpayer(action) || Ibcuit2 != Currency()) return true;
    tell(QStringLiteral("Debe seleccionar un Contribuyente"));
    return false;
}

bool ReturnList::rowToActOn(Action action, monthly_return::HeaderKey& key, const QString& laterRefusal) {
    if (!hasTaxpayer(action)) return false;
    // An empty list, a missing grid or no current row refuses before any key is read.
    if (listEmpty() || !grid_ || grid_->Row() < 0) {
        tell(QStringLiteral("Seleccione una DDJJ"));
        return false;
    }
    // The key comes from the current scratch row's values, never from cell texts.
    key = {rowValue(CCuit).toCurrency(), Integer(rowValue(CAno).toInt64()), Integer(rowValue(CMes).toInt64()),
           Integer(rowValue(CSec).toInt64())};
    // Without a refusal text there is no check for later sequences.
    if (laterRefusal.isEmpty()) return true;
    QString flag;
    // PPRC30_MOD gets the listed taxpayer and copies of the period, so key itself is never passed.
    // Only a flag of "S" after right-trimming lets the action go on; any other value shows
    // laterRefusal.
    Currency cuit = Ibcuit;
    Integer year = key.year, month = key.month, sequence = key.sequence;
    PPRC30_MOD::Execute(cuit, year, month, sequence, flag);
    // Focus returns to the list after each procedure call.
    takeFocusBack();
    if (qz_strf_mod::RTrim(flag) == QLatin1String("S")) return true;
    tell(laterRefusal);
    return false;
}

bool ReturnList::setMark(monthly_return::HeaderKey key, const QString& mark) {
    QString stored = mark;
    // The mark is handed over through a local copy; the result says whether the write was
    // accepted.
    const bool marked = PPRC31_MOD::Execute(key.cuit, key.year, key.month, key.sequence, stored);
    takeFocusBack();
    return marked;
}

void ReturnList::newReturn() {
    if (hasTaxpayer(NewReturn)) {
        Currency cuit = Ibcuit2;
        // Zero year, month and sequence with "S" open WFRM022 for a new return with no period
        // chosen.
        Integer year = 0, month = 0, sequence = 0;
        QString nueva = QStringLiteral("S");
        inCall([&] { WFRM022::QZObjDsp(cuit, Ibrazon, year, month, sequence, nueva); });
    }
    // Reloads even when no taxpayer was chosen.
    requestRefresh();
}

void ReturnList::newRectification() {
    monthly_return::HeaderKey k;
    // A rectification starts from the current row's period but hands over the shown CUIT and the
    // listed name.
    if (rowToActOn(Rectification, k)) {
        Currency cuit = Ibcuit2;
        QString nueva = QStringLiteral("S");
        inCall([&] { openModifyForm(cuit, Ibrazon, k.year, k.month, k.sequence, nueva); });
    }
    // The place is held whether or not the form opened, so the reload keeps the current position.
    holdPlaceAtNextLoad();
    requestRefresh();
}

void ReturnList::modifyReturn() {
    monthly_return::HeaderKey k;
    if (!rowToActOn(Modification, k,
                    QStringLiteral("Tiene Secuencias posteriores generadas, no puede modificar"))) {
    } else if (askedYes(QString::fromUtf8("Presentó la DDJJ en la KTV ???"))) {
        tell(
            QString::fromUtf8("Ud. confirmó que esta DDJJ esta presentada en la KTV, por lo tanto debe "
                              "Generar una rectificativa!!"));
        // This early return also skips the reload.
        if (!setMark(k, Presented)) return;  // refused (shown): the list stays as it is
    } else if (setMark(k, QStringLiteral("N"))) {
        // Unmarked first: it stays so even when the form is then cancelled. A refused mark
        // (shown) opens no form on a return that may be gone.
        QString nueva = QStringLiteral("N");
        // Unlike a rectification, this form gets the row's own CUIT from the key.
        inCall([&] { openModifyForm(k.cuit, Ibrazon, k.year, k.month, k.sequence, nueva); });
    }
    requestRefresh();
}

void ReturnList::deleteReturn() {
    monthly_return::HeaderKey k;
    if (!rowToActOn(Deletion, k,
                    QStringLiteral("Tiene Secuencias posteriores generadas, no puede Eliminar"))) {
    } else if (askedYes(QString::fromUtf8("Presentó la DDJJ en la KTV ???"))) {
        tell(QString::fromUtf8(
            "Ud. confirmó que esta DDJJ esta presentada en la KTV, Verifique por favor !!"));
    } else if (askedYes(QStringLiteral("Confirma la ELIMINACION de esta DDJJ?"))) {
        // A deletion that failed has shown why; only a done one says so.
        const bool deleted = monthly_return::deleteReturnWithDeductions(k);
        takeFocusBack();
        if (deleted) tell(QStringLiteral("DDJJ Eliminada"));
    }
    requestRefresh();
}

void ReturnList::generate() {
    monthly_return::HeaderKey k;
    if (!rowToActOn(Generation, k)) {
        requestRefresh();
        return;
    }
    // The current row is held before the panel opens, since the panel may leave another row
    // current or cause a reload.
    const ListGrid::HeldRow actedOn = holdCurrentRow();
    inCall([&] { return_neighbours::openGenerationPanel(k.cuit, k.year, k.month, k.sequence); });
    // No reload: the row acted on is written again, whatever row is current now, its key as the
    // panel handed it back and its other values as the load showed them. A list loaded again
    // meanwhile already shows what the data file holds.
    if (readRow(actedOn)) {
        setRowValue(CCuit, k.cuit);
        setRowValue(CAno, Value(int(k.year)));
        setRowValue(CMes, Value(int(k.month)));
        setRowValue(CSec, Value(int(k.sequence)));
        rewriteRow(actedOn);
    }
    // Shows the counters as they stood; with no reload here nothing is recounted.
    DSV();
}

void ReturnList::toggleMark() {
    monthly_return::HeaderKey k;
    if (rowToActOn(PresentedMark, k)) {
        // "N" flips to "P". Any other mark, in practice "P", flips to "N".
        const bool unmarked = qz_strf_mod::RTrim(rowValue(CMarc1).toText()) == QLatin1String("N");
        // The position is held only when the write succeeded, and the reload happens either way.
        if (setMark(k, unmarked ? Presented : QStringLiteral("N"))) holdPlaceAtNextLoad();
    }
    requestRefresh();
}
