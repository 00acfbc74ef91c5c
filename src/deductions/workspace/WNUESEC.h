// WNUESEC: the "Nueva Secuencia" dialog. The user takes over nothing ("No Importar Datos ") or
// chosen kinds of deductions of the source sequence ("Importar Datos de Secuencia
// Seleccionada :" and the five kinds) into the new sequence; accepting runs PNUEVASEC_MOD.
// Its start resets the header of sequence source + 1 (PPRC34_MOD), which with the stop flag 1
// is the sequence just created.
//
// Invariants: every option starts at 0; the five kind boxes are enabled only while the import
// option is ticked (and cleared when it is unticked or "No Importar Datos " is ticked); Enter
// never accepts; accepting with neither option ticked says "Debe marcar una Opción" and the
// dialog stays, closing that way says it and closes. A display while it is shown does nothing.
#pragma once

#include "frame/forms/QzForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WNUESEC : public QzForm {
    Q_OBJECT
public:
    WNUESEC();

    // All by reference, handed back unchanged. Returns 0.
    static Integer QZObjDsp(Currency& frAV5Ibcuit, QString& frAV6Ibrazon, Integer& frAV8Djmano,
                            Integer& frAV7Djmmes, Integer& frAV9Djmsec, Integer& frAV16Xstop);

    Currency frAV5Ibcuit;
    QString frAV6Ibrazon;
    Integer frAV8Djmano = 0, frAV7Djmmes = 0, frAV9Djmsec = 0, frAV16Xstop = 0;
    Integer AV10Xopc = 0, AV11Xopc1 = 0, AV12Xopc2 = 0, AV13Xopc3 = 0, AV14Xopc4 = 0, AV15Xopc5 = 0,
            AV17Xopc6 = 0;

    void accept();  // Btn_grabar and the command "Aceptar"
    void Qz_Enter_exec(Integer& ValCurrCell) override;
    void QZMoveMnu(Integer Index) override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;

protected:
    QRect designedClientArea() const override { return QRect(0, 0, 9765, 3945); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override;
    void onUnload() override;

private:
    struct Option {
        QCheckBox* box;
        Integer* variable;
    };
    void readBoxes();
    void display();
    void clicked(int option);
    bool neitherOption() const { return AV10Xopc == 0 && AV11Xopc1 == 0; }

    QLineEdit* edtQZVIbcuit;
    QLineEdit* edtQZVIbrazon;
    QLineEdit* edtQZVDjmmes;
    QLineEdit* edtQZVDjmano;
    QLineEdit* edtQZVDjmsec;
    QList<Option> options_;  // the two options, then the five kinds
    QPushButton* Btn_grabar;
    QLabel* background;
};
