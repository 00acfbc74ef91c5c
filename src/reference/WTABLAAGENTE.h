// WTABLAAGENTE: the agents query panel "Consulta de Agentes". Lists the agents of AGENTES
// found by CUIT or by a fragment of the name, narrowed by group and to active agents; loads a
// new agents file; and, when a form asks for an agent, hands the chosen code back.
//
// The list is read whole on each reload (no paging), so the count is the number of matches.
#pragma once

#include <QString>

#include "frame/forms/WorkPanel.h"
#include "platform/types/VbTypes.h"
#include "runtime/QZDCJET.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WTABLAAGENTE : public WorkPanel {
    Q_OBJECT
public:
    // AV10Agagen: the code chosen with Seleccionar (otherwise unchanged); AV9Xtipo: 0 consult,
    // any other value choose; AV12Xgrupo: 0 all, 1 retention, 2 perception, 3 banks (any value
    // but 0 locks the group box).
    static Integer QZObjDsp(QString& AV10Agagen, Integer& AV9Xtipo, Integer& AV12Xgrupo);

    WTABLAAGENTE();

    // Sets the option buttons from a search kind: 1 the first, 2 the second, else neither.
    void radQZVRXopc(Integer kind);

    void Qz_Enter_exec(Integer& ValCurrCell) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    QRect designedClientArea() const override { return QRect(0, 0, 10320, 5670); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void DSV() override;
    void startEvent() override;
    void beforeLoad() override;
    bool rowPasses() override;
    void rowAdded() override;

private:
    void U11V0S2();  // Seleccionar
    void U12V0S2();  // Actualizar: load an agents file
    void U15V0S2();  // the search kind changed
    void U16V0S2();  // the group box was clicked
    void cuitLeft();
    bool searchChanged() const;
    void rememberSearch();

    // Parameters.
    QString AV10Agagen;
    Integer AV9Xtipo = 0;
    Integer AV12Xgrupo = 0;

    // Search values.
    Integer AV13Xopc = 1;  // 1 by CUIT, 2 by name
    Currency AV14Agcuit;
    QString AV15Agnombre;
    QString AV16Cuittext;
    Integer AV18Activos = 1;
    Long AV19Cantidad = 0;
    Integer AV20Flag = 0;

    // The search values of the last reload, to tell whether confirming must reload.
    struct Search {
        Integer kind = 0;
        Integer group = 0;
        Integer active = 0;
    } last_;
    Currency lastCuit_;

    QZDCJET groups_;
    QGroupBox* PnlradQZVXopc = nullptr;
    QRadioButton* radQZVXopc0 = nullptr;
    QRadioButton* radQZVXopc1 = nullptr;
    QLineEdit* edtQZVAgcuit = nullptr;
    QLineEdit* edtQZVAgnombre = nullptr;
    QCheckBox* chkQZVActivos = nullptr;
    QLabel* lblGrupo = nullptr;
    QComboBox* cmbQZVXgrupo = nullptr;
    qzgrid::DataGrid* ctrS7gs = nullptr;
    QLabel* lblCantidad = nullptr;
    QLineEdit* edtQZVCantidad = nullptr;
    QPushButton* Btnselec = nullptr;
    QPushButton* Btn_actualizar = nullptr;
    QPushButton* Btn_refresh = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QLabel* background = nullptr;
};
