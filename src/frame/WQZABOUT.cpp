/*
 * A modeless about dialog that is deleted when it closes. A guarded pointer holds the single
 * instance, so QZObjDsp makes a new dialog only when none is alive; otherwise it re-centres and
 * raises the existing one. Form_Load fills in the title, version and icon, and moves labels down
 * under a long title. The system-information button tries two registry keys in turn to find the
 * program and shows a message when neither works.
 */
#include "frame/WQZABOUT.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVersionNumber>

#include "frame/MainForm.h"
#include "frame/forms/PictureNames.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "runtime/QZRegAcc.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_stdfu_mod.h"

namespace {

// QPointer becomes null when the dialog is destroyed on close, so a later QZObjDsp builds a new
// dialog.
QPointer<WQZABOUT> g_box;

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

}  // namespace

WQZABOUT::WQZABOUT(QWidget* owner) : QDialog(owner) {
    setObjectName("WQZABOUT");
    setWindowTitle("Acerca de");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(qzui::twipsToPixels(QSize(5730, 3795)));

    Picture1 = qzui::place<QLabel>(this, "Picture1", {240, 240, 720, 720});
    Picture1->setScaledContents(true);

    lblTitle = qzui::place<QLabel>(this, "lblTitle", {1050, 240, 4365, 480});
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setWordWrap(true);

    lblVersion = qzui::place<QLabel>(this, "lblVersion", {1050, 780, 4365, 225});
    lblVersion->setText("Version");

    lblDescription = qzui::place<QLabel>(this, "lblDescription", {1050, 1125, 4365, 1170});
    lblDescription->setWordWrap(true);

    // An etched separator: a grey line with a white one a pixel lower.
    const QColor colours[2] = {QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF)};
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QString("Line1_%1").arg(i));
        const QRect r = qzui::twipsToPixels(QRect(105, 2430, 5400, 15));
        Line1[i]->setGeometry(r.x(), r.y() + i, r.width(), 1);
        Line1[i]->setAutoFillBackground(true);
        QPalette pal = Line1[i]->palette();
        pal.setColor(QPalette::Window, colours[i]);
        Line1[i]->setPalette(pal);
    }

    cmdOK = qzui::place<QPushButton>(this, "cmdOK", {4245, 2625, 1260, 345});
    cmdOK->setText("&Aceptar");
    cmdOK->setDefault(true);
    // With WA_DeleteOnClose, close deletes the dialog, which also empties g_box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);

    cmdSysInfo = qzui::place<QPushButton>(this, "cmdSysInfo", {4245, 3075, 1260, 345});
    cmdSysInfo->setText("&Info. del Sistema...");
    // With autoDefault off, Enter keeps pressing OK while this button has focus.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, &WQZABOUT::StartSysInfo);

    Form_Load();
}

WQZABOUT* WQZABOUT::current() {
    return g_box.data();
}

Integer WQZABOUT::QZObjDsp() {
    if (!g_box) g_box = new WQZABOUT(MainForm::instance());
    WQZABOUT* box = g_box;
    if (QWidget* owner = box->parentWidget()) {
        const QRect o = owner->geometry();
        // Centred on the owner. For example, an owner 800 pixels wide and a box 400 wide put the
        // box at o.x() + 200.
        box->move(o.x() + (o.width() - box->width()) / 2, o.y() + (o.height() - box->height()) / 2);
    }
    box->show();
    box->raise();
    box->activateWindow();
    return 0;
}

QString WQZABOUT::ApplicationTitle() {
    return qzui::applicationTitle();
}

QString WQZABOUT::VersionText() {
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // Falls back to 4.0.0 when the application version is empty or cannot be parsed; parts that
    // are missing show as 0, so "4.1" gives "Version 4.1.0".
    if (v.isNull()) v = QVersionNumber(4, 0, 0);
    return QString("Version %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

void WQZABOUT::Form_Load() {
    lblVersion->setText(VersionText());
    lblTitle->setText(ApplicationTitle());
    // A title longer than a line pushes the version and the description down; the description
    // keeps its bottom edge above the separator.
    const int titleHeight = lblTitle->heightForWidth(lblTitle->width());
    // heightForWidth gives the wrapped height; the layout changes only when that is taller than
    // the label's designed height.
    if (titleHeight > lblTitle->height()) {
        lblTitle->resize(lblTitle->width(), titleHeight);
        lblVersion->move(lblVersion->x(), lblTitle->geometry().bottom() + 4);
        const QRect d = lblDescription->geometry();
        // The description's top moves down while its bottom stays put; the height never goes below
        // 0.
        lblDescription->setGeometry(d.x(), lblVersion->geometry().bottom() + 4, d.width(),
                                    std::max(0, d.bottom() - lblVersion->geometry().bottom() - 4));
    }
    const QString icon = qz_stdfu_mod::ResolvePicturePath(qzpictures::pictureName(qzpictures::kWindowIcon));
    // If no icon path resolves, the picture stays empty.
    if (!icon.isEmpty()) Picture1->setPixmap(QIcon(icon).pixmap(48, 48));
}

bool WQZABOUT::GetKeyValue(Long KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
    KeyVal.clear();
    QZRegAcc reg;
    Long hKey = 0;
    // If the key will not open, the result is false and KeyVal is empty.
    if (reg.OpenKey(KeyRoot, KeyName, hKey) != ERROR_SUCCESS) return false;
    QString text;
    Long number = 0, type = 0;
    const Long rc = reg.QueryValue(hKey, SubKeyRef, text, number, type);
    reg.CloseRegKey(hKey);
    if (rc == ERROR_SUCCESS) {
        // Only string values are copied; a successful read of another type returns true with
        // KeyVal empty.
        if (type == REG_SZ) KeyVal = text;
        return true;
    }
    return rc == -1;  // a value of another kind was read
}

void WQZABOUT::StartSysInfo() {
    clsQZShell shell;
    QString path;
    // The first key gives the program's full path. The second gives a folder, to which the program
    // name is appended. When the first key yields a path but the start fails, the second key is
    // not tried.
    if (GetKeyValue(HKEY_LOCAL_MACHINE, kSysInfoKey, "PATH", path) && !path.trimmed().isEmpty()) {
        if (shell.QZStartProgram(path.trimmed()) == 0) return;
    } else if (GetKeyValue(HKEY_LOCAL_MACHINE, kSysInfoLocationKey, "MSINFO", path) &&
               !path.trimmed().isEmpty()) {
        // Before the start is attempted, a check confirms the file exists.
        const QString program = QDir::fromNativeSeparators(path.trimmed()) + "/MSINFO32.EXE";
        if (QFileInfo(program).isFile() && shell.QZStartProgram(program) == 0) return;
    }
    qzui::MsgBox("Información del Sistema no disponible", qzui::vbOKOnly, ApplicationTitle());
}
