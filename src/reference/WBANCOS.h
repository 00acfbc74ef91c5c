// WBANCOS: the bank-account chooser "Consulta de Entidades Bancarias" of bank collections.
// Lists the accounts of IBCBU with their bank (AGENTES) and account type (TIPOCUENTA): the
// accounts of one taxpayer (mode 0) or every account whose bank is in group "AR" (mode 1),
// narrowed by a fragment of the bank's name and, while "Cuentas Activas" is ticked, to active
// accounts. Seleccionar hands back the CBU of the current row; closed any other way it hands
// back the CBU the caller passed in. Writes nothing.
#pragma once

#include <QString>
#include <memory>

#include "frame/forms/WorkPanel.h"
#include "platform/types/VbTypes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WBANCOS : public WorkPanel {
    Q_OBJECT
public:
    static Integer QZObjDsp(Currency& AV10Ibcuit, QString& AV9Cbunro, Integer& AV8Xaviso2);

    WBANCOS();
    ~WBANCOS() override;

    void Qz_Enter_exec(Integer& ValCurrCell) override;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 9300, 4065); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void DSV() override;
    void startEvent() override;
    void beforeLoad() override;
    bool rowPasses() override;
    void rowAdded() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void U11V102();  // Seleccionar

    Currency AV10Ibcuit;
    QString AV9Cbunro;
    Integer AV8Xaviso2 = 0;
    QString AV11Agnombre2;   // bank-name fragment
    Integer AV12Cbuest = 1;  // "Cuentas Activas"
    Long AV13Xcontt = 0;
    Integer activeAtLoad_ = 1;

    std::unique_ptr<qzdb::Recordset> tipos_;
    std::unique_ptr<qzdb::Recordset> agentes_;

    QLabel* background;
    QLineEdit* edtQZVAgnombre2;
    QCheckBox* chkQZVCbuest;
    qzgrid::DataGrid* ctrS7gs;
    QLineEdit* edtQZVXcontt;
    QPushButton* Btn_seleccionar;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
};
