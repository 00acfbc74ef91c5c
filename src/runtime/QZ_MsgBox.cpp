/*
 * A fixed-size modal question form: a centred, word-wrapped label M above two buttons, laid out in
 * twips converted to pixels. Each button click stores its answer in Tag and ends the dialog with
 * its index; Esc or the close box store "0" through reject. ShowModal places the form, runs exec
 * and returns Tag.
 */
#include "runtime/QZ_MsgBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/forms/Twips.h"
#include "platform/system/FontMap.h"

QZ_MsgBox::QZ_MsgBox(QWidget* parent) : QDialog(parent) {
    setObjectName("QZ_MsgBox");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(qzui::twipsToPixels(QSize(3510, 960)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setFont(qzsys::mappedFont("MS Sans Serif", 8.25, true));

    M = new QLabel(this);
    M->setObjectName("M");
    M->setAlignment(Qt::AlignCenter);
    M->setWordWrap(true);
    M->setGeometry(qzui::twipsToPixels(QRect(60, 60, 3390, 360)));

    for (int i = 0; i < 2; ++i) {
        CM1[i] = new QPushButton(this);
        CM1[i]->setObjectName(QString("CM1_%1").arg(i));
        // The index is captured by value, so each button reports its own answer.
        connect(CM1[i], &QPushButton::clicked, this, [this, i] { onButton(i); });
    }
    CM1[1]->setGeometry(qzui::twipsToPixels(QRect(360, 480, 1215, 375)));
    // CM1[1] stands at the left and CM1[0] at the right, whatever their indexes.
    CM1[0]->setGeometry(qzui::twipsToPixels(QRect(1935, 480, 1215, 375)));
    CM1[1]->setDefault(true);
    CM1[1]->setAutoDefault(true);
    CM1[0]->setAutoDefault(false);
    setTabOrder(CM1[1], CM1[0]);
    // Placed again by ShowModal before each showing.
    placeOnScreen();
}

void QZ_MsgBox::placeOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const int bottomGap = qzui::twipsToPixels(500);
    move(s.x() + (s.width() - width()) / 2, s.y() + s.height() - bottomGap - height());
}

void QZ_MsgBox::onButton(int index) {
    // Tag is set before done(), so it holds the answer by the time exec returns.
    Tag = index == 0 ? "0" : "1";
    done(index);  // hides the form
}

void QZ_MsgBox::reject() {
    // Esc and the close box give "0", the cancel button's answer.
    Tag = "0";
    QDialog::reject();
}

QString QZ_MsgBox::ShowModal() {
    placeOnScreen();
    exec();
    return Tag;
}
