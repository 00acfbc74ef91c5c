/*
 * Builds the new-taxpayer form around a TaxpayerDataPage whose CUIT box sits in a grey frame above
 * it, with the activity and unit line lists on two never-shown tabs. The CUIT rule checks the
 * typed CUIT's check digit and registration, then sets person type, roles and legal form from it;
 * the name and role rules only warn or copy the CUIT. Saving reads the list rows, runs the master
 * checks and writes a copy of the page's row. When that write succeeds, it opens WDATOS2 on the
 * CUIT with display type 2 and then asks to close. At start the display type decides whether the
 * CUIT is typed or the caller's, shown locked.
 */
#include "taxpayer/WDATOS.h"

#include "frame/forms/PictureNames.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "runtime/QZ_AXFUN.h"
#include "taxpayer/NewTaxpayerUnitLines.h"
#include "taxpayer/PCUITREPE_MOD.h"
#include "taxpayer/PCUIT_MOD.h"
#include "taxpayer/PGRABAMAE_MOD.h"
#include "taxpayer/WDATOS2.h"

namespace {

// One frame per name is built, though only the first, holding the data page, is ever visible.
const QStringList NewTaxpayerTabs = {QStringLiteral("Datos"), QStringLiteral("Actividades"),
                                     QStringLiteral("Habitaciones y/o Plazas")};

// The page's fields in the order they take the focus (locked and hidden ones are passed over).
const QStringList FocusOrder = {
    "edtQZVIbcuit2",  "edtQZVIbrazon",     "edtQZVIbfanta",    "edtQZVIbletra",     "edtQZVIbmop",
    "edtQZVIbreg",    "cmbQZVIbpram",      "edtQZVIbcalle",    "edtQZVIbpuerta",    "edtQZVIbpiso",
    "edtQZVIbdpto",   "edtQZVIbofic",      "edtQZVIbtorre",    "edtQZVIbmanz",      "edtQZVIblote",
    "edtQZVIbbarrio", "edtQZVLocpos",      "chkQZVIbsucesion", "dynQZVPjurcod",     "edtQZVIbemp",
    "edtQZVIbsuc",    "edtQZVIbfecinicio", "edtQZVIbfecinsc",  "edtQZVIbfeccierre", "edtQZVIbfirnomb",
    "edtQZVIbtel",    "cmbQZVCarcod",      "cmbQZVCarcod2",    "edtQZVIbcaraccuit", "edtQZVIbmail"};

// Marked as required on the page through markRequired; the names are the page's own control names.
const QStringList RequiredFields = {
    "edtQZVIbrazon",   "edtQZVIbreg",     "cmbQZVIbpram",  "edtQZVIbcalle", "edtQZVIbbarrio",
    "edtQZVLocpos",    "cmbQZVIbpers",    "dynQZVPjurcod", "edtQZVIbemp",   "edtQZVIbfecinicio",
    "edtQZVIbfecinsc", "edtQZVIbfirnomb", "edtQZVIbtel",   "cmbQZVCarcod"};

// Unlike the taxpayer sheet, which builds its page with default settings, this form asks for an
// editable CUIT and its own date-error title, role caption and category note.
TaxpayerDataPage::Settings pageSettings() {
    TaxpayerDataPage::Settings s;
    s.cuitEditable = true;
    s.dateErrorTitle = QStringLiteral("Datos");
    s.emptyUnreadableDate = true;
    s.roleCaption = QStringLiteral("Carácter:");
    s.categoryNote = QStringLiteral("(anexo y artículo de la ley)");
    return s;
}

}  // namespace

