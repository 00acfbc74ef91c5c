// AskDia2: the report-parameter dialog that qz_askm_mod::AskParameters builds and shows.
// A fixed dialog with one row per parameter: a label, and either a text box (with a key filter
// by the parameter's type and picture) or a drop-down choice. Control arrays are indexed from
// 0; element i is parameter i + 1. OK accepts (hides the dialog); Cancel, Escape and the close
// box reject it.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AskDia2 : public QDialog {
    Q_OBJECT
public:
    explicit AskDia2(QWidget* parent = nullptr);

    // Makes the arrays hold n elements (element 0 always exists).
    void loadElements(int n);
    int elementCount() const { return int(askTBox_.size()); }

    QLabel* AskLabel(int i) const { return askLabel_.value(i); }
    QLineEdit* AskTBox(int i) const { return askTBox_.value(i); }
    QComboBox* AskCombo(int i) const { return askCombo_.value(i); }
    QLabel* LType(int i) const { return lType_.value(i); }
    QLabel* LPic(int i) const { return lPic_.value(i); }
    QPushButton* AskBtn(int i) const { return i == 0 ? ok_ : i == 1 ? cancel_ : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addElement();
    bool filterKey(QLineEdit* box, int index, QEvent* event);

    QList<QLabel*> askLabel_;
    QList<QLineEdit*> askTBox_;
    QList<QComboBox*> askCombo_;
    QList<QLabel*> lType_;
    QList<QLabel*> lPic_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
