/*
 * Keeps the three due-date categories in one list, built on the first call to all(). Every later
 * call returns that same list.
 */
#include "reference/DueDateCategories.h"

namespace DueDateCategories {

const QList<Category>& all() {
    static const QList<Category> categories = {
        {1, QStringLiteral("P.R.A.M."), QStringLiteral("PRAM"), true},
        {2, QStringLiteral("V.E.X."), QStringLiteral("VEX"), true},
        {3, QStringLiteral("RESTO"), QStringLiteral("Resto"), false},
    };
    return categories;
}

}  // namespace DueDateCategories
