/*
 * Lists bank accounts from IBCBU and returns the CBU number of the line picked. The mode
 * AV8Xaviso2 selects either the accounts of one CUIT or those of group AR agents. startEvent opens
 * AGENTES and TIPOCUENTA read-only, loadRowVariables fills each IBCBU row with the agent's group
 * and name and the account-type text, and rowPasses filters by name, mode and active state.
 * beforeLoad copies the active-only choice into activeAtLoad_, so Enter and the grid getting the
 * focus can reload when the check box has changed since the last load.
 */
#include "reference/WBANCOS.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/types/VbText.h"
#include "reference/AgentCode.h"
#include "reference/PanelLayout.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

using qzrefui::label;
using qzrefui::make;

namespace {

// Grid column indexes, in the order of the setGrid list.
enum Col { cAgente, cGrupo, cNombre, cCuenta, cTipoDesc, cCbuNro, cIbCuit, cTipoCuenta, cCbuEst };
const QString CountPicture = qzfield::count(4).picture;

// The field of the row a read-only lookup finds by its key, or Null when there is none.
qzdb::Value lookUp(qzdb::Recordset* rs, const qzdb::Value& key, const QString& field) {
    // A null recordset or a miss gives Null, which text() turns into an empty string, so a closed
    // lookup or an unknown key shows blank.
    if (!rs) return {};
    // The Seek uses the recordset's current index, which openLookup sets.
    rs->Seek(QStringLiteral("="), {key});
    if (rs->NoMatch()) return {};
    return rs->Field(field);
}

std::unique_ptr<qzdb::Recordset> openLookup(const QString& table, const QString& index) {
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    rs->SetIndex(index);
    return rs;
}

}  // namespace

Integer WBANCOS::QZObjDsp(Currency& AV10Ibcuit, QString& AV9Cbunro, Integer& AV8Xaviso2) {
    auto& f = instance<WBANCOS>();
    // CUIT and mode are passed through QzParam::in, while the CBU uses a plain pair; U11V102 fills
    // the CBU.
    return f.displayWaiting({QzParam::in(f.AV10Ibcuit, AV10Ibcuit),
                             {f.AV9Cbunro, AV9Cbunro},
                             QzParam::in(f.AV8Xaviso2, AV8Xaviso2)});
}

