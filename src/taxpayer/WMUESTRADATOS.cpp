/*
 * Shows a taxpayer's CUIT, name and registration in locked boxes so the user can confirm or cancel
 * deleting that taxpayer. QZObjDsp opens the panel with the CUIT. startRoutine binds the IBMAE
 * columns to the form's fields and opens that table read-only on its key index. U13V4V2 then seeks
 * the CUIT, and DSV4V2 formats the fields into the boxes. Both the delete button and the
 * "Eliminar" command run U11V4V2, which calls PBORRACONTRIB_MOD::Execute and asks to close only
 * when it reports a deletion. onUnload closes the table and idles the database.
 */
#include "taxpayer/WMUESTRADATOS.h"

#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"
#include "taxpayer/CuitSeek.h"
#include "taxpayer/PBORRACONTRIB_MOD.h"

Integer WMUESTRADATOS::QZObjDsp(Currency& frAV5Ibcuit2) {
    // displayWaiting returns once the panel has closed, and the in-parameter ties the caller's
    // CUIT to AV5Ibcuit2 for the panel's lifetime.
    auto& f = instance<WMUESTRADATOS>();
    // The CUIT comes back as it went in: the panel never changes it.
    return f.displayWaiting({QzParam::in(f.AV5Ibcuit2, frAV5Ibcuit2)});
}

WMUESTRADATOS::WMUESTRADATOS() : QzForm(QStringLiteral("WMUESTRADATOS")) {
    setWindowTitle(QStringLiteral("Eliminar Datos del Contribuyente"));
    // The background covers the whole designed area and is stretched; resizeEvent keeps it filling
    // the form at any size.
    background_ = qzui::place<QLabel>(this, QStringLiteral("imgFondo"), QRect(0, 0, 9015, 2385));
    background_->setScaledContents(true);

    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);
    const QFont labelFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9, true);
    const auto label = [&](const QString& text, const QRect& twips) {
        QLabel* l = qzui::placeLabel(this, text, twips);
        l->setFont(labelFont);
        return l;
    };
    // Every box is read-only, so nothing typed can reach the fields, and the given horizontal
    // alignment is always combined with vertical centring.
    const auto box = [&](const char* name, int maxLength, Qt::Alignment align, const QRect& twips) {
        auto* b = qzui::place<QLineEdit>(this, QString::fromLatin1(name), twips);
        b->setFont(boxFont);
        b->setMaxLength(maxLength);
        b->setAlignment(align | Qt::AlignVCenter);
        b->setReadOnly(true);
        return b;
    };
    label(QStringLiteral("C.U.I.T.:"), QRect(120, 165, 1900, 285));
    edtQZVIbcuit2 = box("edtQZVIbcuit2", 13, Qt::AlignRight, QRect(2100, 120, 1560, 315));
    label(QStringLiteral("Apellido y Nombre:"), QRect(120, 555, 1900, 285));
    edtQZA64 = box("edtQZA64", 50, Qt::AlignLeft, QRect(2100, 510, 5580, 315));
    label(QStringLiteral("Nº Registro:"), QRect(120, 945, 1900, 285));
    // The registration is split over three boxes whose lengths match the columns: IbLetra (2
    // characters), IbMop (one digit) and IbReg (six digits).
    edtQZA65 = box("edtQZA65", 2, Qt::AlignLeft, QRect(2100, 900, 420, 315));
    label(QStringLiteral("-"), QRect(2560, 945, 150, 285));
    edtQZA66 = box("edtQZA66", 1, Qt::AlignRight, QRect(2730, 900, 330, 315));
    label(QStringLiteral("-"), QRect(3100, 945, 150, 285));
    edtQZA67 = box("edtQZA67", 6, Qt::AlignRight, QRect(3270, 900, 900, 315));
    // Each time DSV4V2 sets the text of these two boxes, the whole text is selected.
    for (QLineEdit* b : {edtQZA65, edtQZA66}) connect(b, &QLineEdit::textChanged, b, [b] { b->selectAll(); });

    lblWarning = qzui::placeLabel(
        this,
        QStringLiteral(
            "Está por ELIMINAR todos los Datos del Contribuyente, incluyendo Declaraciones Juradas"),
        QRect(120, 1440, 7560, 660));
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setFont(qzsys::mappedFont(QStringLiteral("Arial"), 10, true));
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignCenter);
    // Without auto-fill the label would be transparent over the background picture, and the white
    // Window colour would never be painted behind the red text.
    lblWarning->setAutoFillBackground(true);
    lblWarning->setFrameShape(QFrame::Box);
    QPalette warning = lblWarning->palette();
    warning.setColor(QPalette::Window, Qt::white);
    warning.setColor(QPalette::WindowText, Qt::red);
    lblWarning->setPalette(warning);

    Btn_borrar = qzui::placeButton(this, QStringLiteral("Btn_borrar"), QStringLiteral("Confirma Eliminación"),
                                   QRect(7860, 240, 1020, 900));
    Btn_cancel = qzui::placeButton(this, QStringLiteral("Btn_cancel"), QStringLiteral("Cancela Eliminación"),
                                   QRect(7860, 1260, 1020, 900));
    // Btn_cancel is registered as the cancel button; like its click, it only asks to close.
    setCancelButton(Btn_cancel);
    addButton(Btn_borrar, [this] { U11V4V2(); });
    addButton(Btn_cancel, [this] { closeRequest = QzTrue; });
    addMenuCommand(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), [this] { U11V4V2(); });
}

