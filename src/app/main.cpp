// The program's entry: the application object, the C locale for numbers, then the main
// routine, which shows the main window and the menu form; the program then lives in the
// event loop until the last form closes.
#include <QApplication>
#include <clocale>

#include "frame/QZ_DISP_MOD.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("ddjjib");
    std::setlocale(LC_NUMERIC, "C");
    // The program ends through its open-form counter or the main window, never because the
    // last window was hidden (the shut-down hides them all before it waits for a viewer).
    QApplication::setQuitOnLastWindowClosed(false);
    if (!QZ_DISP_MOD::Main()) return 1;
    return app.exec();
}
