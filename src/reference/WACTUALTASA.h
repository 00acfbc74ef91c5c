// WACTUALTASA: the interest-rate panel ("Actualizar Tasas de Interés"). Lists every tranche
// of IBTASAS and runs the import of the agency's file. It stays open beside other forms.
#pragma once

#include "frame/forms/WorkPanel.h"

class QPushButton;

class WACTUALTASA : public WorkPanel {
    Q_OBJECT
public:
    WACTUALTASA();

    // Shows the panel and returns at once.
    static Integer QZObjDsp();

    // The import and the reload after it, whatever its outcome.
    void U11V592();

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 8175, 3105); }
    QzMenuKind menuKind() const override { return QzMenuKind::Default; }
    void loadPictures() override;
    void loadRowVariables(const qzdb::Recordset& source) override;  // U12V592

private:
    qzgrid::DataGrid* ctrS3gs = nullptr;
    QPushButton* Btn_actualizar = nullptr;
    QPushButton* Btn_cancel1 = nullptr;
};
