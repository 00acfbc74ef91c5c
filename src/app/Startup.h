// The program's start-up before its main routine, shared by the program's entry and the
// start-up profile: the application object that turns a failure no form handled into the end
// of the program, and the set-up that runs before the data file is opened.
#pragma once

#include <QApplication>
#include <exception>

#include "app/Subsystems.h"
#include "frame/ProgramSetup.h"
#include "frame/QZ_DISP_MOD.h"
#include "platform/db/DbError.h"
#include "platform/forms/MsgBox.h"

namespace qzapp {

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
        QZ_DISP_MOD::EndAtOnce(true);
    }
};

// The program's name, its Spanish texts and hooks, and every subsystem's registration.
inline void SetUp() {
    QApplication::setApplicationName("ddjjib");
    SetUpProgram();
    // The program ends through its open-form counter or the main window, never because the
    // last window was hidden (the shut-down hides them all before it waits for a viewer).
    QApplication::setQuitOnLastWindowClosed(false);
    registerSubsystems();
}

}  // namespace qzapp
