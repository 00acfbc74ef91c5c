/*
 * Implements the form that adds, changes, shows or deletes one IBACTIV activity of a taxpayer,
 * keyed by the CUIT and activity number passed to QZObjDsp. The constructor places the controls
 * and declares the fields in the order of the F* numbers; checkField then accepts or refuses each
 * one. startRoutine opens the ACTIVIDADES nomenclature, which showCodeDetails uses for the
 * description and rate, and reads the taxpayer's IbFecInicio as the lower bound for the start
 * date. applyExemption zeroes or opens the six exemption fields according to the Gravada/Exenta
 * choice. writeWithinTransaction keeps the special-unit lines in step through PAGREGAACTESP_MOD
 * and PACTUALIZAMINIMO_MOD. A delete is refused while IBUNIDAD or IBDJACT still hold rows for the
 * key.
 */
#include "taxpayer/TIBACTIV.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "reference/WACTIVIDADES.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_strf_mod.h"
#include "taxpayer/PACTUALIZAMINIMO_MOD.h"
#include "taxpayer/PAGREGAACTESP_MOD.h"

using qzdb::Value;
using qzui::place;
using qzui::placeLabel;

namespace {

// Field numbers, in tab order: the key first, then the boxes, then the columns kept as read.
enum : int {
    // These numbers are what field() and fieldAt() take. They must match the order of the first
    // thirteen addField calls in the constructor; the spare columns added after those calls have
    // no name here.
    FCuit = 1,
    FNro,
    FTipo,
    FCod,
    FIni,
    FFin,
    FExen,
    FResNro,
    FResAno,
    FDesMes,
    FDesAno,
    FHasMes,
    FHasAno
};

// Only these two IbActivExen codes are offered in the combo, and exempt() compares against Exenta
// alone.
constexpr Integer Gravada = 0;
constexpr Integer Exenta = 2;

const QString RatePicture = qzfield::rate().picture;

// Every box uses a fixed-pitch font. maxLength caps the characters typed, for example 6 for the
// activity code.
QLineEdit* box(QWidget* parent, const char* name, const QRect& twips, int maxLength) {
    auto* b = place<QLineEdit>(parent, QString::fromLatin1(name), twips);
    b->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    b->setMaxLength(maxLength);
    return b;
}

// A framed panel with its two-line caption at the left.
QFrame* panel(QWidget* parent, const QString& caption, const QRect& twips) {
    auto* f = place<QFrame>(parent, QString(), twips);
    f->setFrameShape(QFrame::Box);
    placeLabel(f, caption, QRect(90, 150, 1050, 600));
    return f;
}

}  // namespace

