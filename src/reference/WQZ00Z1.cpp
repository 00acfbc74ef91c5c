/*
 * Lists the IBCBU accounts of one CUIT, which is passed in by value, and hands the CBU of the
 * current row back by reference. The Agente, CBU NroCuenta and Tipo Cuenta boxes are bound as
 * framework filters. The CBU, active check and Marca boxes are read into filters_ by beforeLoad at
 * each read. loadRowVariables picks up the CUIT and account type, which the grid does not show,
 * and rowPasses combines all of these tests. Confirmar and focus entering the grid compare the
 * boxes with filters_ to decide whether to read again.
 */
#include "reference/WQZ00Z1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Recordset.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbText.h"
#include "reference/AgentCode.h"
#include "reference/PanelLayout.h"
#include "runtime/FieldValue.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

using qzrefui::label;
using qzrefui::make;

namespace {

// Grid column positions, in the order setGrid lists them.
enum Col { cCbuNro, cAgente, cCuenta, cCbuEst, cMarca, cCp02 };
const QString CuitShown = qzfield::cuit().picture;
const QString AccountPicture = qzfield::bigNumber(13).picture;

// A filter text matches when the field, trailing blanks removed, holds it (letters exact).
bool contains(const qzdb::Value& field, const QString& filter) {
    return qzvb::Like(qz_strf_mod::RTrim(field.toText()), qz_stdfu_mod::MakeLikePattern(filter));
}

}  // namespace

Integer WQZ00Z1::QZObjDsp(Currency A15IbCuit, QString& AV11V149) {
    auto& f = instance<WQZ00Z1>();
    // The CUIT is bound as input only; AV11V149 is the only value paired for handing back.
    return f.displayWaiting({QzParam::in(f.A15IbCuit, A15IbCuit), {f.AV11V149, AV11V149}});
}