WDATOS::WDATOS() : ListSheet(QStringLiteral("WDATOS")) {
    setWindowTitle(QStringLiteral("Datos del Contribuyente"));
    // The background covers the whole design area and is lowered once every control exists.
    bmp2 = qzui::place<QLabel>(this, QStringLiteral("bmp2"), QRect(0, 0, 10380, 6300));

    // The CUIT in its grey frame above the page: typed first, it decides the rest.
    cuitFrame_ = qzui::place<QFrame>(this, QStringLiteral("cuitFrame"), QRect(120, 120, 9180, 480));
    // autoFillBackground is needed for the palette's grey Window colour to be painted.
    cuitFrame_->setFrameShape(QFrame::Panel);
    cuitFrame_->setAutoFillBackground(true);
    QPalette grey = cuitFrame_->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    cuitFrame_->setPalette(grey);
    QLabel* cuitCaption =
        qzui::placeLabel(cuitFrame_, QStringLiteral("C.U.I.T.:"), QRect(120, 120, 900, 255));
    QFont bold = cuitCaption->font();
    bold.setBold(true);
    cuitCaption->setFont(bold);

    // The tab strip and the two further pages are never shown.
    Grid1 = qzui::place<QTabBar>(this, QStringLiteral("Grid1"), QRect(120, 600, 9180, 360));
    // Tabs and frames are built as in the taxpayer sheet, but the strip is hidden, so only the
    // first frame ever shows.
    for (int i = 0; i < NewTaxpayerTabs.size(); ++i) {
        Grid1->addTab(NewTaxpayerTabs[i]);
        auto* f = qzui::place<QFrame>(this, QStringLiteral("qzfrGrid1(%1)").arg(i + 1),
                                      QRect(120, 720, 9180, 5460));
        f->setFrameShape(QFrame::StyledPanel);
        f->setVisible(i == 0);
        frames_.append(f);
    }
    Grid1->setVisible(false);

    page_ = new TaxpayerDataPage(*this, frames_[0], pageSettings());
    page_->setGeometry(frames_[0]->rect());
    // The page's CUIT box is renamed to the name FocusOrder holds and moved onto the grey frame,
    // where its geometry is relative to that frame.
    QLineEdit* cuitBox = page_->edtQZVIbcuit;
    cuitBox->setObjectName(QStringLiteral("edtQZVIbcuit2"));
    cuitBox->setParent(cuitFrame_);
    cuitBox->setGeometry(qzui::twipsToPixels(QRect(1100, 90, 1500, 300)));
    cuitBox->setAlignment(Qt::AlignRight);
    page_->qzBtn55->setObjectName(QStringLiteral("qzBtn58"));
    // The required marks and the "( * )" legend go on the page itself.
    page_->markRequired(RequiredFields);
    qzui::placeLabel(page_, QStringLiteral("( * )"), QRect(120, 4830, 500, 255));
    qzui::placeLabel(page_, QStringLiteral("Datos obligatorios"), QRect(620, 4830, 1800, 255));
    // Three rules: the CUIT box, the name box, looked up on the page by name, and the
    // natural-person role combo.
    page_->setRule(cuitBox, [this] { U29V032(); });
    nameBox_ = page_->findChild<QLineEdit*>(QStringLiteral("edtQZVIbrazon"));
    page_->setRule(nameBox_, [this] { U17V032(); });
    page_->setRule(page_->cmbQZVCarcod, [this] { U25V032(); });
    // Called once every page control exists and the CUIT box has its new name; a name not found is
    // skipped.
    putInTabOrder();

    // Both line lists sit in the hidden frames and are registered as tabs; units_ is the list
    // Qz_Enter_exec reloads.
    activities_ = new NewTaxpayerUnitLines(*this, frames_[1], QStringLiteral("ctrS92gs"), page_->row.IbCuit,
                                           {{"qzBtn101", "&Agregar"}, {"qzBtn102", "&Borrar"}});
    units_ = new NewTaxpayerUnitLines(*this, frames_[2], QStringLiteral("ctrS105gs"), page_->row.IbCuit,
                                      {{"qzBtn114", "Agrega"}});
    addTab(activities_);
    addTab(units_);

    Grabo = qzui::placeButton(this, QStringLiteral("Grabo"), QStringLiteral("Grabar"),
                              QRect(9480, 720, 720, 660));
    Btn_refresh = qzui::placeButton(this, QStringLiteral("Btn_refresh"),
                                    QStringLiteral("Actualizar pantalla"), QRect(9480, 1500, 720, 660));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(9480, 5520, 720, 660));
    setCancelButton(Btn_cancel);
    // Lowered after every placement so the background sits behind all controls.
    bmp2->lower();

    addSheetButton(Grabo, [this] { U15V033(); });
    addSheetButton(Btn_refresh, [this] { refreshLists(); });
    addSheetButton(Btn_cancel, [this] { UnloadForm(); });
    // The list commands only repaint the page here.
    addSheetCommand(QStringLiteral("&Agregar"), QStringLiteral("Agregar"), [this] { redisplay(); });
    addSheetCommand(QStringLiteral("&Borrar"), QStringLiteral("Borrar"), [this] { redisplay(); });
    addSheetCommand(QStringLiteral("Grabar"), QStringLiteral("Grabar"), [this] { U15V033(); });
    addSheetCommand(QStringLiteral("..."), QStringLiteral("TraeLoc"), [this] { page_->U11V0I2(); });
    addSheetCommand(QStringLiteral("Agrega"), QStringLiteral("AgregaH"), [this] { redisplay(); });
}