TIBACTIV::TIBACTIV() : TransactionForm(QStringLiteral("TIBACTIV")) {
    setWindowTitle(QStringLiteral("Actividades del Contribuyente"));
    background_ = place<QLabel>(this, QStringLiteral("bmpFondo"), QRect(0, 0, 8130, 4305));

    placeLabel(this, QStringLiteral("Tipo:"), QRect(120, 150, 1000, 285));
    cmbQZA17 = place<QComboBox>(this, QStringLiteral("cmbQZA17"), QRect(1200, 120, 2100, 315));
    placeLabel(this, QStringLiteral("Código"), QRect(120, 570, 1000, 285));
    edtQZA5 = box(this, "edtQZA5", QRect(1200, 540, 900, 315), 6);
    Btn_zoom = place<QPushButton>(this, QStringLiteral("Btn_zoom"), QRect(2160, 480, 480, 420));
    placeLabel(this, QStringLiteral("[F4] - Ayuda"), QRect(2700, 570, 1300, 285));
    placeLabel(this, QStringLiteral("Alícuota:"), QRect(5520, 570, 1000, 285));
    edtQZA7 = box(this, "edtQZA7", QRect(6600, 540, 780, 315), 5);
    edtQZA7->setAlignment(Qt::AlignRight);
    edtQZA6 = place<QPlainTextEdit>(this, QStringLiteral("edtQZA6"), QRect(1200, 960, 6810, 780));
    edtQZA6->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 8.25, true));
    // The description and rate are filled only by showCodeDetails: the user can neither focus nor
    // edit them.
    for (QWidget* shownOnly : {static_cast<QWidget*>(edtQZA6), static_cast<QWidget*>(edtQZA7)}) {
        shownOnly->setFocusPolicy(Qt::NoFocus);
    }
    edtQZA6->setReadOnly(true);
    edtQZA7->setReadOnly(true);

    QFrame* activity = panel(this, QStringLiteral("Datos de la \nActividad"), QRect(120, 1860, 3840, 1740));
    placeLabel(activity, QStringLiteral("Inicio:"), QRect(1200, 180, 900, 285));
    edtQZA18 = box(activity, "edtQZA18", QRect(2100, 150, 1500, 315), 10);
    placeLabel(activity, QStringLiteral("Cese:"), QRect(1200, 600, 900, 285));
    edtQZA19 = box(activity, "edtQZA19", QRect(2100, 570, 1500, 315), 10);
    placeLabel(activity, QStringLiteral("Actividad:"), QRect(1200, 1020, 900, 285));
    cmbQZA132 = place<QComboBox>(activity, QStringLiteral("cmbQZA132"), QRect(2100, 990, 1500, 315));

    QFrame* exemption = panel(this, QStringLiteral("Datos de la \nExención "), QRect(4080, 1860, 3930, 1740));
    placeLabel(exemption, QStringLiteral("Nº Resol. y Año"), QRect(1200, 120, 2000, 285));
    // The order here matters: indexes 0 to 5 are bound below to FResNro through FHasAno, and
    // applyExemption locks or opens all six together.
    exemptionBoxes_ = {box(exemption, "edtQZA134", QRect(1200, 420, 1000, 315), 6),
                       box(exemption, "edtQZA135", QRect(2280, 420, 700, 315), 4)};
    placeLabel(exemption, QStringLiteral("Desde"), QRect(1200, 870, 700, 285));
    exemptionBoxes_ << box(exemption, "edtQZA136", QRect(1980, 840, 450, 315), 2)
                    << box(exemption, "edtQZA137", QRect(2490, 840, 700, 315), 4);
    placeLabel(exemption, QStringLiteral("Hasta"), QRect(1200, 1290, 700, 285));
    exemptionBoxes_ << box(exemption, "edtQZA138", QRect(1980, 1260, 450, 315), 2)
                    << box(exemption, "edtQZA139", QRect(2490, 1260, 700, 315), 4);
    cmbQZA17->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    cmbQZA132->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));

    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), QRect(6480, 3690, 660, 540));
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), QRect(7260, 3690, 660, 540));
    // Lowered after every control is placed, so the background stays behind all of them.
    background_->lower();

    const QString number6 = qzfield::number(6).picture;
    const QString year = qzfield::year().picture;
    const QString month = qzfield::month().picture;
    // The two key columns have no box; keyParameters supplies the same CUIT and number from the
    // caller.
    addField(QStringLiteral("A8IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    addField(QStringLiteral("A7IbActivNro"), QStringLiteral("IbActivNro"), qzfield::integer(2), nullptr,
             true);
    // The combo's items and the stored value go through types_, which fillCodeLists fills.
    addField(QStringLiteral("A17IbActivTipo"), QStringLiteral("IbActivTipo"), qzfield::integer(1), cmbQZA17)
        .source = &types_;
    addField(QStringLiteral("A5ActCod"), QStringLiteral("ActCod"), qzfield::longint(6, number6), edtQZA5);
    addField(QStringLiteral("A18IbActivFecIni"), QStringLiteral("IbActivFecIni"), qzfield::date(), edtQZA18)
        .invalidDateTitle = QStringLiteral("IbActiv");
    addField(QStringLiteral("A19IbActivFecFin"), QStringLiteral("IbActivFecFin"), qzfield::date(), edtQZA19)
        .invalidDateTitle = QStringLiteral("IbActiv");
    addField(QStringLiteral("A132IbActivExen"), QStringLiteral("IbActivExen"), qzfield::integer(1), cmbQZA132)
        .source = &exemptions_;
    addField(QStringLiteral("A134IbActivEResNro"), QStringLiteral("IbActivEResNro"),
             qzfield::longint(6, number6), exemptionBoxes_[0]);
    addField(QStringLiteral("A135IbActivEResAno"), QStringLiteral("IbActivEResAno"),
             qzfield::integer(4, year), exemptionBoxes_[1]);
    addField(QStringLiteral("A136IbActivEDesMes"), QStringLiteral("IbActivEDesMes"),
             qzfield::integer(2, month), exemptionBoxes_[2]);
    addField(QStringLiteral("A137IbActivEDesAno"), QStringLiteral("IbActivEDesAno"),
             qzfield::integer(4, year), exemptionBoxes_[3]);
    addField(QStringLiteral("A138IbActivEHasMes"), QStringLiteral("IbActivEHasMes"),
             qzfield::integer(2, month), exemptionBoxes_[4]);
    addField(QStringLiteral("A139IbActivEHasAno"), QStringLiteral("IbActivEHasAno"),
             qzfield::integer(4, year), exemptionBoxes_[5]);
    // Kept by the special-units minimum or spare: 0 / empty on a new row, written back as read.
    addField(QStringLiteral("A140IbActivTotalUni"), QStringLiteral("IbActivTotalUni"), qzfield::integer(4),
             nullptr);
    addField(QStringLiteral("A141IbActivMinAnual"), QStringLiteral("IbActivMinAnual"), qzfield::money(10, 4),
             nullptr);
    addField(QStringLiteral("A142IbActivMinAnual2013"), QStringLiteral("IbActivMinAnual2013"),
             qzfield::money(10, 4), nullptr);
    addField(QStringLiteral("A143IbActivEPorc"), QStringLiteral("IbActivEPorc"), qzfield::money(10, 4),
             nullptr);
    addField(QStringLiteral("A144IbActivCP01"), QStringLiteral("IbActivCP01"), qzfield::text(10), nullptr);
    addField(QStringLiteral("A145IbActivCP02"), QStringLiteral("IbActivCP02"), qzfield::text(10), nullptr);
    addField(QStringLiteral("A146IbActivCP03"), QStringLiteral("IbActivCP03"), qzfield::integer(4), nullptr);
    addField(QStringLiteral("A147IbActivCP04"), QStringLiteral("IbActivCP04"), qzfield::text(10), nullptr);
    // A delete is refused, with this text, while IBUNIDAD holds a row with the same IbCuit and
    // IbActivNro.
    addDeleteCheck(QStringLiteral("IBUNIDAD"), QStringLiteral("IIBUNIDAD"),
                   {QStringLiteral("IbCuit"), QStringLiteral("IbActivNro")},
                   QStringLiteral("Eliminación inválida, hay información en \"IbUnidad\"."));
    // The same refusal for IBDJACT, read through its IIBDJACT1 index.
    addDeleteCheck(QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT1"),
                   {QStringLiteral("IbCuit"), QStringLiteral("IbActivNro")},
                   QStringLiteral("Eliminación inválida, hay información en \"Ib DJ Act\"."));
    setButtons(Btn_enter, Btn_cancel);
    setTabOrder(Btn_cancel, Btn_zoom);
    // The guard stops a second click from re-entering while the chooser is open. Display mode
    // ignores the button, because no field may change.
    connect(Btn_zoom, &QPushButton::clicked, this, [this] {
        if (eventGuard || mode() == Mode::Display) return;
        eventGuard = QzTrue;
        U110I2();
        eventGuard = QzFalse;
    });
    addMenuCommand(QStringLiteral("Busco"), QStringLiteral("Busco"), [this] { U140I2(); });
    addMenuCommand(QStringLiteral("BActividad"), QStringLiteral("BActividad"), [this] { U110I2(); });
}

