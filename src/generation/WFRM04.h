// WFRM04: "Generación de DDJJ" from the main menu. The user picks a taxpayer and types a period;
// leaving the sequence box looks the return up and shows its amounts. The grid on the right
// (shown by widening the panel) lists every return of the taxpayer, and a row of it can be
// taken as the period. Print, submission file and RTF act on the combo's taxpayer and the
// period boxes (GenerationPanel says how).
//
// Invariants:
// - The display returns as soon as the panel is up and leaves its caller enabled; a second
//   display while it is open changes nothing.
// - The grid holds the returns of the chosen taxpayer only, in key order; "Periodo" shows the
//   whole sequence, and "Seleccionar DDJJ" takes the row's own key.
#pragma once

#include "generation/GenerationPanel.h"

class WFRM04 : public GenerationPanel {
    Q_OBJECT
public:
    WFRM04();

    static Integer QZObjDsp();

    // The routines of the buttons and commands.
    void U11V4S2();  // "Visualiza Detalle de DDJJ grabadas"
    void U12V4S2();  // print
    void U13V4S2();  // submission file
    void U14V4S2();  // RTF
    void U15V4S2();  // "Seleccionar DDJJ"

    static constexpr int NarrowWidth = 435;
    static constexpr int WideWidth = 690;

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 10185, 6105); }
    void loadPictures() override;
    void startEvent() override;
    void DSV() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void U19V4S2(int index);  // a taxpayer chosen
    void U18V4S2();           // the look-up on leaving the sequence box
    // Takes what the period boxes hold into the period (the box being edited included).
    void takePeriodBoxes();
    void runOn(Action action);

    Currency Ibcuit;  // the combo's taxpayer; 0 until one is chosen

    QPushButton* Btnbuscar = nullptr;
    QPushButton* Btn_refresh1 = nullptr;
    qzgrid::DataGrid* ctrS59gs = nullptr;
};
