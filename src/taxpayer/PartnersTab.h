// PartnersTab: the "Socios" tab of the taxpayer sheet. Lists the taxpayer's partners in number
// order and adds, changes and deletes them through the partner form; only a legal entity may
// have partners, so the three buttons refuse while the sheet holds a natural person's role.
//
// Invariants:
// - The partner acted on is the number of the selected scratch row, as stored, never a cell's
//   text (a two-digit cell could not tell 100 from 99).
// - A new partner is numbered 1 to 99 (the submission file has two digits for it): past 99
//   nothing is opened.
// - After the partner form closes, whatever it did, every list of the sheet is reloaded from
//   its first row.
#pragma once

#include <QPushButton>

#include "frame/forms/ListSheet.h"
#include "platform/grid/DataGrid.h"

class WDATOS2;

class PartnersTab : public ListTab {
    Q_OBJECT
public:
    explicit PartnersTab(WDATOS2& sheet);

    // The highest partner number a taxpayer can have.
    static constexpr Integer HighestNumber = 99;

    // The selected partner's number, from its scratch row (0 with an empty list).
    Integer selectedNumber = 0;

    void U16V0I2();  // add
    void U17V0I2();  // modify
    void U18V0I2();  // delete
    void U40V0I2();  // row selected

    qzgrid::DataGrid* ctrS115gs;
    QPushButton* Btn_agregar3;
    QPushButton* Btn_modificar3;
    QPushButton* Btn_borrar3;

protected:
    bool positionSource(qzdb::Recordset& source) override;
    bool rowInRange(const qzdb::Recordset& source) override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void rowChanged() override { U40V0I2(); }

private:
    // Refused with its message while the sheet holds a natural person's role.
    bool naturalPersonRefused() const;
    // Opens the partner form on the sheet's taxpayer, then every list reloads.
    void openPartnerForm(const QString& mode, Integer number);

    WDATOS2& sheet_;
};
