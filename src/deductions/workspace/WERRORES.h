// WERRORES: the import's error list "Errores de Importación": the IMPORTA rows of one CUIT in
// their running-number order, paged, sortable by a column header, F5 reloads; the count shows
// all the CUIT's errors as soon as the list opens (not only the rows loaded so far). The print
// button runs the report RIMPORTA_MOD. The panel writes nothing.
#pragma once

#include "frame/forms/WorkPanel.h"

class QPushButton;

class WERRORES : public WorkPanel {
    Q_OBJECT
public:
    WERRORES();

    // The CUIT by reference, handed back unchanged. Returns 0.
    static Integer QZObjDsp(Currency& frAV5Ibcuit);

    Currency frAV5Ibcuit;
    Currency AV6Cantidad;

    void U11V1X2();  // Imprimir

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 9375, 5160); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void SAV() override;
    void DSV() override;
    void startEvent() override;

private:
    QLineEdit* edtQZVCantidad;
    qzgrid::DataGrid* ctrS6gs;
    QPushButton* Btn_imprimir;
    QPushButton* Btn_cancel;
};
