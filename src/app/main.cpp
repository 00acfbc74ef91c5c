// The program's entry: the application object, Spanish for Qt with the C locale for numbers,
// every subsystem's registration, then the main routine, which shows the main window and the
// menu form; the program then lives in the event loop until the last form closes.
#include <QApplication>
#include <exception>

#include "frame/ProgramSetup.h"
#include "app/Subsystems.h"
#include "frame/QZ_DISP_MOD.h"
#include "platform/db/DbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Spanish.h"

namespace {

// A failure that no form handled ends the program with its message, after the data file and
// the scratch database are closed; it never runs on with half-done work.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const qzdb::DbError& e) {
            fail(QString("Error %1: %2").arg(e.number()).arg(e.description()));
        } catch (const std::exception& e) {
            fail(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }

private:
    static void fail(const QString& text) {
        qzui::MsgBox("Error inesperado: " + text + "\n\nEl programa termina.",
                     qzui::vbOKOnly + qzui::vbCritical);
        QZ_DISP_MOD::EndAtOnce();
    }
};

}  // namespace

int main(int argc, char** argv) {
    qzsys::SpanishSystemLocale spanish;
    Application app(argc, argv);
    spanish.restore();
    QApplication::setApplicationName("ddjjib");
    SetUpProgram();
    // The program ends through its open-form counter or the main window, never because the
    // last window was hidden (the shut-down hides them all before it waits for a viewer).
    QApplication::setQuitOnLastWindowClosed(false);
    registerSubsystems();
    if (!QZ_DISP_MOD::Main()) return 1;
    return app.exec();
}
