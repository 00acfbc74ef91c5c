// WIMPORTACION: the import panel "Importación de Datos" of one return: its key shown in locked
// boxes, two boxes choosing the retentions file, the perceptions file or both, and Continuar,
// which runs PIMPORTARRETPER_MOD (or says "No Selecciono Opción" when neither is ticked). The
// panel stays open for further imports until Cancelar or Esc; "Actualizar Datos", F5 and
// Enter only redisplay.
#pragma once

#include "frame/forms/QzForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class WIMPORTACION : public QzForm {
    Q_OBJECT
public:
    WIMPORTACION();

    // The return, by reference, handed back unchanged. Returns 0.
    static Integer QZObjDsp(Currency& IbCuit, QString& IbRazon, Integer& DJMAno, Integer& DJMMes,
                            Integer& DJMSec);

    Currency IbCuit;
    QString IbRazon;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;
    Integer Xopcret = 0, Xopcper = 0;

    void Qz_Enter_exec(Integer& ValCurrCell) override;
    void QZMoveMnu(Integer Index) override;
    void continueImport();  // Continuar

protected:
    QRect designedClientArea() const override { return QRect(0, 0, 9525, 2490); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override;
    bool onRefreshKey() override;

private:
    void readBoxes();
    void display();

    QLineEdit* edtCuit;
    QLineEdit* edtRazon;
    QLineEdit* edtMes;
    QLineEdit* edtAno;
    QLineEdit* edtSec;
    QCheckBox* chkQZVXopcret;
    QCheckBox* chkQZVXopcper;
    QPushButton* Btn_continuar;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
};
