/*
 * Builds and runs the activity-line form. The constructor lays out read-only boxes for the
 * activity and editable boxes for the line, then registers fourteen chain fields, the six key
 * fields without a box first. QZObjDsp opens the shared instance in update mode with seven input
 * values. At each opening SA0J18 reads the activity row, its description and rate, shows them, and
 * asks PPRC17_MOD for the activity's status in the period; U110J2 shows or hides the exemption
 * boxes by the caller's exemption code. applyLineRule recomputes rate and tax from the base and
 * that status after each row read and each check of the base.
 */
#include "monthly_return/forms/TIBDJACT.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "monthly_return/procedures/PPRC17_MOD.h"
#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "platform/system/Settings.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/qz_strf_mod.h"

using qzdb::Value;

namespace {

// SA0J18 may replace DesignTitle with SubjectTitle or ExemptTitle; qz_Init_all puts DesignTitle
// back at every opening.
const QString SubjectTitle = QStringLiteral("Actividad Sujeta a Impuesto");
const QString ExemptTitle = QString::fromUtf8("Actividad Exenta por Resolución");
const QString DesignTitle = QStringLiteral("Titulo");

// The pictures of the boxes that show the activity.
const qzfield::ValueSpec CodeSpec = qzfield::number(6);
const qzfield::ValueSpec RateSpec = qzfield::rate();
const qzfield::ValueSpec DateSpec = qzfield::date();
// YearSpec also formats the units box edtQZA146 and its chain field A146DJACantUni.
const qzfield::ValueSpec YearSpec = qzfield::year();
const qzfield::ValueSpec MonthSpec = qzfield::month();
const qzfield::ValueSpec AmountSpec = qzfield::amount(11);

// Placed with an empty size, then adjustSize fits it to its text in the font it has at that
// moment.
QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = qzui::placeLabel(parent, text, QRect(x, y, 0, 0));
    l->adjustSize();
    return l;
}

// Unlike the overload above, this one names the label and keeps the given rectangle instead of
// fitting it to the text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = qzui::place<QLabel>(parent, name, twips);
    l->setText(text);
    l->setAlignment(align);
    return l;
}

// A bordered, bold caption ("Fechas", "Datos de Excención").
QLabel* boxedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips) {
    QLabel* l = label(parent, name, text, twips, Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A box that only shows a value.
QLineEdit* shownBox(QWidget* parent, const QString& name, const QRect& twips,
                    Qt::Alignment align = Qt::AlignRight) {
    // Read-only with no focus, so tabbing goes past these boxes and only the code fills them.
    auto* box = qzui::place<QLineEdit>(parent, name, twips);
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9, true));
    box->setAlignment(align | Qt::AlignVCenter);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QFrame* frame(QWidget* parent, const QString& name, const QRect& twips) {
    auto* f = qzui::place<QFrame>(parent, name, twips);
    f->setFrameShape(QFrame::Box);
    return f;
}

void showValue(QLineEdit* box, const qzfield::ValueSpec& valueSpec, const Value& value) {
    box->setText(qzfield::toText(valueSpec, value));
}

}  // namespace

