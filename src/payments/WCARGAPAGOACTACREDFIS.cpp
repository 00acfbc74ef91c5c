/*
 * Lists one taxpayer's monthly returns with their payment and credit totals. The constructor
 * places the taxpayer list, a read-only CUIT box and the grid over IBDJMAE, and the grid's key
 * prefix is the chosen CUIT. Choosing a taxpayer (U10V4Q2) stores the CUIT, shows it, reads the
 * name and asks for a refresh. Each loaded row fills its columns and computes Total CF in
 * loadRowVariables, and rowChanged keeps DJMMes, DJMAno and DJMSec in step with the current row.
 * Cargar (U11V4Q2) needs both a taxpayer and a current return before it opens WNUEVOPC on that
 * return.
 */
#include "payments/WCARGAPAGOACTACREDFIS.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "payments/WNUEVOPC.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "taxpayer/PTRAECONTRIB_MOD.h"

using qzdb::Value;

namespace {

const QString CuitShown = qzfield::cuit().typedPicture;
const QString TotalPicture = qzfield::amount(11).picture;

// Every message on this panel is an information box with OK only.
void tell(const QString& message) {
    qzui::MsgBox(message, qzui::vbInformation | qzui::vbOKOnly);
}

}  // namespace

Integer WCARGAPAGOACTACREDFIS::QZObjDsp() {
    return instance<WCARGAPAGOACTACREDFIS>().displayWaiting();
}

