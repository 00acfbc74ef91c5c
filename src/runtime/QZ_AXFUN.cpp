#include "runtime/QZ_AXFUN.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/system/Beep.h"
#include "platform/types/VbText.h"
#include "runtime/DecimalText.h"

namespace QZ_AXFUN {
namespace {

// --- keyboard ---

void postTab(bool backwards) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const int key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers mods = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, QStringLiteral("\t")));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, QStringLiteral("\t")));
}

// --- conversions ---

// 10^n for 0 <= n <= 18, the powers a 64-bit integer holds.
int64_t pow10i(int n) {
    int64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

using qzdec::DecimalText;

// The text as a number with "." decimals and "," thousands; nullopt when it is not one.
std::optional<DecimalText> readNumber(const QString& text) {
    DecimalText n;
    if (!DecimalText::parse(text, u'.', u',', n)) return std::nullopt;
    return n;
}

DecimalText cutTo(const DecimalText& n, int decimals) {
    return n.rounded(std::max(decimals, 0), DecimalText::Rounding::Truncate);
}

// The number rounded to a whole number, an exact half going to the even neighbour; nullopt
// when it does not fit in 64 bits.
std::optional<int64_t> roundHalfEven(const DecimalText& n) {
    if (std::fabs(n.toDouble()) >= 9.2e18) return std::nullopt;
    const DecimalText whole = n.rounded(0, DecimalText::Rounding::Truncate);
    bool ok = false;
    int64_t v = whole.integerDigits().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const QChar first = n.fractionDigits(1).at(0);
    const bool moreAfterFirst =
        n.rounded(1, DecimalText::Rounding::Truncate).toPlainText() != n.toPlainText();
    const bool exactHalf = first == u'5' && !moreAfterFirst;
    if (first > u'5' || (first == u'5' && moreAfterFirst) || (exactHalf && v % 2 == 1)) ++v;
    return n.isNegative() ? -v : v;
}

// The number in ten-thousandths (further decimals half to even); nullopt beyond the currency.
std::optional<int64_t> currencyRaw(const DecimalText& n) {
    try {
        return n.toCurrency().raw();
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

template <typename T>
T textToWhole(const QString& text, Integer length, bool clamp) {
    const auto number = readNumber(text);
    if (!number) return 0;
    const auto rounded = roundHalfEven(*number);
    if (!rounded || *rounded < std::numeric_limits<T>::min() || *rounded > std::numeric_limits<T>::max())
        return 0;
    const int64_t v = *rounded;
    // A field of n digits holds up to n nines; a minus sign takes one of the places. Sizes that
    // no field has (below 1, above 18) are taken as the nearest that one has.
    const int n = std::clamp<int>(length, 1, 18);
    const int64_t upper = pow10i(n) - 1;
    const int64_t lower = -(pow10i(n - 1) - 1);
    if (v > upper) {
        qzsys::Beep();
        return static_cast<T>(clamp ? upper : v);
    }
    if (v < lower) {
        qzsys::Beep();
        return static_cast<T>(clamp ? lower : v);
    }
    return static_cast<T>(v);
}

int integerDigits(Integer length, Integer decimals) {
    return decimals < 1 ? length : length - decimals - 1;
}

Currency textToCurrency(const QString& text, Integer length, Integer decimals, bool clamp) {
    const auto number = readNumber(text);
    if (!number) return Currency();
    const int d = std::max<int>(decimals, 0);
    // Integer digits below -3 would put the bounds under the currency's last place.
    const int a = std::max(integerDigits(length, decimals), -3);
    const auto raw = currencyRaw(*number);
    // Bounds in ten-thousandths; a field of 15 integer digits or more is wider than the currency
    // type itself, so only the type's own limits apply.
    const bool bounded = a + 4 <= 18;
    const int64_t step = pow10i(std::max(4 - d, 0));
    const int64_t upperLimit = bounded ? pow10i(a + 4) : std::numeric_limits<int64_t>::max();
    const int64_t lowerLimit = bounded ? -pow10i(a + 3) : std::numeric_limits<int64_t>::min();
    const bool tooHigh = raw ? (bounded && *raw >= upperLimit) : !number->isNegative();
    const bool tooLow = raw ? (bounded && *raw <= lowerLimit) : number->isNegative();
    if (tooHigh || tooLow) {
        qzsys::Beep();
        if (clamp || !raw) {
            // A number too large even for the currency type is also beyond any field: it takes
            // the field's bound, or the type's own limit when the field is wider than the type.
            if (tooHigh)
                return Currency::fromRaw(bounded ? upperLimit - step : std::numeric_limits<int64_t>::max());
            return Currency::fromRaw(bounded ? lowerLimit + step : std::numeric_limits<int64_t>::min() + 1);
        }
    }
    return Currency::fromRaw(currencyRaw(cutTo(*number, d)).value_or(0));
}

template <typename T>
T textToFloating(const QString& text, Integer length, Integer decimals, bool clamp) {
    const auto number = readNumber(text);
    if (!number) return 0;
    const int d = std::max<int>(decimals, 0);
    const int a = integerDigits(length, decimals);
    const double value = static_cast<T>(number->toDouble());
    const double upper = std::pow(10.0, a);
    const double lower = -std::pow(10.0, a - 1);
    const double step = std::pow(10.0, -d);
    if (value >= upper) {
        qzsys::Beep();
        if (clamp) return static_cast<T>(upper - step);
    } else if (value <= lower) {
        qzsys::Beep();
        if (clamp) return static_cast<T>(-(std::pow(10.0, a - 1) - step));
    }
    return static_cast<T>(cutTo(*number, d).toDouble());
}

// Floors value * 10^decimals as the decimal number it stands for: a product that misses a whole
// number by a rounding error of the double (1.23 * 100 = 122.99999999999999) counts as whole.
double floorScaled(double value, Integer decimals) {
    const double scale = std::pow(10.0, decimals);
    double t = value * scale;
    const double nearest = std::round(t);
    if (std::fabs(t - nearest) <= 1e-9 * std::max(1.0, std::fabs(t))) t = nearest;
    return std::floor(t) / scale;
}

// --- focus ---

bool canTakeFocus(const QWidget* w, const QWidget* form) {
    return w && w->isVisibleTo(form ? form : w->window()) && w->isEnabled();
}

bool isSelected(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) return b->isChecked();
    return true;
}

// Position of each widget in the form's tab order.
QHash<const QWidget*, int> tabPlaces(QWidget* form) {
    QHash<const QWidget*, int> places;
    int i = 0;
    for (QWidget* w = form->nextInFocusChain(); w && w != form && !places.contains(w);
         w = w->nextInFocusChain())
        places.insert(w, i++);
    return places;
}

// The text boxes, combo boxes and check boxes of a form, in the order they were made.
QList<QWidget*> inputControls(QWidget* form) {
    QList<QWidget*> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)) {
            out << w;
        } else if (qobject_cast<QLineEdit*>(w)) {
            // The line edit inside a combo or spin box is part of that control.
            QWidget* p = w->parentWidget();
            if (!qobject_cast<QComboBox*>(p) && !qobject_cast<QAbstractSpinBox*>(p)) out << w;
        }
    }
    return out;
}

