// WFRM022: "Nueva DDJJ Mensual - Hecho Imponible", the form on which a new original return
// (sequence 0) is created and worked out. The user types the period; leaving the month box
// checks it, creates the header and its lines and finds the due date. "Modificar" opens the
// line form, the caption boxes the deductions and payments panels; "Continuar" opens the
// lower part, applies the minimum and stores the bases and the determined tax. The option and
// payment date bring the interest; "Grabar" checks and stores the return and closes, the two
// cancels delete it with its deductions and close.
//
// Its own rules (the modify form has others): the totals count "S" as taxable and "E" of an
// exempt activity as exempt; a line shows dark red while its activity is exempt in the
// return's year; the minimum step raises to the floor only without a minimum by units and runs
// in the continue step only for a classification above 1; a minimum typed by the user is
// stored and marks the return "M" when it differs from the continue minimum.
//
// Invariants:
// - The period entry runs only until a period is accepted; after that the period boxes are
//   locked and leaving them does nothing.
// - Before a period is accepted "Modificar" and "Continuar" refuse with a message.
// - The minimum box stores only what the user changed in it: leaving it unchanged writes nothing.
// - Esc closes the form and keeps the return; the display hands its parameters back unchanged.
// - The save runs only after the continue step (a return is never saved without its bases); a
//   cancel before a period is accepted deletes nothing, as no return of the form exists yet.
#pragma once

#include "monthly_return/forms/ReturnForm.h"

class WFRM022 : public ReturnForm {
    Q_OBJECT
public:
    WFRM022();

    static Integer QZObjDsp(Currency& frAV6Ibcuit, QString& frAV5Ibrazon, Integer& frAV34Djmano,
                            Integer& frAV35Djmmes, Integer& frAV36Djmsec, QString& frAV33Nueva);

    Currency frAV6Ibcuit;
    QString frAV5Ibrazon;
    Integer frAV34Djmano = 0, frAV35Djmmes = 0, frAV36Djmsec = 0;
    QString frAV33Nueva;

    // For tests: the CUIT digit the continue step found.
    Integer cuitDigit() const { return Xdigito; }

protected:
    void qz_Init_all() override;
    void prepareControls() override;
    void startEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void lineLoaded() override { U16V202(); }
    bool lineShownExempt(Integer exemptionCode, Integer fromYear, Integer toYear) const override;
    void afterPanel() override;
    bool periodAccepted() const override { return Xperiodo == QLatin1String("N"); }
    void optionChanged() override { U21V202(); }
    void optionLeft() override { U22V202(); }
    void paymentDateLeft() override { U20V202(); }
    void saveReturn() override { U11V202(); }
    void cancelReturn() override { U15V202(); }
    void upperCancel() override { U14V202(); }

private:
    void U13V202();
    void U16V202();
    void U17V202();
    void U18V202();
    void U19V202();
    // The minimum step; false when it asked to stop.
    bool U25V202();
    void U20V202();
    void U21V202();
    void U22V202();
    void U11V202();
    void U14V202();
    void U15V202() { U14V202(); }

    QString Xperiodo;
    Integer classification_ = 0;
    Currency byEmployees_, byUnits_;
    Currency continueMinimum_;
    bool continued_ = false;  // the continue step ran: only then may the return be saved
};
