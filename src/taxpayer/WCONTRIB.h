// WCONTRIB: "Padrón de Contribuyentes", the register's entry. It lists every taxpayer whose
// name holds the filter (wildcards of the Like operator allowed), in CUIT order, all at once,
// with the number listed, the current taxpayer's returns (all of them, and those of the
// current year) and its CUIT as a title. Nuevo, Modificar and Eliminar open their forms with a
// copy of the current CUIT (0 for an empty list) and rebuild the list afterwards, filter kept,
// first row current; "Trabajar con DDJJ" hands the CUIT to the returns panel and reloads nothing.
//
// Invariants:
// - The panel writes nothing to the data file; a "Registro" cell typed into lives only in the
//   scratch row until the next load.
// - The counters belong to the current row: recomputed on every row change and every load,
//   never in between.
// - While a form called from here is open the panel cannot be closed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/WorkPanel.h"
#include "platform/types/Date.h"
#include "runtime/ProcTable.h"

class WCONTRIB : public WorkPanel {
    Q_OBJECT
public:
    WCONTRIB();

    static Integer QZObjDsp();

    // The current row's CUIT, as the actions hand it on.
    Currency currentCuit() const { return Ibcuit; }

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 10005, 4770); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void SAV() override;
    void DSV() override;
    void startEvent() override;
    void beforeLoad() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    bool rowPasses() override;
    void rowAdded() override;
    void rowChanged() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Nuevo, Modificar, Eliminar: the form with a copy of the CUIT, then the list rebuilt.
    void callWithCuit(const std::function<void(Currency& cuit)>& open);
    void workWithReturns();
    void countReturns();

    QString Ibrazon;       // the name filter
    QString likePattern_;  // the filter as the Like pattern of the running load
    Currency Ibcuit;       // the current row's CUIT
    Long Cantidad = 0;     // taxpayers listed
    Long Tcantidad = 0;    // the current taxpayer's returns
    Long Acantidad = 0;    // ... of the year of `today`
    QString Titu;
    Date today;

    qzproc::ProcTable ibdjmae_;
    Currency djCuit_;
    Integer djYear_ = 0;

    QLabel* background_;
    QLineEdit* edtQZVIbrazon;
    qzgrid::DataGrid* ctrS5gs;
    QLineEdit* edtQZVCantidad;
    QLineEdit* edtQZVTcantidad;
    QLineEdit* edtQZVAcantidad;
    QLineEdit* edtQZVTitu;
    QPushButton* Btn_nuevo;
    QPushButton* Btn_modificar;
    QPushButton* Btn_eliminar;
    QPushButton* Btn_trabajar;
    QPushButton* Btn_actualizar;
    QPushButton* Btn_cancelar;
};
