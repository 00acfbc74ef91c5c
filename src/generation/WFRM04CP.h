// WFRM04CP: "Generación de DDJJ" on one return, opened by the return lists with the key of
// their current row. Taxpayer and period are locked; the grid lists the return's activity
// lines; print, submission file and RTF act on the key received (also for a return without
// lines), the checks on the CUIT received.
//
// Invariants:
// - The display waits, with its caller disabled, and hands back the key it received, whatever
//   the period boxes show at close (the list writes it into its row).
#pragma once

#include "generation/GenerationPanel.h"
#include "runtime/ProcTable.h"

class WFRM04CP : public GenerationPanel {
    Q_OBJECT
public:
    WFRM04CP();

    static Integer QZObjDsp(Currency& frAV11Ibcuit, Integer& frAV7Djmano, Integer& frAV6Djmmes,
                            Integer& frAV8Djmsec);

    void U11V4T2();  // print
    void U12V4T2();  // submission file
    void U13V4T2();  // RTF
    void U16V4T2();  // "Seleccionar": 470 pixels, the period from the key
    void U17V4T2();  // "Buscar": 704 pixels, the period boxes 0
    void U19V4T2();  // "Impri": redisplay

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 6960, 6165); }
    void qz_Init_all() override;
    void startEvent() override;
    void beforeLoad() override;
    void DSV() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void onUnload() override;

private:
    void showKey();
    void runOn(Action action);

    // The key received, handed back unchanged.
    Currency frAV11Ibcuit;
    Integer frAV7Djmano = 0, frAV6Djmmes = 0, frAV8Djmsec = 0;

    qzproc::ProcTable ibactiv_, actividades_;
    Long activityCode_ = 0;
    QString activityText_;

    qzgrid::DataGrid* ctrS46gs = nullptr;
};
