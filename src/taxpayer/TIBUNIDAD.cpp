#include "taxpayer/TIBUNIDAD.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "taxpayer/PACTUALIZAMINIMO_MOD.h"

namespace {

using qzui::place;

// The form's fields in validation order: the key (no boxes; its last field reads the line),
// the three boxes, and the category kept as read.
enum : int { LineField = 3, QuantityField = 4, MinimumField = 5, Minimum2013Field = 6, CategoryField = 7 };

const QString AmountPicture = qzfield::amount(7).picture;
const QString MinimumPicture = qzfield::amount().picture;

constexpr int LabelX = 150, BoxX = 1500, RowTop = 180, RowStep = 420, RowHeight = 315;

}  // namespace

TIBUNIDAD::TIBUNIDAD() : TransactionForm(QStringLiteral("TIBUNIDAD")) {
    setWindowTitle(QStringLiteral("Unidades Especiales"));
    bmp = place<QLabel>(this, QStringLiteral("bmp"), QRect(0, 0, 4845, 3375));
    const QFont labelFont = qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    int row = 0;
    const auto addBox = [&](const char* name, const char* caption, int width) {
        const int y = RowTop + RowStep * row++;
        QLabel* l = qzui::placeLabel(this, QString::fromUtf8(caption),
                                     QRect(LabelX, y + 30, BoxX - LabelX - 60, 255));
        l->setFont(labelFont);
        auto* box = place<QLineEdit>(this, QString::fromLatin1(name), QRect(BoxX, y, width, RowHeight));
        box->setFont(boxFont);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    };
    edtQZA5 = addBox("edtQZA5", "Código", 900);
    edtQZA99 = addBox("edtQZA99", "Categoría", 1500);
    edtQZA101 = addBox("edtQZA101", "Cantidad", 720);
    edtQZA100 = addBox("edtQZA100", "Importe", 1080);
    edtQZA156 = addBox("edtQZA156", "Mínimo", 1500);
    edtQZA321 = addBox("edtQZA321", "Importe 2013", 1080);
    edtQZA322 = addBox("edtQZA322", "Mínimo 2013", 1500);
    edtQZA99->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edtQZA99->setMaxLength(10);
    // What is only shown takes no focus: Tab runs through the three boxes the user fills.
    for (QLineEdit* shownOnly : {edtQZA5, edtQZA99, edtQZA100, edtQZA321}) {
        shownOnly->setReadOnly(true);
        shownOnly->setFocusPolicy(Qt::NoFocus);
    }
    Btn_enter = qzui::placeButton(this, QStringLiteral("Btn_enter"), QStringLiteral("Grabar"),
                                  QRect(3840, 180, 720, 660));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                                   QRect(3840, 960, 720, 660));
    bmp->lower();

    addField(QStringLiteral("A8IbCuit"), QStringLiteral("IbCuit"), qzfield::money(13, 0), nullptr, true);
    addField(QStringLiteral("A7IbActivNro"), QStringLiteral("IbActivNro"), qzfield::integer(2), nullptr,
             true);
    addField(QStringLiteral("A10UniNro"), QStringLiteral("UniNro"), qzfield::integer(2), nullptr, true);
    addField(QStringLiteral("A101UniCant"), QStringLiteral("UniCant"), qzfield::count(4), edtQZA101);
    addField(QStringLiteral("A156UniMinimo"), QStringLiteral("UniMinimo"),
             qzfield::money(10, 2, MinimumPicture), edtQZA156);
    addField(QStringLiteral("A322UniMinimo2013"), QStringLiteral("UniMinimo2013"),
             qzfield::money(10, 2, MinimumPicture), edtQZA322);
    addField(QStringLiteral("A98MinNro"), QStringLiteral("MinNro"), qzfield::integer(4), nullptr);
    setButtons(Btn_enter, Btn_cancel);
}

Integer TIBUNIDAD::QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV7Ibactiv,
                            Integer& frAV10Uninro) {
    auto& f = instance<TIBUNIDAD>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             {f.frAV8Ibcuit, frAV8Ibcuit},
                             {f.frAV7Ibactiv, frAV7Ibactiv},
                             {f.frAV10Uninro, frAV10Uninro}});
}

Qt::WindowFlags TIBUNIDAD::subWindowFlags() const {
    return fixedBorderFlags();
}

void TIBUNIDAD::qz_Init_all() {
    TransactionForm::qz_Init_all();
    frAV8Ibcuit = Currency();
    frAV7Ibactiv = frAV10Uninro = 0;
    ActCod = 0;
    category_ = {};
    totalUnits_ = 0;
    monthlyMinimum_ = monthlyMinimum2013_ = Currency();
    for (QLineEdit* shownOnly : {edtQZA5, edtQZA99, edtQZA100, edtQZA321}) shownOnly->clear();
}