// --- locking ---

const char* const LockedProperty = "qzLocked";

// Keeps a locked combo box's selection as it is: mouse and keys that would change it are eaten,
// while Tab, Enter and Esc still move on or reach the form.
class ComboLock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::Wheel:
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                                    key == Qt::Key_Enter || key == Qt::Key_Escape;
                return !passes;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

void lockCombo(QComboBox* combo) {
    if (combo->property(LockedProperty).toBool()) return;
    auto* lock = new ComboLock(combo);
    combo->installEventFilter(lock);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->setReadOnly(true);
        edit->installEventFilter(lock);
    }
    combo->setProperty(LockedProperty, true);
}

}  // namespace

void SendTabKey() {
    postTab(false);
}
void SendShiftTabKey() {
    postTab(true);
}

Integer TextToInteger(const QString& text, Integer length, Integer) {
    return textToWhole<Integer>(text, length, true);
}
Long TextToLong(const QString& text, Integer length, Integer) {
    return textToWhole<Long>(text, length, true);
}
Currency TextToCurrency(const QString& text, Integer length, Integer decimals) {
    return textToCurrency(text, length, decimals, true);
}
Double TextToDouble(const QString& text, Integer length, Integer decimals) {
    return textToFloating<Double>(text, length, decimals, true);
}
float TextToSingle(const QString& text, Integer length, Integer decimals) {
    return textToFloating<float>(text, length, decimals, true);
}

Integer TextToIntegerLoose(const QString& text, Integer length) {
    return textToWhole<Integer>(text, length, false);
}
Long TextToLongLoose(const QString& text, Integer length) {
    return textToWhole<Long>(text, length, false);
}
Currency TextToCurrencyLoose(const QString& text, Integer length, Integer decimals) {
    return textToCurrency(text, length, decimals, false);
}
Double TextToDoubleLoose(const QString& text, Integer length, Integer decimals) {
    return textToFloating<Double>(text, length, decimals, false);
}
float TextToSingleLoose(const QString& text, Integer length, Integer decimals) {
    return textToFloating<float>(text, length, decimals, false);
}

