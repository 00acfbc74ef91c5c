/*
 * Builds the new-sequence dialog from a table of seven check boxes. Each box is bound through
 * options_ to one AV option variable. Their order fixes the roles: index 0 takes over nothing,
 * ImportOption imports, and FirstKind onward are the five kinds. At start PPRC34_MOD runs on the
 * source key and may raise closeRequest. Clicks go through clicked, which keeps the two options
 * exclusive and enables the kind boxes only while importing. accept reads every box and requires
 * one of the two options. It then passes all seven flags, the key and the stop flag to
 * PNUEVASEC_MOD, and closes only when that succeeds.
 */
#include "deductions/workspace/WNUESEC.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/workspace/PNUEVASEC_MOD.h"
#include "frame/forms/PictureNames.h"
#include "monthly_return/procedures/PPRC34_MOD.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OptionBox.h"
#include "platform/forms/Place.h"
#include "runtime/FieldValue.h"
#include "runtime/qz_stdfu_mod.h"

namespace {

// The CUIT picture is fetched once, when the file is loaded, and reused by every display.
const QString CuitPicture = qzfield::cuit().picture;
// Both constants are positions in options_. They hold only while boxes[] keeps the two options
// first and the kinds after them.
constexpr int ImportOption = 1;
constexpr int FirstKind = 2;

}  // namespace

WNUESEC::WNUESEC() : QzForm(QStringLiteral("WNUESEC")) {
    addMenuCommand(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), [this] { accept(); });
    setWindowTitle(QStringLiteral("Nueva Secuencia"));

    background = qzui::place<QLabel>(this, QStringLiteral("background"), {0, 0, 9765, 3945});
    qzui::placeLabel(this, QStringLiteral("Contribuyente"), {120, 120, 1500, 285});
    edtQZVIbcuit = qzui::lockedBox(this, "edtQZVIbcuit", {120, 420, 1800, 315});
    edtQZVIbrazon = qzui::lockedBox(this, "edtQZVIbrazon", {2040, 420, 6720, 315});

    auto* period = qzui::place<QGroupBox>(this, QStringLiteral("Frame1"), {120, 840, 4200, 780});
    period->setTitle(QString());
    qzui::placeLabel(this, QStringLiteral("Periodo"), {240, 1110, 900, 285});
    edtQZVDjmmes = qzui::lockedBox(this, "edtQZVDjmmes", {1140, 1080, 450, 315});
    qzui::placeLabel(this, QStringLiteral("/"), {1650, 1110, 150, 285});
    edtQZVDjmano = qzui::lockedBox(this, "edtQZVDjmano", {1830, 1080, 700, 315});
    qzui::placeLabel(this, QStringLiteral("Secuencia"), {2700, 1110, 1100, 285});
    edtQZVDjmsec = qzui::lockedBox(this, "edtQZVDjmsec", {3780, 1080, 420, 315});
    for (QLineEdit* box : {edtQZVDjmmes, edtQZVDjmano, edtQZVDjmsec}) box->setAlignment(Qt::AlignRight);

    struct Box {
        const char* name;
        const char* caption;
        QRect twips;
        Integer* variable;
    };
    auto* kinds = qzui::place<QGroupBox>(this, QStringLiteral("Frame2"), {5040, 840, 3720, 2940});
    kinds->setTitle(QString());
    // The boxes are appended to options_ in this order, so the index of each entry here is the
    // index clicked receives.
    const Box boxes[] = {
        {"chkQZVXopc", "No Importar Datos ", {240, 1860, 4500, 315}, &AV10Xopc},
        {"chkQZVXopc1", "Importar Datos de Secuencia Seleccionada :", {240, 2400, 4700, 315}, &AV11Xopc1},
        {"chkQZVXopc2", "Retenciones", {5280, 1020, 3300, 315}, &AV12Xopc2},
        {"chkQZVXopc3", "Percepciones", {5280, 1560, 3300, 315}, &AV13Xopc3},
        {"chkQZVXopc4", "Recaudación Bancaria", {5280, 2100, 3300, 315}, &AV14Xopc4},
        {"chkQZVXopc5", "Saldo Anterior", {5280, 2640, 3300, 315}, &AV15Xopc5},
        {"chkQZVXopc6", "Desgravaciones", {5280, 3180, 3300, 315}, &AV17Xopc6},
    };
    for (const Box& b : boxes) {
        auto* box = qzui::place<QCheckBox>(this, QString::fromUtf8(b.name), b.twips);
        box->setText(QString::fromUtf8(b.caption));
        // As wide as its caption, so that a click beside the text does not tick it.
        box->resize(box->sizeHint().width(), box->height());
        // The index is taken before the append, so it is this box's own position. The lambda
        // captures it, so each box reports its own index.
        const int option = int(options_.size());
        options_.append({box, b.variable});
        connect(box, &QCheckBox::clicked, this, [this, option] { clicked(option); });
    }

    Btn_grabar = qzui::placeButton(this, QStringLiteral("Btn_grabar"), QStringLiteral("Aceptar"),
                                   {8940, 120, 660, 600});
    addButton(Btn_grabar, [this] { accept(); });
}

