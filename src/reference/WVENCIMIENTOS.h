// WVENCIMIENTOS: the due-date panel ("Vencimientos"). Lists the due dates of one category in
// key order, filtered by lower bounds on digit, year, month and due date; opens TFECVENCI to
// add rows or change the current one; and replaces the whole table from the agency's file.
#pragma once

#include <QString>

#include "frame/forms/WorkPanel.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class WVENCIMIENTOS : public WorkPanel {
    Q_OBJECT
public:
    WVENCIMIENTOS();

    // Waits until the panel is closed.
    static Integer QZObjDsp();

    // The filters.
    Integer AV6Feccat = 1;
    Integer AV7Fecdig = 0;
    Integer AV8Fecpano = 0;
    Integer AV9Fecpmes = 0;
    Date AV10Fecven;

    // The buttons' actions.
    void newDueDate();      // Btnnuevo
    void changeDueDate();   // Btn_modificar
    void updateFromFile();  // Btnactualizar

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 7560, 5520); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void prepareControls() override;
    void loadPictures() override;
    void startEvent() override;
    bool rowPasses() override;
    void DSV() override;

private:
    void openDueDateForm(const QString& mode);

    QComboBox* cmbQZVFeccat = nullptr;
    QLineEdit* edtQZVFecdig = nullptr;
    QLineEdit* edtQZVFecpano = nullptr;
    QLineEdit* edtQZVFecpmes = nullptr;
    QLineEdit* edtQZVFecven = nullptr;
    qzgrid::DataGrid* ctrS7gs = nullptr;
    QPushButton* Btnnuevo = nullptr;
    QPushButton* Btn_modificar = nullptr;
    QPushButton* Btnactualizar = nullptr;
    QPushButton* Btn_refresh = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET categoryFilter_;
    QZDCJET categoryColumn_;
};
