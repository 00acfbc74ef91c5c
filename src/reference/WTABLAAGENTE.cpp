/*
 * Builds the agent query panel over AGENTES in IAGENTES order and decides which rows it lists. The
 * option buttons pick a search by CUIT or by name and show one of two boxes in the same place.
 * Those boxes, the active-only tick and the group list set the AV search values that rowPasses
 * checks as the WorkPanel base reloads; beforeLoad resets the count and remembers the search, and
 * rowAdded counts each kept row. Confirming reloads when a remembered value differs, otherwise it
 * confirms through the base. Seleccionar copies the current row's agent code into AV10Agagen and
 * closes; Actualizar imports a file, rebuilds the table and reloads.
 */
#include "reference/WTABLAAGENTE.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/forms/KeyCodes.h"
#include "platform/forms/Twips.h"
#include "platform/types/VbText.h"
#include "reference/AgentCode.h"
#include "reference/PACTAGENTE_MOD.h"
#include "reference/PIMPORTAAGENTE_MOD.h"
#include "reference/PanelLayout.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldValue.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace {

// UnformatNumber reads typed CUIT text with CuitPicture; the box and the grid's CUIT column
// display it with CuitShown.
const QString CuitPicture = qzfield::cuit().typedPicture;
const QString CuitShown = qzfield::cuit().picture;

using qzrefui::label;
using qzrefui::make;

// Column numbers of the grid, in the order of its scratch table.
enum Col { cAgente, cCuit, cNombre, cFecIni, cFecFin, cGrupo };

}  // namespace

// Uses the one shared panel from instance and binds the three caller variables before
// displayWaiting, whose result is returned. AV9Xtipo and AV12Xgrupo are bound through QzParam::in,
// AV10Agagen without it.
Integer WTABLAAGENTE::QZObjDsp(QString& AV10Agagen, Integer& AV9Xtipo, Integer& AV12Xgrupo) {
    auto& f = instance<WTABLAAGENTE>();
    return f.displayWaiting({{f.AV10Agagen, AV10Agagen},
                             QzParam::in(f.AV9Xtipo, AV9Xtipo),
                             QzParam::in(f.AV12Xgrupo, AV12Xgrupo)});
}

