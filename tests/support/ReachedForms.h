// The forms the program opens only from another form, each with the parameters that form
// passes: the walks over every form (texts, keys, failures while opening) take them beside the
// forms registered by name or as entries of the menu form.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/types/Currency.h"
#include "platform/types/Date.h"
#include "platform/types/VbTypes.h"

namespace qztest {

class ReachedForms {
public:
    struct Form {
        const char* name;
        std::function<void()> open;
    };
    // Each opener adds what its form needs to the open data file (a line of a return, a
    // deduction row) and opens it with the variables below; set `mode` before each.
    std::vector<Form> list();

    QString mode = "INS", text;
    Integer a = 0, b = 0, c = 0, d = 0;
    Currency cuit;
    Date due;
};

}  // namespace qztest
