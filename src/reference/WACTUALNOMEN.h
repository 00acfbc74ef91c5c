// WACTUALNOMEN: "Actualizar Nomenclador", the panel on which the user ticks which of the
// agency's three nomenclature files to load (rubros, subrubros, activities) and runs their
// imports in that fixed order; the panel closes when the run ends, whatever the results.
// It neither disables its caller nor waits.
#pragma once

#include "frame/forms/QzForm.h"

class QCheckBox;
class QPushButton;

class WACTUALNOMEN : public QzForm {
    Q_OBJECT
public:
    WACTUALNOMEN();

    // Shows the panel and returns at once; a call while it is shown does nothing. 0 always.
    static Integer QZObjDsp();

    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;

    // The ticks: 1 ticked, 0 not.
    Integer AV5Xactrub = 0;
    Integer AV6Xactsub = 0;
    Integer AV7Xactnom = 0;

    // Runs the ticked imports, then closes the panel.
    void U11V5A2();
    // Shows the variables in the check boxes.
    void DSV5A2();

protected:
    QRect designedClientArea() const override { return {45, 420, 5010, 2610}; }
    QzMenuKind menuKind() const override { return QzMenuKind::Default; }
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;

private:
    void runImport(void (*execute)(Integer&));

    QCheckBox* chkQZVXactrub = nullptr;
    QCheckBox* chkQZVXactsub = nullptr;
    QCheckBox* chkQZVXactnom = nullptr;
    QPushButton* Btn_actual = nullptr;
    QPushButton* Btn_cancel = nullptr;
};
