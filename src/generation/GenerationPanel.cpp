/*
 * Builds a return-generation panel from a twips Layout and runs its three actions on one monthly
 * return. The constructor places the taxpayer combo, the read-only CUIT box, the period boxes,
 * fourteen read-only amount boxes and four buttons. The panel's state is shownCuit,
 * Djmano/Djmmes/Djmsec and amounts. showValues copies that state into the boxes, and lookUp
 * replaces amounts only when a stored header is read. runAction runs the partner and activity
 * checks, reads the return again and shows it, then prints it, generates the submission file or
 * writes the RTF, and shows the values once more.
 */
#include "generation/GenerationPanel.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <iterator>

#include "frame/forms/PictureNames.h"
#include "generation/PGENERAARCHIVO_MOD.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "printing/RRPT02_MOD.h"
#include "printing/RRPT03_MOD.h"
#include "runtime/FieldValue.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qzdtfun_mod.h"
#include "taxpayer/PCONTROLACTIV_MOD.h"
#include "taxpayer/PCONTROLSOCIOS_MOD.h"

namespace {

using qzui::place;
using qzui::placeLabel;

const QString AmountPicture = qzfield::amount(11).picture;
const QString CuitPicture = qzfield::cuit().picture;
const QString DatePicture = qzfield::DefaultDatePicture;
const QString FolderTitle = QStringLiteral("Seleccione una Carpeta para GRABAR el Archivo");

// The amount boxes, in the order of their object names: each box's caption and the header
// member it shows (none for the payment date, a date).
struct AmountBox {
    const char* caption;
    // Pointer to the HeaderRow member the box shows. It is null only for the payment date, and
    // showValues relies on that null to format a date instead of an amount.
    Currency monthly_return::HeaderRow::*amount;
};
const AmountBox AmountBoxes[] = {{"Base Imponible", &monthly_return::HeaderRow::DJMBImp},
                                 {"Base Exenta", &monthly_return::HeaderRow::DJMExenta},
                                 {"Fecha de Pago", nullptr},
                                 {"Impuesto Determinado", &monthly_return::HeaderRow::DJMIDet},
                                 {"Retenciones", &monthly_return::HeaderRow::DJMReten},
                                 {"Percepciones", &monthly_return::HeaderRow::DJMPercep},
                                 {"Retencion Bancaria", &monthly_return::HeaderRow::DJMBanca},
                                 {"Desgravaciones", &monthly_return::HeaderRow::DJMDesg},
                                 {"Saldo Anterior", &monthly_return::HeaderRow::DJMSAnt},
                                 {"Pagos a Cuentas", &monthly_return::HeaderRow::DJMPagACta},
                                 {"Credito Fiscal", &monthly_return::HeaderRow::DJMCredFiscal},
                                 {"Subtotal", &monthly_return::HeaderRow::DJMTotal},
                                 {"Interes", &monthly_return::HeaderRow::DJMInteres},
                                 {"Saldo a Pagar", &monthly_return::HeaderRow::DJMDepTotal}};
// 14 entries; the loops in the constructor and in showValues index AmountBoxes and amountBoxes_ in
// step.
constexpr int AmountCount = int(std::size(AmountBoxes));
constexpr int LeftBlockCount = 3;  // Base Imponible, Base Exenta and the payment date
constexpr int PaymentDate = 2;

// A right-aligned Courier box whose length caps what can be typed: 2 for the month and the
// sequence, 4 for the year.
QLineEdit* periodBox(QWidget* parent, const QString& name, const QRect& twips, int length) {
    auto* box = place<QLineEdit>(parent, name, twips);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(length);
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    return box;
}

}  // namespace

