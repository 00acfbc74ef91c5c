// WMUESTRADATOS: "Eliminar Datos del Contribuyente", the last step before a taxpayer is
// deleted. It shows the CUIT it was called with, the taxpayer's name and registration under a
// red warning; "Confirma Eliminación" (or the command "Eliminar") deletes the taxpayer with
// everything under its CUIT (PBORRACONTRIB_MOD) and closes; every other way out deletes nothing.
//
// Invariants:
// - The boxes are locked: what is shown is what was read (a CUIT without a master row shows
//   0, 0 and empty texts), and the CUIT handed back is the one passed in.
// - Only the delete button and the "Eliminar" command delete; Enter, the refresh, Esc, the
//   cancel button and the close box never do.
// - While the deletion runs (it may wait for another copy's lock) the panel cannot be closed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/QzForm.h"
#include "runtime/ProcTable.h"

class WMUESTRADATOS : public QzForm {
    Q_OBJECT
public:
    WMUESTRADATOS();

    static Integer QZObjDsp(Currency& frAV5Ibcuit2);

    void QZMoveMnu(Integer Index) override;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 9015, 2385); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override;  // UPV4V2
    void onUnload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void U13V4V2();  // reads the taxpayer and shows it
    void DSV4V2();   // every field with its picture
    void U11V4V2();  // the deletion

    Currency AV5Ibcuit2;
    Long A67IbReg = 0;
    Integer A66IbMop = 0;
    QString A65IbLetra;
    QString A64IbRazon;

    qzproc::ProcTable ibmae_;
    Currency rowCuit_;

    QLabel* background_;
    QLineEdit* edtQZVIbcuit2;
    QLineEdit* edtQZA64;
    QLineEdit* edtQZA65;
    QLineEdit* edtQZA66;
    QLineEdit* edtQZA67;
    QLabel* lblWarning;
    QPushButton* Btn_borrar;
    QPushButton* Btn_cancel;
};
