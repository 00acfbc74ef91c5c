// Walks over the program's windows: each opened as the program opens it, looked at once it is
// up (a waiting form from inside its wait) and closed again, for the tests that check every
// form in turn (texts, keys, title bars).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/ReachedForms.h"

class QWidget;

namespace qztest {

// The window shown under `name`: a loaded form once its start routine has run, or a visible
// top-level window of that name (the about box is one). Null while there is none.
QWidget* shownWindow(const QString& name);

// Opens the window `name` through `open` and runs `whileUp` on it once it is shown. A window
// `whileUp` leaves open is then closed as the program closes it (the warnings a sheet opened on
// an empty record gives on closing answered). Fails the test when the window never showed or
// stayed open.
void walkWindow(FormDriver& driver, const QString& name, const std::function<void()>& open,
                std::function<void(QWidget*)> whileUp);

// A test over every window: a data folder, the driver, the menu form behind every panel as the
// program starts it (its pictures from the project's picture folder), and the forms reached
// only from other forms.
class WindowWalk : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every window of the program in turn, handed to `each` with the way the program opens it:
    // the registered forms, the menu form's entries, then the forms reached only from other
    // forms (each opened to add).
    void forEveryWindow(
        const std::function<void(const QString& name, const std::function<void()>& open)>& each);

    DataFolder data;
    FormDriver driver;
    ReachedForms reached;
};

}  // namespace qztest
