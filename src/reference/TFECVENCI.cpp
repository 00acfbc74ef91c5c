/*
 * Builds the due-date form on TransactionForm. The constructor places the controls in twips and
 * ties each one to a FECVENCI column with addField. The base class loads and saves rows through
 * the table, index and key the overrides give. QZObjDsp opens the shared instance with the
 * caller's values as inputs, keyParameters turns them into the four-part key, and prepareControls
 * fills the category list from DueDateCategories.
 */
#include "reference/TFECVENCI.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/Place.h"
#include "platform/forms/Twips.h"
#include "platform/system/FontMap.h"
#include "reference/DueDateCategories.h"
#include "runtime/FieldValue.h"

namespace {

using qzui::place;

// Each label is drawn 30 twips below the y given and is 285 twips high, so it lines up with the
// box placed at the same y.
void label(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = place<QLabel>(parent, QString(), x, y + 30, w, 285);
    l->setText(text);
}

}  // namespace

TFECVENCI::TFECVENCI() : TransactionForm(QStringLiteral("TFECVENCI")) {
    setWindowTitle(QStringLiteral("Fecha de Vencimientos"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    label(this, QStringLiteral("Categoria"), 120, 120, 1500);
    cmbQZA140 = place<QComboBox>(this, QStringLiteral("cmbQZA140"), 1740, 120, 1800, 315);
    label(this, QStringLiteral("Digito Verif"), 120, 500, 1500);
    edtQZA141 = place<QLineEdit>(this, QStringLiteral("edtQZA141"), 1740, 500, 360, 315);
    label(this, QStringLiteral("Año"), 2280, 500, 500);
    edtQZA142 = place<QLineEdit>(this, QStringLiteral("edtQZA142"), 2820, 500, 660, 315);
    label(this, QStringLiteral("Mes"), 3660, 500, 500);
    edtQZA143 = place<QLineEdit>(this, QStringLiteral("edtQZA143"), 4200, 500, 420, 315);
    label(this, QStringLiteral("Fecha Vencimiento"), 120, 880, 1600);
    edtQZA144 = place<QLineEdit>(this, QStringLiteral("edtQZA144"), 1740, 880, 1500, 315);
    for (QWidget* box : {static_cast<QWidget*>(cmbQZA140), static_cast<QWidget*>(edtQZA141),
                         static_cast<QWidget*>(edtQZA142), static_cast<QWidget*>(edtQZA143),
                         static_cast<QWidget*>(edtQZA144)}) {
        box->setFont(boxFont);
    }
    // The lengths match the field sizes: one digit, a four-digit year, a two-digit month and a
    // ten-character date.
    edtQZA141->setMaxLength(1);
    edtQZA142->setMaxLength(4);
    edtQZA143->setMaxLength(2);
    edtQZA144->setMaxLength(10);
    // A digit typed into the digit box replaces the one there.
    connect(edtQZA141, &QLineEdit::textEdited, edtQZA141, [this] { edtQZA141->selectAll(); });
    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), 3480, 1680, 660, 480);
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), 4260, 1680, 660, 480);

    // The category column reads its choices from categories_, which prepareControls fills. The
    // four key fields pass true and the due date does not.
    addField(QStringLiteral("A140FecCat"), QStringLiteral("FecCat"), qzfield::longint(1), cmbQZA140, true)
        .source = &categories_;
    addField(QStringLiteral("A141FecDig"), QStringLiteral("FecDig"), qzfield::digit(), edtQZA141, true);
    addField(QStringLiteral("A142FecPAno"), QStringLiteral("FecPAno"), qzfield::count(4), edtQZA142, true);
    addField(QStringLiteral("A143FecPMes"), QStringLiteral("FecPMes"), qzfield::count(2), edtQZA143, true);
    addField(QStringLiteral("A144FecVen"), QStringLiteral("FecVen"), qzfield::date(), edtQZA144)
        .invalidDateTitle = QStringLiteral("FecVenci");
    // Never shown: kept as read, and empty on a new row.
    addField(QStringLiteral("A145FecDesc"), QStringLiteral("FecDesc"), qzfield::text(50), nullptr);
    setButtons(Btn_enter, Btn_cancel);
}

Integer TFECVENCI::QZObjDsp(QString& frQz_mode, Integer& frAV7Feccat, Integer& frAV8Fecdig,
                            Integer& frAV9Fecpano, Integer& frAV10Fecpme) {
    // instance<TFECVENCI>() gives one form shared by all calls, and each call copies its arguments
    // into the fr members before the form is shown.
    auto& f = instance<TFECVENCI>();
    // The caller's variables are read, never written: it gets back what it passed.
    return f.displayWaiting({QzParam::in(f.frQz_mode, frQz_mode), QzParam::in(f.frAV7Feccat, frAV7Feccat),
                             QzParam::in(f.frAV8Fecdig, frAV8Fecdig),
                             QzParam::in(f.frAV9Fecpano, frAV9Fecpano),
                             QzParam::in(f.frAV10Fecpme, frAV10Fecpme)});
}

QList<qzdb::Value> TFECVENCI::keyParameters() const {
    // A new row starts from an empty key whatever the caller passed.
    if (openingMode == Mode::Insert) return {qzdb::Value(0), qzdb::Value(0), qzdb::Value(0), qzdb::Value(0)};
    // In any mode other than Insert, the key is the caller's category, digit, year and month in
    // that order, so category 3 and digit 7 give (3, 7, year, month).
    return {qzdb::Value(int(frAV7Feccat)), qzdb::Value(int(frAV8Fecdig)), qzdb::Value(int(frAV9Fecpano)),
            qzdb::Value(int(frAV10Fecpme))};
}

void TFECVENCI::prepareControls() {
    // The list is bound and cleared on every preparation, so showing the form again does not
    // duplicate items. Each item's value is the category code as int and its text is the form
    // caption.
    categories_.SourceControl(cmbQZA140);
    categories_.Clear();
    for (const DueDateCategories::Category& c : DueDateCategories::all()) {
        categories_.AddItem(qzdb::Value(int(c.code)), c.formCaption);
    }
}
