// WQZABOUT ("Acerca de"): the generic about box: the application's title and version, and
// a button that starts the system-information program.
//
// The box is modeless, centred on the main window, does not count as an open form and stays
// until "&Aceptar", Esc or its close box. The system-information program is found through
// the registry file (QZRegAcc): value PATH of HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared
// Tools\MSINFO, else the folder in value MSINFO of ...\Shared Tools Location holding
// MSINFO32.EXE; it is started as a program, never through a shell.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/types/VbTypes.h"

class QLabel;
class QPushButton;
class QFrame;

class WQZABOUT : public QDialog {
    Q_OBJECT
public:
    // Shows the box (raises it when it is already shown); 0 always.
    static Integer QZObjDsp();
    // The box while it exists, else null.
    static WQZABOUT* current();

    // Starts the system-information program, or says it is not available.
    void StartSysInfo();
    // Reads value SubKeyRef of key KeyName under the root KeyRoot into KeyVal: true when
    // read (a value that is not a text gives true and an empty KeyVal); false and an empty
    // KeyVal when the key cannot be opened or the value cannot be read.
    static bool GetKeyValue(Long KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

    // "Version " + major.minor.revision of the application's version (4.0.0 unless the
    // application sets another).
    static QString VersionText();
    // The application's title.
    static QString ApplicationTitle();

    QLabel* Picture1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QFrame* Line1[2] = {nullptr, nullptr};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    explicit WQZABOUT(QWidget* owner);
    void Form_Load();
};