Integer WNUESEC::QZObjDsp(Currency& frAV5Ibcuit, QString& frAV6Ibrazon, Integer& frAV8Djmano,
                          Integer& frAV7Djmmes, Integer& frAV9Djmsec, Integer& frAV16Xstop) {
    auto& f = instance<WNUESEC>();
    return f.displayWaiting({{f.frAV5Ibcuit, frAV5Ibcuit},
                             {f.frAV6Ibrazon, frAV6Ibrazon},
                             {f.frAV8Djmano, frAV8Djmano},
                             {f.frAV7Djmmes, frAV7Djmmes},
                             {f.frAV9Djmsec, frAV9Djmsec},
                             {f.frAV16Xstop, frAV16Xstop}});
}

void WNUESEC::qz_Init_all() {
    frAV5Ibcuit = Currency();
    frAV6Ibrazon.clear();
    frAV8Djmano = frAV7Djmmes = frAV9Djmsec = frAV16Xstop = 0;
    // Every option variable is reset through its pointer, so options_ must already be filled,
    // which the constructor does.
    for (const Option& o : options_) *o.variable = 0;
}

void WNUESEC::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(Btn_grabar, QStringLiteral(".\\Grabar.jpg"));
    setPicture(background, qzpictures::pictureName(qzpictures::kBackground));
}

void WNUESEC::startRoutine() {
    for (const Option& o : options_) {
        o.box->setEnabled(true);
        *o.variable = 0;
    }
    // With import unticked at start, the five kind boxes begin disabled.
    for (int i = FirstKind; i < options_.size(); ++i) options_[i].box->setEnabled(false);
    // With the stop flag 1 the sequence after the source was just created; with 0 it does not
    // exist yet and the procedure resets it once made.
    Currency cuit = frAV5Ibcuit;
    // PPRC34_MOD works on local copies, so nothing it does to them reaches the bound key fields.
    Integer year = frAV8Djmano, month = frAV7Djmmes, source = frAV9Djmsec;
    // Refused (shown): nothing was chosen yet, and the dialog does not start on that sequence.
    if (!PPRC34_MOD::Execute(cuit, year, month, source)) closeRequest = QzTrue;
    takeFocusBack();
    display();
}

void WNUESEC::readBoxes() {
    for (const Option& o : options_) *o.variable = qzui::optionOf(o.box, *o.variable);
}

