// QZ_MsgBox: a small two-button question form whose captions the caller sets.
// The caller sets M's text and the two captions, shows it, and reads Tag afterwards:
// "1" for CM1(1) (the default button, at the left), "0" for CM1(0) (the cancel button, at
// the right). A click hides the form. Esc and the close box answer as the cancel button, so
// a caller never reads a stale answer.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class QZ_MsgBox : public QDialog {
    Q_OBJECT
public:
    explicit QZ_MsgBox(QWidget* parent = nullptr);

    QLabel* M = nullptr;
    QPushButton* CM1[2] = {nullptr, nullptr};
    QString Tag;

    // Shows the form modally (as Show vbModal does) and returns the tag.
    QString ShowModal();

    // Places the form across the screen's middle, its bottom 500 twips above the screen's
    // bottom (done on loading; public for tests).
    void placeOnScreen();

protected:
    void reject() override;

private:
    void onButton(int index);
};
