// The due-date categories of FECVENCI (the taxpayer's control system): their codes and the
// captions the form, the panel's filter and the panel's grid show.
#pragma once

#include <QList>
#include <QString>

#include "platform/types/VbTypes.h"

namespace DueDateCategories {

struct Category {
    Integer code;
    QString formCaption;  // "P.R.A.M."
    QString gridCaption;  // "PRAM"
    bool inFilter;        // offered by the panel's category filter
};

const QList<Category>& all();

}  // namespace DueDateCategories
