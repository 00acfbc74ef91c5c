// WACTIVIDADES: "Consulta de Actividades", the browser over the activity nomenclature. It lists
// the activities whose description contains the search text (code order, every match in one
// pass, with the heading and sub-heading texts looked up for each), shows the current line's
// rates and texts below the grid, hands back the code picked with the select button when
// opened as the activity prompt, and opens the nomenclature update.
#pragma once

#include <memory>

#include "frame/forms/WorkPanel.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class WACTIVIDADES : public WorkPanel {
    Q_OBJECT
public:
    WACTIVIDADES();
    ~WACTIVIDADES() override;

    // AV23Opcion = 1 only browses (the select button is disabled). On return AV10Actcod holds
    // the code picked with the select button, or the value it came in with.
    static Integer QZObjDsp(Long& AV10Actcod, Integer& AV23Opcion);

    // Parameters and variables.
    Long AV10Actcod = 0;
    Integer AV23Opcion = 0;
    QString AV5Actdes1;  // the search text
    Long AV6Contt = 0;   // rows found

    void U11V0J2();  // select
    void U12V0J2();  // update

protected:
    QRect designedClientArea() const override { return {45, 360, 10605, 6735}; }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void onUnload() override;

    void SAV() override;
    void DSV() override;
    void startEvent() override;  // UPV0J2 / U15V0J2
    void beforeLoad() override;
    bool rowPasses() override;
    void rowAdded() override;    // U13V0J2
    void rowChanged() override;  // U14V0J2
    void loadRowVariables(const qzdb::Recordset& source) override;

private:
    void takeOverSearchText();
    void showCount();
    void closeLookups();

    QLineEdit* edtQZVActdes1 = nullptr;
    QPushButton* Btn_bactividad = nullptr;
    QLineEdit* edtQZVContt = nullptr;
    qzgrid::DataGrid* ctrS7gs = nullptr;
    QLineEdit* edtQZVActalic = nullptr;
    QLineEdit* edtQZVActalic09 = nullptr;
    QLineEdit* edtQZVActalic10 = nullptr;
    QLineEdit* edtQZVActalic11 = nullptr;
    QLineEdit* edtQZVActalic12 = nullptr;
    QLabel* Ali2009 = nullptr;
    QLabel* Ali2010 = nullptr;
    QLabel* Ali2011 = nullptr;
    QLabel* Ali2012 = nullptr;
    QLineEdit* edtQZVRubdet = nullptr;
    QLineEdit* edtQZVRubnota = nullptr;
    QLineEdit* edtQZVSrubdet = nullptr;
    QPlainTextEdit* edtQZVActdes = nullptr;
    QPlainTextEdit* edtQZVActobs = nullptr;
    QPushButton* Btn_seleccionar = nullptr;
    QPushButton* Btn_actual = nullptr;
    QPushButton* Btn_cancel = nullptr;

    QString pattern_;
    // Heading and sub-heading tables, open read-only while the panel is shown.
    std::unique_ptr<qzdb::Recordset> rubros_;
    std::unique_ptr<qzdb::Recordset> subrubros_;
};
