// WCARGARETPERBAN: the deductions work panel "Carga Retención - Percepción - Bancarización -
// Saldo Anterior - Desgravaciones". The user picks a taxpayer; the grid lists every return of
// it (IBDJMAE by key, a page at a time) with its five deduction totals and their sum. The
// buttons open the deductions entry form for a new period or the selected return, the "Nueva
// Secuencia" dialog for a rectification of the selected period, delete the selected return
// with its deductions, print its deductions listing and import certificates into it. The
// panel writes nothing itself; the grid is reloaded after each button.
//
// Invariants: without a taxpayer every button says "Seleccione Contribuyente" and does nothing
// else; the buttons that work on the selected return say "Seleccione una DDJJ" with an empty
// grid. The "Total" cell can be typed over, but what is typed stays in the grid's scratch row.
#pragma once

#include <QString>
#include <functional>

#include "frame/forms/WorkPanel.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

class WCARGARETPERBAN : public WorkPanel {
    Q_OBJECT
public:
    WCARGARETPERBAN();

    // Waits until the panel is closed.
    static Integer QZObjDsp();

    Currency CUIT;
    QString name;
    Integer controlSystem = 0;
    Date dueDate;
    Integer selectedYear = 0, selectedMonth = 0, selectedSequence = 0;
    Integer nextSequence = 0;
    Integer frAV12Xtipo = 0, frAV30Pagina = 0, frAV16Xstop = 0;

    // The buttons' routines.
    void U11V0K2();  // Nueva DDJJ
    void U12V0K2();  // Rectificativa
    void U13V0K2();  // Modificar
    void U14V0K2();  // Eliminar DDJJ
    void U15V0K2();  // Imprimir Detalle
    void U16V0K2();  // Importar Datos

    // Test seam: the panel's calls into the import panel (WIMPORTACION) and the deductions
    // listing (RPERCEP_MOD), each with the return's (CUIT, name, year, month, sequence). A set
    // member is called in their place; an empty one keeps the real call. setCalls({}) ends it.
    struct Calls {
        std::function<void(Currency&, QString&, Integer&, Integer&, Integer&)> importPanel;
        std::function<void(Currency&, QString&, Integer&, Integer&, Integer&)> deductionsListing;
    };
    static void setCalls(Calls calls);

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 10545, 5505); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startEvent() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void rowChanged() override;
    void DSV() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseTaxpayer();
    // The guards of the buttons; true when the button may go on (else told and redisplayed).
    bool taxpayerChosen();
    bool returnSelected();
    void openEntryForm(Integer xtipo, Integer month, Integer year, Integer sequence);

    QComboBox* dynQZVIbcuit = nullptr;
    QLineEdit* edtQZVIbcuit2 = nullptr;
    qzgrid::DataGrid* ctrS9gs = nullptr;
    QPushButton* Btn_nuevo = nullptr;
    QPushButton* Btn_secuencia = nullptr;
    QPushButton* Btn_modificar = nullptr;
    QPushButton* Btn_borrar = nullptr;
    QPushButton* Btn_imprimir = nullptr;
    QPushButton* Btn_importar = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QLabel* background = nullptr;
    QZDCJET taxpayers_;
};