WQZ00Z1::WQZ00Z1() : WorkPanel("WQZ00Z1") {
    setWindowTitle(QStringLiteral("Lista de Selección IBCBU"));
    const QFont font = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    auto box = [this, &font](const char* name, const QString& caption, int top, int width, int length) {
        // Each caption is drawn 30 twips lower than its box, at x 120 against the box's 2000.
        label(this, caption, QRect(120, top + 30, 1800, 285));
        auto* b = make<QLineEdit>(this, name, QRect(2000, top, width, 285));
        b->setMaxLength(length);
        b->setFont(font);
        return b;
    };
    edtQZA15 = box("edtQZA15", QStringLiteral("Ib Cuit"), 120, 1800, 13);
    edtQZA15->setReadOnly(true);
    edtQZVC149 = box("edtQZVC149", QStringLiteral("CBU Nro"), 450, 3000, 22);
    edtQZVC115 = box("edtQZVC115", QStringLiteral("Agente"), 780, 1500, 10);
    edtQZVC283 = box("edtQZVC283", QStringLiteral("CBU NroCuenta"), 1110, 1800, 13);
    chkQZVC284 = make<QCheckBox>(this, "chkQZVC284", QRect(2000, 1440, 400, 285));
    edtQZVC285 = box("edtQZVC285", QStringLiteral("Tipo Cuenta"), 1770, 500, 2);
    edtQZVC315 = box("edtQZVC315", QStringLiteral("Marca"), 2100, 300, 1);
    // In a one-character box, selecting all on every change lets the next key replace the mark
    // instead of being refused.
    connect(edtQZVC315, &QLineEdit::textChanged, edtQZVC315, [this] { edtQZVC315->selectAll(); });

    ctrS19gs = make<qzgrid::DataGrid>(this, "ctrS19gs", QRect(120, 2520, 9420, 2760));
    // Lets eventFilter see focus entering the grid.
    ctrS19gs->installEventFilter(this);

    Btn_enter = make<QPushButton>(this, "Btn_enter", QRect(4500, 5460, 1140, 400));
    Btn_enter->setText(QStringLiteral("Confirmar"));
    Btn_cancel = make<QPushButton>(this, "Btn_cancel", QRect(5760, 5460, 1140, 400));
    Btn_cancel->setText(QStringLiteral("Cerrar"));
    Btn_refresh = make<QPushButton>(this, "Btn_refresh", QRect(7020, 5460, 1140, 400));
    Btn_refresh->setText(QStringLiteral("Renovar"));
    Btn_help = make<QPushButton>(this, "Btn_help", QRect(8280, 5460, 1140, 400));
    Btn_help->setText(QStringLiteral("Ayuda"));
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("IBCBU"), QStringLiteral("IIBCBU"));
    setGrid(ctrS19gs,
            {
                {"CBUNro", "CBU Nro", qzfield::digitCode(22), 2800, "CBUNro"},
                {"AGAgente", "Agente", qzfield::code(10), 1200, "AGAgente"},
                {"CBUCuenta", "CBU NroCuenta", qzfield::money(13, 0, AccountPicture), 1700, "CBUCuenta"},
                {"CBUEst", " ", qzfield::integer(1, qzfield::count(2).picture), 300, "CBUEst"},
                {"CBUCP01", "Marca", qzfield::code(1), 600, "CBUCP01"},
                {"CBUCP02", "CP02", qzfield::count(4), 700, "CBUCP02"},
            },
            true);
    ctrS19gs->Columns(cCbuEst).setStyle(qzgrid::ColumnStyle::CheckBox);

    addFilter(edtQZVC115, agenteFilter_, QStringLiteral("AGAgente"));
    addFilter(edtQZVC283, qzfield::money(13, 0, AccountPicture), &cuentaFilter_, QStringLiteral("CBUCuenta"));
    addFilter(edtQZVC285, qzfield::count(2), &tipoFilter_, QStringLiteral("TipoCuenta"));

    addButton(Btn_enter, [this] {
        // Compares the CBU, check and Marca boxes with the values of the last read: changed values
        // ask for a refresh, unchanged ones reload.
        if (typedFilters() != filters_)
            requestRefresh();
        else
            reload();
        U11V582();
    });
    addButton(Btn_cancel, [this] { requestClose(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_help, [this] {
        // F1 has no topic here; the key is sent as the button promises.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    });
}

void WQZ00Z1::qz_Init_all() {
    A15IbCuit = Currency();
    AV11V149.clear();
    filters_ = {};
    agenteFilter_.clear();
    cuentaFilter_ = Currency();
    tipoFilter_ = 0;
}

void WQZ00Z1::startEvent() {
    // All six entry controls are enabled and emptied, and the check is cleared, so each showing
    // starts with no filter. An unticked check gives estado 0, which every row with a non-negative
    // CBUEst meets.
    for (QWidget* w : std::initializer_list<QWidget*>{edtQZVC149, edtQZVC115, edtQZVC283, chkQZVC284,
                                                      edtQZVC285, edtQZVC315})
        w->setEnabled(true);
    edtQZA15->setText(qz_stdfu_mod::FormatWithPicture(A15IbCuit, CuitShown));
    for (QLineEdit* b : {edtQZVC149, edtQZVC115, edtQZVC283, edtQZVC285, edtQZVC315}) b->clear();
    chkQZVC284->setChecked(false);
}

// Only the three boxes not bound by addFilter are gathered; Confirmar and eventFilter test these
// against filters_.
WQZ00Z1::Filters WQZ00Z1::typedFilters() const {
    Filters f;
    f.cbu = edtQZVC149->text();
    f.estado = chkQZVC284->isChecked() ? 1 : 0;
    f.marca = edtQZVC315->text();
    return f;
}

void WQZ00Z1::beforeLoad() {
    // Fixed at the start of each read, so typing during a read does not change which rows pass.
    filters_ = typedFilters();
}

void WQZ00Z1::loadRowVariables(const qzdb::Recordset& source) {
    WorkPanel::loadRowVariables(source);
    // Records from any other table leave rowCuit_ and rowTipo_ as the last IBCBU row set them.
    if (source.tableName().compare(QLatin1String("IBCBU"), Qt::CaseInsensitive) != 0) return;
    // CUIT and account type are not grid columns, so they are read from the record here.
    rowCuit_ = source.Field(QStringLiteral("IbCuit")).toCurrency();
    rowTipo_ = source.Field(QStringLiteral("TipoCuenta")).toInteger();
}

bool WQZ00Z1::rowPasses() {
    // Text filters must be held by the field, while account, state and type are lower bounds.
    // Example: tipoFilter_ 2 drops a row of type 1 and keeps types 2 and up, while the default 0
    // keeps every non-negative type.
    return rowCuit_ == A15IbCuit && contains(rowValue(cCbuNro), filters_.cbu) &&
           contains(rowValue(cAgente), agenteFilter_) && rowValue(cCuenta).toCurrency() >= cuentaFilter_ &&
           rowValue(cCbuEst).toInteger() >= filters_.estado && rowTipo_ >= tipoFilter_ &&
           contains(rowValue(cMarca), filters_.marca);
}

bool WQZ00Z1::eventFilter(QObject* watched, QEvent* event) {
    // Entering the grid after a finished load with changed boxes starts a new read; the event
    // still goes on to the base filter.
    if (watched == ctrS19gs && event->type() == QEvent::FocusIn && isLoaded() && typedFilters() != filters_)
        requestRefresh();
    return WorkPanel::eventFilter(watched, event);
}

void WQZ00Z1::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    U11V582();
}

// U11V582
void WQZ00Z1::U11V582() {
    // An empty list hands back an empty CBU, overwriting what the caller passed in.
    AV11V149 = listEmpty() ? QString() : rowValue(cCbuNro).toText();
    requestClose();
}
