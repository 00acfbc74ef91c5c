/*
 * Draws two copies of one monthly return in one job. It opens the lookup tables and a letter job,
 * draws the upper copy, places the lower one, then ends the page, the document and the printer.
 * Before each block, room() opens a page when one is due or the block would not fit; the block is
 * then drawn at y_, and y_ moves down by the block's height. The signer read for the upper copy is
 * reused by the lower one. The tables are closed on both the normal exit and the failed set-up
 * exit.
 */
#include "printing/ReturnFormJob.h"

#include <algorithm>

#include "monthly_return/calculation/DueDateLookup.h"
#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/records/ActivityRow.h"
#include "monthly_return/records/ReturnHeader.h"
#include "monthly_return/records/ReturnLine.h"
#include "printing/FormWording.h"
#include "printing/ReportJob.h"
#include "printing/ReturnFormLayout.h"
#include "runtime/Globals.h"
#include "runtime/ProcTable.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "taxpayer/CuitSeek.h"
#include "taxpayer/TaxpayerRow.h"

namespace return_form {

namespace {

using form_wording::Copy;
using monthly_return::HeaderKey;
using QZ_RPRIN_MOD::Qz_RView;

// The tables of the job and their row buffers, cleared at the start of every job.
struct Tables {
    // localidad, caracter and actividades each fill one string below, ibmae fills taxpayer, the
    // return tables fill header, line and activity, and fecvenci is read only by storedDueDate.
    qzproc::ProcTable ibmae, localidad, caracter, fecvenci, ibdjmae, ibdjact, ibactiv, actividades;
    TaxpayerRow taxpayer;
    QString LocPos, CarDes, ActDes;
    Long ActCod = 0;
    monthly_return::ActivityRow activity;
    monthly_return::HeaderRow header;
    monthly_return::LineRow line;