Integer WDATOS::QZObjDsp(Integer& frAV37Xtipo, Currency& frAV38Ibcuit) {
    auto& f = instance<WDATOS>();
    // displayWaiting pairs each form variable with the caller's, which is how the display type
    // reaches the caller as 2 after a save.
    return f.displayWaiting({{f.Xtipo, frAV37Xtipo}, {f.callerCuit, frAV38Ibcuit}});
}

Qt::WindowFlags WDATOS::subWindowFlags() const {
    return fixedBorderFlags();
}

// Chains the widgets pairwise in list order, skipping names not found: if "edtQZVIbfanta" were
// missing, edtQZVIbrazon would be followed by edtQZVIbletra.
void WDATOS::putInTabOrder() {
    QWidget* before = nullptr;
    for (const QString& name : FocusOrder) {
        auto* w = findChild<QWidget*>(name);
        if (before && w) QWidget::setTabOrder(before, w);
        if (w) before = w;
    }
}

// ---------------------------------------------------------------- display

void WDATOS::qz_Init_all() {
    // The page's row and lists are cleared before the display type and the caller's CUIT go to 0.
    page_->clear();
    Xtipo = 0;
    callerCuit = Currency();
}

void WDATOS::prepareControls() {
    // Only the data page is ever shown: no tab is selected here but the first.
    ListSheet::prepareControls();
    // The page's lists are filled after the base preparation, on every display.
    page_->fillLists();
}

void WDATOS::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Grabo, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(page_->qzBtn55, QStringLiteral(".\\Buscar4.jpg"));
    setPicture(bmp2, qzpictures::pictureName(qzpictures::kBackground));
}

void WDATOS::startRoutine() {
    // The form object outlives a display: every display starts as a fresh form does.
    for (QWidget* w : page_->editableControls()) w->setEnabled(true);
    // The person type is never typed: applyCuitPrefix sets it from the CUIT.
    page_->cmbQZVIbpers->setEnabled(false);
    page_->showPersonType(true);
    page_->chkQZVIbsucesion->setVisible(false);
    page_->dynQZVPjurcod->setVisible(true);
    // Display types 2 and 3 show the caller's taxpayer: no save button, and the caller's CUIT is
    // copied into the row.
    const bool callersTaxpayer = Xtipo == 2 || Xtipo == 3;
    Grabo->setVisible(!callersTaxpayer);
    // The caller's CUIT is only shown: locked and passed over, so its rule never runs on it.
    page_->edtQZVIbcuit->setReadOnly(callersTaxpayer);
    page_->edtQZVIbcuit->setFocusPolicy(callersTaxpayer ? Qt::NoFocus : Qt::StrongFocus);
    if (callersTaxpayer) page_->row.IbCuit = callerCuit;
    // A new taxpayer starts as category "A", with person type 1, role 1, document type 1 and
    // closing month 12, its legal form disabled until the CUIT's prefix decides it.
    if (Xtipo == 1) {
        TaxpayerRow& r = page_->row;
        r.IbCateg = QStringLiteral("A");
        r.IbPram = 1;
        r.IbPers = 1;
        page_->dynQZVPjurcod->setEnabled(false);
        page_->Carcod = 1;
        r.IbTipoDoc = 1;
        r.IbFecCierre = 12;
    }
    // List sources open before markAndFinish so the hidden lists can follow the CUIT.
    openListSources();
    markAndFinish();
    // A close requested during the start unloads at once, with shownFlag set first and the focus
    // left alone.
    if (closeRequest) {
        shownFlag = QzTrue;
        UnloadForm();
        return;
    }
    // The focus goes to the name box when the CUIT is locked, to the CUIT box otherwise.
    QZ_AXFUN::FocusControl(this, callersTaxpayer ? nameBox_ : page_->edtQZVIbcuit);
}

void WDATOS::readCurrentField() {
    page_->readCurrentField();
}

void WDATOS::redisplay() {
    page_->display();
}

void WDATOS::beforeListLoad() {
    // The field being edited is read into the row before the page is repainted, so a typed value
    // survives the list reload.
    page_->readCurrentField();
    redisplay();
}