GenerationPanel::GenerationPanel(const QString& name, const Layout& layout) : WorkPanel(name) {
    setWindowTitle(QString::fromUtf8("Generación de DDJJ"));
    // Placed first and spanning the whole client area, so the widgets created after it stack above
    // it.
    background_ = place<QLabel>(this, QStringLiteral("background"), QRect(QPoint(0, 0), layout.client));
    for (const QRect& r : layout.bluePanels)
        qzui::placeShape(this, r, QColor(0xC0, 0xC0, 0xFF), QColor(0x99, 0xB4, 0xD1));
    qzui::placeShape(this, layout.buttonBar, QColor(0xC3, 0xC3, 0xC3), QColor(0, 0, 0xFF));
    const QFont courier = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    // The caption ends 60 twips before the combo (left - 1260, width 1200) and is lowered 30 twips
    // to line up with the combo's text.
    placeLabel(this, QStringLiteral("Contribuyente"),
               QRect(layout.combo.left() - 1260, layout.combo.top() + 30, 1200, 255));
    dynQZVIbcuit = place<QComboBox>(this, QStringLiteral("dynQZVIbcuit"), layout.combo);
    dynQZVIbcuit->setEditable(false);
    dynQZVIbcuit->setFont(courier);

    placeLabel(this, QStringLiteral("C.U.I.T."),
               QRect(layout.cuitBox.left() - 780, layout.cuitBox.top() + 30, 720, 255));
    edtQZVIbcuit2 = place<QLineEdit>(this, QStringLiteral("edtQZVIbcuit2"), layout.cuitBox);
    edtQZVIbcuit2->setReadOnly(true);
    edtQZVIbcuit2->setAlignment(Qt::AlignRight);
    edtQZVIbcuit2->setMaxLength(13);
    edtQZVIbcuit2->setFont(courier);

    // The period frame: month "/" year, then the sequence.
    auto* frame = place<QGroupBox>(this, QStringLiteral("Frame1"), layout.periodFrame);
    frame->setTitle(QString());
    // Frame-relative coordinates shared by the month, year and sequence rows.
    const int y = 150, h = 315;
    placeLabel(frame, QStringLiteral("Periodo"), QRect(45, y + 30, 810, 255));
    edtQZVDjmmes = periodBox(frame, QStringLiteral("edtQZVDjmmes"), QRect(870, y, 360, h), 2);
    placeLabel(frame, QStringLiteral("/"), QRect(1245, y + 30, 120, 255));
    edtQZVDjmano = periodBox(frame, QStringLiteral("edtQZVDjmano"), QRect(1380, y, 600, h), 4);
    // The caption runs from 2010 to 15 twips short of the sequence box, so its width follows
    // layout.sequenceBoxLeft.
    placeLabel(frame, layout.sequenceCaption, QRect(2010, y + 30, layout.sequenceBoxLeft - 2025, 255));
    // Two digits: a month may have ten rectifications or more.
    edtQZVDjmsec =
        periodBox(frame, QStringLiteral("edtQZVDjmsec"), QRect(layout.sequenceBoxLeft, y, 360, h), 2);

    auto* caption =
        placeLabel(this, QString::fromUtf8("Detalle de la Declaración Jurada"), layout.detailCaption);
    caption->setObjectName(QStringLiteral("lblDetalle"));
    const QFont times = qzsys::mappedFont(QStringLiteral("Times New Roman"), 8.25);
    const int rightCount = AmountCount - LeftBlockCount;
    // The 11 right-hand boxes are spread evenly with the first at rightTop and the last at
    // rightBottom. For example, with rightTop 1000 and rightBottom 4000 the step is 3000 / 10 =
    // 300, so box 3 sits at 1000 and box 13 at 4000.
    const double step = double(layout.rightBottom - layout.rightTop) / (rightCount - 1);
    for (int i = 0; i < AmountCount; ++i) {
        int labelLeft = layout.amountLabelLeft, boxLeft = layout.leftBoxLeft, top = 0;
        // Base Imponible and Base Exenta stack 315 twips apart from leftTop; the payment date
        // alone goes at leftBottom.
        if (i < PaymentDate) {
            top = layout.leftTop + i * 315;
        } else if (i == PaymentDate) {
            top = layout.leftBottom;
        } else {
            labelLeft = layout.rightLabelLeft;
            boxLeft = layout.rightBoxLeft;
            // The + 0.5 rounds the non-negative offset to the nearest twip instead of truncating
            // it.
            top = layout.rightTop + int((i - LeftBlockCount) * step + 0.5);
        }
        placeLabel(this, QString::fromUtf8(AmountBoxes[i].caption),
                   QRect(labelLeft, top + 15, boxLeft - labelLeft - 45, 255))
            ->setFont(times);
        // QList::value gives an empty name when amountBoxNames holds fewer than 14 entries.
        auto* box = place<QLineEdit>(this, layout.amountBoxNames.value(i), QRect(boxLeft, top, 1110, 270));
        box->setReadOnly(true);
        box->setFont(times);
        // The date stays left-aligned with 10 characters. Amounts are right-aligned and take 11,
        // matching the width of AmountPicture.
        if (i == PaymentDate) {
            box->setMaxLength(10);
        } else {
            box->setMaxLength(11);
            box->setAlignment(Qt::AlignRight);
        }
        // The position in amountBoxes_ equals the position in AmountBoxes; showValues depends on
        // it.
        amountBoxes_.append(box);
    }
    logo_ = place<QLabel>(this, layout.logoName, layout.logo);

    const QStringList buttonNames = {QStringLiteral("Btn_enter"), QStringLiteral("Btn_refresh"),
                                     QStringLiteral("Btn_enter1"), QStringLiteral("Btn_cancel")};
    QList<QPushButton*> buttons;
    for (int i = 0; i < buttonNames.size(); ++i)
        buttons << qzui::placeButton(this, buttonNames[i], layout.toolTips.value(i), layout.buttons.value(i));
    Btn_enter = buttons[0];
    Btn_refresh = buttons[1];
    Btn_enter1 = buttons[2];
    Btn_cancel = buttons[3];
    // Only the cancel button gets a handler in this constructor.
    setCancelButton(Btn_cancel);
    addButton(Btn_cancel, [this] { requestClose(); });
}

