/*
 * Implements the calculator dialog. The constructor lays out a grid of buttons whose clicks all
 * reach handleClick with a kind and an index. One event filter, installed on the dialog and on
 * every button, sends key presses to handleKey and marks mouse presses as armed. Typed characters
 * go through typeChar, which replaces or extends the display text according to entryState_, while
 * operators, parentheses and "=" fold the display into the current level's accumulator through
 * apply and CalcRes. Results are formatted by DisplayText and read back from the display text.
 * Prompt resets the state, runs the dialog, and copies the number out only when Select closed it.
 */
#include "runtime/Calc.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "platform/forms/MsgBox.h"
#include "platform/types/VbText.h"
#include "runtime/DecimalText.h"

namespace {

// Title of every error box raised while calculating.
const QString ErrorTitle = QStringLiteral("[Calculator] ERROR");

}  // namespace

Calc::Calc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calc"));
    setWindowTitle(QStringLiteral("Calculator"));
    // A tool window with only a title and a close button; the fixed-size hint matches the layout's
    // SetFixedSize below.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setSpacing(3);

    Result = new QLabel(QStringLiteral("0 "), this);
    Result->setObjectName(QStringLiteral("Result"));
    Result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Result->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Result->setAutoFillBackground(true);
    Result->setStyleSheet(
        QStringLiteral("QLabel { background: white; color: black; border: 1px solid gray; padding: 2px; }"));
    Result->setMinimumWidth(200);
    // The display spans all six columns above the buttons.
    grid->addWidget(Result, 0, 0, 1, 6);

    const QString macroCaptions[] = {QStringLiteral("C"),   QStringLiteral("CE"), QStringLiteral("("),
                                     QStringLiteral(")"),   QStringLiteral("M"),  QStringLiteral("MR"),
                                     QStringLiteral("+/-"), QStringLiteral("=")};
    QPushButton* macros[8];
    // Indexes 0..7 match the cases of macro(), so each button's index selects its function there.
    for (int i = 0; i < 8; ++i)
        macros[i] = makeButton(macroCaptions[i], QStringLiteral("Macros_%1").arg(i), ButtonKind::Macro, i);
    macros[4]->setToolTip(QStringLiteral("Memory"));
    macros[5]->setToolTip(QStringLiteral("Memory Reset"));

    QPushButton* digits[11];
    for (int i = 0; i < 10; ++i)
        digits[i] = makeButton(QString::number(i), QStringLiteral("Digit_%1").arg(i), ButtonKind::Digit, i);
    // "00" gets index 10, which handleClick turns into ':', the character with which typeChar
    // appends two zeros.
    digits[10] = makeButton(QStringLiteral("00"), QStringLiteral("Digit_10"), ButtonKind::Digit, 10);

    const QString operatorCaptions[] = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                        QStringLiteral("/"), QStringLiteral("%")};
    QPushButton* operators[5];
    for (int i = 0; i < 5; ++i)
        operators[i] =
            makeButton(operatorCaptions[i], QStringLiteral("Operator_%1").arg(i), ButtonKind::Operator, i);

    QPushButton* point = makeButton(QStringLiteral("."), QStringLiteral("Point"), ButtonKind::Point, 0);
    Cancel = makeButton(QStringLiteral("OFF"), QStringLiteral("Cancel"), ButtonKind::Off, 0);
    Select = makeButton(QStringLiteral("&Select"), QStringLiteral("Select"), ButtonKind::Select, 0);
    Select->setToolTip(QStringLiteral("Select this Value"));
    Select->setDefault(true);

    // C CE ( ) M MR / 7 8 9 / % / 4 5 6 * +/- / 1 2 3 - / 0 00 . + = / OFF Select
    for (int i = 0; i < 6; ++i) grid->addWidget(macros[i], 1, i);
    grid->addWidget(digits[7], 2, 0);
    grid->addWidget(digits[8], 2, 1);
    grid->addWidget(digits[9], 2, 2);
    grid->addWidget(operators[3], 2, 3);
    grid->addWidget(operators[4], 2, 4);
    grid->addWidget(digits[4], 3, 0);
    grid->addWidget(digits[5], 3, 1);
    grid->addWidget(digits[6], 3, 2);
    grid->addWidget(operators[2], 3, 3);
    grid->addWidget(macros[6], 3, 4);
    grid->addWidget(digits[1], 4, 0);
    grid->addWidget(digits[2], 4, 1);
    grid->addWidget(digits[3], 4, 2);
    grid->addWidget(operators[1], 4, 3);
    grid->addWidget(digits[0], 5, 0);
    grid->addWidget(digits[10], 5, 1);
    grid->addWidget(point, 5, 2);
    grid->addWidget(operators[0], 5, 3);
    grid->addWidget(macros[7], 4, 4, 2, 1);
    grid->addWidget(Cancel, 2, 5, 2, 1);
    grid->addWidget(Select, 4, 5, 2, 1);
    // Vertical Expanding lets "=", OFF and Select fill both grid rows they span.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // The filter also sits on every button (makeButton), so keys reach handleKey whichever widget
    // has focus.
    installEventFilter(this);
    reset(0.0);
}

