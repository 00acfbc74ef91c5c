// Calc: the pop-up calculator that numeric boxes offer (through QZCALC_MOD). A modal tool
// window: the user computes with the mouse and the keyboard and closes it with Select (the
// display's number comes back) or OFF (the value handed in comes back).
//
// State while open: the display text, the entry state (0 an operator or "(" was just entered,
// 1 the display was cleared to "0", 2 integer digits are being typed, 3 the decimal point was
// typed, 4 the display shows a result), the parenthesis level 0..10 with one accumulator and
// one pending operator per level (-1 none, 0 add, 1 subtract, 2 multiply, 3 divide), the
// memory, the "armed" mark (a mouse button was pressed on one of its buttons) and the
// switched-off mark. Each Prompt starts from the reset state; nothing carries over.
//
// The form sees every key first. A button clicked with the mouse performs its function; a click
// that arrives without a mouse press (Space on a focused button, Enter, Esc, a shortcut) acts
// as "=", so only a mouse click on OFF or Select closes the calculator.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QKeyEvent;
class QLabel;
class QPushButton;

class Calc : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLevel = 10;

    explicit Calc(QWidget* parent = nullptr);

    // Resets the state with valor in memory, shows the calculator modally and, when it was
    // closed with Select, writes the display's number into valor.
    void Prompt(double& valor);

    // Applies a pending operator: 0 add, 1 subtract, 2 multiply, 3 divide, 4 integer remainder;
    // any other code gives LetVal. Dividing by zero shows "Divide by zero" and gives 0; a result
    // beyond the range of numbers shows "Overflow" and gives 0.
    double CalcRes(double AccRes, double LetVal, int CodOpe);

    // What the calculator shows and where it stands (tests read these).
    QString display() const { return display_; }
    int entryState() const { return entryState_; }
    int level() const { return level_; }

    // A number in the display's form: "." decimals, no zero before the point between -1 and 1
    // (".5"), exponent form when it has no room in 15 digits ("1E+15").
    static QString DisplayText(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void reject() override;

private:
    enum class ButtonKind { Digit, Point, Operator, Macro, Off, Select };

    void reset(double memory);
    void handleClick(ButtonKind kind, int index);
    bool handleKey(QKeyEvent* event);
    void typeChar(QChar c);
    void backspace();
    void operatorKey(int op);
    void percent();
    void macro(int index);
    void apply();
    double displayNumber() const;
    void setDisplay(const QString& text);
    void showNumber(double value);
    double checked(double value);
    QPushButton* makeButton(const QString& caption, const QString& name, ButtonKind kind, int index);

    QLabel* Result = nullptr;
    QPushButton* Select = nullptr;
    QPushButton* Cancel = nullptr;

    QString display_;
    int entryState_ = 0;
    int level_ = 0;
    std::array<double, MaxLevel + 1> accumulator_{};
    std::array<int, MaxLevel + 1> pending_{};
    double memory_ = 0.0;
    bool armed_ = false;
    bool switchedOff_ = true;
};