WTABLAAGENTE::WTABLAAGENTE() : WorkPanel("WTABLAAGENTE") {
    addMenuCommand(QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar"), [this] { U11V0S2(); });
    addMenuCommand(QStringLiteral("&Actualizar Tabla"), QStringLiteral("Actualizar"), [this] { U12V0S2(); });
    setWindowTitle(QStringLiteral("Consulta de Agentes"));
    background = make<QLabel>(this, "imgFondo", QRect(0, 0, 10320, 5670));
    background->setScaledContents(true);

    PnlradQZVXopc = make<QGroupBox>(this, "PnlradQZVXopc", QRect(120, 60, 2700, 660));
    PnlradQZVXopc->setTitle(QStringLiteral("Buscar"));
    radQZVXopc0 = make<QRadioButton>(PnlradQZVXopc, "radQZVXopc0", QRect(120, 280, 1200, 300));
    radQZVXopc0->setText(QStringLiteral("C.U.I.T."));
    radQZVXopc1 = make<QRadioButton>(PnlradQZVXopc, "radQZVXopc1", QRect(1400, 280, 1200, 300));
    radQZVXopc1->setText(QStringLiteral("Nombre"));

    edtQZVAgcuit = make<QLineEdit>(this, "edtQZVAgcuit", QRect(3000, 330, 1800, 315));
    edtQZVAgcuit->setMaxLength(13);
    edtQZVAgcuit->installEventFilter(this);
    edtQZVAgcuit->setAlignment(Qt::AlignRight);
    FieldPopups::AttachNumericKeyFilter(edtQZVAgcuit);
    // The calculator popup's hook runs cuitLeft, so a value picked there is read into AV14Agcuit
    // and reformatted the same way as one typed.
    FieldPopups::AttachCalculator(edtQZVAgcuit, qzfield::cuit(),
                                  popupHooks([this](QLineEdit*) { cuitLeft(); }));
    // The name box has the same place as the CUIT box; U15V0S2 keeps exactly one of the two
    // visible.
    edtQZVAgnombre = make<QLineEdit>(this, "edtQZVAgnombre", QRect(3000, 330, 4200, 315));
    edtQZVAgnombre->setMaxLength(44);

    chkQZVActivos = make<QCheckBox>(this, "chkQZVActivos", QRect(7500, 60, 2600, 300));
    chkQZVActivos->setText(QStringLiteral("Solo Agentes Activos"));
    lblGrupo = label(this, QStringLiteral("Grupo"), QRect(7500, 420, 600, 300));
    cmbQZVXgrupo = make<QComboBox>(this, "cmbQZVXgrupo", QRect(8150, 390, 2000, 315));

    ctrS7gs = make<qzgrid::DataGrid>(this, "ctrS7gs", QRect(120, 840, 10080, 3960));
    // The grid is filtered so that it taking the focus can reload a changed search; see
    // eventFilter.
    ctrS7gs->installEventFilter(this);

    lblCantidad = label(this, QStringLiteral("Agentes Encontrados:"), QRect(120, 4980, 2200, 300));
    edtQZVCantidad = make<QLineEdit>(this, "edtQZVCantidad", QRect(2350, 4950, 700, 315));
    edtQZVCantidad->setMaxLength(4);
    edtQZVCantidad->setAlignment(Qt::AlignRight);
    edtQZVCantidad->setReadOnly(true);

    Btnselec = make<QPushButton>(this, "Btnselec", QRect(7200, 4860, 700, 600));
    Btn_actualizar = make<QPushButton>(this, "Btn_actualizar", QRect(7950, 4860, 700, 600));
    Btn_refresh = make<QPushButton>(this, "Btn_refresh", QRect(8700, 4860, 700, 600));
    Btn_cancel = make<QPushButton>(this, "Btn_cancel", QRect(9450, 4860, 700, 600));
    setCancelButton(Btn_cancel);

    // The group combo is driven through groups_, and startEvent sets its items and selection.
    groups_.SourceControl(cmbQZVXgrupo);

    setSource(QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"));
    // The Col numbers index this column order, so rowPasses and U11V0S2 read the wrong column if
    // one list changes without the other.
    setGrid(ctrS7gs,
            {
                {"AGAgente", "Agente", qzfield::code(10), 1000, "AGAgente"},
                {"AGCuit", "Cuit Agente", qzfield::money(13, 0, CuitShown), 1600, "AGCuit"},
                {"AGNombre", "Nombre Agente", qzfield::text(44), 3900, "AGNombre"},
                {"AGFecIni", "Fecha Inicio", qzfield::date(), 1300, "AGFecIni"},
                {"AGFecFin", "Fecha Fin", qzfield::date(), 1300, "AGFecFin"},
                {"AGGrupo", "Grupo", qzfield::code(2), 600, "AGGrupo"},
            },
            false);
    // Only the name box is registered with addFilter. The CUIT, kind, group and tick reach their
    // AV values through the handlers below, and searchChanged compares those but not AV15Agnombre.
    addFilter(edtQZVAgnombre, AV15Agnombre, QStringLiteral("AV15Agnombre"));
    setEnterConfirmsAnywhere();

    connect(radQZVXopc0, &QRadioButton::toggled, this, [this](bool on) {
        // Only the button turning on acts, so one switch of option updates the kind and the
        // visible box once.
        if (on) {
            AV13Xopc = 1;
            U15V0S2();
        }
    });
    connect(radQZVXopc1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            AV13Xopc = 2;
            U15V0S2();
        }
    });
    // The tick only sets AV18Activos. The list follows on the next reload, which confirming or
    // entering the grid starts because the active value is part of searchChanged.
    connect(chkQZVActivos, &QCheckBox::toggled, this, [this](bool on) { AV18Activos = on ? 1 : 0; });
    connect(cmbQZVXgrupo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (groups_.InSet) return;  // a selection the panel made itself
        // A group picked by the user reloads at once through U16V0S2.
        U16V0S2();
    });
    connect(edtQZVAgcuit, &QLineEdit::editingFinished, this, [this] { cuitLeft(); });
    // The typed name is kept right-trimmed and in upper case.
    connect(edtQZVAgnombre, &QLineEdit::editingFinished, this,
            [this] { edtQZVAgnombre->setText(qz_strf_mod::RTrim(edtQZVAgnombre->text()).toUpper()); });

    addButton(Btnselec, [this] { U11V0S2(); });
    addButton(Btn_actualizar, [this] { U12V0S2(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addButton(Btn_cancel, [this] { requestClose(); });
}

// last_ is zeroed, so its kind 0 differs from AV13Xopc (1 or 2). A confirm before any reload
// therefore reloads instead of confirming.
void WTABLAAGENTE::qz_Init_all() {
    AV10Agagen.clear();
    AV9Xtipo = 0;
    AV12Xgrupo = 0;
    AV13Xopc = 1;
    AV14Agcuit = Currency();
    AV15Agnombre.clear();
    AV16Cuittext.clear();
    AV18Activos = 1;
    AV19Cantidad = 0;
    AV20Flag = 0;
    last_ = {};
    lastCuit_ = Currency();
}

void WTABLAAGENTE::loadPictures() {
    setPicture(background, QStringLiteral("Fondo.jpg"));
    setPicture(Btnselec, QStringLiteral("Seleccionar.jpg"));
    setPicture(Btn_actualizar, QStringLiteral("Importar.jpg"));
    setPicture(Btn_refresh, QStringLiteral("Refrescar1.jpg"));
    setPicture(Btn_cancel, QStringLiteral("Cancelar2.bmp"));
}

// Blocking the signals keeps the toggled handlers from changing AV13Xopc or the visible box.
// Auto-exclusion is lifted while setting so that both buttons can end unchecked when kind is
// neither 1 nor 2, which an auto-exclusive Qt button refuses.
void WTABLAAGENTE::radQZVRXopc(Integer kind) {
    const QSignalBlocker b0(radQZVXopc0);
    const QSignalBlocker b1(radQZVXopc1);
    radQZVXopc0->setAutoExclusive(false);
    radQZVXopc1->setAutoExclusive(false);
    radQZVXopc0->setChecked(kind == 1);
    radQZVXopc1->setChecked(kind == 2);
    radQZVXopc0->setAutoExclusive(true);
    radQZVXopc1->setAutoExclusive(true);
}

// U14V0S2
void WTABLAAGENTE::startEvent() {
    // AV18Activos is set directly because the tick below changes with its signals blocked.
    AV18Activos = 1;
    {
        const QSignalBlocker block(chkQZVActivos);
        chkQZVActivos->setChecked(true);
    }
    Btnselec->setToolTip(QStringLiteral("Seleccionar"));
    Btn_actualizar->setToolTip(QStringLiteral("Actualizar desde Archivo de Korvat"));
    Btn_refresh->setToolTip(QStringLiteral("Actualizar Datos"));
    Btn_cancel->setToolTip(QStringLiteral("Cancelar"));

    // Codes 0 to 3 match the cases of rowPasses. The passed group is selected, and a group of 1 to
    // 3 locks the combo so the caller's group cannot be widened. A value outside 0 to 3 leaves the
    // combo enabled while rowPasses rejects every row.
    groups_.Clear();
    groups_.AddItem(qzdb::Value(0), QStringLiteral("Todos"));
    groups_.AddItem(qzdb::Value(1), QStringLiteral("Retenciones"));
    groups_.AddItem(qzdb::Value(2), QStringLiteral("Percepciones"));
    groups_.AddItem(qzdb::Value(3), QStringLiteral("Bancarización"));
    groups_.SetIdx(qzdb::Value(int(AV12Xgrupo)));
    cmbQZVXgrupo->setEnabled(!(AV12Xgrupo >= 1 && AV12Xgrupo <= 3));

    AV13Xopc = 1;
    radQZVRXopc(1);
    U15V0S2();
    AV14Agcuit = Currency();
    edtQZVAgcuit->setText(qz_stdfu_mod::FormatWithPicture(AV14Agcuit, CuitShown));
    // The Seleccionar button shows only when AV9Xtipo is not 0.
    Btnselec->setVisible(AV9Xtipo != 0);
}

void WTABLAAGENTE::DSV() {
    // The count is shown through the picture of qzfield::count(4), matching the box's maximum
    // length of 4.
    edtQZVCantidad->setText(qz_stdfu_mod::FormatWithPicture(double(AV19Cantidad), qzfield::count(4).picture));
}

// U17V0S2
void WTABLAAGENTE::beforeLoad() {
    // This runs before rows are read: the count starts at 0 and the search is remembered, so
    // searchChanged stays false until a value changes again.
    AV19Cantidad = 0;
    rememberSearch();
}

// A row must match the search kind, then the group, then the active rule. Example: kind 1 with
// AV14Agcuit 0, as after startEvent, keeps only rows whose CUIT is 0; a kind other than 1 or 2
// keeps none.
bool WTABLAAGENTE::rowPasses() {
    bool found = false;
    if (AV13Xopc == 1) {
        found = rowValue(cCuit).toCurrency() == AV14Agcuit;
    } else if (AV13Xopc == 2) {
        // The pattern is '%' followed by the typed name, made into a Like pattern by
        // MakeLikePattern and tested against the right-trimmed row name.
        found = qzvb::Like(qz_strf_mod::RTrim(rowValue(cNombre).toText()),
                           qz_stdfu_mod::MakeLikePattern(QStringLiteral("%") + AV15Agnombre));
    }
    if (!found) return false;

    // Groups are compared after right-trimming: 1 keeps RB, 2 keeps PB, 3 keeps AR, and an unknown
    // group value keeps nothing.
    const QString group = qz_strf_mod::RTrim(rowValue(cGrupo).toText());
    switch (AV12Xgrupo) {
        case 0:
            break;
        case 1:
            if (group != QLatin1String("RB")) return false;
            break;
        case 2:
            if (group != QLatin1String("PB")) return false;
            break;
        case 3:
            if (group != QLatin1String("AR")) return false;
            break;
        default:
            return false;
    }
    // With AV18Activos 1, only rows whose end date is empty pass; any other value lets every row
    // through.
    return AV18Activos != 1 || rowValue(cFecFin).toDate().isEmpty();
}

// U13V0S2
void WTABLAAGENTE::rowAdded() {
    // The count box is refreshed for each kept row, so it grows while the list loads.
    ++AV19Cantidad;
    DSV();
}

// U15V0S2
void WTABLAAGENTE::U15V0S2() {
    edtQZVAgcuit->setVisible(AV13Xopc == 1);
    edtQZVAgnombre->setVisible(AV13Xopc != 1);
}

// U16V0S2
void WTABLAAGENTE::U16V0S2() {
    const qzdb::Value key = groups_.Value();
    // An item with no value counts as group 0, all groups.
    AV12Xgrupo = key.isNull() ? Integer(0) : key.toInteger();
    requestRefresh();
}

// The CUIT goes through a double on its way from the picture: 11 digits are exact there.
void WTABLAAGENTE::cuitLeft() {
    const double digits = QZ_AXFUN::UnformatNumber(edtQZVAgcuit->text(), CuitPicture);
    // Printing with 'f' and 0 decimals gives plain digits with no exponent, which TextToCurrency
    // reads as 11 digits and no decimals. The box then shows the value back through CuitShown.
    AV14Agcuit = QZ_AXFUN::TextToCurrency(QString::number(digits, 'f', 0), 11, 0);
    edtQZVAgcuit->setText(qz_stdfu_mod::FormatWithPicture(AV14Agcuit, CuitShown));
}

bool WTABLAAGENTE::searchChanged() const {
    // The name is not compared, so a changed name alone makes confirming go to the base confirm.
    return last_.kind != AV13Xopc || last_.group != AV12Xgrupo || last_.active != AV18Activos ||
           lastCuit_ != AV14Agcuit;
}

void WTABLAAGENTE::rememberSearch() {
    last_.kind = AV13Xopc;
    last_.group = AV12Xgrupo;
    last_.active = AV18Activos;
    lastCuit_ = AV14Agcuit;
}

void WTABLAAGENTE::Qz_Enter_exec(Integer& ValCurrCell) {
    // Enter can arrive before the box's editingFinished, so the CUIT is read first. Example:
    // typing a CUIT and pressing Enter sets AV14Agcuit, which differs from lastCuit_, so the list
    // reloads; a second Enter with nothing changed confirms.
    if (edtQZVAgcuit->hasFocus()) cuitLeft();
    if (searchChanged())
        requestRefresh();
    else
        WorkPanel::Qz_Enter_exec(ValCurrCell);
}

// U11V0S2
void WTABLAAGENTE::U11V0S2() {
    // The agent code of the current row becomes AV10Agagen, and the panel then closes.
    AV10Agagen = rowValue(cAgente).toText();
    requestClose();
}

// U12V0S2
void WTABLAAGENTE::U12V0S2() {
    // Closing is refused while the import and the rebuild run; the panel stays drawn.
    struct Busy {
        Integer& flag;
        Integer saved;
        // Busy sets actionFlag on entry and puts back the value it found on exit, so the flag is
        // restored however the block ends.
        explicit Busy(Integer& f) : flag(f), saved(f) { flag = QzTrue; }
        ~Busy() { flag = saved; }
    };
    {
        Busy busy(actionFlag);
        AV20Flag = 0;
        // The import reports in AV20Flag; only a result of 0 goes on to rebuild the table.
        PIMPORTAAGENTE_MOD::Execute(AV20Flag);
        // takeFocusBack follows each module so the panel regains the focus.
        takeFocusBack();
        if (AV20Flag == 0) {
            PACTAGENTE_MOD::Execute();
            takeFocusBack();
        }
    }
    // The reload runs after Busy has restored actionFlag, whatever the import reported.
    requestRefresh();
}

// A search value other than the name box changed: the grid getting the focus reloads too.
bool WTABLAAGENTE::eventFilter(QObject* watched, QEvent* event) {
    // The CUIT box has been read when it lost the focus to the grid.
    if (watched == ctrS7gs && event->type() == QEvent::FocusIn && isLoaded() && searchChanged())
        requestRefresh();
    // Typing into the CUIT box replaces the CUIT it shows.
    if (watched == edtQZVAgcuit && event->type() == QEvent::FocusIn && !popupFlag)
        QTimer::singleShot(0, edtQZVAgcuit, [box = edtQZVAgcuit] { box->selectAll(); });
    // Neither check consumes the event, so every event still reaches the base filter.
    return WorkPanel::eventFilter(watched, event);
}