void TIBUNIDAD::loadPictures() {
    setPicture(Btn_enter, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(bmp, qzpictures::pictureName(qzpictures::kBackground));
}

void TIBUNIDAD::onUnload() {
    lookups_.close();
    TransactionForm::onUnload();
}

void TIBUNIDAD::U11() {
    U110Q2();
    SA0Q40();
}

void TIBUNIDAD::U110Q2() {
    Btn_enter->setToolTip(QStringLiteral("Grabar"));
    Btn_cancel->setToolTip(QStringLiteral("Cancelar"));
    showAll();
}

void TIBUNIDAD::SA0Q40() {
    try {
        ActCod = lookups_.activityCode(frAV8Ibcuit, frAV7Ibactiv);
    } catch (const qzdb::DbError&) {
        ActCod = 0;  // shown as a missing activity; the line's own read reports the engine
    }
    showAll();
}

void TIBUNIDAD::showAll() {
    DS();
    edtQZA5->setText(qzfield::toText(qzfield::number(6), qzdb::Value(int(ActCod))));
    edtQZA99->setText(category_.name);
    edtQZA100->setText(qzfield::toText(qzfield::money(7, 2, AmountPicture), qzdb::Value(category_.perUnit)));
    edtQZA321->setText(
        qzfield::toText(qzfield::money(7, 2, AmountPicture), qzdb::Value(category_.perUnit2013)));
}

void TIBUNIDAD::deriveMinimums() {
    const Integer units = field(QuantityField).screen.toInteger();
    fieldAt(MinimumField).screen = qzdb::Value(SpecialUnitLookups::minimumOf(units, category_.perUnit));
    fieldAt(Minimum2013Field).screen =
        qzdb::Value(SpecialUnitLookups::minimumOf(units, category_.perUnit2013));
}

// Never undone while the form is open: the start of the next display unlocks them.
void TIBUNIDAD::lockMinimums() {
    edtQZA156->setReadOnly(true);
    edtQZA322->setReadOnly(true);
}

QString TIBUNIDAD::checkField(int k) {
    if (k == LineField) return VA0Q1401();
    if (k == QuantityField) return VA0Q1402();
    return QString();
}

// The key's own check has read the line (or closed the form when it is gone): what the form
// shows and writes are minimums derived from the current amounts, never the stored ones.
QString TIBUNIDAD::VA0Q1401() {
    totalUnits_ = 0;
    monthlyMinimum_ = monthlyMinimum2013_ = Currency();
    category_ = lookups_.category(field(CategoryField).screen.toInteger());
    deriveMinimums();
    if (field(QuantityField).screen.toInteger() != 0) lockMinimums();
    showAll();
    return category_.found ? QString() : QStringLiteral("No existe Minimo Especial");
}

QString TIBUNIDAD::VA0Q1402() {
    const Integer units = field(QuantityField).screen.toInteger();
    deriveMinimums();
    if (units != 0) lockMinimums();
    showAll();
    if (units < 0) return QStringLiteral("Valor Incorrecto");
    // The total is kept in four digits: a line may not push it past them. A total already
    // beyond (written before this check) may still be lowered.
    if (units > field(QuantityField).read.toInteger() && otherLinesUnits() + units > MaxActivityUnits)
        return QStringLiteral("Valor Incorrecto");
    return QString();
}

int64_t TIBUNIDAD::otherLinesUnits() const {
    auto q = Qz_db->Select(QStringLiteral("SELECT COALESCE(SUM(UniCant), 0) FROM IBUNIDAD WHERE IbCuit = ? "
                                          "AND IbActivNro = ? AND UniNro <> ?"),
                           keyParameters());
    return q->isEOF() ? 0 : q->Field(0).toInt64();
}

// The line was changed by another copy and read again: its minimums are derived again too.
void TIBUNIDAD::OR() {
    if (!closeRequest && isLoaded() && nextToValidate <= LineField) VL(LineField + 1);
}

void TIBUNIDAD::U120Q2() {
    Currency cuit = frAV8Ibcuit;
    Integer activity = frAV7Ibactiv;
    const qzproc::WriteOutcome totals =
        PACTUALIZAMINIMO_MOD::Execute(cuit, activity, totalUnits_, monthlyMinimum_, monthlyMinimum2013_);
    takeFocusBack();
    // The activity's totals refused (shown): the form stays open for the user to save again.
    // An activity gone meanwhile has no totals to keep.
    if (totals.written || totals.status == qzproc::NotFoundError) closeRequest = QzTrue;
}

bool TIBUNIDAD::parentStillThere() {
    return monthly_return::taxpayerExists(frAV8Ibcuit);
}
