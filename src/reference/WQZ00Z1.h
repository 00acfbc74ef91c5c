// WQZ00Z1: the selection list "Lista de Selección IBCBU" of one taxpayer's bank accounts, with
// one filter per field. Confirming hands back the CBU of the current row (an empty text when
// the list is empty); closing without confirming hands back the CBU the caller passed in, so
// that Esc in the caller's CBU box never wipes what it holds. Writes nothing.
#pragma once

#include <QString>

#include "frame/forms/WorkPanel.h"
#include "platform/types/VbTypes.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class WQZ00Z1 : public WorkPanel {
    Q_OBJECT
public:
    static Integer QZObjDsp(Currency A15IbCuit, QString& AV11V149);

    WQZ00Z1();

    // Confirm: Confirmar, a double click on the grid, the menu's confirm.
    void Qz_Enter_exec(Integer& ValCurrCell) override;

protected:
    QRect designedClientArea() const override { return QRect(0, 0, 9660, 6030); }
    QzMenuKind menuKind() const override { return QzMenuKind::Default; }
    void qz_Init_all() override;
    void startEvent() override;
    void beforeLoad() override;
    bool rowPasses() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadRowVariables(const qzdb::Recordset& source) override;

private:
    // The filters the panel reads itself: compared exactly as typed (no upper case) and a tick.
    struct Filters {
        QString cbu;
        Integer estado = 0;
        QString marca;
        bool operator==(const Filters&) const = default;
    };
    Filters typedFilters() const;
    void U11V582();  // hand back the current row's CBU and close

    Currency A15IbCuit;
    QString AV11V149;
    Filters filters_;
    QString agenteFilter_;
    Currency cuentaFilter_;
    Integer tipoFilter_ = 0;
    Currency rowCuit_;  // of the IBCBU row being loaded: not grid columns
    Integer rowTipo_ = 0;

    QLineEdit* edtQZA15;
    QLineEdit* edtQZVC149;
    QLineEdit* edtQZVC115;
    QLineEdit* edtQZVC283;
    QCheckBox* chkQZVC284;
    QLineEdit* edtQZVC285;
    QLineEdit* edtQZVC315;
    qzgrid::DataGrid* ctrS19gs;
    QPushButton* Btn_enter;
    QPushButton* Btn_cancel;
    QPushButton* Btn_refresh;
    QPushButton* Btn_help;
};
