// The blocks of the printed monthly return form: the header, one activity row, the totals, the
// footer and the cut line. Each block is one drawing routine that takes its top Y on the page
// and the offsets it is moved by, and draws through a report-output object in pixels of
// 1/96 inch. The routines only draw: the values come in chosen and computed (form_wording).
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"
#include "printing/FormWording.h"

class QZRView;

namespace return_form {

// Where the blocks stand: the printed form, or the same form moved for the RTF file.
struct Geometry {
    Long dx = 0;            // every block, to the right
    Long headerDy = 0;      // the header's content, lower within its block
    Long headerHeight = 0;  // what the header block takes on the page
    Long dashDx = 0;        // the cut line's dashes, to the right
    bool rtfMark = false;   // "Documento RTF" in the header
};
extern const Geometry Printed;
extern const Geometry Rtf;

constexpr Long ActivityRowHeight = 15;
constexpr Long TotalsHeight = 140;
constexpr Long FooterHeight = 71;
constexpr Long CutLineHeight = 3;

struct HeaderValues {
    QString IbRazon, IbCalle, IbPiso, IbDpto, IbBarrio, LocPos, IbLetra;
    Long IbPuerta = 0, IbReg = 0;
    Integer IbMop = 0, IbPram = 0;
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;
    Date dueDate, DJMFecPago;
    bool returnFound = false;  // without the return header its balance caption prints blank
    Currency DJMDepTotal;
};

struct ActivityValues {
    Long ActCod = 0;
    QString ActDes;
    Integer DJACantUni = 0;
    Currency DJAImp, DJAAlic, DJAImpDet;
};

struct TotalsValues {
    Currency DJMExenta, DJMBImp, DJMIDet, DJMDesg, DJMPercep, DJMReten, DJMBanca, DJMSAnt, DJMPagACta,
        DJMCredFiscal, DJMTotal, DJMInteres, DJMDepTotal;
    QString paymentCaption;  // upper-cased already
    Currency totalDeductions() const;
};

struct FooterValues {
    QString paymentDateText;  // upper-cased already
    form_wording::Words words;
    QString signerName, signerRole;
};

void drawHeader(QZRView& view, Long top, const Geometry& g, const HeaderValues& v);
void drawActivityRow(QZRView& view, Long top, const Geometry& g, const ActivityValues& v);
void drawTotals(QZRView& view, Long top, const Geometry& g, const TotalsValues& v);
void drawFooter(QZRView& view, Long top, const Geometry& g, const FooterValues& v);
void drawCutLine(QZRView& view, Long top, const Geometry& g);

// The left end of dash i (0..26) of the cut line before the offset: 18 or 19 pixels long,
// one every 25 or 26 pixels, from 9..28 to 666..685.
Long dashLeft(int i);
Long dashRight(int i);
constexpr int Dashes = 27;

}  // namespace return_form