// ---------------------------------------------------------------- lifecycle

void GenerationPanel::qz_Init_all() {
    WorkPanel::qz_Init_all();
    // A default Currency means "no taxpayer"; showValues then clears the combo's selection.
    shownCuit = Currency();
    Djmano = Djmmes = Djmsec = 0;
    amounts = monthly_return::HeaderRow();
}

void GenerationPanel::prepareControls() {
    WorkPanel::prepareControls();
    // The combo lists the IBMAE rows: IbCuit is each entry's key and IbRazon its text.
    taxpayers.FillFromTable(dynQZVIbcuit, Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IbCuit"),
                            QStringLiteral("IbRazon"), QzTrue);
}

void GenerationPanel::loadPictures() {
    setIconPicture(qzpictures::pictureName(qzpictures::kWindowIcon));
    setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    setPicture(logo_, qzpictures::pictureName(qzpictures::kAgencyLogo));
    setPicture(Btn_enter, QStringLiteral(".\\Imprimir1.bmp"));
    setPicture(Btn_refresh, QStringLiteral(".\\Generar Archivo1.bmp"));
    setPicture(Btn_enter1, QStringLiteral(".\\Word2007.bmp"));
    setPicture(Btn_cancel, QStringLiteral(".\\Cancelar2.bmp"));
}

void GenerationPanel::onUnload() {
    WorkPanel::onUnload();
    // Empties the combo's list when the panel unloads.
    taxpayers.Clear();
}

// ---------------------------------------------------------------- shown values

void GenerationPanel::showValues() {
    // A CUIT found in the list is selected, and a zero CUIT clears the selection. Any other CUIT
    // leaves the combo as it was, while the CUIT box below still shows the new value.
    if (taxpayers.GetOrd(qzdb::Value(shownCuit)) >= 0)
        taxpayers.SetIdx(qzdb::Value(shownCuit));
    else if (shownCuit == Currency())
        dynQZVIbcuit->setCurrentIndex(-1);
    edtQZVIbcuit2->setText(qz_stdfu_mod::FormatWithPicture(shownCuit, CuitPicture));
    edtQZVDjmmes->setText(qz_stdfu_mod::FormatWithPicture(double(Djmmes), qzfield::count(2).picture));
    edtQZVDjmano->setText(qz_stdfu_mod::FormatWithPicture(double(Djmano), qzfield::count(4).picture));
    edtQZVDjmsec->setText(qz_stdfu_mod::FormatWithPicture(double(Djmsec), qzfield::count(2).picture));
    for (int i = 0; i < amountBoxes_.size(); ++i) {
        const auto member = AmountBoxes[i].amount;
        // The null member marks the payment date, which is formatted from DJMFecPago; the date
        // formatter is named for returning empty text.
        amountBoxes_[i]->setText(member ? qz_stdfu_mod::FormatWithPicture(amounts.*member, AmountPicture)
                                        : qzdtfun_mod::FormatDateOrEmpty(amounts.DJMFecPago, DatePicture));
    }
}

bool GenerationPanel::lookUp(const Currency& cuit, Integer year, Integer month, Integer sequence) {
    bool found = false;
    // found turns true only if readHeader calls back. If it calls back more than once, the last
    // row read stays in amounts.
    monthly_return::readHeader({cuit, year, month, sequence}, [&](const monthly_return::HeaderRow& stored) {
        amounts = stored;
        found = true;
    });
    return found;
}