TIBACTIV::~TIBACTIV() = default;

// Copies the four arguments into the form's members, then shows the form and waits. frAV10Ibacti
// carries the proposed activity type.
Integer TIBACTIV::QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV7Ibactiv,
                           Integer& frAV10Ibacti) {
    auto& f = instance<TIBACTIV>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             {f.frAV8Ibcuit, frAV8Ibcuit},
                             {f.frAV7Ibactiv, frAV7Ibactiv},
                             {f.frAV10Ibacti, frAV10Ibacti}});
}

Qt::WindowFlags TIBACTIV::subWindowFlags() const {
    return fixedBorderFlags();
}

QList<Value> TIBACTIV::keyParameters() const {
    // The CUIT and activity number that select the row; the number is passed as an int.
    return {Value(frAV8Ibcuit), Value(int(frAV7Ibactiv))};
}

// Each list is cleared first, so calling this again does not duplicate items. Types are 1
// PRINCIPAL and 2 SECUNDARIA.
void TIBACTIV::fillCodeLists(QZDCJET& types, QZDCJET& exemptions) {
    types.Clear();
    types.AddItem(Value(1), QStringLiteral("PRINCIPAL"));
    types.AddItem(Value(2), QStringLiteral("SECUNDARIA"));
    exemptions.Clear();
    exemptions.AddItem(Value(int(Gravada)), QStringLiteral("Gravada"));
    exemptions.AddItem(Value(int(Exenta)), QStringLiteral("Exenta"));
}

