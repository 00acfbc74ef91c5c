#include "taxpayer/TIBSOCIOS.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/PictureNames.h"
#include "monthly_return/records/ReturnHeader.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "taxpayer/PCUIT_MOD.h"

namespace {

using qzui::place;

const QString DatePicture = qzfield::DefaultDatePicture;

QLabel* caption(QWidget* parent, const QString& text, const QRect& twips) {
    QLabel* l = qzui::placeLabel(parent, text, twips);
    l->setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, const QRect& twips) {
    auto* b = place<QLineEdit>(parent, name, twips);
    b->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    return b;
}

}  // namespace

TIBSOCIOS::TIBSOCIOS() : TransactionForm(QStringLiteral("TIBSOCIOS")) {
    setWindowTitle(QStringLiteral("Socios"));
    background_ = place<QLabel>(this, QStringLiteral("bmp1"), QRect(0, 0, 8895, 2430));

    auto* data = place<QFrame>(this, QStringLiteral("fraDatos"), QRect(120, 120, 7260, 2190));
    data->setFrameShape(QFrame::StyledPanel);
    caption(data, QStringLiteral("Datos del Socio"), QRect(120, 45, 2400, 240));

    caption(data, QStringLiteral("Nro"), QRect(120, 375, 450, 240));
    edtQZA92 = box(data, QStringLiteral("edtQZA92"), QRect(600, 345, 450, 300));
    caption(data, QStringLiteral("CUIT"), QRect(1290, 375, 540, 240));
    edtQZA93 = box(data, QStringLiteral("edtQZA93"), QRect(1860, 345, 1620, 300));

    caption(data, QStringLiteral("Apellido y Nombres"), QRect(120, 795, 1740, 240));
    edtQZA94 = box(data, QStringLiteral("edtQZA94"), QRect(1860, 765, 2880, 300));
    caption(data, QStringLiteral("Cargo"), QRect(4860, 795, 600, 240));
    edtQZA95 = box(data, QStringLiteral("edtQZA95"), QRect(5460, 765, 1680, 300));

    auto* dates = place<QFrame>(data, QStringLiteral("fraFechas"), QRect(120, 1185, 7020, 900));
    dates->setFrameShape(QFrame::StyledPanel);
    lbl12 = caption(dates, QString(), QRect(120, 150, 1860, 540));
    lbl12->setObjectName(QStringLiteral("lbl12"));
    caption(dates, QStringLiteral("Inicio"), QRect(2100, 330, 600, 240));
    edtQZA96 = box(dates, QStringLiteral("edtQZA96"), QRect(2760, 300, 1320, 300));
    caption(dates, QStringLiteral("Cese"), QRect(4320, 330, 540, 240));
    edtQZA97 = box(dates, QStringLiteral("edtQZA97"), QRect(4920, 300, 1320, 300));

    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), QRect(7740, 240, 720, 660));
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), QRect(7740, 1140, 720, 660));
    background_->lower();

    const QString cuitBox = qzfield::cuit().typedPicture;
    addField(QStringLiteral("A91IbCuit"), QStringLiteral("IbCuit"), qzfield::cuit(), nullptr, true);
    addField(QStringLiteral("A92SocioNro"), QStringLiteral("SocioNro"), qzfield::count(2), edtQZA92, true)
        .alwaysDisabled = true;
    addField(QStringLiteral("A93SocioCuit"), QStringLiteral("SocioCuit"), qzfield::cuit(), edtQZA93);
    addField(QStringLiteral("A94SocioNom"), QStringLiteral("SocioNom"), qzfield::text(50), edtQZA94);
    addField(QStringLiteral("A95SocioCargo"), QStringLiteral("SocioCargo"), qzfield::text(20), edtQZA95);
    addField(QStringLiteral("A96SocioFecIni"), QStringLiteral("SocioFecIni"), qzfield::date(DatePicture),
             edtQZA96)
        .invalidDateTitle = QStringLiteral("IbSocios");
    addField(QStringLiteral("A97SocioFecFin"), QStringLiteral("SocioFecFin"), qzfield::date(DatePicture),
             edtQZA97)
        .invalidDateTitle = QStringLiteral("IbSocios");
    addField(QStringLiteral("A98SocioPorc"), QStringLiteral("SocioPorc"), qzfield::money(15, 4), nullptr);
    edtQZA93->setMaxLength(cuitBox.size());
    for (QLineEdit* d : {edtQZA96, edtQZA97}) d->setMaxLength(DatePicture.size());
    setButtons(Btn_enter, Btn_cancel);
}

Integer TIBSOCIOS::QZObjDsp(QString& frQz_mode, Currency& frAV7Ibcuit, Integer& frAV8Socionr) {
    auto& f = instance<TIBSOCIOS>();
    return f.displayWaiting(
        {{f.frQz_mode, frQz_mode}, {f.frAV7Ibcuit, frAV7Ibcuit}, {f.frAV8Socionr, frAV8Socionr}});
}

Qt::WindowFlags TIBSOCIOS::subWindowFlags() const {
    return fixedBorderFlags();
}

QList<qzdb::Value> TIBSOCIOS::keyParameters() const {
    return {qzdb::Value(frAV7Ibcuit), qzdb::Value(int(frAV8Socionr))};
}

int TIBSOCIOS::keyCheckField() const {
    return 2;
}

void TIBSOCIOS::prepareControls() {
    lbl12->setText(QStringLiteral("Fechas Pertenencia\n a la Empresa"));
}

void TIBSOCIOS::loadPictures() {
    setPicture(Btn_enter, QStringLiteral(".\\Grabar.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
}

// The partner's CUIT: above 0 and passing the check, which explains its own refusal first. A
// delete checks only the key: a partner stored with a bad CUIT must still be removable.
QString TIBSOCIOS::checkField(int k) {
    if (field(k).column != QLatin1String("SocioCuit") || mode() == Mode::Delete) return QString();
    Currency partner = field(k).screen.toCurrency();
    if (partner <= Currency()) return QStringLiteral("Ingrese CUIT");
    Integer accepted = 0;
    PCUIT_MOD::Execute(partner, accepted);
    takeFocusBack();
    return accepted ? QString() : QString::fromUtf8("CUIT Erróneo");
}

bool TIBSOCIOS::parentStillThere() {
    return monthly_return::taxpayerExists(frAV7Ibcuit);
}