void GenerationPanel::setOuterWidth(int pixels) {
    // Does nothing while the panel has no MDI sub-window.
    if (QMdiSubWindow* sub = subWindow()) sub->setFixedWidth(pixels);
}

// ---------------------------------------------------------------- actions

bool GenerationPanel::checksPass(Currency cuit) {
    bool refused = false;
    Integer partners = 0, activities = 0;
    // The activity check runs even after the partner check refuses, so both messages can appear;
    // either refusal makes the method return false.
    PCONTROLSOCIOS_MOD::Execute(cuit, partners);
    if (partners == 2) {
        qzui::MsgBox(QStringLiteral("Debe ingresar Socios"), qzui::vbInformation);
        refused = true;
    }
    PCONTROLACTIV_MOD::Execute(cuit, activities);
    if (activities == 0) {
        refused = true;
        qzui::MsgBox(QStringLiteral("Debe cargar actividad del Contribuyente"), qzui::vbInformation);
    }
    return !refused;
}

void GenerationPanel::runAction(Action action, const Currency& cuit, Integer year, Integer month,
                                Integer sequence) {
    // A refused check still refreshes the boxes, but the return is not read.
    if (!checksPass(cuit)) {
        showValues();
        return;
    }
    // A failed look-up leaves amounts unchanged, so the boxes keep showing the header found last.
    if (!lookUp(cuit, year, month, sequence)) {
        showValues();
        qzui::MsgBox(QStringLiteral("Periodo Inexistente"), qzui::vbInformation);
        return;
    }
    // Shown before the action, so the boxes hold the header the action is about to use.
    showValues();
    switch (action) {
        case Action::Print:
            print(cuit, year, month, sequence);
            break;
        case Action::File:
            generateFile(cuit, year, month, sequence);
            break;
        case Action::Rtf:
            writeRtf(cuit, year, month, sequence);
            break;
    }
    takeFocusBack();
    // Shown again after the action, once focus has returned to the panel.
    showValues();
}

void GenerationPanel::print(Currency cuit, Integer year, Integer month, Integer sequence) {
    RRPT02_MOD::Execute(cuit, year, month, sequence);
}

void GenerationPanel::generateFile(Currency cuit, Integer year, Integer month, Integer sequence) {
    // DJMTotal of the header runAction has just read feeds the file's control line. It is copied
    // into a local because Execute takes non-const references.
    Currency total = amounts.DJMTotal;
    PGENERAARCHIVO_MOD::Execute(cuit, year, month, sequence, total);
}

void GenerationPanel::writeRtf(const Currency& cuit, Integer year, Integer month, Integer sequence) {
    QString folder;
    Integer chosen = 0;
    // Only chosen == 1 goes on. Any other answer shows "Cancelado" and closes the panel without
    // writing.
    QZCMDDLG_MOD::BrowseFolder(folder, QZCMDDLG_MOD::ImportFolder(), FolderTitle, chosen);
    if (chosen != 1) {
        qzui::MsgBox(QStringLiteral("Cancelado"), qzui::vbInformation);
        requestClose();
        return;
    }
    RRPT03_MOD::Execute(cuit, year, month, sequence,
                        rtfDocumentName(folder.trimmed(), cuit, year, month, sequence));
}

QString GenerationPanel::rtfDocumentName(const QString& folder, const Currency& cuit, Integer year,
                                         Integer month, Integer sequence) {
    // NumToStr pads to 10 characters; trimming keeps only the digits, so 3 gives "3".
    const auto trimmed = [](Integer n) { return qz_stdfu_mod::NumToStr(double(n), 10, 0).trimmed(); };
    // The zero-padded month is used only from sequence 10 on. Month 1 with sequence 10 gives
    // "0110", while month 11 with sequence 0 gives "110" and month 1 with sequence 1 gives "11".
    const QString monthPart =
        sequence >= 10 ? QStringLiteral("%1").arg(int(month), 2, 10, QLatin1Char('0')) : trimmed(month);
    // For example, a CUIT padded to 11 digits and year 2013 give "IB" + CUIT + "2013" + month +
    // sequence + "W", with no extension added here.
    const QString name = QStringLiteral("IB") + qz_stdfu_mod::NumToStr(cuit, 11, 0) +
                         qz_stdfu_mod::NumToStr(double(year), 4, 0) + monthPart + trimmed(sequence) +
                         QStringLiteral("W");
    // Joined by QDir, so a root folder gives no doubled separator.
    return QDir(folder).filePath(name);
}
