/*
 * Forwards each drawing, page and job call to the report engine with the stored job handle, and
 * returns the engine's result unchanged. QZAttris calls no engine function: it only keeps the font
 * and colour attributes, which every later QZDrawText and QZDrawTextL sends along with its text.
 * The page-open flag lets QZNewPage end a page that is still open before it starts the next one.
 * The init, end-page, end-document and end-printer calls clear that flag.
 */
#include "runtime/QZRView.h"

#include "platform/report/ReportEngine.h"

using namespace qzrpt;

Long QZRView::IsAlive() const {
    return QzIsAlive();
}

Long QZRView::SetLang(QString& sLang) {
    // The lower-cased text is assigned back before the engine sees it, so the caller's variable
    // changes even when the engine call fails.
    sLang = sLang.toLower();
    return QzRVSetLanguage(sLang);
}

Long QZRView::QZSetDocName(const QString& DName) {
    return QzSetDocName(handle_, DName);
}

Long QZRView::QZSetDocFormat(Long DFormat) {
    return QzSetDocFormat(handle_, DFormat);
}

Long QZRView::QZAttris(const QString& FName, Long FSize, Long FBold, Long FItalic, Long FUnder, Long FStrike,
                       Long Pen, Long FR, Long FG, Long FB, Long BackMode, Long BR, Long BG, Long BB) {
    // The attributes are only stored here, and -1 comes back whatever values are given; the engine
    // receives them with each text drawn afterwards.
    attr_ = Attributes{FName, FSize, FBold, FItalic, FUnder, FStrike, Pen, FR, FG, FB, BackMode, BR, BG, BB};
    return -1;
}

Long QZRView::QZDrawTextL(const QString& sTxt, Long L, Long T, Long R, Long B, Long Align) {
    // Same as QZDrawText, with word breaking added to whatever alignment the caller passes.
    return QZDrawText(sTxt, L, T, R, B, Align + AlignWordBreak);
}

Long QZRView::QZDrawText(const QString& sTxt, Long L, Long T, Long R, Long B, Long Align) {
    const Attributes& a = attr_;
    // Uses the attributes from the last QZAttris call; before any such call these are all zero
    // with an empty font name.
    return QzDwText(handle_, sTxt, L, T, R, B, a.FName, a.FSize, Align, a.FBold, a.FItalic, a.FUnder,
                    a.FStrike, a.Pen, a.FR, a.FG, a.FB, a.BackMode, a.BR, a.BG, a.BB);
}

Long QZRView::QzDrawRect(Long L, Long T, Long R, Long B, Long Pen, Long FR, Long FG, Long FB, Long BackMode,
                         Long BR, Long BG, Long BB) {
    return QzDwRect(handle_, L, T, R, B, Pen, FR, FG, FB, BackMode, BR, BG, BB);
}

Long QZRView::QzDrawLine(Long L, Long T, Long R, Long B, Long Pen, Long FR, Long FG, Long FB) {
    return QzDwLine(handle_, L, T, R, B, Pen, FR, FG, FB);
}

Long QZRView::QzDrawBitmap(const QString& Bmp, Long L, Long T, Long R, Long B) {
    return QzDwBMap(handle_, Bmp, L, T, R, B);
}

Long QZRView::QZNewPage() {
    if (pageOpen_) {
        // If the open page cannot be ended, 0 comes back, no new page is started and the flag
        // stays set.
        if (QzEndPg(handle_, 0) == 0) return 0;
        pageOpen_ = false;
    }
    const Long result = QzStartPg(handle_, 0);
    // The flag is set only when the engine reports that the page started.
    pageOpen_ = result != 0;
    return result;
}

Long QZRView::QZEndPage() {
    // The flag is cleared before the engine call, so it stays false even when ending the page
    // fails.
    pageOpen_ = false;
    return QzEndPg(handle_, 0);
}

Long QZRView::QZEndDocument() {
    pageOpen_ = false;
    return QzEndDoc(handle_, 0);
}

Long QZRView::QZEndPrinter() {
    pageOpen_ = false;
    return QzEndPrn(handle_, 0);
}

Long QZRView::QZPrintMax() {
    return QzRptWndMaximize();
}

Long QZRView::QZPrintOnTop() {
    return QzRptWndOnTop();
}

Long QZRView::QZPrintInit(Long Dest, Long& PX, Long& PY, const QString& IFile, const QString& IForm,
                          const QString& PrName, Long nMode, Long nOrientation, Long nPSize, Long nPLen,
                          Long nPWidth, Long nScale, Long Copies, Long DefSrc, Long Pquality, Long PColor,
                          Long Duplex) {
    // A new job starts with no page open, whatever state the previous job left.
    pageOpen_ = false;
    return QzPrInit(handle_, Dest, PX, PY, 0, IFile, IForm, PrName, nMode, nOrientation, nPSize, nPLen,
                    nPWidth, nScale, Copies, DefSrc, Pquality, PColor, Duplex);
}

Long QZRView::QZPrintTextInit(Long Dest, Long& PX, Long& PY, const QString& IFile, const QString& IForm,
                              const QString& PrName, Long nMode, Long nPLen, Long nPWidth, Long GridX,
                              Long GridY, Long Lines) {
    pageOpen_ = false;
    return QzPrTextInit(handle_, Dest, PX, PY, IFile, IForm, PrName, nMode, nPLen, nPWidth, GridX, GridY,
                        Lines);
}

Long QZRView::QZPrintCmd(const QString& Pcmd) {
    return QzPrnCmd(handle_, Pcmd);
}

Long QZRView::QzSetFrm1() {
    return QzPrnCfg(QStringLiteral("QZPRN.INI"));
}