QPushButton* Calc::makeButton(const QString& caption, const QString& name, ButtonKind kind, int index) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Without autoDefault a focused button never becomes the default one and takes over Enter.
    b->setAutoDefault(false);
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, kind, index] { handleClick(kind, index); });
    return b;
}

void Calc::reset(double memory) {
    entryState_ = 0;
    level_ = 0;
    accumulator_.fill(0.0);
    // With pending -1, the first apply on a level just takes the displayed number, because CalcRes
    // returns LetVal for unknown codes.
    pending_.fill(-1);
    // The value handed in goes into memory, so MR recalls it.
    memory_ = memory;
    armed_ = false;
    // Until Select says otherwise the calculator counts as switched off, so that any other way
    // of closing it (the frame's close box) hands back the value it was given.
    switchedOff_ = true;
    setDisplay(QStringLiteral("0"));
}

void Calc::Prompt(double& valor) {
    reset(valor);
    exec();
    if (switchedOff_) return;
    const double result = displayNumber();
    // A non-finite display value reports Overflow and leaves valor as it was handed in.
    if (!std::isfinite(result)) {
        qzui::MsgBox(QStringLiteral("Overflow"), qzui::vbExclamation, ErrorTitle);
        return;
    }
    valor = result;
}

// Example: AccRes 10, LetVal 4 and CodOpe 1 give 6.
double Calc::CalcRes(double AccRes, double LetVal, int CodOpe) {
    double result = LetVal;
    switch (CodOpe) {
        case 0:
            result = AccRes + LetVal;
            break;
        case 1:
            result = AccRes - LetVal;
            break;
        case 2:
            result = AccRes * LetVal;
            break;
        case 3:
            if (LetVal == 0.0) {
                qzui::MsgBox(QStringLiteral("Divide by zero"), qzui::vbQuestion, ErrorTitle);
                return 0.0;
            }
            result = AccRes / LetVal;
            break;
        case 4: {
            // The remainder works on whole numbers, each rounded half to even first.
            const double divisor = std::nearbyint(LetVal);
            if (divisor == 0.0) {
                qzui::MsgBox(QStringLiteral("Divide by zero"), qzui::vbQuestion, ErrorTitle);
                return 0.0;
            }
            // Example: 7.5 % 2.5 rounds to 8 and 2 and gives 0; a divisor of 0.4 rounds to 0 and
            // reports division by zero.
            result = std::fmod(std::nearbyint(AccRes), divisor);
            break;
        }
        default:
            break;
    }
    return checked(result);
}

// A result too large for a number would otherwise show as "inf" and come back into a money box;
// it is reported and the calculation goes on with 0.
double Calc::checked(double value) {
    if (std::isfinite(value)) return value;
    qzui::MsgBox(QStringLiteral("Overflow"), qzui::vbExclamation, ErrorTitle);
    return 0.0;
}

