// UnitsTab: the "Habitaciones y/o Plazas" tab of the taxpayer sheet. Lists every special-unit
// line of the taxpayer, activity by activity and line by line, with the activity's code, the
// category and its amounts per unit (each row one seek in IBACTIV and one in MINESP) and the
// line's monthly minimums. Its one button opens the unit form on the selected line; whether
// the form wrote or not, the activity's minimum is recomputed and every list reloads.
//
// Invariants:
// - The monthly columns are computed at load as the activity's are (annual / 12 through a
//   double, four decimals half to even); a value typed into them stays in the scratch row
//   only and is gone at the next reload.
// - The selected unit is the current row's activity and line number, both 0 when the list
//   is empty; nothing opens then.
#pragma once

#include "frame/forms/ListSheet.h"
#include "taxpayer/SpecialUnitLookups.h"

class QPushButton;
class WDATOS2;
namespace qzgrid {
class DataGrid;
}

class UnitsTab : public ListTab {
    Q_OBJECT
public:
    // Grid columns.
    enum Column : int {
        ColCuit,
        ColActivity,
        ColMinNro,
        ColUnit,
        ColActCod,
        ColCategory,
        ColUnits,
        ColPerUnit,
        ColAnnual,
        ColMonthly,
        ColPerUnit2013,
        ColAnnual2013,
        ColMonthly2013
    };

    UnitsTab(WDATOS2& sheet, QWidget* frame);

    qzgrid::DataGrid* ctrS96gs = nullptr;
    QPushButton* Btn_modificar2 = nullptr;

    // The selected unit (U39V0I2).
    Integer selectedActivity = 0;
    Integer selectedUnit = 0;
    // The activity's values handed back by the last recomputation stored; not shown.
    Integer activityUnits = 0;
    Currency activityMinimum;
    Currency activityMinimum2013;

    void U15V0I2();  // Modificar

protected:
    bool positionSource(qzdb::Recordset& source) override;
    bool rowInRange(const qzdb::Recordset& source) override;
    void loadRowVariables(const qzdb::Recordset& source) override;  // with ctrS96gs_Load's monthly values
    void afterRead() override;
    void rowChanged() override { U39V0I2(); }

private:
    void U39V0I2();
    Currency cuit() const;

    WDATOS2& taxpayerSheet_;
    SpecialUnitLookups lookups_;
};
