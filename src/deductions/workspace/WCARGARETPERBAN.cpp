/*
 * A panel that lists one taxpayer's monthly returns from IBDJMAE with their five deduction totals,
 * and launches the work on them. Choosing a taxpayer in the combo, by click or by leaving it, sets
 * CUIT, loads its name and control system and refreshes the grid, whose rows are keyed by CUIT.
 * Moving through the grid keeps selectedYear, selectedMonth and selectedSequence current. Each
 * menu command and its button call the same handler, which first checks that a taxpayer, and for
 * most a return, is chosen, then opens the matching form through callForm. The import panel and
 * the listing go through the Calls hooks when these are set.
 */
#include "deductions/workspace/WCARGARETPERBAN.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/workspace/WIMPORTACION.h"
#include "frame/forms/PictureNames.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "monthly_return/procedures/PPRC27_MOD.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"
#include "platform/system/FontMap.h"
#include "printing/RPERCEP_MOD.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"

namespace {

const QString CuitPicture = qzfield::cuit().picture;
const QString AmountPicture = qzfield::amount(11).picture;

enum Column { Mes, Ano, Sec, Desg, Reten, Percep, Banca, SAnt, Total, Cuit };

// One set of hooks shared by every panel instance and made on first use; empty members mean the
// real forms.
WCARGARETPERBAN::Calls& calls() {
    static WCARGARETPERBAN::Calls c;
    return c;
}

void inform(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbInformation);
}

// When set, the hook replaces the real import panel and gets the same arguments.
void openImportPanel(Currency& cuit, QString& name, Integer& year, Integer& month, Integer& sequence) {
    if (calls().importPanel)
        calls().importPanel(cuit, name, year, month, sequence);
    else
        WIMPORTACION::QZObjDsp(cuit, name, year, month, sequence);
}

// When set, the hook replaces the RPERCEP_MOD listing and gets the same arguments.
void printDeductionsListing(Currency& cuit, QString& name, Integer& year, Integer& month, Integer& sequence) {
    if (calls().deductionsListing)
        calls().deductionsListing(cuit, name, year, month, sequence);
    else
        RPERCEP_MOD::Execute(cuit, name, year, month, sequence);
}

// All side buttons share x 9780 and a size of 660 by 600; only y differs.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip, int y) {
    return qzui::placeButton(parent, name, tip, {9780, y, 660, 600});
}

}  // namespace

// Replaces every hook at once; a default Calls brings back the real forms.
void WCARGARETPERBAN::setCalls(Calls c) {
    calls() = std::move(c);
}

