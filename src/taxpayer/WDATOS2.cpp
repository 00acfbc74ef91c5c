/*
 * Shows and saves a registered taxpayer: the data page plus tabs for activities, units, partners
 * and bank accounts, each list registered in tab order. At start the lookup recordsets open, then
 * the list sources; U24V0I2 reads the master row when the display type is 2. The lists then reload
 * unless a close was asked for. A tab switch first makes the box being left give up the focus, so
 * its rule can send the user back to "Datos". Saving runs the page's master checks and the
 * activity and partner checks, writes the row in mode 1 and asks to close; closing repeats those
 * two checks as warnings only.
 */
#include "taxpayer/WDATOS2.h"

#include <QCoreApplication>

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/ActivitiesTab.h"
#include "taxpayer/CbuTab.h"
#include "taxpayer/PCONTROLACTIV_MOD.h"
#include "taxpayer/PCONTROLSOCIOS_MOD.h"
#include "taxpayer/PGRABAMAE_MOD.h"
#include "taxpayer/PTRAEMAE_MOD.h"
#include "taxpayer/UnitsTab.h"

namespace {

// The read-only recordsets the lists read, opened by the start in this order.
const QList<QPair<const char*, const char*>> SheetRecordsets = {
    {"MINESP", "IMINESP"},     {"IBACTIV", "IIBACTIV"},         {"IBUNIDAD", "IIBUNIDAD"},
    {"IBUNIDAD", "IIBUNIDAD"}, {"IBSOCIOS", "IIBSOCIOS"},       {"AGENTES", "IAGENTES"},
    {"IBCBU", "IIBCBU"},       {"ACTIVIDADES", "IACTIVIDADES"}, {"ACTIVIDADES", "IACTIVIDADES"},
    {"IBACTIV", "IIBACTIV"}};

const QStringList SheetTabs = {QStringLiteral("Datos"), QStringLiteral("Actividades"),
                               QStringLiteral("Habitaciones y/o Plazas"), QStringLiteral("Socios"),
                               QStringLiteral("Nro. CBU")};

}  // namespace

WDATOS2::WDATOS2() : ListSheet(QStringLiteral("WDATOS2")) {
    setWindowTitle(QStringLiteral("Datos del Contribuyente"));
    bmp2 = qzui::place<QLabel>(this, QStringLiteral("bmp2"), QRect(0, 0, 10395, 6315));

    qzui::placeLabel(this, QStringLiteral("C.U.I.T.:"), QRect(240, 165, 900, 255));
    Grid1 = qzui::place<QTabBar>(this, QStringLiteral("Grid1"), QRect(120, 540, 9180, 360));
    for (int i = 0; i < SheetTabs.size(); ++i) {
        Grid1->addTab(SheetTabs[i]);
        // The data is 1-based, while frames_ is indexed from 0 by the tab index.
        Grid1->setTabData(i, i + 1);  // the tab's frame number
        auto* f = qzui::place<QFrame>(this, QStringLiteral("qzfrGrid1(%1)").arg(i + 1),
                                      QRect(120, 900, 9180, 5280));
        f->setFrameShape(QFrame::StyledPanel);
        f->setVisible(i == 0);
        frames_.append(f);
    }
    // Tabs keep their natural width.
    Grid1->setExpanding(false);
    page_ = new TaxpayerDataPage(*this, frames_[0]);
    page_->setGeometry(frames_[0]->rect());
    // The CUIT box leaves the page for the form, beside the "C.U.I.T.:" caption, and never takes
    // the focus: it is shown, not typed.
    page_->edtQZVIbcuit->setParent(this);
    page_->edtQZVIbcuit->setGeometry(qzui::twipsToPixels(QRect(1160, 120, 1500, 300)));
    page_->edtQZVIbcuit->setFocusPolicy(Qt::NoFocus);
    // The page calls this to go back to the first tab; tabClicked then finds another current index
    // and gives up the switch.
    page_->showDataTab = [this] { Grid1->setCurrentIndex(0); };
    // The lists reload in the order of their tabs.
    activities_ = new ActivitiesTab(*this, frames_[1]);
    addTab(activities_);
    units_ = new UnitsTab(*this, frames_[2]);
    addTab(units_);
    partners_ = new PartnersTab(*this);
    addTab(partners_);
    cbuTab_ = new CbuTab(*this, frames_[4]);
    addTab(cbuTab_);
    // Every change of the current tab goes through tabClicked, including those made from code, as
    // in U38V0I2.
    connect(Grid1, &QTabBar::currentChanged, this, [this](int index) { tabClicked(index); });

    Actua = qzui::placeButton(this, QStringLiteral("Actua"), QStringLiteral("Grabar Datos"),
                              QRect(9480, 900, 720, 660));
    Btn_refresh = qzui::placeButton(this, QStringLiteral("Btn_refresh"), QStringLiteral("Actualizar Datos"),
                                    QRect(9480, 1680, 720, 660));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(9480, 5520, 720, 660));
    setCancelButton(Btn_cancel);
    bmp2->lower();

    // The button saves; of the two "Grabar" commands, the one named Grabar only switches tabs and
    // the one named Actualizar saves.
    addSheetButton(Actua, [this] { U22V0I2(); });
    addSheetButton(Btn_refresh, [this] { refreshLists(); });
    addSheetButton(Btn_cancel, [this] { UnloadForm(); });
    addSheetCommand(QStringLiteral("Grabar"), QStringLiteral("Grabar"), [this] { U38V0I2(); });
    addSheetCommand(QStringLiteral("Grabar"), QStringLiteral("Actualizar"), [this] { U22V0I2(); });
    addSheetCommand(QStringLiteral("..."), QStringLiteral("TraeLoc"), [this] { page_->U11V0I2(); });
}

