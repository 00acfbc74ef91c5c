// WCARGAPAGOACTACREDFIS: the panel "Carga Pago a Cuenta y Crédito Fiscal" the menu form opens.
// The user picks a taxpayer by name; the grid lists the taxpayer's monthly returns (IBDJMAE,
// by the CUIT, in key order) with their payments-on-account and fiscal-credit totals and
// their sum "Total CF" (exact, editable in the grid, stored nowhere). "Cargar" opens the
// per-return panel (WNUEVOPC) on the current return's payments and reads the grid again.
// Writes nothing.
#pragma once

#include <QString>

#include "frame/forms/WorkPanel.h"
#include "platform/types/VbTypes.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class WCARGAPAGOACTACREDFIS : public WorkPanel {
    Q_OBJECT
public:
    static Integer QZObjDsp();

    WCARGAPAGOACTACREDFIS();

    enum Column { CMes, CAno, CSec, CPagACta, CCredFiscal, CXtotal, CCuit };

    Currency IbCuit;  // the chosen taxpayer (0: none)
    QString IbRazon;
    // The grid's current return (0 while the grid is empty).
    Integer DJMMes = 0;
    Integer DJMAno = 0;
    Integer DJMSec = 0;

    void U10V4Q2();  // a taxpayer chosen in the list
    void U11V4Q2();  // Cargar

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 9720, 4800); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void onUnload() override;
    void DSV() override;
    void rowChanged() override;
    void loadRowVariables(const qzdb::Recordset& source) override;

private:
    QZDCJET taxpayers_;

    QComboBox* dynQZVIbcuit;
    QLineEdit* edtQZVIbcuit2;
    qzgrid::DataGrid* ctrS5gs;
    QPushButton* Btn_agregar;
    QPushButton* Btn_cancel;
};