void WNUESEC::display() {
    edtQZVIbcuit->setText(qz_stdfu_mod::FormatWithPicture(frAV5Ibcuit, CuitPicture));
    edtQZVIbrazon->setText(frAV6Ibrazon.toUpper());
    edtQZVDjmmes->setText(qz_stdfu_mod::FormatWithPicture(double(frAV7Djmmes), qzfield::count(2).picture));
    edtQZVDjmano->setText(qz_stdfu_mod::FormatWithPicture(double(frAV8Djmano), qzfield::count(4).picture));
    edtQZVDjmsec->setText(qz_stdfu_mod::FormatWithPicture(double(frAV9Djmsec), qzfield::digit().picture));
    for (const Option& o : options_) qzui::showOption(o.box, *o.variable);
}

void WNUESEC::clicked(int option) {
    const Option& o = options_[option];
    // The box's new state is compared with its variable, and a click that changes nothing is
    // ignored.
    const Integer value = qzui::optionOf(o.box, *o.variable);
    if (value == *o.variable) return;
    *o.variable = value;
    // For example, ticking "No Importar Datos " while import and Retenciones are ticked sets
    // AV11Xopc1 and AV12Xopc2 to 0, and the display below shows them unticked.
    if (option == 0 && value == 1) {
        // Taking over nothing: the import option and every kind are cleared.
        for (int i = ImportOption; i < options_.size(); ++i) *options_[i].variable = 0;
    } else if (option == ImportOption) {
        // Ticking import enables the five kinds and clears AV10Xopc. Unticking it disables them
        // and sets each kind to 0.
        const bool importing = value == 1;
        for (int i = FirstKind; i < options_.size(); ++i) {
            options_[i].box->setEnabled(importing);
            if (!importing) *options_[i].variable = 0;
        }
        if (importing) AV10Xopc = 0;
    }
    // Every box is rewritten from its variable, so the options cleared above show as unticked.
    display();
}

void WNUESEC::accept() {
    readBoxes();
    // Only the two options are checked here. Import ticked with no kind ticked still goes on to
    // the procedure.
    if (neitherOption()) {
        display();
        qzui::MsgBox(QString::fromUtf8("Debe marcar una Opción"), qzui::vbOKOnly + qzui::vbInformation);
        display();
        return;
    }
    // The flags go in box order, AV10Xopc through AV17Xopc6, followed by the stop flag.
    const bool done =
        PNUEVASEC_MOD::Execute(frAV5Ibcuit, frAV8Djmano, frAV7Djmmes, frAV9Djmsec, AV10Xopc, AV11Xopc1,
                               AV12Xopc2, AV13Xopc3, AV14Xopc4, AV15Xopc5, AV17Xopc6, frAV16Xstop);
    takeFocusBack();
    // Refused (shown): the dialog stays open with the options chosen.
    if (done) closeRequest = QzTrue;
}

void WNUESEC::onUnload() {
    // The boxes are read again so the check sees their latest state. The warning does not stop the
    // unload, since the method returns nothing.
    readBoxes();
    if (neitherOption())
        qzui::MsgBox(QString::fromUtf8("Debe marcar una Opción"), qzui::vbOKOnly + qzui::vbInformation);
}

void WNUESEC::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    // Enter rereads the boxes and redisplays; it never accepts.
    readBoxes();
    display();
}

void WNUESEC::QZMoveMnu(Integer Index) {
    if (Index == 4) {
        readBoxes();
        display();
    } else if (Index == 7) {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

void WNUESEC::KeyDown(Integer& KeyCode, Integer Shift) {
    // Escape is consumed by setting KeyCode to 0 before the base handler sees it, and the dialog
    // unloads. While eventGuard is set, Escape goes to the base handler instead.
    if (KeyCode == qzui::vbKeyEscape && !eventGuard) {
        KeyCode = 0;
        closeRequest = QzTrue;
        UnloadForm();
        return;
    }
    QzForm::KeyDown(KeyCode, Shift);
    // After the base handling, a plain Enter refreshes the dialog, but only if it is still loaded.
    // The value -1 is ignored.
    if (KeyCode == qzui::vbKeyReturn && (Shift & qzui::vbShiftMask) == 0 && isLoaded()) {
        Integer v = -1;
        Qz_Enter_exec(v);
    }
}