QString Calc::DisplayText(double value) {
    // Works from at most 15 significant digits of the value.
    const qzdec::DecimalText number = qzdec::DecimalText::fromDouble(value, 15);
    if (number.isZero()) return QStringLiteral("0");
    // Significant digits d1d2... and the power of ten of d1.
    const QString whole = number.integerDigits();
    QString digits;
    int e = 0;
    if (whole != QStringLiteral("0")) {
        const QString plain = number.toPlainText();
        const int point = plain.indexOf(u'.');
        digits = whole + (point >= 0 ? plain.mid(point + 1) : QString());
        e = whole.size() - 1;
    } else {
        const QString plain = number.toPlainText();
        const QString frac = plain.mid(plain.indexOf(u'.') + 1);
        int zeros = 0;
        while (zeros < frac.size() && frac[zeros] == u'0') ++zeros;
        digits = frac.mid(zeros);
        // Example: 0.05 has fraction digits "05", one leading zero, so digits becomes "5" and e
        // becomes -2.
        e = -(zeros + 1);
    }
    int end = digits.size();
    while (end > 1 && digits[end - 1] == u'0') --end;
    digits.truncate(end);

    QString out;
    // Example: 1E-16 needs 15 zeros plus one digit, 16 places, so it takes the exponent form; .05
    // needs 2 and stays plain.
    const bool plain = e < 15 && (e >= 0 || (-e - 1) + digits.size() <= 15);
    if (plain) {
        if (e >= 0) {
            QString intPart = digits.left(e + 1);
            // Pads back dropped zeros: digits "15" with e = 3 become "1500".
            if (intPart.size() < e + 1) intPart += QString(e + 1 - intPart.size(), u'0');
            const QString frac = digits.mid(e + 1);
            out = frac.isEmpty() ? intPart : intPart + u'.' + frac;
        } else {
            out = u'.' + QString(-e - 1, u'0') + digits;
        }
    } else {
        out = digits.left(1);
        if (digits.size() > 1) out += u'.' + digits.mid(1);
        // The exponent has at least two digits: e = 15 gives "E+15" and e = -16 gives "E-16".
        out += (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QStringLiteral("%1").arg(std::abs(e), 2, 10, QLatin1Char('0'));
    }
    return number.isNegative() ? u'-' + out : out;
}

double Calc::displayNumber() const {
    // The display text is the only store of the current entry, so every calculation parses it
    // again.
    return qzvb::Val(display_);
}

void Calc::setDisplay(const QString& text) {
    display_ = text;
    Result->setText(text);
}

void Calc::showNumber(double value) {
    setDisplay(DisplayText(value));
}

void Calc::apply() {
    // Example: accumulator 10, pending 1 and display "4" store and show 6.
    accumulator_[level_] = CalcRes(accumulator_[level_], displayNumber(), pending_[level_]);
    showNumber(accumulator_[level_]);
}

void Calc::typeChar(QChar c) {
    // States 0, 1 and 4 start a new entry that replaces the display; states 2 and 3 append to it.
    const bool startsNew = entryState_ == 0 || entryState_ == 1 || entryState_ == 4;
    if (c == u'0') {
        if (startsNew) {
            // A zero that starts an entry gives "0" in state 1, so repeated zeros do not pile up
            // in front.
            setDisplay(QStringLiteral("0"));
            entryState_ = 1;
        } else {
            setDisplay(display_ + c);
        }
    } else if (c >= u'1' && c <= u'9') {
        if (startsNew) {
            setDisplay(QString(c));
            entryState_ = 2;
        } else {
            setDisplay(display_ + c);
        }
    } else if (c == u':') {
        // "00" appends only while digits are being typed, so it has no effect on a fresh or
        // cleared display.
        if (entryState_ == 2 || entryState_ == 3) setDisplay(display_ + QStringLiteral("00"));
    } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
        operatorKey(QStringLiteral("+-*/").indexOf(c));
    } else if (c == u'%') {
        percent();
    } else if (c == u'.') {
        // A point starting an entry shows "0."; a second point, in state 3, leaves the display
        // unchanged.
        if (entryState_ == 0 || entryState_ == 1)
            setDisplay(QStringLiteral("0."));
        else if (entryState_ == 2)
            setDisplay(display_ + c);
        entryState_ = 3;
    }
    // Any other character does nothing: "=", "(", ")" and "," have no key.
}

void Calc::backspace() {
    // Works only while typing (states 2 and 3).
    if (entryState_ < 2) return;
    // Deleting the point returns to integer typing: "12." becomes "12" in state 2.
    if (display_.endsWith(u'.')) entryState_ = 2;
    QString text = display_;
    text.chop(1);
    if (text.isEmpty() || text == QStringLiteral("0")) {
        text = QStringLiteral("0");
        entryState_ = 1;
    }
    setDisplay(text);
}

void Calc::operatorKey(int op) {
    // Two operators in a row only replace the pending one.
    if (entryState_ != 0) apply();
    // Operators have no precedence: 5 + 3 * applies the pending add to give 8, then records
    // multiply.
    pending_[level_] = op;
    entryState_ = 0;
}

