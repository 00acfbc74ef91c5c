// CbuTab: the "Nro. CBU" tab of the taxpayer sheet. Lists the taxpayer's bank accounts (IBCBU)
// in CBU order, active and inactive alike, with the bank's name from AGENTES (blank when the
// bank is not there), and opens the bank-account form to add, change or delete one. The
// selected CBU follows the current row; Modificar and Eliminar act only when one is selected.
#pragma once

#include <QString>

#include "frame/forms/ListSheet.h"

class QPushButton;
class WDATOS2;

class CbuTab : public ListTab {
    Q_OBJECT
public:
    enum Column { ColCuit, ColCbu, ColBank, ColBankName };

    CbuTab(WDATOS2& sheet, QWidget* frame);

    QString selectedCbu;  // the CBU Modificar and Eliminar act on

    void U19V0I2();  // Agregar
    void U20V0I2();  // Modificar
    void U21V0I2();  // Eliminar
    void U41V0I2();  // row change

    qzgrid::DataGrid* ctrS130gs;
    QPushButton* Btn_agregar4;
    QPushButton* Btn_modificar4;
    QPushButton* Btn_borrar4;

protected:
    bool positionSource(qzdb::Recordset& source) override;
    bool rowInRange(const qzdb::Recordset& source) override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void rowChanged() override { U41V0I2(); }

private:
    // Opens the bank-account form on the selected CBU; then this list alone reloads.
    void openSelected(const QString& mode);
    Currency cuit() const;

    WDATOS2& sheet_;
};