void TIBACTIV::prepareControls() {
    types_.SourceControl(cmbQZA17);
    exemptions_.SourceControl(cmbQZA132);
    fillCodeLists(types_, exemptions_);
    // Clears any description and rate left from an earlier opening.
    edtQZA6->clear();
    edtQZA7->clear();
}

void TIBACTIV::loadPictures() {
    setPicture(Btn_enter, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(Btn_zoom, QStringLiteral(".\\Zoom1.jpg"));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
}

void TIBACTIV::startRoutine() {
    // Reset before the lookup, so a missing taxpayer or a database error leaves no bound from an
    // earlier opening; checkField then skips the bound.
    IbFecInicio = Date();
    nomenclature_.reset();
    try {
        nomenclature_ = Qz_db->OpenRecordset(QStringLiteral("ACTIVIDADES"), qzdb::dbReadOnly);
        nomenclature_->SetIndex(QStringLiteral("IACTIVIDADES"));
        auto master = Qz_db->OpenRecordset(QStringLiteral("IBMAE"), qzdb::dbReadOnly);
        master->SetIndex(QStringLiteral("IIBMAE"));
        // The taxpayer's start date is the earliest date FIni accepts.
        master->Seek(QStringLiteral("="), {Value(frAV8Ibcuit)});
        if (!master->NoMatch() && !master->isEOF())
            IbFecInicio =
                qzfield::fromStored(qzfield::ValueKind::Date, master->Field(QStringLiteral("IbFecInicio")))
                    .toDate();
    } catch (const qzdb::DbError&) {
        // The form's own tables report what is wrong with the file; the bound stays unset.
    }
    const Mode opening = modeFromText(frQz_mode);
    // 1 only when the form opens to delete; every other mode starts with 0.
    unitsMode_ = opening == Mode::Delete ? 1 : 0;
    queryOption_ = 0;
    // The base routine runs after the nomenclature and bound are ready, because it may load the
    // row and validate against them.
    TransactionForm::startRoutine();
    if (!isLoaded()) return;
    // Display mode shows the stored code's description and rate at once, and keeps all exemption
    // boxes read-only.
    if (mode() == Mode::Display) {
        showCodeDetails();
        for (QLineEdit* b : exemptionBoxes_) b->setReadOnly(true);
    }
}

void TIBACTIV::onUnload() {
    // The nomenclature recordset is released before the base unload runs.
    nomenclature_.reset();
    TransactionForm::onUnload();
}

void TIBACTIV::U120I2() {
    Btn_enter->setToolTip(QStringLiteral("Grabar Actividad"));
    Btn_cancel->setToolTip(QStringLiteral("Cancelar"));
    Btn_zoom->setToolTip(QStringLiteral("Buscar y Agregar Nueva Actividad"));
    // The exemption boxes start locked; applyExemption opens them once Exenta is chosen.
    for (QLineEdit* b : exemptionBoxes_) b->setReadOnly(true);
    // On insert the proposed type is derived from the number. Activity 1 is given type 1
    // (PRINCIPAL), and any other number, say 3, is given type 2.
    if (modeFromText(frQz_mode) == Mode::Insert) frAV10Ibacti = frAV7Ibactiv == 1 ? 1 : 2;
    DS();
}

void TIBACTIV::U130I2() {
    // Sets the close request that is flagged on the form.
    closeRequest = QzTrue;
}

void TIBACTIV::U140I2() {
    // The current box's text becomes the field value before the redisplay, so the value typed is
    // not lost.
    takeCurrentField();
    DS();
}

void TIBACTIV::U110I2() {
    takeCurrentField();
    chooseCode();
    // After a code is chosen, focus moves on to the start date box.
    QZ_AXFUN::FocusControl(this, edtQZA18);
    DS();
}

Long TIBACTIV::codeOnScreen() const {
    // Reads the code as typed, before it has been validated, so the chooser opens at that code.
    return qzfield::fromText(field(FCod).valueSpec, edtQZA5->text(), field(FCod).screen).toLong();
}

void TIBACTIV::chooseCode() {
    Long code = codeOnScreen();
    // The code passed by reference is written back into the box afterwards.
    WACTIVIDADES::QZObjDsp(code, queryOption_);
    takeFocusBack();
    // The box holds the code chosen; it is checked when the focus leaves it.
    edtQZA5->setText(qzfield::toText(field(FCod).valueSpec, Value(code)));
    // Validation is moved back to the code field at the latest, so a code placed by the chooser is
    // checked before any later field counts as accepted.
    if (nextToValidate > FCod) nextToValidate = FCod;
}

void TIBACTIV::afterMenuKey(Integer& KeyCode, Integer Shift) {
    (void)Shift;
    // F4 acts only on the code box and never in display mode. Setting KeyCode to 0 keeps the key
    // from being handled further.
    if (KeyCode != qzui::vbKeyF4 || mode() == Mode::Display || QApplication::focusWidget() != edtQZA5) return;
    KeyCode = 0;
    chooseCode();
    edtQZA5->setFocus(Qt::OtherFocusReason);
}

bool TIBACTIV::exempt() const {
    return field(FExen).screen.toInteger() == Exenta;
}

void TIBACTIV::applyExemption() {
    // When the row is not exempt, the six exemption fields are forced to 0. When it is exempt, a
    // month of 0 becomes 1: switching a blank row to Exenta gives months 1 and 1, while the years
    // stay 0.
    const bool open = exempt();
    for (int k = FResNro; k <= FHasAno; ++k) {
        if (!open)
            fieldAt(k).screen = Value(0);
        else if ((k == FDesMes || k == FHasMes) && field(k).screen.toInteger() == 0)
            fieldAt(k).screen = Value(1);
    }
    // A box can be edited only while the row is exempt and the form is not in display mode.
    for (QLineEdit* b : exemptionBoxes_) b->setReadOnly(!open || mode() == Mode::Display);
    DS();
}

bool TIBACTIV::showCodeDetails() {
    // Returns false when the nomenclature could not be opened, which also makes every code look
    // missing in checkField.
    if (!nomenclature_) return false;
    const Long code = field(FCod).screen.toLong();
    nomenclature_->Seek(QStringLiteral("="), {Value(int(code))});
    // A code that is not found clears both boxes, so no description of another code is left
    // showing.
    if (nomenclature_->NoMatch() || nomenclature_->isEOF()) {
        edtQZA6->clear();
        edtQZA7->clear();
        return false;
    }
    edtQZA6->setPlainText(qz_strf_mod::RTrim(nomenclature_->Field(QStringLiteral("ActDes")).toText()));
    const Value rate =
        qzfield::fromStored(qzfield::ValueKind::Money, nomenclature_->Field(QStringLiteral("ActAlic")));
    // The rate is shown with two decimals using the rate picture.
    edtQZA7->setText(qzfield::toText(qzfield::money(5, 2, RatePicture), rate));
    return true;
}

// An empty string accepts the field, and text refuses it with that message. The first switch
// applies in every case, while the checks after it apply only to exempt rows.
QString TIBACTIV::checkField(int k) {
    const auto intOf = [this](int f) { return field(f).screen.toInteger(); };
    const auto dateOf = [this](int f) { return field(f).screen.toDate(); };
    switch (k) {
        case FNro:
            // The key has been looked up: a new activity takes the proposed type, a stored one is shown.
            if (mode() == Mode::Insert) {
                fieldAt(FTipo).screen = Value(int(frAV10Ibacti));
            } else {
                showCodeDetails();
            }
            applyExemption();
            return QString();
        case FCod:
            if (showCodeDetails()) return QString();
            // A missing code is refused either way. If the user accepts, the chooser opens and the
            // new code is checked again when focus leaves the box.
            if (qzui::MsgBox(QStringLiteral("No existe Actividades") + QStringLiteral(". DESEA VISUALIZAR?"),
                             qzui::vbYesNo | qzui::vbQuestion) == qzui::vbYes) {
                chooseCode();
            }
            return refusedAfterOwnMessage();
        case FIni:
            // The start date is required. When the taxpayer's start date is known, an earlier date
            // is refused, for example a taxpayer start of 2010-03-01 against an activity start of
            // 2010-02-15.
            if (dateOf(FIni).isEmpty()) return QStringLiteral("Ingrese Fecha de Inicio");
            if (!IbFecInicio.isEmpty() && dateOf(FIni) < IbFecInicio)
                return QStringLiteral("Fecha menor a Fecha Inicio");
            return QString();
        case FFin:
            // The end date is optional, but when given it must be strictly later than the start;
            // the same day is refused.
            if (!dateOf(FFin).isEmpty() && !(dateOf(FFin) > dateOf(FIni)))
                return QStringLiteral("Fecha Incorrecta");
            return QString();
        case FExen:
            applyExemption();
            return QString();
        default:
            break;
    }
    // Non-exempt rows accept every remaining field, since applyExemption has already set them to
    // 0.
    if (!exempt()) return QString();
    // A month of 0 passes this check; only values below 0 or above 12 are refused.
    const auto badMonth = [&](int f) { return intOf(f) < 0 || intOf(f) > 12; };
    switch (k) {
        case FResNro:
            // An exempt row needs a resolution number other than 0.
            return field(FResNro).screen.toLong() == 0 ? QStringLiteral("Ingrese Nro Resolución") : QString();
        case FResAno:
            return intOf(FResAno) < 2000 ? QStringLiteral("Año de REsolución Incorrecto") : QString();
        case FDesMes:
            return badMonth(FDesMes) ? QStringLiteral("Mes Incorrecto") : QString();
        case FDesAno:
            return intOf(FDesAno) < 2000 ? QStringLiteral("Año Incorrecto") : QString();
        case FHasMes:
            return badMonth(FHasMes) ? QStringLiteral("Mes Incorrecto") : QString();
        case FHasAno:
            // The end year is compared only when a start year is set. A start of 2015 with an end
            // of 2014 is refused, while equal years are accepted.
            return intOf(FDesAno) != 0 && intOf(FHasAno) < intOf(FDesAno) ? QStringLiteral("Año Incorrecto")
                                                                          : QString();
        default:
            return QString();
    }
}

// The unit lines go with the row: a new activity gets its code's lines, a stored one the lines
// it lacks; a changed code drops the old code's lines for the new one's and recomputes the
// activity's totals, so the return never meets the old categories under the new code.
bool TIBACTIV::writeWithinTransaction() {
    // Copies are made because the procedures take references. Each failed step returns false at
    // once and the steps after it are skipped.
    Currency cuit = frAV8Ibcuit;
    Integer nro = frAV7Ibactiv;
    Long code = field(FCod).screen.toLong();
    Integer units = unitsMode_;
    // A delete runs the unit procedure once, with the flag set to 1, and reports only whether that
    // run failed.
    if (mode() == Mode::Delete) {
        units = 1;
        PAGREGAACTESP_MOD::Execute(cuit, nro, code, units);
        return !PAGREGAACTESP_MOD::lastRunFailed();
    }
    // The code counts as changed only in update mode, when the code read from the row differs from
    // the one on screen.
    const bool codeChanged = mode() == Mode::Update && field(FCod).read.toLong() != code;
    if (codeChanged) {
        Integer remove = 1;
        PAGREGAACTESP_MOD::Execute(cuit, nro, code, remove);
        if (PAGREGAACTESP_MOD::lastRunFailed()) return false;
    }
    units = 0;
    PAGREGAACTESP_MOD::Execute(cuit, nro, code, units);
    if (PAGREGAACTESP_MOD::lastRunFailed()) return false;
    // Totals are recomputed only after a code change. The computed total and minimums are
    // discarded; only whether the row was written matters.
    if (!codeChanged) return true;
    Integer total = 0;
    Currency monthly, monthly2013;
    const qzproc::WriteOutcome out = PACTUALIZAMINIMO_MOD::Execute(cuit, nro, total, monthly, monthly2013);
    return out.written;
}

bool TIBACTIV::parentStillThere() {
    // Checks through monthly_return that the taxpayer row keyed by the form's CUIT still exists.
    return monthly_return::taxpayerExists(frAV8Ibcuit);
}