WDATOS2::~WDATOS2() = default;

Integer WDATOS2::QZObjDsp(Integer& frAV37Xtipo, Currency& frAV38Ibcuit) {
    auto& f = instance<WDATOS2>();
    // The caller's CUIT is bound straight to the page's row, so the row holds it before U24V0I2
    // reads the master.
    return f.displayWaiting({{f.Xtipo, frAV37Xtipo}, {f.page_->row.IbCuit, frAV38Ibcuit}});
}

Qt::WindowFlags WDATOS2::subWindowFlags() const {
    return fixedBorderFlags();
}

// ---------------------------------------------------------------- display

void WDATOS2::qz_Init_all() {
    page_->clear();
    Xtipo = 0;
    Textoley.clear();
    // Back to 0 to match prepareControls, which shows the first tab.
    currentTab = 0;
}

void WDATOS2::prepareControls() {
    ListSheet::prepareControls();
    // The nesting counter starts at 0 on every display.
    tabClicks_ = 0;
    {
        // Signals are blocked so this reset does not run tabClicked against the previous display's
        // currentTab; the frames are then set by hand.
        const QSignalBlocker quiet(Grid1);
        Grid1->setCurrentIndex(0);
    }
    for (int i = 0; i < frames_.size(); ++i) frames_[i]->setVisible(i == 0);
    page_->fillLists();
}

