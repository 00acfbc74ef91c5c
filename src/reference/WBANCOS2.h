// WBANCOS2: the bank chooser "Consulta de Entidades Bancarias". Lists the banks (group "AR")
// of AGENTES whose name holds the fragment typed, ended banks included, and hands back the
// code of the bank chosen with Seleccionar; closed any other way it hands back the code the
// caller passed in.
#pragma once

#include <QString>

#include "frame/forms/WorkPanel.h"
#include "platform/types/VbTypes.h"

class QLabel;
class QLineEdit;
class QPushButton;

class WBANCOS2 : public WorkPanel {
    Q_OBJECT
public:
    static Integer QZObjDsp(QString& AV6Agagent);

    WBANCOS2();

protected:
    QRect designedClientArea() const override { return QRect(0, 0, 7845, 4140); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void DSV() override;
    void startEvent() override;
    void beforeLoad() override;
    bool rowPasses() override;
    void rowAdded() override;
    void rowChanged() override;

private:
    void U11V1S2();  // Seleccionar

    QString AV6Agagent;    // the caller's code; the chosen one after Seleccionar
    QString AV7Agnombre2;  // name fragment
    Long AV8Cantidad = 0;
    QString AV9Resagente;  // the current row's code and name
    QString AV10Resnombre;

    QLabel* background;
    QLineEdit* edtQZVAgnombre2;
    qzgrid::DataGrid* ctrS7gs;
    QLineEdit* edtQZVCantidad;
    QPushButton* Btn_seleccionar;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
};
