// WFRM01: "DDJJ Mensual", the return list of every taxpayer, opened from the main menu's
// "Determinación". The user picks a taxpayer in the combo; the grid lists its returns with
// their counters and the actions of the return lists. It does not wait: the menu form and the
// other panels stay usable, and a second display only brings it to the front.
//
// Its own: the combo over the whole register (choosing another taxpayer reloads from the first
// row), every action but the generation and the presented mark refused without a taxpayer.
#pragma once

#include "monthly_return/lists/ReturnList.h"

class WFRM01 : public ReturnList {
    Q_OBJECT
public:
    WFRM01();

    static Integer QZObjDsp();

protected:
    bool needsTaxpayer(Action action) const override;
    void startEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeEntry();
};