Double UnformatNumber(const QString& text, const QString& picture) {
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString collected;
    int t = 0;  // place in the text; the picture is walked by the loop
    for (const QChar p : picture) {
        const bool more = t < text.size();
        const QChar c = more ? text[t] : QChar();
        if (p == u'0' || p == u'.') {
            if (more) collected += c;
            ++t;
        } else if (p == u'#') {
            if (more && isDigit(c)) {
                collected += c;
                ++t;
            }
        } else if (p == u',') {
            if (more && !isDigit(c)) ++t;  // a thousands separator in the text
        } else if (p == u'\\') {
            // an escape in the picture stands for no character of the text
        } else if (more && c == p) {
            ++t;  // a literal such as "-" or "/"
        }
    }
    return qzvb::Val(collected);
}

float FloorSingle(float value, Integer decimals) {
    return static_cast<float>(floorScaled(value, decimals));
}
Double FloorDouble(Double value, Integer decimals) {
    return floorScaled(value, decimals);
}
Currency FloorCurrency(Currency value, Integer decimals) {
    if (decimals >= 4) return value;
    // The currency holds four decimals; fewer are cut exactly in its own units.
    const int64_t unit = decimals >= 0 ? pow10i(4 - decimals) : pow10i(std::min(4 - decimals, 18));
    int64_t q = value.raw() / unit;
    if (value.raw() % unit != 0 && value.raw() < 0) --q;
    return Currency::fromRaw(q * unit);
}

bool IsTextBoxActive(const QWidget* control) {
    return control != nullptr;
}

void FocusFirstControl(QWidget* form, const QStringList& names) {
    if (!form) return;
    for (const QString& name : names) {
        QList<QWidget*> found = form->findChildren<QWidget*>(name);
        if (found.isEmpty()) continue;
        if (found.size() == 1 && !found.first()->property("index").isValid()) {
            if (canTakeFocus(found.first(), form)) {
                found.first()->setFocus(Qt::OtherFocusReason);
                return;
            }
            continue;
        }
        // A control array: elements in index order, only the selected ones.
        std::stable_sort(found.begin(), found.end(), [](const QWidget* a, const QWidget* b) {
            return a->property("index").toInt() < b->property("index").toInt();
        });
        for (QWidget* element : found) {
            if (!isSelected(element)) continue;
            if (canTakeFocus(element, form)) {
                element->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

void FocusControl(QWidget* form, QWidget* control) {
    if (!form || !control) return;
    if (canTakeFocus(control, form)) {
        // Focusing an option button does not change which one is chosen, so no restore is needed.
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<QWidget*> inputs = inputControls(form);
    if (!inputs.isEmpty()) {
        // The field cannot take the focus: the form's last input control decides whether it
        // may take it instead, when it comes no later in the tab order than the field.
        QWidget* last = inputs.last();
        if (!canTakeFocus(last, form)) return;
        const auto places = tabPlaces(form);
        if (places.value(last, -1) <= places.value(control, -1)) last->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!control->isVisibleTo(form)) return;
    control->setEnabled(true);
    control->setFocus(Qt::OtherFocusReason);
    control->setEnabled(false);
}

void LockEditControls(QWidget* form) {
    if (!form) return;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            lockCombo(combo);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setReadOnly(true);
            edit->setProperty(LockedProperty, true);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            spin->setReadOnly(true);
            spin->setProperty(LockedProperty, true);
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            text->setReadOnly(true);
            text->setProperty(LockedProperty, true);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            plain->setReadOnly(true);
            plain->setProperty(LockedProperty, true);
        }
    }
}

bool IsLocked(const QWidget* control) {
    return control && control->property(LockedProperty).toBool();
}

QString ModeCaption(Integer language, const QString& mode) {
    // Row 0 holds the mode codes; each language row has a fifth word that no mode selects.
    static const QStringList rows[6] = {
        {QStringLiteral("INS"), QStringLiteral("UPD"), QStringLiteral("DLT"), QStringLiteral("DSP")},
        {QStringLiteral("Add"), QStringLiteral("Update"), QStringLiteral("Delete"), QStringLiteral("Display"),
         QStringLiteral("Query")},
        {QStringLiteral("Inserta"), QStringLiteral("Actualiza"), QStringLiteral("Elimina"),
         QStringLiteral("Visualizar"), QStringLiteral("Selecciona")},
        {QStringLiteral("Inserir"), QStringLiteral("Atualizar"), QStringLiteral("Eliminar"),
         QStringLiteral("Visualizar"), QStringLiteral("Selecionar")},
        {QStringLiteral("Inserim."), QStringLiteral("Variazione"), QStringLiteral("Eliminaz"),
         QStringLiteral("Visualizzare"), QStringLiteral("Selezione")},
        {QStringLiteral("新増"), QStringLiteral("更改"), QStringLiteral("删除"), QStringLiteral("顕示"),
         QStringLiteral("查询")},
    };
    if (language < 0 || language > 5) return QString();
    int column = 3;
    for (int i = 0; i < 3; ++i)
        if (mode == rows[0][i]) {
            column = i;
            break;
        }
    return rows[language][column];
}

}  // namespace QZ_AXFUN