TIBDJACT::TIBDJACT() : TransactionForm(QStringLiteral("TIBDJACT")) {
    setWindowTitle(QString::fromUtf8("Determinación por Actividad"));
    setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25));  // the labels'; boxes set their own
    bmp2 = qzui::place<QLabel>(this, QStringLiteral("bmp2"), QRect(0, 0, 11295, 3450));

    Titulo = label(this, QStringLiteral("Titulo"), DesignTitle, QRect(3360, 90, 4710, 375), Qt::AlignCenter);
    Titulo->setFrameShape(QFrame::Box);
    QFont titleFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    titleFont.setUnderline(true);
    Titulo->setFont(titleFont);
    cmbQZA132 = qzui::place<QComboBox>(this, QStringLiteral("cmbQZA132"), QRect(8460, 90, 1125, 330));
    // Shows the activity's exemption code; nothing here changes it.
    cmbQZA132->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to whatever lies beneath, so the list never drops down; together with
    // NoFocus the shown code cannot be changed by mouse or keyboard.
    cmbQZA132->setAttribute(Qt::WA_TransparentForMouseEvents);

    label(this, QStringLiteral("Datos de la Actividad"), 330, 450);
    Rect33 = frame(this, QStringLiteral("Rect33"), QRect(225, 615, 10845, 1125));
    label(Rect33, QStringLiteral("Codigo"), 45, 315);
    edtQZA5 = shownBox(Rect33, QStringLiteral("edtQZA5"), QRect(585, 210, 750, 300));
    edtQZA6 = shownBox(Rect33, QStringLiteral("edtQZA6"), QRect(1365, 195, 8190, 315), Qt::AlignLeft);
    label(Rect33, QStringLiteral("Alic"), 9660, 315);
    edtQZA7 = shownBox(Rect33, QStringLiteral("edtQZA7"), QRect(10050, 210, 645, 300));
    boxedLabel(Rect33, QString(), QStringLiteral("Fechas"), QRect(390, 735, 765, 330));
    label(Rect33, QStringLiteral("Inicio"), 1455, 810);
    edtQZA18 = shownBox(Rect33, QStringLiteral("edtQZA18"), QRect(1965, 705, 1170, 300), Qt::AlignLeft);
    label(Rect33, QStringLiteral("Cese"), 3420, 810);
    edtQZA19 = shownBox(Rect33, QStringLiteral("edtQZA19"), QRect(3930, 705, 1170, 300), Qt::AlignLeft);
    QLabel* Txtexe1 = boxedLabel(Rect33, QStringLiteral("Txtexe1"), QString::fromUtf8("Datos de Excención"),
                                 QRect(5445, 705, 1860, 330));
    // The nameless label overload is used to get the automatic sizing, so the object name is set
    // afterwards.
    QLabel* Txtexe2 = label(Rect33, QStringLiteral("Desde"), 7335, 795);
    Txtexe2->setObjectName(QStringLiteral("Txtexe2"));
    edtQZA137 = shownBox(Rect33, QStringLiteral("edtQZA137"), QRect(7920, 690, 540, 300));
    const QFont slashFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 13.5, true);
    QLabel* Txtexe5 = label(Rect33, QStringLiteral("/"), 8490, 630);
    Txtexe5->setObjectName(QStringLiteral("Txtexe5"));
    edtQZA136 = shownBox(Rect33, QStringLiteral("edtQZA136"), QRect(8580, 690, 330, 300));
    QLabel* Txtexe4 = label(Rect33, QStringLiteral("Hasta"), 9090, 795);
    Txtexe4->setObjectName(QStringLiteral("Txtexe4"));
    edtQZA139 = shownBox(Rect33, QStringLiteral("edtQZA139"), QRect(9675, 690, 540, 300));
    QLabel* Txtexe3 = label(Rect33, QStringLiteral("/"), 10245, 630);
    Txtexe3->setObjectName(QStringLiteral("Txtexe3"));
    edtQZA138 = shownBox(Rect33, QStringLiteral("edtQZA138"), QRect(10365, 690, 330, 300));
    // The slashes are resized after getting the larger font, because label() sized them with the
    // form's default font.
    for (QLabel* slash : {Txtexe3, Txtexe5}) {
        slash->setFont(slashFont);
        slash->adjustSize();
    }
    // U110J2 shows or hides these five labels together with the four exemption boxes.
    exemptionLabels_ = {Txtexe1, Txtexe2, Txtexe3, Txtexe4, Txtexe5};

    label(this, QString::fromUtf8("Determinación del Impuesto"), 330, 1800);
    Rect36 = frame(this, QStringLiteral("Rect36"), QRect(225, 1965, 10845, 660));
    // Created with no text; prepareControls gives it its two-line caption.
    lbl16 = label(Rect36, QStringLiteral("lbl16"), QString(), QRect(195, 150, 945, 390));
    edtQZA146 = shownBox(Rect36, QStringLiteral("edtQZA146"), QRect(1365, 210, 540, 300));
    Txt_bimponible = label(Rect36, QStringLiteral("Txt_bimponible"), QStringLiteral("Base Imponible"),
                           QRect(1995, 345, 1080, 195), Qt::AlignCenter);
    edtQZA25 = qzui::place<QLineEdit>(Rect36, QStringLiteral("edtQZA25"), QRect(3195, 210, 1305, 330));
    // Eleven characters, the same width as AmountSpec, the spec of the base field A25DJAImp.
    edtQZA25->setMaxLength(11);
    edtQZA298 = qzui::place<QLineEdit>(Rect36, QStringLiteral("edtQZA298"), QRect(4515, 210, 180, 330));
    edtQZA298->setMaxLength(1);
    // Meant to go unnoticed: no border, its text in the colour of the band around it.
    edtQZA298->setFrame(false);
    // A 3-point font, together with the palette below, keeps the single character almost
    // invisible.
    edtQZA298->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 3, true));
    QPalette hidden = edtQZA298->palette();
    hidden.setColor(QPalette::Base, hidden.color(QPalette::Button));
    hidden.setColor(QPalette::Text, hidden.color(QPalette::Button));
    edtQZA298->setPalette(hidden);
    // A character typed replaces the one there.
    connect(edtQZA298, &QLineEdit::textChanged, edtQZA298, [this] { edtQZA298->selectAll(); });
    label(Rect36, QString(), QStringLiteral("Alicuota Aplicada"), QRect(4845, 330, 1230, 195),
          Qt::AlignCenter);
    edtQZA147 = qzui::place<QLineEdit>(Rect36, QStringLiteral("edtQZA147"), QRect(6345, 195, 645, 300));
    label(Rect36, QString(), QStringLiteral("Impuesto Determinado"), QRect(7680, 315, 1590, 195),
          Qt::AlignCenter);
    edtQZA145 = qzui::place<QLineEdit>(Rect36, QStringLiteral("edtQZA145"), QRect(9540, 210, 1275, 300));
    edtQZA25->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9, true));
    // Example: edtQZA147 (rate) gets at most 5 characters and edtQZA145 (tax) gets 11, both in the
    // base box's Courier New font.
    for (QLineEdit* box : {edtQZA147, edtQZA145}) {
        box->setFont(edtQZA25->font());
        box->setMaxLength(box == edtQZA147 ? 5 : 11);
    }

    Rect3 = qzui::place<QFrame>(this, QStringLiteral("Rect3"), QRect(225, 2670, 10845, 735));
    // The selector names Rect3 by object name, so the grey background and blue border do not
    // spread to child widgets.
    Rect3->setStyleSheet(
        QStringLiteral("QFrame#Rect3 { background-color: #c3c3c3; border: 1px solid #0000ff; }"));
    Btn_enter = qzui::placeButton(this, QStringLiteral("Btn_enter"), QStringLiteral("Grabar"),
                                  QRect(9525, 2715, 645, 645));
    Btn_enter1 = qzui::placeButton(this, QStringLiteral("Btn_enter1"), QStringLiteral("Cancelar"),
                                   QRect(10230, 2715, 645, 645));
    bmp2->lower();

    // The line's key: no box, its values come from the caller.
    addField(QStringLiteral("A1IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    // The trailing true marks a key field; keyParameters supplies the values of A1 to A6 in this
    // same order.
    addField(QStringLiteral("A2DJMAno"), QStringLiteral("DJMAno"), qzfield::integer(4), nullptr, true);
    addField(QStringLiteral("A3DJMMes"), QStringLiteral("DJMMes"), qzfield::integer(2), nullptr, true);
    addField(QStringLiteral("A4DJMSec"), QStringLiteral("DJMSec"), qzfield::integer(4), nullptr, true);
    addField(QStringLiteral("A5IbActivNro"), QStringLiteral("IbActivNro"), qzfield::integer(4), nullptr,
             true);
    addField(QStringLiteral("A6DJANro"), QStringLiteral("DJANro"), qzfield::integer(4), nullptr, true);
    // The eight values in the order the write sets them.
    addField(QStringLiteral("A25DJAImp"), QStringLiteral("DJAImp"), AmountSpec, edtQZA25);
    // Rate, tax and units are locked: they are shown but not typed, and applyLineRule is what sets
    // rate and tax.
    addField(QStringLiteral("A147DJAAlic"), QStringLiteral("DJAAlic"), RateSpec, edtQZA147).locked = true;
    addField(QStringLiteral("A145DJAImpDet"), QStringLiteral("DJAImpDet"), AmountSpec, edtQZA145).locked =
        true;
    addField(QStringLiteral("A146DJACantUni"), QStringLiteral("DJACantUni"), YearSpec, edtQZA146).locked =
        true;
    addField(QStringLiteral("A298IbDJActCP01"), QStringLiteral("IbDJActCP01"), qzfield::text(1), edtQZA298);
    // The spare columns have no box; they are read and written back unchanged.
    addField(QStringLiteral("A299IbDJActCP02"), QStringLiteral("IbDJActCP02"), qzfield::text(10), nullptr);
    addField(QStringLiteral("A300IbDJActCP03"), QStringLiteral("IbDJActCP03"), qzfield::integer(4), nullptr);
    addField(QStringLiteral("A301IbDJActCP04"), QStringLiteral("IbDJActCP04"), qzfield::text(10), nullptr);
    setButtons(Btn_enter, Btn_enter1);
}

// Every call reuses the single instance from instance<TIBDJACT>(), and mode is set before the
// display. Example: frAV15Ibacti = 2 opens the form with the exemption boxes visible.
Integer TIBDJACT::QZObjDsp(Currency& frAV8Ibcuit, Integer& frAV9Djmano, Integer& frAV10Djmmes,
                           Integer& frAV11Djmsec, Integer& frAV12Ibacti, Integer& frAV13Djanro,
                           Integer& frAV15Ibacti) {
    auto& f = instance<TIBDJACT>();
    f.frQz_mode = QStringLiteral("UPD");
    // Read, never written: the caller gets back what it passed.
    return f.displayWaiting(
        {QzParam::in(f.frAV8Ibcuit, frAV8Ibcuit), QzParam::in(f.frAV9Djmano, frAV9Djmano),
         QzParam::in(f.frAV10Djmmes, frAV10Djmmes), QzParam::in(f.frAV11Djmsec, frAV11Djmsec),
         QzParam::in(f.frAV12Ibacti, frAV12Ibacti), QzParam::in(f.frAV13Djanro, frAV13Djanro),
         QzParam::in(f.frAV15Ibacti, frAV15Ibacti)});
}

// When [Texts] MinimumCitation is missing, the default citation shown here completes the sentence.
QString TIBDJACT::minimumWarningText() {
    return QString::fromUtf8("Esta Actividad esta sujeta un mínimo de acuerdo a ") +
           qzsys::ReadSetting(QStringLiteral("Texts"), QStringLiteral("MinimumCitation"),
                              QStringLiteral("la normativa provincial vigente."));
}

// The six key values; frAV15Ibacti is the caller's exemption code and is not part of the line's
// key.
QList<Value> TIBDJACT::keyParameters() const {
    return {Value(frAV8Ibcuit),       Value(int(frAV9Djmano)),  Value(int(frAV10Djmmes)),
            Value(int(frAV11Djmsec)), Value(int(frAV12Ibacti)), Value(int(frAV13Djanro))};
}

// The base reset runs first; the fields below are then cleared so nothing from the previous line
// shows before SA0J18 reads the new one.
void TIBDJACT::qz_Init_all() {
    TransactionForm::qz_Init_all();
    frQz_mode = QStringLiteral("UPD");
    activity_ = {};
    ActDes.clear();
    ActAlic = Currency();
    status_.clear();
    // Every opening starts from the design's captions.
    Titulo->setText(DesignTitle);
    // SA0J18 may hide the combo, so it is shown again at each opening.
    cmbQZA132->setVisible(true);
    for (QLineEdit* box :
         {edtQZA5, edtQZA6, edtQZA7, edtQZA18, edtQZA19, edtQZA137, edtQZA136, edtQZA139, edtQZA138})
        box->clear();
}

// Only codes 0 and 2 are listed: IbActivExen 0 shows "Gravada" and 2 shows "Exenta" once
// showActivity calls SetIdx.
void TIBDJACT::prepareControls() {
    exemptions_.SourceControl(cmbQZA132);
    exemptions_.Clear();
    exemptions_.AddItem(Value(0), QStringLiteral("Gravada"));
    exemptions_.AddItem(Value(2), QStringLiteral("Exenta"));
    lbl16->setText(QStringLiteral("Unidades por\nAct Especial"));
}

void TIBDJACT::loadPictures() {
    setPicture(Btn_enter, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_enter1, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(bmp2, qzpictures::pictureName(qzpictures::kBackground));
}

// The start event: the exemption boxes and the base's caption follow the caller's exemption code.
void TIBDJACT::U110J2() {
    Btn_enter->setToolTip(QStringLiteral("Grabar"));
    Btn_enter1->setToolTip(QStringLiteral("Cancelar"));
    // Any nonzero code counts as exempt. Example: frAV15Ibacti = -1 shows the exemption boxes and
    // "Base Exenta", yet SA0J18 skips the status lookup because the code is negative.
    const bool exempt = frAV15Ibacti != 0;
    for (QWidget* w : {static_cast<QWidget*>(edtQZA137), static_cast<QWidget*>(edtQZA136),
                       static_cast<QWidget*>(edtQZA139), static_cast<QWidget*>(edtQZA138)})
        w->setVisible(exempt);
    for (QLabel* l : exemptionLabels_) l->setVisible(exempt);
    Txt_bimponible->setText(exempt ? QStringLiteral("Base Exenta") : QStringLiteral("Base Imponible"));
    DS();
}

// The activity of the line, its nomenclature entry, its status in the return's period and the
// title they give.
void TIBDJACT::SA0J18() {
    {
        // Each table lives in its own block, so it goes out of scope before the next table is
        // opened.
        qzproc::ProcTable ibactiv;
        // A missing activity reads as code 0 with empty dates and no exemption.
        if (!activity_.openAndFind(ibactiv, frAV8Ibcuit, frAV12Ibacti)) activity_ = {};
    }
    {
        qzproc::ProcTable actividades;
        // The bound members receive the ACTIVIDADES columns when seekEqual positions on the
        // activity code read just above.
        actividades.bind(QStringLiteral("ActDes"), &ActDes);
        actividades.bind(QStringLiteral("ActAlic"), &ActAlic);
        actividades.open(*Qz_db, QStringLiteral("ACTIVIDADES"), QStringLiteral("IACTIVIDADES"),
                         qzproc::ReadOnly);
        actividades.seekEqual({Value(int(activity_.ActCod))});
        // Trailing padding is trimmed so the description box ends at its last word.
        ActDes = qz_strf_mod::RTrim(ActDes);
    }
    showActivity();
    // Title order: the design caption, then SubjectTitle when the code is 0. A code-2 activity
    // takes SubjectTitle and loses the combo when its status is subject, or ExemptTitle when it is
    // exempt. Any other case keeps "Titulo".
    if (activity_.IbActivExen == 0) Titulo->setText(SubjectTitle);
    if (frAV15Ibacti >= 0) {
        // Painting is held off while PPRC17_MOD runs; a negative frAV15Ibacti leaves status_ as
        // the empty value qz_Init_all gave it.
        setUpdatesEnabled(false);
        PPRC17_MOD::Execute(frAV8Ibcuit, frAV9Djmano, frAV10Djmmes, frAV12Ibacti, status_);
        setUpdatesEnabled(true);
        takeFocusBack();
    }
    if (activity_.IbActivExen == 2 && returncalc::hasStatus(status_, returncalc::SubjectStatus)) {
        Titulo->setText(SubjectTitle);
        cmbQZA132->setVisible(false);
    } else if (activity_.IbActivExen == 2 && returncalc::hasStatus(status_, returncalc::ExemptStatus)) {
        Titulo->setText(ExemptTitle);
    }
}

void TIBDJACT::showActivity() {
    showValue(edtQZA5, CodeSpec, Value(int(activity_.ActCod)));
    edtQZA6->setText(ActDes);
    // The cursor goes back to the start so a description longer than the box shows its beginning.
    edtQZA6->setCursorPosition(0);
    showValue(edtQZA7, RateSpec, Value(ActAlic));
    showValue(edtQZA18, DateSpec, Value(activity_.IbActivFecIni));
    showValue(edtQZA19, DateSpec, Value(activity_.IbActivFecFin));
    exemptions_.SetIdx(Value(int(activity_.IbActivExen)));
    showValue(edtQZA137, YearSpec, Value(int(activity_.IbActivEDesAno)));
    showValue(edtQZA136, MonthSpec, Value(int(activity_.IbActivEDesMes)));
    showValue(edtQZA139, YearSpec, Value(int(activity_.IbActivEHasAno)));
    showValue(edtQZA138, MonthSpec, Value(int(activity_.IbActivEHasMes)));
}

// The line rule of the calculation module over the base, the rate and the tax on the screen.
void TIBDJACT::applyLineRule() {
    // Base, rate and tax are taken from the screen values of fields 7 to 9; the rule writes back
    // only rate and tax, so the typed base is never altered.
    returncalc::LineAmounts line{fieldAt(BaseField).screen.toCurrency(),
                                 fieldAt(RateField).screen.toCurrency(),
                                 fieldAt(TaxField).screen.toCurrency()};
    returncalc::applyLineRule(line, status_, activity_.IbActivExen);
    fieldAt(RateField).screen = Value(line.rate);
    fieldAt(TaxField).screen = Value(line.tax);
}

// Only the base field runs a check, and every field, the base included, gets an empty QString
// back.
QString TIBDJACT::checkField(int k) {
    if (k == BaseField) VA0J0I02();
    return QString();
}

// The base was taken: the line's tax and rate follow it, and a taxed activity's tax below the
// month's floor is pointed out (the base stays as typed).
void TIBDJACT::VA0J0I02() {
    // Example: a base typed on a code-0 activity gets its rate and tax from the rule and is shown
    // again; if that tax is below the floor for frAV9Djmano, an information box appears and the
    // line still saves as typed.
    applyLineRule();
    DS();
    if (activity_.IbActivExen == 0 &&
        returncalc::belowMonthlyFloor(fieldAt(TaxField).screen.toCurrency(), frAV9Djmano))
        qzui::MsgBox(minimumWarningText(), qzui::vbInformation);
}

bool TIBDJACT::returnStillThere() const {
    // The return header's key is the first four values: CUIT, year, month and sequence.
    return monthly_return::returnExists({frAV8Ibcuit, frAV9Djmano, frAV10Djmmes, frAV11Djmsec});
}