Qt::WindowFlags WMUESTRADATOS::subWindowFlags() const {
    return fixedBorderFlags();
}

void WMUESTRADATOS::resizeEvent(QResizeEvent* e) {
    QzForm::resizeEvent(e);
    background_->setGeometry(rect());
}

// All fields are reset to zero or empty before a display, so nothing from an earlier taxpayer
// survives.
void WMUESTRADATOS::qz_Init_all() {
    AV5Ibcuit2 = Currency();
    A67IbReg = 0;
    A66IbMop = 0;
    A65IbLetra.clear();
    A64IbRazon.clear();
}

void WMUESTRADATOS::loadPictures() {
    setIconPicture(QStringLiteral("korvat.ico"));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    setPicture(Btn_borrar, QStringLiteral(".\\Borrar_p1.jpg"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

// The bindings must be in place before open so that each row read fills the fields. IbCuit goes to
// rowCuit_, not AV5Ibcuit2, so reading never alters the CUIT the caller passed.
void WMUESTRADATOS::startRoutine() {
    ibmae_.reset();
    ibmae_.bind(QStringLiteral("IbCuit"), &rowCuit_);
    ibmae_.bind(QStringLiteral("IbReg"), &A67IbReg);
    ibmae_.bind(QStringLiteral("IbMop"), &A66IbMop);
    ibmae_.bind(QStringLiteral("IbLetra"), &A65IbLetra);
    ibmae_.bind(QStringLiteral("IbRazon"), &A64IbRazon);
    ibmae_.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), qzproc::ReadOnly);
    Btn_borrar->setToolTip(QStringLiteral("Confirma Eliminación"));
    Btn_cancel->setToolTip(QStringLiteral("Cancela Eliminación"));
    U13V4V2();
}

void WMUESTRADATOS::onUnload() {
    ibmae_.close();
    if (Qz_db) Qz_db->Idle();
}

// The fields are cleared on a miss because seekCuit may leave values from an earlier read in the
// bound fields.
void WMUESTRADATOS::U13V4V2() {
    // A CUIT without a master row shows 0, 0 and empty texts.
    if (!cuit_seek::seekCuit(ibmae_, rowCuit_, {AV5Ibcuit2})) {
        A67IbReg = 0;
        A66IbMop = 0;
        A65IbLetra.clear();
        A64IbRazon.clear();
    }
    DSV4V2();
    qzui::SetScreenMousePointer(qzui::vbDefault);
}

// The name and letter are upper-cased only on screen; the fields keep the case read from the
// table. The numbers go through their pictures, with IbReg as a six-digit number.
void WMUESTRADATOS::DSV4V2() {
    edtQZVIbcuit2->setText(qz_stdfu_mod::FormatWithPicture(AV5Ibcuit2, qzfield::cuit().picture));
    edtQZA64->setText(A64IbRazon.toUpper());
    edtQZA65->setText(A65IbLetra.toUpper());
    edtQZA66->setText(qz_stdfu_mod::FormatWithPicture(double(A66IbMop), qzfield::digit().picture));
    edtQZA67->setText(qz_stdfu_mod::FormatWithPicture(double(A67IbReg), qzfield::number(6).picture));
}

// Index 4 rereads and redisplays the taxpayer, index 7 forwards to Qz_Enter_exec with ValCurrCell
// set true, and any other index does nothing.
void WMUESTRADATOS::QZMoveMnu(Integer Index) {
    if (Index == 4) {
        U13V4V2();
    } else if (Index == 7) {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

// Restore raises actionFlag for the enclosing block and puts back its previous value when the
// block ends, including on an exception. A local copy of the CUIT is passed, so AV5Ibcuit2 is not
// changed by the call.
void WMUESTRADATOS::U11V4V2() {
    bool deleted = false;
    {
        // The deletion may wait for another copy's lock: the panel stays until it ends.
        qzforms::Restore<Integer> busy(actionFlag, QzTrue);
        Currency cuit = AV5Ibcuit2;
        deleted = PBORRACONTRIB_MOD::Execute(cuit);
    }
    // Focus returns to the panel after the flag is restored, whether or not the deletion went
    // through.
    takeFocusBack();
    // Refused (shown): the taxpayer is whole and the panel stays on it.
    if (deleted) closeRequest = QzTrue;
}