WBANCOS::WBANCOS() : WorkPanel("WBANCOS") {
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U11V102(); });
    setWindowTitle(QStringLiteral("Consulta de Entidades Bancarias"));
    background = make<QLabel>(this, "imgFondo", QRect(0, 0, 9300, 4065));
    background->setScaledContents(true);
    label(this, QStringLiteral("Buscar"), QRect(120, 150, 700, 300));
    edtQZVAgnombre2 = make<QLineEdit>(this, "edtQZVAgnombre2", QRect(900, 120, 4500, 315));
    edtQZVAgnombre2->setMaxLength(44);
    chkQZVCbuest = make<QCheckBox>(this, "chkQZVCbuest", QRect(5700, 120, 2000, 315));
    chkQZVCbuest->setText(QStringLiteral("Cuentas Activas"));
    ctrS7gs = make<qzgrid::DataGrid>(this, "ctrS7gs", QRect(120, 540, 9060, 2640));
    // The panel watches the grid's focus so that it can reload when the active-only box has
    // changed.
    ctrS7gs->installEventFilter(this);
    label(this, QStringLiteral("Cantidad encontradas"), QRect(120, 3390, 2200, 300));
    edtQZVXcontt = make<QLineEdit>(this, "edtQZVXcontt", QRect(2350, 3360, 700, 315));
    edtQZVXcontt->setMaxLength(4);
    edtQZVXcontt->setAlignment(Qt::AlignRight);
    FieldPopups::AttachNumericKeyFilter(edtQZVXcontt);
    FieldPopups::AttachCalculator(edtQZVXcontt, qzfield::count(4), popupHooks());
    connect(edtQZVAgnombre2, &QLineEdit::editingFinished, this,
            [this] { edtQZVAgnombre2->setText(qz_strf_mod::RTrim(edtQZVAgnombre2->text()).toUpper()); });
    // The box writes AV12Cbuest straight away; the rows shown do not change until the next load.
    connect(chkQZVCbuest, &QCheckBox::toggled, this, [this](bool on) { AV12Cbuest = on ? 1 : 0; });

    Btn_seleccionar = make<QPushButton>(this, "Btn_seleccionar", QRect(6900, 3300, 700, 600));
    Btn_refresh = make<QPushButton>(this, "Btn_refresh", QRect(7650, 3300, 700, 600));
    Btn_cancel = make<QPushButton>(this, "Btn_cancel", QRect(8400, 3300, 700, 600));
    setCancelButton(Btn_cancel);

    setSource(QStringLiteral("IBCBU"), QStringLiteral("IIBCBU"));
    setGrid(ctrS7gs,
            {
                {"AGAgente", "Agente", qzfield::code(10), 900, "AGAgente"},
                {"AGGrupo", "Grupo", qzfield::code(2), 650, "AGGrupo"},
                {"AGNombre", "Nombre Banco", qzfield::text(44), 2600, "AGNombre"},
                {"CBUCuenta", "NroCuenta", qzfield::bigNumber(13), 1300, "CBUCuenta"},
                {"TipoDesc", "Tipo Desc", qzfield::text(30), 1500, "TipoDesc"},
                {"CBUNro", "CBU Nro", qzfield::digitCode(22), 2200, "CBUNro"},
                {"IbCuit", "Ib Cuit", qzfield::money(13, 0, qzfield::cuit().picture), 1300, "IbCuit"},
                {"TipoCuenta", "Tipo Cuenta", qzfield::count(2), 500, "TipoCuenta"},
                {"CBUEst", " ", qzfield::integer(1, qzfield::count(2).picture), 300, "CBUEst"},
            },
            true);
    // CBUEst is drawn as a check box in its narrow column.
    ctrS7gs->Columns(cCbuEst).setStyle(qzgrid::ColumnStyle::CheckBox);
    addFilter(edtQZVAgnombre2, AV11Agnombre2, QStringLiteral("AV11Agnombre2"));
    setEnterConfirmsAnywhere();

    addButton(Btn_seleccionar, [this] { U11V102(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

WBANCOS::~WBANCOS() = default;

void WBANCOS::qz_Init_all() {
    AV10Ibcuit = Currency();
    AV9Cbunro.clear();
    AV8Xaviso2 = 0;
    AV11Agnombre2.clear();
    // Active-only starts at 1, and activeAtLoad_ matches it, so no reload is triggered at start.
    AV12Cbuest = 1;
    AV13Xcontt = 0;
    activeAtLoad_ = 1;
}

void WBANCOS::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(background, QStringLiteral("Fondo.jpg"));
    setPicture(Btn_seleccionar, QStringLiteral("Seleccionar.jpg"));
    setPicture(Btn_refresh, QStringLiteral("Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral("Cancelar2.bmp"));
}

void WBANCOS::DSV() {
    edtQZVXcontt->setText(qz_stdfu_mod::FormatWithPicture(double(AV13Xcontt), CountPicture));
}

// U14V102
void WBANCOS::startEvent() {
    tipos_ = openLookup(QStringLiteral("TIPOCUENTA"), QStringLiteral("ITIPOCUENTA"));
    agentes_ = openLookup(QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"));
    edtQZVXcontt->setEnabled(true);
    chkQZVCbuest->setEnabled(true);
    AV12Cbuest = 1;
    // The blocker keeps setChecked from firing the toggled handler; AV12Cbuest has already been
    // set to 1 just above.
    const QSignalBlocker block(chkQZVCbuest);
    chkQZVCbuest->setChecked(true);
    Btn_seleccionar->setToolTip(QStringLiteral("Seleccionar Banco"));
    Btn_refresh->setToolTip(QStringLiteral("Actualizar Datos"));
    Btn_cancel->setToolTip(QStringLiteral("Cancelar"));
}

void WBANCOS::onUnload() {
    if (tipos_) tipos_->Close();
    if (agentes_) agentes_->Close();
    tipos_.reset();
    agentes_.reset();
    WorkPanel::onUnload();
}

// U15V102
void WBANCOS::beforeLoad() {
    AV13Xcontt = 0;
    // Records the active-only choice that this load will use, for comparison with the box later.
    activeAtLoad_ = AV12Cbuest;
}

// The scratch rows hold every column; an IBCBU row gets its bank and type looked up.
void WBANCOS::loadRowVariables(const qzdb::Recordset& source) {
    if (source.tableName().compare(QLatin1String("IBCBU"), Qt::CaseInsensitive) != 0) {
        WorkPanel::loadRowVariables(source);
        return;
    }
    auto field = [&source](const char* name, const qzdb::Value& empty) {
        const qzdb::Value v = source.Field(QString::fromLatin1(name));
        // A null field gives the supplied default, such as an empty string for text and 0 for the
        // type.
        return v.isNull() ? empty : v;
    };
    auto text = [](const qzdb::Value& v) { return qzdb::Value(v.isNull() ? QString() : v.toText()); };
    const qzdb::Value agente = field("AGAgente", QString());
    const qzdb::Value tipo = field("TipoCuenta", 0);
    setRowValue(cAgente, agente);
    // The agent code is trimmed before the Seek, and group and name are looked up with the same
    // key.
    setRowValue(cGrupo, text(lookUp(agentes_.get(), qz_strf_mod::RTrim(agente.toText()), "AGGrupo")));
    setRowValue(cNombre, text(lookUp(agentes_.get(), qz_strf_mod::RTrim(agente.toText()), "AGNombre")));
    setRowValue(cCuenta, field("CBUCuenta", Currency()));
    // The type description is found by the numeric account type.
    setRowValue(cTipoDesc, text(lookUp(tipos_.get(), tipo, "TipoDesc")));
    setRowValue(cCbuNro, field("CBUNro", QString()));
    setRowValue(cIbCuit, field("IbCuit", Currency()));
    setRowValue(cTipoCuenta, tipo);
    setRowValue(cCbuEst, field("CBUEst", 0));
}

bool WBANCOS::rowPasses() {
    // A row is rejected first if its trimmed bank name does not match the pattern built from "%"
    // and the search text.
    if (!qzvb::Like(qz_strf_mod::RTrim(rowValue(cNombre).toText()),
                    qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + AV11Agnombre2)))
        return false;
    // Mode 0 keeps rows whose CUIT equals AV10Ibcuit, mode 1 keeps group AR whatever the CUIT, and
    // any other mode keeps no row.
    if (AV8Xaviso2 == 0) {
        if (rowValue(cIbCuit).toCurrency() != AV10Ibcuit) return false;
    } else if (AV8Xaviso2 == 1) {
        if (qz_strf_mod::RTrim(rowValue(cGrupo).toText()) != QLatin1String("AR")) return false;
    } else {
        return false;
    }
    // With active-only set, only rows with CBUEst 1 pass; with it cleared, a row with CBUEst 0
    // passes as well.
    return AV12Cbuest != 1 || rowValue(cCbuEst).toInteger() == 1;
}

// U12V102
void WBANCOS::rowAdded() {
    ++AV13Xcontt;
    DSV();
}

void WBANCOS::Qz_Enter_exec(Integer& ValCurrCell) {
    // If the box changed since the last load, Enter reloads instead of confirming. For example,
    // load with active-only at 1, then untick it: 0 differs from 1, so Enter reloads.
    if (AV12Cbuest != activeAtLoad_)
        requestRefresh();
    else
        WorkPanel::Qz_Enter_exec(ValCurrCell);
}

// U11V102
void WBANCOS::U11V102() {
    // The CBU of the current row is the value handed back through QZObjDsp.
    AV9Cbunro = rowValue(cCbuNro).toText();
    requestClose();
}

// A search value other than the name boxes changed: the grid getting the focus reloads too.
bool WBANCOS::eventFilter(QObject* watched, QEvent* event) {
    // isLoaded keeps the first focus, before any load, from asking for a reload.
    if (watched == ctrS7gs && event->type() == QEvent::FocusIn && isLoaded() && AV12Cbuest != activeAtLoad_)
        requestRefresh();
    return WorkPanel::eventFilter(watched, event);
}
