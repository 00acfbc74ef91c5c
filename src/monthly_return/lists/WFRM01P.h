// WFRM01P: "DDJJ Mensual Gravadas", the return list of the one taxpayer the roll hands over.
// It waits until closed and hands the CUIT back as it got it. The taxpayer cannot be changed
// (its combo is locked); "DDJJ" and "Base" only read.
//
// Its own: the CUIT parameter, the captions, eight menu entries, the agency's logo on the
// presented-mark button; the rectification needs no taxpayer check, while the new return, the
// modification and the deletion refuse CUIT 0 (the roll hands 0 over when its list is empty).
#pragma once

#include "monthly_return/lists/ReturnList.h"

class WFRM01P : public ReturnList {
    Q_OBJECT
public:
    WFRM01P();

    static Integer QZObjDsp(Currency& frAV5Ibcuit);

    Currency frAV5Ibcuit;

protected:
    bool needsTaxpayer(Action action) const override;
    void startEvent() override;

private:
    void onlyRead();
};
