// The program's entry: the application object, Spanish for Qt with the C locale for numbers,
// every subsystem's registration, then the main routine, which shows the main window and the
// menu form; the program then lives in the event loop until the last form closes.
#include "app/Startup.h"
#include "platform/system/Spanish.h"

int main(int argc, char** argv) {
    qzsys::SpanishSystemLocale spanish;
    qzapp::Application app(argc, argv);
    spanish.restore();
    qzapp::SetUp();
    if (!QZ_DISP_MOD::Main()) return 1;
    return app.exec();
}