WCARGARETPERBAN::WCARGARETPERBAN() : WorkPanel(QStringLiteral("WCARGARETPERBAN")) {
    // Each menu command calls the same handler as its button below, so both paths run the same
    // checks.
    addMenuCommand(QStringLiteral("&Nuevo Periodo"), QStringLiteral("Nueva Carga"), [this] { U11V0K2(); });
    addMenuCommand(QStringLiteral("&Modificar"), QStringLiteral("Modificar"), [this] { U13V0K2(); });
    addMenuCommand(QStringLiteral("&Imprimir"), QStringLiteral("Imprimir"), [this] { U15V0K2(); });
    addMenuCommand(QStringLiteral("Nueva &Secuencia"), QStringLiteral("Nueva Secuencia"),
                   [this] { U12V0K2(); });
    addMenuCommand(QStringLiteral("&Eliminar"), QStringLiteral("Borrar"), [this] { U14V0K2(); });
    addMenuCommand(QStringLiteral("Im&portar"), QStringLiteral("Importar"), [this] { U16V0K2(); });
    setWindowTitle(
        QString::fromUtf8("Carga Retención - Percepción - Bancarización - Saldo Anterior - Desgravaciones"));

    background = qzui::place<QLabel>(this, QStringLiteral("background"), {0, 0, 10545, 5505});
    qzui::placeLabel(this, QStringLiteral("Contribuyente"), {120, 165, 1300, 285});
    dynQZVIbcuit = qzui::place<QComboBox>(this, QStringLiteral("dynQZVIbcuit"), {1440, 120, 5400, 315});
    edtQZVIbcuit2 = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVIbcuit2"), {7020, 120, 1800, 315});
    // Display only: it shows the chosen CUIT as DSV formats it and cannot take focus.
    edtQZVIbcuit2->setReadOnly(true);
    edtQZVIbcuit2->setFocusPolicy(Qt::NoFocus);
    edtQZVIbcuit2->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    dynQZVIbcuit->installEventFilter(this);
    // A click takes the choice only while taxpayers_.InSet is QzFalse.
    connect(dynQZVIbcuit, &QComboBox::activated, this, [this] {
        if (taxpayers_.InSet == QzFalse) chooseTaxpayer();
    });

    ctrS9gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS9gs"), {60, 600, 9600, 4800});

    Btn_nuevo = pictureButton(this, QStringLiteral("Btn_nuevo"), QStringLiteral("Nueva DDJJ"), 120);
    Btn_secuencia =
        pictureButton(this, QStringLiteral("Btn_secuencia"), QStringLiteral("Rectificativa"), 780);
    Btn_modificar = pictureButton(this, QStringLiteral("Btn_modificar"), QStringLiteral("Modificar"), 1440);
    Btn_borrar = pictureButton(this, QStringLiteral("Btn_borrar"), QStringLiteral("Eliminar DDJJ"), 2100);
    Btn_imprimir =
        pictureButton(this, QStringLiteral("Btn_imprimir"), QStringLiteral("Imprimir Detalle"), 2760);
    Btn_importar =
        pictureButton(this, QStringLiteral("Btn_importar"), QStringLiteral("Importar Datos"), 3420);
    Btn_cancel = pictureButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"), 4800);
    setCancelButton(Btn_cancel);
    setEnterConfirmsAnywhere();

    // The grid reads IBDJMAE through index IIBDJMAE, limited to keys that begin with the current
    // CUIT, which is 0 until a taxpayer is chosen.
    setSource(QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"));
    setKeyPrefix([this] { return QList<qzdb::Value>{qzdb::Value(CUIT)}; });
    const auto amount = qzfield::money(11, 2, AmountPicture);
    setGrid(ctrS9gs,
            {
                {"DJMMes", "Mes", qzfield::month(), 500, "A22DJMMes"},
                {"DJMAno", QString::fromUtf8("Año"), qzfield::year(), 650, "A21DJMAno"},
                {"DJMSec", "Sec.", qzfield::digit(), 500, "A23DJMSec"},
                {"DJMDesg", "Desgravacion", amount, 1100, "A34DJMDesg"},
                {"DJMReten", "Retencion", amount, 1100, "A36DJMRete"},
                {"DJMPercep", "Percepcion", amount, 1100, "A35DJMPerc"},
                {"DJMBanca", "Rec. Bancaria", amount, 1150, "A37DJMBanc"},
                {"DJMSAnt", "Saldo Anterior", amount, 1200, "A38DJMSAnt"},
                {"Xtotal", "Total", qzfield::amount(), 1100, "AV5Xtotal", nullptr, false},
                {"IbCuit", "Ib Cuit", qzfield::cuit(), 0, "A15IbCuit"},
            },
            true);
    // IbCuit stays in the row, where the delete handler reads it, but it is not shown.
    ctrS9gs->Columns(Cuit).setVisible(false);
    // Desg through Total are the amount columns.
    for (int c = Desg; c <= Total; ++c) ctrS9gs->Columns(c).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setHelpColumn(Total);

    addButton(Btn_nuevo, [this] { U11V0K2(); });
    addButton(Btn_secuencia, [this] { U12V0K2(); });
    addButton(Btn_modificar, [this] { U13V0K2(); });
    addButton(Btn_borrar, [this] { U14V0K2(); });
    addButton(Btn_imprimir, [this] { U15V0K2(); });
    addButton(Btn_importar, [this] { U16V0K2(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

// Shows the one shared instance and returns what displayWaiting returns.
Integer WCARGARETPERBAN::QZObjDsp() {
    auto& f = instance<WCARGARETPERBAN>();
    return f.displayWaiting();
}

// Clears the taxpayer, the selected return and the values passed to the child forms.
void WCARGARETPERBAN::qz_Init_all() {
    CUIT = Currency();
    name.clear();
    controlSystem = 0;
    dueDate = Date();
    selectedYear = selectedMonth = selectedSequence = nextSequence = 0;
    frAV12Xtipo = frAV30Pagina = frAV16Xstop = 0;
}

void WCARGARETPERBAN::prepareControls() {
    WorkPanel::prepareControls();
    // Combo values are IbCuit and its texts are IbRazon; index -1 leaves no taxpayer chosen when
    // the panel opens.
    taxpayers_.FillFromTable(dynQZVIbcuit, Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IbCuit"),
                             QStringLiteral("IbRazon"), QzTrue);
    dynQZVIbcuit->setCurrentIndex(-1);
}

void WCARGARETPERBAN::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_nuevo, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_secuencia, QStringLiteral(".\\Rectificativa2.bmp"));
    setPicture(Btn_modificar, QStringLiteral(".\\Modificar2.jpg"));
    setPicture(Btn_borrar, QStringLiteral(".\\Borrar2.bmp"));
    setPicture(Btn_imprimir, QStringLiteral(".\\Imprimir1.bmp"));
    setPicture(Btn_importar, QStringLiteral(".\\Importar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(background, qzpictures::pictureName(qzpictures::kBackground));
}

void WCARGARETPERBAN::startEvent() {
    dynQZVIbcuit->setEnabled(true);
    DSV();
}

void WCARGARETPERBAN::onUnload() {
    taxpayers_.Clear();
    WorkPanel::onUnload();
}

void WCARGARETPERBAN::loadRowVariables(const qzdb::Recordset& source) {
    // Every column is a header field but Total, the sum of the five deductions (Null as 0).
    static const char* const fields[] = {"DJMMes",   "DJMAno",    "DJMSec",   "DJMDesg",
                                         "DJMReten", "DJMPercep", "DJMBanca", "DJMSAnt"};
    // fields[c] must stay in Column order. Null amounts become 0, but a Null month, year or
    // sequence passes as it is.
    for (int c = Mes; c <= SAnt; ++c) {
        const qzdb::Value v = source.Field(QString::fromLatin1(fields[c]));
        setRowValue(c, v.isNull() && c >= Desg ? qzdb::Value(Currency()) : v);
    }
    setRowValue(Cuit, source.Field(QStringLiteral("IbCuit")));
    Currency sum;
    // Example: Reten 100, Percep 50, Banca Null, SAnt 20 and Desg 30 give a Total of 200.
    for (int c : {Reten, Percep, Banca, SAnt, Desg}) sum = sum + rowValue(c).toCurrency();
    setRowValue(Total, qzdb::Value(sum));
}

// Each move in the grid stores the row's period and sequence for the handlers.
void WCARGARETPERBAN::rowChanged() {
    selectedMonth = rowValue(Mes).toInteger();
    selectedYear = rowValue(Ano).toInteger();
    selectedSequence = rowValue(Sec).toInteger();
}

void WCARGARETPERBAN::DSV() {
    edtQZVIbcuit2->setText(qz_stdfu_mod::FormatWithPicture(CUIT, CuitPicture));
}

// The comparison with CUIT means leaving the combo without a new choice reloads nothing; the event
// always goes on to WorkPanel.
bool WCARGARETPERBAN::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the combo takes its choice as the taxpayer, as a click on it does.
    if (watched == dynQZVIbcuit && event->type() == QEvent::FocusOut && dynQZVIbcuit->currentIndex() >= 0 &&
        taxpayers_.Value().toCurrency() != CUIT && !eventGuard)
        chooseTaxpayer();
    return WorkPanel::eventFilter(watched, event);
}

// CUIT is set first because the name lookup, the control-system lookup and the refresh all read
// it.
void WCARGARETPERBAN::chooseTaxpayer() {
    CUIT = taxpayers_.Value().toCurrency();
    DSV();
    PTRAECONTRIB_MOD::Execute(CUIT, name);
    PPRC09_MOD::Execute(CUIT, controlSystem);
    requestRefresh();
}

// A zero CUIT means no taxpayer yet: the user is told and nothing runs.
bool WCARGARETPERBAN::taxpayerChosen() {
    if (!CUIT.isZero()) return true;
    inform(QStringLiteral("Seleccione Contribuyente"));
    DSV();
    return false;
}

// Also refuses when the grid shows no return.
bool WCARGARETPERBAN::returnSelected() {
    if (!taxpayerChosen()) return false;
    if (!listEmpty()) return true;
    inform(QStringLiteral("Seleccione una DDJJ"));
    DSV();
    return false;
}

// Page resets to 1 on every opening; xtipo 0 starts a new return and 1 edits the given one.
void WCARGARETPERBAN::openEntryForm(Integer xtipo, Integer month, Integer year, Integer sequence) {
    frAV12Xtipo = xtipo;
    frAV30Pagina = 1;
    callForm([&] {
        return_neighbours::openDeductionsPanel(frAV12Xtipo, CUIT, name, month, year, sequence, frAV30Pagina,
                                               dueDate, controlSystem);
    });
}

// A new period needs only a taxpayer; month, year and sequence go as 0.
void WCARGARETPERBAN::U11V0K2() {
    if (!taxpayerChosen()) return;
    // The entry form asks for the period and looks up its due date itself.
    dueDate = Date();
    openEntryForm(0, 0, 0, 0);
}

void WCARGARETPERBAN::U12V0K2() {
    if (!returnSelected()) return;
    // nextSequence comes back from PPRC27_MOD, and the source offered is one below it: a next of 3
    // offers 2, the period's highest, and a next of 0 offers 0.
    PPRC27_MOD::Execute(CUIT, selectedYear, selectedMonth, selectedSequence, nextSequence);
    Integer source = nextSequence > 0 ? Integer(nextSequence - 1) : Integer(0);
    // Reset so that each opening of the dialog starts with the stop flag at 0.
    frAV16Xstop = 0;
    callForm([&] {
        return_neighbours::openNewSequenceDialog(CUIT, name, selectedYear, selectedMonth, source,
                                                 frAV16Xstop);
    });
}

void WCARGARETPERBAN::U13V0K2() {
    if (!returnSelected()) return;
    // Loads dueDate for the selected period before the entry form opens in edit mode.
    PPRC08_MOD::Execute(CUIT, controlSystem, selectedYear, selectedMonth, dueDate);
    takeFocusBack();
    openEntryForm(1, selectedMonth, selectedYear, selectedSequence);
}

void WCARGARETPERBAN::U14V0K2() {
    if (!returnSelected()) return;
    // The CUIT comes from the row's hidden column rather than from the combo's choice.
    const monthly_return::HeaderKey key{rowValue(Cuit).toCurrency(), selectedYear, selectedMonth,
                                        selectedSequence};
    bool deleted = false;
    callForm([&] { deleted = monthly_return::deleteReturnWithDeductions(key); });
    // Only a deletion reported as done is announced.
    if (deleted) inform(QStringLiteral("DDJJ Eliminada"));
}

void WCARGARETPERBAN::U15V0K2() {
    if (!returnSelected()) return;
    callForm([&] { printDeductionsListing(CUIT, name, selectedYear, selectedMonth, selectedSequence); });
}

// The import works on the selected return's period and sequence.
void WCARGARETPERBAN::U16V0K2() {
    if (!returnSelected()) return;
    callForm([&] { openImportPanel(CUIT, name, selectedYear, selectedMonth, selectedSequence); });
}