void WDATOS2::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Actua, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(page_->qzBtn55, QStringLiteral(".\\Buscar4.jpg"));
    // The activities tab hands over its own button and picture pairs.
    for (const auto& [button, picture] : activities_->pictures()) setPicture(button, picture);
    setPicture(units_->Btn_modificar2, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(partners_->Btn_agregar3, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(partners_->Btn_modificar3, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(partners_->Btn_borrar3, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(cbuTab_->Btn_agregar4, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(cbuTab_->Btn_modificar4, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(cbuTab_->Btn_borrar4, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(bmp2, qzpictures::pictureName(qzpictures::kBackground));
}

void WDATOS2::startRoutine() {
    // Every editable control is enabled again because the form object outlives a display.
    for (QWidget* w : page_->editableControls()) w->setEnabled(true);
    // Lookups open before the list sources and before the master row is read.
    openRecordsets();
    openListSources();
    U24V0I2();
    // The lists reload and the page is shown only when no close was asked for during the start;
    // otherwise the form unloads at once with shownFlag set.
    if (!closeRequest) {
        reloadLists();
        redisplay();
        return;
    }
    shownFlag = QzTrue;
    UnloadForm();
}

void WDATOS2::openRecordsets() {
    openLookups(SheetRecordsets);
}

qzdb::Recordset* WDATOS2::recordset(const QString& table) const {
    return lookup(table);
}

void WDATOS2::closeRecordsets() {
    closeLookups();
}

void WDATOS2::U24V0I2() {
    // RTrim strips only trailing blanks; the text keeps its line break and quotes.
    Textoley = qz_strf_mod::RTrim(
        QStringLiteral(
            "Verifique el cumplimiento de los requisitos de la ley provincial y de la resolución general "
            "de la Dirección que correspondan\r\n") +
        QStringLiteral("\"Exceptúase a las Operaciones con Consumidores Finales y Comercio Minoristas\""));
    activities_->setToolTips();
    // Only display type 2 shows the save button and reads the master row with its locality; other
    // types keep the row as bound from the caller.
    if (Xtipo == 2) {
        Actua->setVisible(true);
        PTRAEMAE_MOD::Read(page_->row.IbCuit, page_->row, page_->LocPos);
        takeFocusBack();
    }
    // afterLoad and markLists run for every display type before the page is repainted.
    page_->afterLoad();
    markLists();
    redisplay();
}

void WDATOS2::readCurrentField() {
    page_->readCurrentField();
}

void WDATOS2::redisplay() {
    page_->display();
}

void WDATOS2::beforeListLoad() {
    page_->readCurrentField();
    redisplay();
}

// ---------------------------------------------------------------- tabs, keys, commands

void WDATOS2::tabClicked(int index) {
    // A fourth nested switch, the -1 index of an empty tab bar and a click on the tab already
    // shown are ignored.
    if (tabClicks_ >= 3 || index < 0 || index == currentTab) return;
    // The counter is one higher for this call and goes back when it returns, so switches set off
    // by processEvents below count toward the limit.
    qzforms::Restore<int> nested(tabClicks_, tabClicks_ + 1);
    // Giving the focus to the strip makes the box being left lose it, so its rule runs.
    if (Grid1->isVisible() && Grid1->isEnabled()) Grid1->setFocus();
    // Lets that rule run now. E.g. on "Datos" the user clicks tab 2, the rule refuses and calls
    // showDataTab, the nested tabClicked(0) is ignored because 0 is still currentTab, and the
    // check below returns.
    QCoreApplication::processEvents();
    // The box left refused its value and sent the user back to the "Datos" tab.
    if (Grid1->currentIndex() != index) return;
    const int old = currentTab;
    // The new frame is shown before the old one is hidden.
    frames_[index]->setVisible(true);
    frames_[old]->setVisible(false);
    // The focus follows the user into the tab's list; coming back leftwards to the activities
    // it lands on the description box first. The partners and bank-account tabs move none.
    const bool rightwards = index > old;
    // For "Datos" the candidate names run from the bottom of the page upwards.
    if (index == 0) {
        QZ_AXFUN::FocusFirstControl(
            this, {"edtQZVIbmail", "edtQZVIbcaraccuit", "cmbQZVCarcod", "cmbQZVCarcod2", "edtQZVIbtel",
                   "edtQZVIbfirnomb", "edtQZVIbfeccierre", "edtQZVIbfecinsc", "edtQZVIbfecinicio",
                   "edtQZVIbsuc", "edtQZVIbemp", "chkQZVIbsucesion", "dynQZVPjurcod", "cmbQZVIbpers"});
    } else if (index == 1) {
        QZ_AXFUN::FocusFirstControl(
            this, rightwards ? QStringList{"ctrS79gs"} : QStringList{"edtQZVActdes5", "ctrS79gs"});
    } else if (index == 2) {
        QZ_AXFUN::FocusFirstControl(this, {"ctrS96gs"});
    }
    frames_[index]->update();
    // Updated last, so any early return leaves the previous tab recorded.
    currentTab = index;
}

void WDATOS2::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // Only the first registered tab, the activities list, is reloaded; nothing is when no tab is
    // registered.
    if (reloadPending() && !tabs().isEmpty()) reloadList(*tabs().first());
    if (closeRequest) UnloadForm();
}

void WDATOS2::showHelp() {
    openHelpTopic();
}

void WDATOS2::U38V0I2() {
    // Two switches, each through tabClicked, so the box being left runs its rule; the sheet ends
    // on the activities tab and markAndFinish follows.
    Grid1->setCurrentIndex(2);
    Grid1->setCurrentIndex(1);
    markAndFinish();
}

// ---------------------------------------------------------------- save and closing

bool WDATOS2::saveChecksPass() {
    const TaxpayerRow& r = page_->row;
    // Starts from the page's master checks with default options.
    bool pass = page_->masterChecksPass({});
    // Each failed check shows its message and clears pass, so the user sees every failure, not
    // only the first.
    const auto check = [&pass](bool fails, const char* message) {
        if (!fails) return;
        TaxpayerDataPage::tell(message);
        pass = false;
    };
    // Copied because the procedures take the CUIT by reference.
    Currency cuit = r.IbCuit;
    Integer hasActivity = 0;
    PCONTROLACTIV_MOD::Execute(cuit, hasActivity);
    takeFocusBack();
    check(hasActivity == 0, "Debe cargar actividad del Contribuyente");
    // Partners are checked only for the legal form that needs them; a reply of 2 means they are
    // missing.
    if (r.PJurCod == PCONTROLSOCIOS_MOD::FormNeedingPartners) {
        Integer partners = 0;
        PCONTROLSOCIOS_MOD::Execute(cuit, partners);
        takeFocusBack();
        check(partners == 2, "Debe ingresar Socios");
    }
    return pass;
}

void WDATOS2::U22V0I2() {
    // The grids' rows are read before the checks.
    readListRows();
    if (!saveChecksPass()) {
        TaxpayerDataPage::tell("No Graba!");
        redisplay();
        return;
    }
    TaxpayerRow r = page_->row;
    // Unlike the new-taxpayer save, document type and number are written as the row holds them.
    r.CarCod = PGRABAMAE_MOD::RoleOf(page_->Carcod, page_->Carcod2);
    // Mode 1; the new-taxpayer form passes 0.
    const qzproc::WriteOutcome out = PGRABAMAE_MOD::Write(1, r);
    takeFocusBack();
    if (!out.written) {
        // Not written: the reason once (an engine error has been shown already), the sheet
        // stays open with what the user entered.
        if (out.status == PGRABAMAE_MOD::NotFoundError || out.status == 1)
            qzui::MsgBox(out.text, qzui::vbInformation | qzui::vbOKOnly);
        redisplay();
        return;
    }
    // Xtipo reaches the caller as 2; closeRequest makes Qz_Enter_exec unload the sheet.
    Xtipo = 2;
    closeRequest = QzTrue;
}

void WDATOS2::U42V0I2() {
    // The save's two checks as warnings only, partners first; nothing is refused and the focus is
    // not taken back.
    Currency cuit = page_->row.IbCuit;
    if (page_->row.PJurCod == PCONTROLSOCIOS_MOD::FormNeedingPartners) {
        Integer partners = 0;
        PCONTROLSOCIOS_MOD::Execute(cuit, partners);
        if (partners == 2) TaxpayerDataPage::tell("Debe ingresar Socios");
    }
    Integer hasActivity = 0;
    PCONTROLACTIV_MOD::Execute(cuit, hasActivity);
    if (hasActivity == 0) TaxpayerDataPage::tell("Debe cargar actividad del Contribuyente");
}

void WDATOS2::onUnload() {
    // The warnings run while the recordsets are still open; closing them comes next.
    U42V0I2();
    closeRecordsets();
    ListSheet::onUnload();
    // After the base unload the current field is still read, its letter checked and the page
    // repainted.
    page_->readCurrentField();
    page_->checkLetter();
    redisplay();
}
