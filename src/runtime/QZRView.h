// QZRView: the report-output class through which every printed form and listing draws.
// It keeps the job handle, the current text attributes and a page-open flag, and hands every
// drawing call to the report engine (platform/report/ReportEngine.h), returning its result.
// Drawing units are those the job was opened with (the reports pass 96 per inch: pixels of
// 1/96 inch from the top-left corner of the sheet); PX and PY come back as the sheet's size.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class QZRView {
public:
    // Set by the reports for their own page logic; the class never reads them.
    Long LineHeight = 0;
    Long PageLines = 0;
    Long CurrentLine = 0;
    QString Output;  // "PRN", "SCR" or "FIL"

    Long Handle() const { return handle_; }
    void Handle(Long handle) { handle_ = handle; }

    bool pageOpen() const { return pageOpen_; }

    Long IsAlive() const;
    Long SetLang(QString& sLang);  // lower-cases sLang in the caller's variable
    Long QZSetDocName(const QString& DName);
    Long QZSetDocFormat(Long DFormat);
    Long QZAttris(const QString& FName, Long FSize, Long FBold, Long FItalic, Long FUnder, Long FStrike,
                  Long Pen, Long FR, Long FG, Long FB, Long BackMode, Long BR, Long BG, Long BB);
    Long QZDrawTextL(const QString& sTxt, Long L, Long T, Long R, Long B, Long Align);
    Long QZDrawText(const QString& sTxt, Long L, Long T, Long R, Long B, Long Align);
    Long QzDrawRect(Long L, Long T, Long R, Long B, Long Pen, Long FR, Long FG, Long FB, Long BackMode,
                    Long BR, Long BG, Long BB);
    Long QzDrawLine(Long L, Long T, Long R, Long B, Long Pen, Long FR, Long FG, Long FB);
    Long QzDrawBitmap(const QString& Bmp, Long L, Long T, Long R, Long B);
    Long QZNewPage();
    Long QZEndPage();
    Long QZEndDocument();
    Long QZEndPrinter();
    Long QZPrintMax();
    Long QZPrintOnTop();
    Long QZPrintInit(Long Dest, Long& PX, Long& PY, const QString& IFile, const QString& IForm,
                     const QString& PrName, Long nMode, Long nOrientation, Long nPSize, Long nPLen,
                     Long nPWidth, Long nScale, Long Copies, Long DefSrc, Long Pquality, Long PColor,
                     Long Duplex);
    Long QZPrintTextInit(Long Dest, Long& PX, Long& PY, const QString& IFile, const QString& IForm,
                         const QString& PrName, Long nMode, Long nPLen, Long nPWidth, Long GridX, Long GridY,
                         Long Lines);
    Long QZPrintCmd(const QString& Pcmd);
    Long QzSetFrm1();

private:
    struct Attributes {
        QString FName;
        Long FSize = 0, FBold = 0, FItalic = 0, FUnder = 0, FStrike = 0, Pen = 0;
        Long FR = 0, FG = 0, FB = 0, BackMode = 0, BR = 0, BG = 0, BB = 0;
    };

    Long handle_ = 0;
    Attributes attr_;
    bool pageOpen_ = false;
};
