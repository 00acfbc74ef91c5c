/*
 * Builds a fixed-size prompt dialog with OK as the default button, Cancel, and a set of elements.
 * Each element is a label, a text box, a Screen/Printer/File combo and two hidden labels holding
 * the box's type and picture. The constructor makes element 0 and shows it; loadElements adds
 * hidden elements, kept at the same index in five parallel lists. Entering a box selects its text,
 * and keys are checked against the type label; type 2 with an upper-case picture turns typed text
 * to upper case.
 */
#include "runtime/AskDia2.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/BoxLength.h"
#include "platform/forms/Twips.h"
#include "platform/system/FontMap.h"

namespace {

int px(double twips) {
    return qzui::twipsToPixels(twips);
}

// Designed sizes, in twips.
constexpr int DialogWidth = 7365, DialogHeight = 4020;
constexpr int BoxWidth = 2235, BoxHeight = 285;
constexpr int ComboWidth = 1455, ComboHeight = 315;
constexpr int ButtonWidth = 1335, ButtonHeight = 375;

// Only text starting with a character from space upward, other than DEL, is checked. Backspace,
// Enter, arrows and other keys with no such text pass unfiltered.
bool isPrintable(const QString& text) {
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0) != QChar(0x7F);
}

// The characters a box of each type lets through.
bool accepts(int type, QChar c) {
    // Type 0 takes digits, '.' and '-'; type 1 also takes '/'; any other type takes everything.
    switch (type) {
        case 0:
            return c.isDigit() || c == '.' || c == '-';
        case 1:
            return c.isDigit() || c == '.' || c == '/' || c == '-';
        default:
            return true;
    }
}

// A character box upper-cases what is typed when its picture says so: "@!", or a run of "!"
// as long as the box's maximum length.
bool upperCasePicture(const QString& picture, int maxLength) {
    // Example: "!!!!" upper-cases a box of maximum length 4, but "!!!" does not.
    if (picture == QLatin1String("@!")) return true;
    return !picture.isEmpty() && picture.size() == maxLength && picture.count('!') == picture.size();
}

}  // namespace

AskDia2::AskDia2(QWidget* parent) : QDialog(parent) {
    setFont(qzsys::mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(px(DialogWidth), px(DialogHeight));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("AskBtn0"));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("AskBtn1"));
    for (QPushButton* b : {ok_, cancel_}) b->resize(px(ButtonWidth), px(ButtonHeight));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The constructor adds element 0, so a dialog always has at least one element.
    addElement();
}

// This only grows the set: an n at or below the current count adds nothing.
void AskDia2::loadElements(int n) {
    while (elementCount() < n) addElement();
}

void AskDia2::addElement() {
    // The new element's index is the count before it is added, and every control's name carries
    // it.
    const int i = elementCount();
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("AskLabel%1").arg(i));
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("AskTBox%1").arg(i));
    box->resize(px(BoxWidth), px(BoxHeight));
    box->installEventFilter(this);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("AskCombo%1").arg(i));
    combo->resize(px(ComboWidth), px(ComboHeight));
    combo->addItems({QStringLiteral("Screen"), QStringLiteral("Printer"), QStringLiteral("File")});
    auto* type = new QLabel(this);
    type->setObjectName(QStringLiteral("LType%1").arg(i));
    auto* pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("LPic%1").arg(i));
    // Element 0 is visible as designed; loaded elements start hidden until placed. The type
    // and picture labels only carry values to the key filter.
    for (QWidget* w :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(box), static_cast<QWidget*>(combo)})
        w->setVisible(i == 0);
    type->hide();
    pic->hide();
    askLabel_ << label;
    askTBox_ << box;
    askCombo_ << combo;
    lType_ << type;
    lPic_ << pic;
}

// Events for anything but this dialog's boxes go to the base filter unchanged.
bool AskDia2::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int index = box ? int(askTBox_.indexOf(box)) : -1;
    if (index < 0) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its whole text, however it was entered.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Returning false lets the box take the focus as usual; the deferred selection runs after
        // that.
        return false;
    }
    if (event->type() == QEvent::KeyPress) return filterKey(box, index, event);
    return QDialog::eventFilter(watched, event);
}

bool AskDia2::filterKey(QLineEdit* box, int index, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Returning true drops the key. Keys with Control or Alt pass, so shortcuts still work.
    if (!isPrintable(text) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const int type = lType_[index]->text().toInt();
    if (type == 0 || type == 1) {
        // A key whose text holds any rejected character is dropped whole.
        for (const QChar c : text)
            if (!accepts(type, c)) return true;  // dropped
        return false;
    }
    if (type == 2 && upperCasePicture(lPic_[index]->text(), qzui::typingLimit(box))) {
        // The upper-cased text is inserted here and the original key is dropped, so the box never
        // sees the lower-case character.
        box->insert(text.toUpper());
        return true;
    }
    return false;
}
