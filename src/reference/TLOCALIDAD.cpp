/*
 * Builds the locality transaction form: four boxes laid out in twips, each bound by addField to a
 * column of LOCALIDAD, with the province combo fed from the Provinces list through provinces_. The
 * caller's mode and code come in through QZObjDsp, and keyParameters turns that code into the
 * record key. prepareControls fills the combo before the form is used, and checkField vets the
 * postal code before a write. U11 and U12 route the start and after-write events to U110R2 and
 * U120R2.
 */
#include "reference/TLOCALIDAD.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/Place.h"
#include "platform/forms/Twips.h"
#include "platform/system/FontMap.h"
#include "reference/PCHEQUEACODPOS_MOD.h"
#include "reference/Provinces.h"

namespace {

using qzui::place;

void label(QWidget* parent, const QString& text, int y) {
    // Each label sits at x 120 and 30 twips below the y it is given, so the label for the box at y
    // 120 is drawn at y 150.
    auto* l = place<QLabel>(parent, QString(), 120, y + 30, 1250, 285);
    l->setText(text);
}

}  // namespace

TLOCALIDAD::TLOCALIDAD() : TransactionForm(QStringLiteral("TLOCALIDAD")) {
    setWindowTitle(QStringLiteral("Localidad"));
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    label(this, QStringLiteral("Código"), 120);
    edtQZA74 = place<QLineEdit>(this, QStringLiteral("edtQZA74"), 1440, 120, 600, 315);
    label(this, QStringLiteral("Provincia"), 540);
    cmbQZA77 = place<QComboBox>(this, QStringLiteral("cmbQZA77"), 1440, 540, 3000, 315);
    label(this, QStringLiteral("Localidad"), 960);
    edtQZA75 = place<QLineEdit>(this, QStringLiteral("edtQZA75"), 1440, 960, 3840, 315);
    label(this, QStringLiteral("Cód. Postal"), 1380);
    edtQZA76 = place<QLineEdit>(this, QStringLiteral("edtQZA76"), 1440, 1380, 1500, 315);
    for (QWidget* box : {static_cast<QWidget*>(edtQZA74), static_cast<QWidget*>(cmbQZA77),
                         static_cast<QWidget*>(edtQZA75), static_cast<QWidget*>(edtQZA76)}) {
        box->setFont(boxFont);
    }
    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), 3840, 1860, 660, 480);
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), 4620, 1860, 660, 480);

    // The code field is never enabled on screen, so its value is the code handed in through
    // frAV7Loccod.
    Field& code =
        addField(QStringLiteral("A74LocCod"), QStringLiteral("LocCod"), qzfield::count(2), edtQZA74, true);
    code.alwaysDisabled = true;
    // The province field draws its choices from provinces_, which prepareControls fills; the value
    // kept is the province code.
    addField(QStringLiteral("A77LocProv"), QStringLiteral("LocProv"), qzfield::longint(2), cmbQZA77).source =
        &provinces_;
    addField(QStringLiteral("A75LocDes"), QStringLiteral("LocDes"), qzfield::text(30), edtQZA75);
    addField(QStringLiteral("A76LocPos"), QStringLiteral("LocPos"), qzfield::text(10), edtQZA76);
    // A delete is refused with this message while a row of IBMAE, found through index IIBMAE3, has
    // the same LocCod.
    addDeleteCheck(QStringLiteral("IBMAE"), QStringLiteral("IIBMAE3"), {QStringLiteral("LocCod")},
                   QStringLiteral("Eliminación inválida, hay información en \"Ing Maestro\"."));
    setButtons(Btn_enter, Btn_cancel);
}

Integer TLOCALIDAD::QZObjDsp(QString& frQz_mode, Integer& frAV7Loccod) {
    auto& f = instance<TLOCALIDAD>();
    // Works on the single form instance; each pair binds one of the caller's references to a
    // member of that instance, and the call waits until the form closes.
    return f.displayWaiting({{f.frQz_mode, frQz_mode}, {f.frAV7Loccod, frAV7Loccod}});
}

void TLOCALIDAD::prepareControls() {
    // The combo is bound before Clear and AddItem so the items go into it; each item pairs a
    // province code with its name.
    provinces_.SourceControl(cmbQZA77);
    provinces_.Clear();
    for (const Provinces::Province& p : Provinces::all())
        provinces_.AddItem(qzdb::Value(int(p.code)), p.name);
}

void TLOCALIDAD::U110R2() {
    DS();
}

// After a write the form closes, whatever the mode.
void TLOCALIDAD::U120R2() {
    closeRequest = QzTrue;
}

// Only the postal-code field is vetted, and every other field passes with an empty message. For
// example, in update mode a stored "5000 " and a screen "5000" are equal after trimming, so no
// lookup runs; typing "5001" calls PCHEQUEACODPOS_MOD, and a returned used value of 1 rejects the
// code.
QString TLOCALIDAD::checkField(int k) {
    if (field(k).column != QLatin1String("LocPos")) return QString();
    QString postal = field(k).screen.toText();
    // A locality keeps its own postal code: only a code that differs from the stored one
    // must be free.
    if (mode() != Mode::Insert && postal.trimmed() == field(k).read.toText().trimmed()) return QString();
    Integer used = 0;
    PCHEQUEACODPOS_MOD::Execute(postal, used);
    return used == 1 ? QStringLiteral("Ya existe Código Postal") : QString();
}