    void open();
    // run calls this on both of its exits.
    void close() {
        qzproc::finishProcedure(
            {&ibmae, &localidad, &caracter, &fecvenci, &ibdjmae, &ibdjact, &ibactiv, &actividades});
    }
    bool findTaxpayer(const Currency& cuit) { return cuit_seek::seekCuit(ibmae, taxpayer.IbCuit, {cuit}); }
    // An exact seek: when the header is missing its buffer reads empty, never the next return's.
    bool findReturn(const HeaderKey& k) {
        ibdjmae.seekEqual(k.values());
        return ibdjmae.notFound == QzFalse;
    }
};

// Each table is reset, bound to its buffer and then opened read-only on the program database with
// its index; the taxpayer row is cleared before its fields are bound.
void Tables::open() {
    using qzproc::ReadOnly;
    ibmae.reset();
    taxpayer = {};
    taxpayer_row::bindAll(ibmae, taxpayer);
    ibmae.open(*Qz_db, QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"), ReadOnly);

    localidad.reset();
    localidad.bind(QStringLiteral("LocPos"), &LocPos);
    localidad.open(*Qz_db, QStringLiteral("LOCALIDAD"), QStringLiteral("ILOCALIDAD"), ReadOnly);

    caracter.reset();
    caracter.bind(QStringLiteral("CarDes"), &CarDes);
    caracter.open(*Qz_db, QStringLiteral("CARACTER"), QStringLiteral("ICARACTER"), ReadOnly);

    header.openOn(ibdjmae, ReadOnly);
    line.openOn(ibdjact, ReadOnly);

    activity.openOn(ibactiv);

    actividades.reset();
    actividades.bind(QStringLiteral("ActDes"), &ActDes);
    actividades.open(*Qz_db, QStringLiteral("ACTIVIDADES"), QStringLiteral("IACTIVIDADES"), ReadOnly);
}

// Holds the drawing position within the current page, the page's usable height, whether the next
// block must open a page, the count of pages opened, and the signer taken from the upper copy.
class FormJob {
public:
    FormJob(Target target, const HeaderKey& key) : target_(target), key_(key) {}
    void run(const QString& documentName);

private:
    bool setUp(const QString& documentName);
    void end();
    void room(Long height, bool cutLine = false);
    void drawCopy(Copy copy);
    void drawActivityRows();

    const Geometry& geometry() const { return target_ == Target::RtfFile ? Rtf : Printed; }

    Target target_;
    HeaderKey key_;
    Tables t_;
    Long y_ = 0;
    Long pageLines_ = 0;
    bool newPageDue_ = true;
    int page_ = 0;
    QString signerName_, signerRole_;
};

// Returns false when the engine refuses the printer's document name or the file's format; no page
// has been opened at that point.
bool FormJob::setUp(const QString& documentName) {
    const QString output = target_ == Target::RtfFile ? QStringLiteral("FIL") : QStringLiteral("PRN");
    t_.open();
    // 15840 by 12240 twips is 11 by 8.5 inches.
    const Long py = printing::openJob(output, 1, 15840, 12240);  // letter
    if (target_ == Target::RtfFile) {
        // For the file, the answer of QZSetDocName is ignored and only the format's answer
        // decides.
        Qz_RView.QZSetDocName(documentName);
        if (Qz_RView.QZSetDocFormat(1) == 0) return false;
    } else if (Qz_RView.QZSetDocName(QStringLiteral("DDJJ Mensual")) == 0) {
        return false;
    }
    // The usable height is the engine's page height capped at 990. Example: a height of 1056 gives
    // 990, and 950 stays 950.
    pageLines_ = std::min(py, MaxPageLines);
    Qz_RView.PageLines = pageLines_;
    Qz_RView.LineHeight = LineHeight;
    Qz_RView.Output = output;
    // With y_ past the page and newPageDue_ set, the first room() call opens page 1 at y 0.
    y_ = pageLines_ + 3;
    newPageDue_ = true;
    return true;
}

void FormJob::room(Long height, bool cutLine) {
    // Example: with 990 lines and y_ at 980, a block 15 high would end at 995, so a page opens.
    if (!newPageDue_ && y_ + height <= pageLines_) return;
    // A cut line that does not fit keeps its place on the new sheet, and so does the lower copy.
    const bool keepPlace = cutLine && !newPageDue_;
    newPageDue_ = false;
    Qz_RView.QZNewPage();
    // run reads page_ to tell whether the upper copy ran onto a second page.
    ++page_;
    printing::resetAttributes(Qz_RView);
    // A page forced by newPageDue_ starts at 0, even for the cut line.
    y_ = keepPlace ? LowerCopyTop : 0;
}

void FormJob::drawActivityRows() {
    monthly_return::LineRow& l = t_.line;
    // Each line of the return gets its own room check, so a long list runs onto further pages.
    for (l.seekReturn(t_.ibdjact, key_); l.ofReturn(t_.ibdjact, key_); t_.ibdjact.moveNext()) {
        ActivityValues a;
        // If the activity numbered IbActivNro is not found, ActCod keeps its default, and the
        // description is looked up with that default.
        if (t_.activity.find(t_.ibactiv, key_.cuit, l.IbActivNro)) a.ActCod = t_.activity.ActCod;
        t_.actividades.seekEqual({a.ActCod});
        a.ActDes = t_.ActDes;
        a.DJACantUni = l.DJACantUni;
        a.DJAImp = l.DJAImp;
        a.DJAAlic = l.DJAAlic;
        a.DJAImpDet = l.DJAImpDet;
        room(ActivityRowHeight);
        drawActivityRow(Qz_RView, y_, geometry(), a);
        y_ += ActivityRowHeight;
    }
}

// The header, and for the lower copy the cut line above it, appear only when the taxpayer is
// found. The activity rows and the footer are always drawn, and the totals only when the return
// header exists.
void FormJob::drawCopy(Copy copy) {
    if (t_.findTaxpayer(key_.cuit)) {
        const TaxpayerRow& tp = t_.taxpayer;
        t_.localidad.seekEqual({tp.LocCod});
        // Only the upper copy sets the signer; the lower copy's footer reuses these members, and
        // both stay empty when the taxpayer was not found.
        if (copy == Copy::Upper) {
            t_.caracter.seekEqual({tp.CarCod});
            signerName_ = tp.IbFirNomb;
            signerRole_ = t_.CarDes;
        }
        HeaderValues h;
        h.IbRazon = tp.IbRazon;
        h.IbCalle = tp.IbCalle;
        h.IbPuerta = tp.IbPuerta;
        h.IbPiso = tp.IbPiso;
        h.IbDpto = tp.IbDpto;
        h.IbBarrio = tp.IbBarrio;
        h.LocPos = t_.LocPos;
        h.IbLetra = tp.IbLetra;
        h.IbMop = tp.IbMop;
        h.IbReg = tp.IbReg;
        h.IbPram = tp.IbPram;
        h.IbCuit = key_.cuit;
        h.DJMAno = key_.year;
        h.DJMMes = key_.month;
        h.DJMSec = key_.sequence;
        // With no stored due date for this IbPram, CUIT digit and period, an empty Date is passed
        // on.
        h.dueDate = monthly_return::storedDueDate(t_.fecvenci, tp.IbPram, returncalc::cuitDigit(key_.cuit),
                                                  key_.year, key_.month)
                        .value_or(Date());
        // When this is false, the payment date and the deposited total below come from the empty
        // header buffer.
        h.returnFound = t_.findReturn(key_);
        h.DJMFecPago = t_.header.DJMFecPago;
        h.DJMDepTotal = t_.header.DJMDepTotal;
        if (copy == Copy::Lower) {
            room(CutLineHeight, true);
            drawCutLine(Qz_RView, y_, geometry());
            y_ += CutLineHeight;
        }
        room(geometry().headerHeight);
        drawHeader(Qz_RView, y_, geometry(), h);
        y_ += geometry().headerHeight;
    }

    // The rows are drawn even when the taxpayer is missing.
    drawActivityRows();

    FooterValues f;
    f.signerName = signerName_;
    f.signerRole = signerRole_;
    // Without a return header, the footer follows the rows with only the signer filled in.
    if (t_.findReturn(key_)) {
        const monthly_return::HeaderRow& r = t_.header;
        TotalsValues s;
        s.DJMExenta = r.DJMExenta;
        s.DJMBImp = r.DJMBImp;
        s.DJMIDet = r.DJMIDet;
        s.DJMDesg = r.DJMDesg;
        s.DJMPercep = r.DJMPercep;
        s.DJMReten = r.DJMReten;
        s.DJMBanca = r.DJMBanca;
        s.DJMSAnt = r.DJMSAnt;
        s.DJMPagACta = r.DJMPagACta;
        s.DJMCredFiscal = r.DJMCredFiscal;
        s.DJMTotal = r.DJMTotal;
        s.DJMInteres = r.DJMInteres;
        s.DJMDepTotal = r.DJMDepTotal;
        // The choice also depends on the copy, so the two copies may word the payment differently;
        // it drives the caption, the date text and the amount in words.
        const auto choice = form_wording::paymentChoice(r.DJMPOoP, r.DJMTotal, copy);
        s.paymentCaption = form_wording::paymentCaption(choice);
        f.paymentDateText = form_wording::paymentDateText(choice, r.DJMFecPago);
        f.words = form_wording::amountInWords(choice, r.DJMDepTotal);
        room(TotalsHeight);
        drawTotals(Qz_RView, y_, geometry(), s);
        y_ += TotalsHeight;
    }
    room(FooterHeight);
    drawFooter(Qz_RView, y_, geometry(), f);
    y_ += FooterHeight;
}

void FormJob::end() {
    Qz_RView.QZEndPage();
    Qz_RView.QZEndDocument();
    Qz_RView.QZEndPrinter();
}

void FormJob::run(const QString& documentName) {
    if (!setUp(documentName)) {
        Qz_RView.QZEndPrinter();
        t_.close();
        return;
    }
    drawCopy(Copy::Upper);
    // Example: an upper copy ending at y 470 on page 1 leaves the lower copy at 495 there; one
    // ending at 520, or on page 2, sends it to the top of a new page.
    if (page_ > 1 || y_ > LowerCopyTop) {
        newPageDue_ = true;
        y_ = 0;
    } else {
        y_ = LowerCopyTop;
    }
    drawCopy(Copy::Lower);
    end();
    t_.close();
}

}  // namespace

// documentName stays empty for the printer.
void run(Target target, const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
         const QString& documentName) {
    FormJob job(target, HeaderKey{IbCuit, DJMAno, DJMMes, DJMSec});
    job.run(documentName);
}

}  // namespace return_form
