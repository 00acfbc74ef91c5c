// WACERCA ("Acerca de ..."): the application's own about panel: the tax, the agency, the
// province, the version and the year, over the background with the coat of arms and a
// picture of the return form.
#pragma once

#include "frame/forms/QzButtonPanel.h"

class WACERCA : public QzButtonPanel {
    Q_OBJECT
public:
    WACERCA();

    // Display entry: waits until the panel is closed; 0 always.
    static Integer QZObjDsp();

    // The product's long name shown under its initials: setting ProductName of section
    // [About].
    static QString ProductName();

protected:
    Qt::WindowFlags subWindowFlags() const override;
    void loadOwnPictures() override;
    void startRoutine() override;

private:
    QLabel* bmp14 = nullptr;
    QLabel* bmp15 = nullptr;
    QLabel* lbl9 = nullptr;
};