WCARGAPAGOACTACREDFIS::WCARGAPAGOACTACREDFIS() : WorkPanel(QStringLiteral("WCARGAPAGOACTACREDFIS")) {
    setWindowTitle(QStringLiteral("Carga Pago a Cuenta y Crédito Fiscal"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    qzui::placeLabel(this, QStringLiteral("Contribuyente"), QRect(180, 225, 1200, 255))
        ->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    dynQZVIbcuit = qzui::place<QComboBox>(this, QStringLiteral("dynQZVIbcuit"), QRect(1440, 180, 5400, 315));
    dynQZVIbcuit->setFont(boxFont);
    // The second CUIT box only shows the formatted CUIT: it is read-only and Tab skips it.
    edtQZVIbcuit2 =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVIbcuit2"), QRect(6960, 180, 1515, 315));
    edtQZVIbcuit2->setFont(boxFont);
    edtQZVIbcuit2->setMaxLength(13);
    edtQZVIbcuit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtQZVIbcuit2->setReadOnly(true);
    edtQZVIbcuit2->setFocusPolicy(Qt::NoFocus);

    ctrS5gs = qzui::place<qzgrid::DataGrid>(this, QStringLiteral("ctrS5gs"), QRect(180, 660, 8460, 3960));
    Btn_agregar = qzui::placeButton(this, QStringLiteral("Btn_agregar"),
                                    QStringLiteral("Agregar un Pago a Cuenta"), QRect(8850, 660, 645, 645));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(8850, 3975, 645, 645));
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"));
    // The prefix is read at each load, so the refresh after a new choice lists that taxpayer's
    // returns. Before any choice the prefix is CUIT 0.
    setKeyPrefix([this] { return QList<Value>{Value(IbCuit)}; });
    // The sequence shows whole: a second digit when a taxpayer has more than ten.
    QList<PanelColumn> columns = {
        {"DJMMes", "Mes", qzfield::month(), 630, "DJMMes"},
        {"DJMAno", "Año", qzfield::year(), 795, "DJMAno"},
        {"DJMSec", "Secuencia", qzfield::digit(2), 1095, "DJMSec"},
        {"DJMPagACta", "Pago a Cuenta", qzfield::money(11, 2, TotalPicture), 1800, "DJMPagACta"},
        {"DJMCredFiscal", "Crédito Fiscal", qzfield::money(11, 2, TotalPicture), 1860, "DJMCredFiscal"},
        {"Xtotal", "Total CF", qzfield::amount(), 1515, "Xtotal"},
        {"IbCuit", "Ib Cuit", qzfield::money(13, 0, qzfield::cuit().picture), 1485, "IbCuit"},
    };
    // Total CF is unlocked. A row loaded again recomputes it from the two stored totals, so a
    // typed value does not survive a reload.
    columns[CXtotal].locked = false;
    setGrid(ctrS5gs, columns, true);
    // The CUIT column is the same on every row, so it is kept loaded but hidden.
    ctrS5gs->Columns(CCuit).setVisible(false);
    setTypedCellChecks(windowTitle());
    setHelpColumn(CXtotal);
    setEnterConfirmsAnywhere();

    // activated fires only on a user's choice, so the setCurrentIndex(-1) in prepareControls does
    // not run U10V4Q2.
    connect(dynQZVIbcuit, &QComboBox::activated, this, [this] { U10V4Q2(); });
    addButton(Btn_agregar, [this] { U11V4Q2(); });
    addButton(Btn_cancel, [this] { requestClose(); });
    addMenuCommand(QStringLiteral("&Nuevo"), QStringLiteral("Cargar"), [this] { U11V4Q2(); });
}

void WCARGAPAGOACTACREDFIS::qz_Init_all() {
    // Returns the panel to "no taxpayer, no return", which U11V4Q2 tests as CUIT 0.
    IbCuit = Currency();
    IbRazon.clear();
    DJMMes = DJMAno = DJMSec = 0;
}

void WCARGAPAGOACTACREDFIS::prepareControls() {
    WorkPanel::prepareControls();
    // The list shows taxpayer names from IBMAE and keeps the CUIT as each item's value.
    taxpayers_.FillFromTable(dynQZVIbcuit, Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IbCuit"),
                             QStringLiteral("IbRazon"), QzTrue);
    // Nothing shows as chosen, which matches IbCuit being 0 after qz_Init_all.
    dynQZVIbcuit->setCurrentIndex(-1);
}

void WCARGAPAGOACTACREDFIS::loadPictures() {
    setPicture(Btn_agregar, QStringLiteral(".\\Nuevo1.bmp"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void WCARGAPAGOACTACREDFIS::onUnload() {
    WorkPanel::onUnload();
    taxpayers_.Clear();
}

void WCARGAPAGOACTACREDFIS::DSV() {
    // The CUIT is shown through the typed CUIT picture rather than as a plain number.
    edtQZVIbcuit2->setText(qz_stdfu_mod::FormatWithPicture(IbCuit, CuitShown));
}

void WCARGAPAGOACTACREDFIS::loadRowVariables(const qzdb::Recordset& source) {
    // Rows from any other table go to the base loader. The table name is compared without case.
    if (source.tableName().compare(QLatin1String("IBDJMAE"), Qt::CaseInsensitive) != 0) {
        WorkPanel::loadRowVariables(source);
        return;
    }
    using K = qzfield::ValueKind;
    const struct {
        int column;
        const char* field;
        K kind;
    } stored[] = {{CMes, "DJMMes", K::Integer},
                  {CAno, "DJMAno", K::Integer},
                  {CSec, "DJMSec", K::Integer},
                  {CPagACta, "DJMPagACta", K::Money},
                  {CCredFiscal, "DJMCredFiscal", K::Money},
                  {CCuit, "IbCuit", K::Money}};
    // Each stored field is converted by its kind before it goes into its column.
    for (const auto& s : stored)
        setRowValue(s.column, qzfield::fromStored(s.kind, source.Field(QString::fromLatin1(s.field))));
    // Total CF is the sum of the two totals already placed in the row. For example, 1500.00 of
    // payments and 250.50 of credit give 1750.50.
    setRowValue(CXtotal, Value(rowValue(CPagACta).toCurrency() + rowValue(CCredFiscal).toCurrency()));
}

void WCARGAPAGOACTACREDFIS::rowChanged() {
    // The CUIT is not read from the row, because it is the list's prefix and already equals
    // IbCuit.
    DJMMes = Integer(rowValue(CMes).toInt64());
    DJMAno = Integer(rowValue(CAno).toInt64());
    DJMSec = Integer(rowValue(CSec).toInt64());
}

void WCARGAPAGOACTACREDFIS::U10V4Q2() {
    const Value chosen = taxpayers_.Value();
    // When nothing is chosen, the value is null and the CUIT falls back to 0.
    IbCuit = chosen.isNull() ? Currency() : chosen.toCurrency();
    DSV();
    // Fills IbRazon with the name stored for the CUIT, which WNUEVOPC then shows.
    PTRAECONTRIB_MOD::Execute(IbCuit, IbRazon);
    requestRefresh();
}

void WCARGAPAGOACTACREDFIS::U11V4Q2() {
    // A CUIT of 0 means no taxpayer has been chosen yet.
    if (IbCuit == Currency()) {
        tell(QStringLiteral("Seleccione Contribuyente"));
        return;
    }
    // Without a return the payments would be stored against a period that does not exist.
    if (listEmpty()) {
        tell(QStringLiteral("Seleccione una DDJJ"));
        return;
    }
    callForm([this] {
        // Page 1 opens WNUEVOPC on its payments tab.
        Integer page = 1;
        WNUEVOPC::QZObjDsp(IbCuit, IbRazon, DJMMes, DJMAno, DJMSec, page);
    });
}
