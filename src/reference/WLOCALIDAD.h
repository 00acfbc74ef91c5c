// WLOCALIDAD: the locality list "Consulta de Localidades". Lists LOCALIDAD in the order of
// ILOC1, narrowed by a name fragment; "Nuevo" and "Modificar" open the locality form and the
// list reloads when it returns. In selection mode (frAV7Xforma not 0) "Seleccionar" closes the
// list and hands the chosen locality back; closing it otherwise (Cancelar, Esc, the window)
// hands back what the caller passed in. In browse mode the current row is handed back.
#pragma once

#include <functional>

#include "frame/forms/WorkPanel.h"
#include "runtime/QZDCJET.h"

class QLabel;
class QPushButton;

class WLOCALIDAD : public WorkPanel {
    Q_OBJECT
public:
    WLOCALIDAD();

    // All by reference: postal code, selection mode (0 browse), code, name, province. Handed
    // back on close: the list's current row ("", 0, "", 0 when the list is empty). Returns 0.
    static Integer QZObjDsp(QString& frAV8Locpos, Integer& frAV7Xforma, Integer& frAV5Loccod,
                            QString& frAV6Locdes, Integer& frAV9Locprov);

    // The locality form the list opens, (mode, code) by reference. Tests may put their own in
    // its place; an empty function restores the real one.
    using LocalityForm = std::function<Integer(QString& mode, Integer& code)>;
    static void setLocalityForm(LocalityForm form);

    // Parameters.
    QString frAV8Locpos;
    Integer frAV7Xforma = 0;
    Integer frAV5Loccod = 0;
    QString frAV6Locdes;
    Integer frAV9Locprov = 0;
    // Filter and counter.
    QString AV10Locdes;
    Integer AV11Cantidad = 0;

    void U11V052();  // Seleccionar
    void U12V052();  // Nuevo
    void U13V052();  // Modificar

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 8820, 5340); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void onUnload() override;

    void SAV() override { AV11Cantidad = 0; }
    void DSV() override;
    void startEvent() override;  // U16V052
    void beforeLoad() override;  // U17V052
    bool rowPasses() override;
    void rowAdded() override;    // U14V052
    void rowChanged() override;  // U15V052

private:
    void openLocalityForm(const QString& mode);

    // Selection mode: what the caller passed in, handed back unless a locality was chosen.
    struct CallerValues {
        QString locpos;
        Integer loccod = 0;
        QString locdes;
        Integer locprov = 0;
    } callerValues_;
    bool chosen_ = false;

    QLineEdit* edtQZVLocdes2;
    QLineEdit* edtQZVCantidad;
    qzgrid::DataGrid* ctrS7gs;
    QPushButton* Seleci;
    QPushButton* Btn_nuevo;
    QPushButton* Btn_modificar;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
    QZDCJET provinces_;
    QString namePattern_;
};
