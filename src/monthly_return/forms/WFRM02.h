// WFRM02: "Modifica DDJJ Mensual - Hecho Imponible", the form on which an existing monthly
// return is determined again. The return lists open it on the return of their current row in
// one of two modes, by the last parameter:
//  - modify ("N", or anything but "S"): it works on the return given;
//  - rectify ("S"): it first creates the next sequence of the given period (a copy of the
//    highest sequence, with the "Nueva Secuencia" dialog) and works on that one; the caller's
//    year, month and sequence come back 0.
// "Modificar" saves the bases of activities 1 to 4 and opens the line form; the caption boxes
// open the deductions and payments panels and then store the bases with the minimum as the
// determined tax; "Continuar" works out the minimum and stores the determination.
//
// Its own rules (the new-return form has others): every status but "E" counts as taxable; a
// line shows dark red whenever its activity has an exemption code; the minimum step always
// applies the floor and runs only in the continue step; a typed minimum is stored without the
// hand-modified mark; a tax equal to the minimum leaves the box open.
//
// Invariants:
// - Every call names the return worked on (returnKey()), never the grid's current line.
// - The due date and category are looked up once, at the start; the stored option and date
//   (modify mode) once per reload.
// - A rectify start that cannot create its sequence closes the form touching nothing; one
//   without a period (year 0) creates nothing, and every action that needs a return refuses.
// - The save runs only after the continue step; in modify mode it refuses a date before today.
// - The upper cancel writes back only bases a "Modificar" saved; in rectify mode it deletes the
//   new sequence with its deductions. The lower cancel and Esc keep everything stored.
// - In modify mode the determination runs when the lines' taxable base differs from the
//   stored one or their tax from the tax of the form's first load; in rectify mode always.
#pragma once

#include <array>

#include "monthly_return/forms/ReturnForm.h"

class WFRM02 : public ReturnForm {
    Q_OBJECT
public:
    WFRM02();

    static Integer QZObjDsp(Currency& frAV6Ibcuit, QString& frAV5Ibrazon, Integer& frAV34Djmano,
                            Integer& frAV35Djmmes, Integer& frAV36Djmsec, QString& frAV33Nueva);

    // For tests.
    bool rectifying() const { return rectify_; }
    Integer cuitDigit() const { return Xdigito; }
    const std::array<Currency, 4>& savedBases() const { return savedBases_; }

protected:
    // No control box: the form closes through its buttons and Esc (the new return form has one).
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderWithoutControlBoxFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startEvent() override;
    void beforeLoad() override;
    void DSV() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;

    void lineLoaded() override { U15V0U2(); }
    bool lineShownExempt(Integer exemptionCode, Integer, Integer) const override { return exemptionCode > 0; }
    void afterPanel() override;
    void beforeLineForm() override;
    bool periodAccepted() const override { return worksOnReturn_; }
    bool everyCaptionFocusesPaymentDate() const override { return true; }
    void optionChanged() override { U17V0U2(); }
    void optionLeft() override { U18V0U2(); }
    void paymentDateLeft() override { U20V0U2(); }
    void saveReturn() override { U11V0U2(); }
    void cancelReturn() override;
    void upperCancel() override { U14V0U2(); }

private:
    void U13V0U2();
    void U15V0U2();
    // The start; false when the form is to close.
    bool U16V0U2();
    void U19V0U2();
    // The continue of rectify mode and the minimum step; false when they asked to stop.
    bool U25V0U2();
    bool U26V0U2();
    void lookUpDueDate();
    // Option, payment date, save and upper cancel.
    void U17V0U2();
    void U18V0U2();
    void U20V0U2();
    void U11V0U2();
    void U14V0U2();
    // The four balance labels by the sign of the saldo as last read.
    void labelsBySign();

    // The caller's return (0 after a rectify start) and the mode text, handed back.
    Currency frAV6Ibcuit;
    QString frAV5Ibrazon;
    Integer Djmanox = 0, Djmmesx = 0, Djmsecx = 0;
    QString Nueva;

    bool rectify_ = false;
    bool worksOnReturn_ = false;
    QPushButton* Btn_refresh;
    Currency referenceBase_;
    int loads_ = 0;
    Currency firstLinesTax_;
    std::array<Currency, 4> savedBases_{};
    bool basesSaved_ = false;  // a "Modificar" took a backup the upper cancel may write back
    Currency byEmployees_, byUnits_, computedMinimum_;
};
