/*
 * Draws the blocks of the monthly return form on the report view: the header with its taxpayer and
 * return panels and the activity column captions, one activity row, the totals grid, the footer
 * and the dashed cut line. Each draw function sets a BlockPen at the geometry's shift and the
 * block's top, so the coordinates inside are relative to that origin. The job chooses each block's
 * top and moves its own Y afterwards; these functions only draw. Their values arrive already
 * gathered in the HeaderValues, ActivityValues, TotalsValues and FooterValues structs.
 */
#include "printing/ReturnFormLayout.h"

#include <algorithm>

#include "printing/BlockPen.h"
#include "runtime/FieldValue.h"
#include "runtime/QZRView.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "runtime/qzdtfun_mod.h"

namespace return_form {

// Only Rtf sets the final flag, which prints "Documento RTF" in the taxpayer panel.
const Geometry Printed{0, 0, 181, 0, false};
const Geometry Rtf{34, 23, 204, 37, true};

namespace {

using namespace form_wording;

const QString Courier = QStringLiteral("Courier New");
const QString Sans = QStringLiteral("MS Sans Serif");
const QString Times = QStringLiteral("Times New Roman");

using namespace printing;

// Money amounts use AmountPicture, except the total of deductions; the CUIT and the rate have
// pictures of their own.
QString amount(const Currency& value) {
    return printed(value, AmountPicture);
}

// The two grey bands, the rules that split the return panel into rows and cells, the two frames
// and the two corner logos.
void headerBoxes(BlockPen& p) {
    p.greyBand(9, 59, 695, 76);
    p.greyBand(9, 150, 694, 165);
    p.rule(321, 59, 321, 149);
    for (Long y : {94, 112, 131}) p.rule(321, y, 693, y);
    p.rule(537, 75, 537, 131);
    p.rule(454, 76, 454, 95);
    p.frame(9, 150, 694, 180);
    p.frame(9, 59, 694, 150);
    p.picture(QStringLiteral("logoTarel.jpg"), 11, 1, 61, 57);
    p.picture(QStringLiteral("logo_ktv.jpg"), 636, 1, 686, 54);
}

void headerTitles(BlockPen& p) {
    p.font(Times, 9, true);
    p.text(QStringLiteral("DIRECCION PROVINCIAL DE KORVAT"), 260, 4, 520, 18, FreeLeft);
    p.text(QStringLiteral("PROVINCIA DE TAREL"), 305, 22, 480, 36, FreeLeft);
    p.font(Sans, 10, true, true);
    p.text(QStringLiteral("IMPUESTO SOBRE LOS INGRESOS BRUTOS"), 235, 40, 520, 55, FreeLeft);
    p.font(Sans, 8, true);
    p.text(QStringLiteral("Del Titular"), 143, 62, 300, 74, FreeLeft);
    p.text(QStringLiteral("Declaración Jurada Mensual - Form. F-604"), 427, 62, 690, 74, FreeLeft);
}

// The taxpayer's name and address are upper-cased, and the door number is right-aligned through
// DoorPicture.
void taxpayerPanel(BlockPen& p, const Geometry& g, const HeaderValues& v) {
    p.font(Sans, 8);
    p.text(QStringLiteral("Apellido y Nombre o Razón Social"), 14, 76, 300, 88, FreeLeft);
    // The mark sits at the right end of the activity caption band (y 150 to 165).
    if (g.rtfMark) p.text(QStringLiteral("Documento RTF"), 601, 152, 679, 164, FreeLeft);
    p.text(QStringLiteral("Domicilio:"), 14, 104, 120, 116, FreeLeft);
    p.font(Courier, 9, true);
    p.text(upper(v.IbRazon), 21, 89, 240, 103, Left);
    p.text(upper(v.IbCalle), 21, 117, 193, 132, Left);
    p.text(printed(double(v.IbPuerta), DoorPicture), 209, 117, 243, 132, FreeRight);
    p.text(upper(v.IbBarrio), 21, 134, 192, 148, Left);
    p.text(upper(v.LocPos), 199, 134, 240, 148, Left);
    p.font(Times, 8);
    p.text(QStringLiteral("Nr"), 195, 118, 208, 131, FreeLeft);
    p.text(QStringLiteral("Pi"), 246, 118, 259, 131, FreeLeft);
    p.text(QStringLiteral("Dp"), 281, 118, 293, 131, FreeLeft);
    p.font(Courier, 9);
    p.text(upper(v.IbPiso), 260, 117, 280, 132, FreeLeft);
    p.text(upper(v.IbDpto), 294, 117, 314, 132, FreeLeft);
}

void returnPanel(BlockPen& p, const HeaderValues& v) {
    p.font(Times, 8);
    p.text(QStringLiteral("Vencimiento"), 541, 80, 605, 92, FreeLeft);
    p.text(QStringLiteral("Registro"), 325, 98, 375, 110, FreeLeft);
    p.text(QStringLiteral("F. Presentación"), 540, 98, 608, 110, FreeLeft);
    p.text(QStringLiteral("C.U.I.T."), 325, 116, 370, 128, FreeLeft);
    p.text(QStringLiteral("Sistema de Control"), 541, 116, 640, 128, FreeLeft);

    p.font(Courier, 10, true);
    // The period reads year, dash, month, slash, sequence; kindOfFiling words the filing from the
    // same sequence.
    p.text(kindOfFiling(v.DJMSec), 338, 78, 441, 92, FreeLeft);
    p.text(printed(double(v.DJMAno), YearPicture), 464, 78, 495, 92, FreeRight);
    p.text(monthText(v.DJMMes), 504, 78, 522, 92, FreeLeft);
    p.text(printed(double(v.DJMSec), DigitPicture), 524, 78, 534, 92, FreeRight);
    // When no due date is stored, the job passes an empty Date here.
    p.text(qzdtfun_mod::FormatDate(v.dueDate, qzfield::DefaultDatePicture), 609, 78, 688, 92, FreeLeft);
    // Figures are never cut: a clipped text one pixel wider than its box loses its last
    // character in the RTF file. The payment date starts where its caption ends, so it is whole.
    p.text(qzdtfun_mod::FormatDate(v.DJMFecPago, qzfield::DefaultDatePicture), 610, 97, 688, 111, FreeLeft);
    p.text(printed(v.IbCuit, CuitPicture), 406, 115, 509, 129, FreeRight);
    p.text(amount(v.DJMDepTotal), 601, 134, 688, 148, FreeRight);

    p.font(Courier, 11, true);
    p.text(upper(v.IbLetra), 380, 96, 400, 111, FreeLeft);
    p.text(printed(double(v.IbMop), DigitPicture), 408, 96, 418, 111, FreeLeft);
    p.text(printed(double(v.IbReg), CodePicture), 435, 96, 488, 111, FreeRight);

    p.font(Sans, 12, true);
    p.text(QStringLiteral("-"), 497, 75, 504, 93, FreeLeft);
    p.text(QStringLiteral("-"), 400, 94, 407, 112, FreeLeft);
    p.text(QStringLiteral("-"), 419, 94, 426, 112, FreeLeft);
    p.font(Sans, 11, true);
    p.text(QStringLiteral("/"), 521, 76, 527, 93, FreeLeft);
    p.text(QStringLiteral("$"), 535, 132, 543, 149, FreeLeft);

    p.font(Courier, 9, true);
    p.text(controlSystemCaption(v.IbPram), 654, 115, 688, 129, FreeLeft);
    p.font(Times, 9, true);
    // The caption is left blank when the return header was not found, because the deposited total
    // would then be the empty buffer's.
    p.text(v.returnFound ? balanceCaption(v.DJMDepTotal) : QString(), 330, 134, 531, 148, Left);
}

// Each column caption gets a box 100 wide from its x, inside the band framed from y 150 to 180.
void activityHead(BlockPen& p) {
    p.font(Sans, 8, true);
    p.text(QStringLiteral("I - Base Imponible"), 14, 152, 200, 164, FreeLeft);
    struct Column {
        const char* caption;
        Long x;
    };
    for (const Column& c :
         {Column{"Codigo", 15}, Column{"Actividades declaradas", 71}, Column{"Unidades", 368},
          Column{"Base Imponible", 432}, Column{"Alícuota", 532}, Column{"Imp. Determinado", 586}}) {
        p.text(QString::fromUtf8(c.caption), c.x, 167, c.x + 100, 179, FreeLeft);
    }
}

}  // namespace

// Adds the seven section V deductions; the determined tax, the interest and the balances are left
// out. Example: 100, 50 and 25 with the rest zero give 175.
Currency TotalsValues::totalDeductions() const {
    return DJMBanca + DJMCredFiscal + DJMDesg + DJMPagACta + DJMPercep + DJMReten + DJMSAnt;
}

// The header starts headerDy below the given top, while the job advances by the geometry's
// headerHeight.
void drawHeader(QZRView& view, Long top, const Geometry& g, const HeaderValues& v) {
    BlockPen p(view, g.dx, top + g.headerDy);
    headerBoxes(p);
    headerTitles(p);
    taxpayerPanel(p, g, v);
    returnPanel(p, v);
    activityHead(p);
}

// The row is 14 high in its own coordinates: a rule under it and seven vertical rules that divide
// the cells under the column captions.
void drawActivityRow(QZRView& view, Long top, const Geometry& g, const ActivityValues& v) {
    BlockPen p(view, g.dx, top);
    p.rule(9, 14, 694, 14);
    for (Long x : {9, 61, 393, 433, 525, 585, 694}) p.rule(x, 0, x, 14);
    p.font(Courier, 8);
    p.text(printed(double(v.ActCod), CodePicture), 14, 0, 55, 12, Right);
    p.text(printed(double(v.DJACantUni), YearPicture), 399, 0, 426, 12, Right);
    p.text(amount(v.DJAImp), 442, 0, 518, 12, Right);
    p.text(printed(v.DJAAlic, RatePicture), 536, 0, 570, 12, Right);
    p.text(amount(v.DJAImpDet), 598, 0, 688, 12, Right);
    p.font(Times, 6);
    p.text(v.ActDes, 66, 0, 389, 12, Left);
}

void drawTotals(QZRView& view, Long top, const Geometry& g, const TotalsValues& v) {
    BlockPen p(view, g.dx, top);
    p.greyBand(13, 64, 199, 94);
    p.greyBand(444, 89, 586, 122);
    p.greyBand(444, 0, 586, 56);
    p.greyBand(207, 0, 350, 23);
    p.greyBand(10, 0, 114, 23);
    p.frame(9, 0, 695, 138);
    p.rule(207, 0, 207, 138);
    p.rule(444, 0, 444, 138);
    p.rule(9, 23, 695, 23);
    for (Long y : {40, 56, 73, 89, 105, 122}) p.rule(207, y, 444, y);
    for (Long y : {56, 89, 122}) p.rule(444, y, 695, y);

    p.font(Sans, 8, true);
    p.text(QStringLiteral("II - Base Exenta"), 15, 5, 114, 18, FreeLeft);
    p.text(QStringLiteral("V - Detalle de Deducciones"), 13, 72, 199, 86, FreeCentre);
    p.text(QStringLiteral("III - Base Sujeta a Imp."), 215, 5, 350, 18, FreeLeft);
    p.text(QStringLiteral("IV - Imp Determinado"), 449, 5, 586, 18, FreeLeft);
    p.text(QStringLiteral("VI - Total Deducciones"), 444, 33, 586, 46, FreeCentre);
    p.text(QStringLiteral("VII - Intereses"), 449, 99, 586, 112, FreeLeft);

    struct Deduction {
        const char* caption;
        Long top;
        const Currency& value;
    };
    // Each top matches a rule between x 207 and 444. The caption sits 3 below the top and the
    // amount 2 below. Example: Retenciones at 56 prints its caption from y 59 and its amount from
    // y 58, both ending at 71.
    const Deduction deductions[] = {
        {"Desgravaciones", 23, v.DJMDesg},       {"Percepciones", 40, v.DJMPercep},
        {"Retenciones", 56, v.DJMReten},         {"Recaudación Bancaria", 73, v.DJMBanca},
        {"Saldo Anterior", 89, v.DJMSAnt},       {"Pago a Cuenta", 105, v.DJMPagACta},
        {"Crédito Fiscal", 122, v.DJMCredFiscal}};
    p.font(Sans, 8);
    for (const Deduction& d : deductions)
        p.text(QString::fromUtf8(d.caption), 221, d.top + 3, 356, d.top + 15, FreeLeft);

    // Eleven characters of an amount are wider than its box: it runs past the box, never cut.
    p.font(Courier, 9);
    p.text(amount(v.DJMExenta), 124, 5, 200, 18, FreeRight);
    p.text(amount(v.DJMBImp), 358, 5, 434, 18, FreeRight);
    for (const Deduction& d : deductions) p.text(amount(d.value), 358, d.top + 2, 434, d.top + 15, FreeRight);
    p.text(amount(v.DJMIDet), 612, 5, 688, 18, FreeRight);
    // This total uses its own picture, not AmountPicture.
    p.text(printed(v.totalDeductions(), DeductionsPicture), 612, 33, 688, 46, FreeRight);
    p.text(amount(v.DJMTotal), 612, 66, 688, 79, FreeRight);
    p.text(amount(v.DJMInteres), 612, 99, 688, 112, FreeRight);
    p.text(amount(v.DJMDepTotal), 612, 124, 688, 137, FreeRight);

    p.font(Times, 8, true);
    p.text(balanceCaption(v.DJMTotal), 448, 66, 608, 79, Left);
    p.text(balanceCaption(v.DJMDepTotal), 448, 124, 609, 136, Left);
    p.font(Courier, 9, true);
    // The job chose this caption from the payment option, the total and the copy.
    p.text(v.paymentCaption, 22, 120, 194, 135, Left);
}

void drawFooter(QZRView& view, Long top, const Geometry& g, const FooterValues& v) {
    BlockPen p(view, g.dx, top);
    p.font(Times, 8);
    p.text(v.paymentDateText, 5, 1, 324, 14, FreeLeft);
    p.text(QStringLiteral("Son Pesos:"), 5, 16, 53, 29, FreeLeft);
    // A second line that is blank after trimming leaves the words on one row in size 8, starting
    // at x 56.
    if (qz_strf_mod::RTrim(v.words.line2).isEmpty()) {
        p.text(v.words.line1, 56, 17, 315, 30, FreeLeft);
        p.text(v.words.line2, 317, 17, 576, 30, FreeLeft);
    } else {
        // Two full lines side by side would print over each other: they go one under the
        // other in the row, in the size of the activity descriptions.
        p.font(Times, 6);
        p.text(v.words.line1, 56, 15, 590, 23, FreeLeft);
        p.text(v.words.line2, 56, 23, 590, 31, FreeLeft);
    }
    p.font(Times, 8);
    p.text(QStringLiteral("IMPORTANTE: Este Formulario no acredita Pago."), 233, 57, 468, 70, FreeLeft);
    p.font(Times, 7);
    p.text(QStringLiteral("Firma Responsable"), 594, 17, 665, 28, FreeLeft);
    p.text(QStringLiteral("Declaro que los datos consignados en este Form. son correctos, completos y que he "
                          "confeccionado esta DDJJ sin omitir o falsear datos."),
           5, 32, 512, 43, FreeLeft);
    p.text(
        QStringLiteral("Sr. CONTRIBUYENTE: Ud deberá presentar la presente Declaración Jurada en la K.T.V. "
                       "Casa Central o Delegaciones y/o Receptorias"),
        5, 45, 511, 56, FreeLeft);
    p.font(Sans, 8);
    p.text(QStringLiteral(" habilitadas al fin."), 3, 58, 83, 70, FreeLeft);
    p.font(Courier, 7);
    // The signer's name and role are centred under "Firma Responsable"; the name is upper-cased.
    p.text(upper(v.signerName), 556, 32, 695, 45, Centre);
    p.text(v.signerRole, 556, 46, 695, 60, Centre);
}

// Dashes are 25 apart, plus one extra unit every second dash, with the extra capped at 7. Example:
// i 0 gives 9, i 1 gives 35, i 2 gives 60, i 3 gives 86; from i 13 on, the extra stays 7.
Long dashLeft(int i) {
    return 9 + 25 * i + std::min((i + 1) / 2, 7);
}

// Even dashes are 19 long and odd ones 18, which leaves gaps of 7 while the extra grows. Example:
// dash 0 spans 9 to 28 and dash 1 spans 35 to 53; after the cap, the gaps alternate 7 and 6.
Long dashRight(int i) {
    return dashLeft(i) + (i % 2 == 0 ? 19 : 18);
}

void drawCutLine(QZRView& view, Long top, const Geometry& g) {
    // The cut line uses the geometry's dash offset, not its block offset, and is drawn at y 2 of
    // its block.
    BlockPen p(view, g.dashDx, top);
    for (int i = 0; i < Dashes; ++i) p.rule(dashLeft(i), 2, dashRight(i), 2);
}

}  // namespace return_form