void WDATOS::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // Only the units list is reloaded here; closeRequest, set by a save that went on to the
    // taxpayer sheet, then unloads the form.
    if (reloadPending()) reloadList(*units_);
    if (closeRequest) UnloadForm();
}

// ---------------------------------------------------------------- field rules

void WDATOS::U29V032() {
    // The list rows are read before the CUIT is judged.
    readListRows();
    Currency& cuit = page_->row.IbCuit;
    // Any CUIT but 0 is checked: a negative one is no CUIT and goes back to 0 too.
    if (cuit != Currency()) {
        Integer right = 0;
        // A registered CUIT is reported and cleared whatever the check digit said; a wrong check
        // digit alone clears it without a message.
        PCUIT_MOD::Execute(cuit, right);
        Integer registered = 0;
        PCUITREPE_MOD::Execute(cuit, registered);
        if (registered == 1) {
            TaxpayerDataPage::tell("Ya esta cargado el CUIT");
            cuit = Currency();
        } else if (right == 0) {
            cuit = Currency();
        } else {
            // Only a valid, unregistered CUIT sets the fields its prefix decides.
            applyCuitPrefix();
        }
    }
    markAndFinish();  // the hidden lists follow the CUIT
}

void WDATOS::applyCuitPrefix() {
    TaxpayerRow& r = page_->row;
    // A natural person gets type 1, role 1, no second role, its own CUIT as signer's and legal
    // form 0, hidden; otherwise type 2, second role 4, no signer's CUIT and legal form 1, shown
    // and editable.
    const bool natural = page_->isNaturalPerson();
    page_->showPersonType(natural);
    page_->dynQZVPjurcod->setVisible(!natural);
    page_->dynQZVPjurcod->setEnabled(!natural);
    if (natural) {
        r.IbPers = 1;
        page_->Carcod = 1;
        page_->Carcod2 = 0;
        r.IbCaracCuit = r.IbCuit;
        r.PJurCod = 0;
    } else {
        r.IbPers = 2;
        page_->Carcod = 0;
        page_->Carcod2 = 4;
        r.IbCaracCuit = Currency();
        r.PJurCod = 1;
    }
}

void WDATOS::U17V032() {
    readListRows();
    // Only a warning: the name stays and the rule finishes either way.
    if (page_->row.IbCuit == Currency()) TaxpayerDataPage::tell("Ingrese CUIT!");
    finishRule();
}

void WDATOS::U25V032() {
    readListRows();
    // Role 1 copies the taxpayer's own CUIT to the signer's; any other role leaves the signer's
    // CUIT as it was.
    if (page_->Carcod == 1) page_->row.IbCaracCuit = page_->row.IbCuit;
    finishRule();
}

// ---------------------------------------------------------------- save

void WDATOS::U15V033() {
    // The grids' rows are read first, so the checks see what is in the lists.
    readListRows();
    // Digits 6 and 7 pass the box but not the save; a month of 0 is refused here only.
    if (!page_->masterChecksPass({.highestDigit = 5, .refuseBelowZero = true, .closingMonth = true})) {
        TaxpayerDataPage::tell("No Graba!");
        redisplay();
        return;
    }
    // The row is copied, so the role code and document fields set for the write never reach the
    // page, and a failed write leaves the page as typed.
    TaxpayerRow r = page_->row;
    // RoleOf folds both role combos into the one code written.
    r.CarCod = PGRABAMAE_MOD::RoleOf(page_->Carcod, page_->Carcod2);
    r.IbTipoDoc = 1;
    r.IbNroDoc = 0;
    // Mode 0 here; the taxpayer sheet's save passes 1.
    const qzproc::WriteOutcome out = PGRABAMAE_MOD::Write(0, r);
    // The focus comes back to the form after the write, whatever its outcome.
    takeFocusBack();
    if (!out.written) {
        // Not inserted (another copy registered the CUIT meanwhile, or the engine refused and
        // has said why): the form stays with what the user typed and no sheet opens.
        if (out.status == 1) qzui::MsgBox(out.text, qzui::vbInformation | qzui::vbOKOnly);
        redisplay();
        return;
    }
    // Display type 2 makes the sheet read the master row just written; the CUIT goes as a copy.
    Xtipo = 2;
    Currency cuit = r.IbCuit;
    callOtherForm([&] { WDATOS2::QZObjDsp(Xtipo, cuit); });
    // Set once the sheet has returned; Qz_Enter_exec then unloads this form.
    closeRequest = QzTrue;
}