void Calc::percent() {
    // Example: accumulator 200 and display 15 show 30.
    showNumber(checked(displayNumber() * accumulator_[level_] / 100.0));
}

void Calc::macro(int index) {
    switch (index) {
        case 0:  // C
            setDisplay(QStringLiteral("0"));
            entryState_ = 1;
            break;
        case 1:  // CE
            level_ = 0;
            accumulator_[0] = 0.0;
            // Pending add on an accumulator of 0 makes the next apply give the displayed number.
            pending_[0] = 0;
            setDisplay(QStringLiteral("0"));
            entryState_ = 0;
            break;
        case 2:  // (
            // level_ tops out at MaxLevel, the last index of the arrays of MaxLevel + 1 elements.
            if (level_ >= MaxLevel) {
                qzui::MsgBox(QStringLiteral("Only 10 levels suportted"), qzui::vbOKOnly);
                return;
            }
            ++level_;
            accumulator_[level_] = 0.0;
            pending_[level_] = -1;
            setDisplay(QStringLiteral("("));
            entryState_ = 0;
            break;
        case 3:  // )
            if (level_ == 0) return;
            // Closes the inner level and leaves its result displayed as the entry for the outer
            // level. Example: 2 * ( 3 + 4 ) = gives 7 on ")" and then 14 on "=".
            apply();
            --level_;
            entryState_ = 4;
            break;
        case 4:  // M
            memory_ = checked(displayNumber());
            break;
        case 5:  // MR
            // State 4 makes the next digit replace the recalled number rather than extend it.
            showNumber(memory_);
            entryState_ = 4;
            break;
        case 6:  // +/-
            showNumber(checked(-displayNumber()));
            entryState_ = 4;
            break;
        case 7:  // =
            apply();
            // Clearing the pending operator makes another "=" just take the displayed number
            // again.
            pending_[level_] = -1;
            entryState_ = 4;
            break;
        default:
            break;
    }
}

void Calc::handleClick(ButtonKind kind, int index) {
    if (!armed_) {
        // Activated from the keyboard, not by the mouse: acts as Enter.
        macro(7);
        return;
    }
    switch (kind) {
        case ButtonKind::Digit:
            // Index 10 is the "00" button.
            typeChar(index == 10 ? QChar(u':') : QChar(u'0' + index));
            armed_ = false;
            break;
        case ButtonKind::Point:
            typeChar(u'.');
            break;
        case ButtonKind::Operator:
            typeChar(QStringLiteral("+-*/%").at(index));
            break;
        case ButtonKind::Macro:
            macro(index);
            armed_ = false;
            break;
        case ButtonKind::Off:
            switchedOff_ = true;
            // switchedOff_ stays true, so Prompt leaves valor unchanged.
            accept();
            break;
        case ButtonKind::Select:
            switchedOff_ = false;
            accept();
            break;
    }
}

bool Calc::handleKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Backspace:
            backspace();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is "=" and also presses the default button Select.
            macro(7);
            // handleClick checks armed_ as for any click; unless a mouse press armed it, this
            // applies "=" again instead of closing.
            handleClick(ButtonKind::Select, 0);
            return true;
        case Qt::Key_Escape:
            // Esc is "C" and also presses the cancel button OFF.
            macro(0);
            // Also goes through the armed_ check: without a preceding mouse press, this performs
            // "=" rather than closing.
            handleClick(ButtonKind::Off, 0);
            return true;
        default:
            break;
    }
    // Keys with Alt, Ctrl or Meta pass on, so button shortcuts such as Alt+S still work.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.size() != 1) return false;
    const QChar c = text[0];
    // ':' typed directly appends "00", the same as the "00" button.
    if (QStringLiteral("0123456789:+-*/%.").contains(c)) {
        typeChar(c);
        return true;
    }
    return false;
}

bool Calc::eventFilter(QObject* watched, QEvent* event) {
    // Only a real mouse press on a button arms the click that follows it.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QPushButton*>(watched)) {
        armed_ = true;
    } else if (event->type() == QEvent::KeyPress) {
        // Keys that handleKey takes are consumed; all others go on to normal processing.
        if (handleKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Calc::reject() {
    // The frame's close box: as OFF, the value handed in comes back.
    switchedOff_ = true;
    QDialog::reject();
}
