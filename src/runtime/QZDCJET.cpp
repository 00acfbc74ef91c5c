/*
 * Implements QZDCJET by keeping keys_, descriptions_, count_ and empty_ in step with the bound
 * control: each change goes to the control through the QZDC helpers and then to both lists. Those
 * helpers try the bound object as a QComboBox, then a QListWidget, then a QzListControl, and do
 * nothing for any other object. Look-ups walk the lists in order, comparing keys with sameKey and
 * descriptions right-trimmed. The source settings must be made before FillControl, and
 * FillFromTable makes them in one call. SourceControl sets the kind, which decides whether text is
 * read through the selection or through a shown edit.
 */
#include "runtime/QZDCJET.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/QZDCTYPE_MOD.h"
#include "runtime/qz_strf_mod.h"

namespace {

using qzdb::Value;

// Only text keys are right-trimmed, so "AB  " and "AB" become the same key; numbers, money and
// dates pass through unchanged.
Value trimmedKey(const Value& key) {
    return key.kind() == Value::Kind::Text ? Value(qz_strf_mod::RTrim(key.toText())) : key;
}

// Equality of two keys of possibly different types.
bool sameKey(const Value& a, const Value& b) {
    // Null never equals anything, not even another Null, so a Null key is never found.
    if (a.isNull() || b.isNull()) return false;
    if (a.isNumeric() && b.isNumeric()) {
        // If either side is a double, both sides compare as doubles, so 2 equals 2.0.
        if (a.kind() == Value::Kind::Double || b.kind() == Value::Kind::Double)
            return a.toDouble() == b.toDouble();
        // Integers and money compare exactly in ten-thousandths.
        auto raw = [](const Value& v) {
            // An integer 3 becomes 3 * Currency::Scale and money uses its raw scaled count, so 3
            // and money 3.0000 are equal without any rounding.
            return v.kind() == Value::Kind::Currency ? v.toCurrency().raw() : v.toInt64() * Currency::Scale;
        };
        return raw(a) == raw(b);
    }
    if (a.kind() == Value::Kind::Text && b.kind() == Value::Kind::Text) return a.toText() == b.toText();
    if (a.kind() == Value::Kind::Date && b.kind() == Value::Kind::Date) return a.toDate() == b.toDate();
    // Any other pairing, such as the number 3 with the text "3", or a date with a text, is
    // unequal.
    return false;
}

// Orders descriptions for the sorted fill: two numbers by value, two dates by date, and any other
// pair by text in Spanish order, so a number beside a text compares as text.
bool descriptionLess(const Value& a, const Value& b) {
    if (a.isNumeric() && b.isNumeric()) return a.toDouble() < b.toDouble();
    if (a.kind() == Value::Kind::Date && b.kind() == Value::Kind::Date) return a.toDate() < b.toDate();
    return qz_strf_mod::CompareSpanish(a.toText(), b.toText()) < 0;
}

}  // namespace

Integer QZDCJET::FillControl() {
    // The lists are emptied before any check, so a failed fill leaves no keys to look up while the
    // control keeps showing its old entries.
    keys_.clear();
    descriptions_.clear();
    count_ = 0;
    // A control of KindOther, or a missing control or database, fails without a message.
    if (kind_ == QZDCTYPE_MOD::KindOther || !control_ || !db_) return FillFailed;
    try {
        struct Row {
            qzdb::Value key;
            qzdb::Value description;
        };
        // All rows are read into memory first, so they can be sorted before the control is
        // touched.
        QList<Row> rows;
        auto rs = db_->OpenRecordset(table_, qzdb::dbReadOnly);
        while (!rs->isEOF()) {
            rows.append({rs->Field(key_), rs->Field(field_)});
            rs->MoveNext();
        }
        rs->Close();
        if (rows.isEmpty()) {
            // The control keeps what it shows; the lists have nothing to look up.
            empty_ = true;
            return 0;
        }
        // stable_sort keeps rows with equal descriptions in table order.
        if (sorted_ != 0)
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                return descriptionLess(a.description, b.description);
            });
        // The control is cleared only after a successful read, so a database error leaves its old
        // entries showing.
        QZDCRemoveAll();
        // Rows past MaxEntries are dropped: a table of 40000 rows loads 32767 entries.
        const int n = std::min<int>(rows.size(), MaxEntries);
        keys_.reserve(n);
        descriptions_.reserve(n);
        for (int i = 0; i < n; ++i) {
            const qzdb::Value key = trimmedKey(rows[i].key);
            // A Null description becomes an empty text, while a Null key stays Null and so can
            // never be looked up.
            const QString description =
                rows[i].description.isNull() ? QString() : rows[i].description.toText();
            QZDCAddItem(key.toText(), description);
            keys_.append(key);
            descriptions_.append(description);
            ++count_;
            empty_ = false;
        }
        return 0;
    } catch (const qzdb::DbError& e) {
        qzui::MsgBox(QString::number(e.number()) + u' ' + e.description(), qzui::vbOKOnly);
        return FillFailed;
    }
}

void QZDCJET::AddItem(const qzdb::Value& LKey, const QString& LCaption, Integer lPos) {
    const qzdb::Value key = trimmedKey(LKey);
    if (lPos > 0) {
        // lPos is 1-based and is clamped to count_: with 3 entries, lPos 1 inserts at index 0 and
        // lPos 10 inserts at index 3, which is the end.
        const int at = std::min<int>(lPos - 1, count_);
        QZDCAddItem(key.toText(), LCaption, static_cast<Integer>(at));
        keys_.insert(at, key);
        descriptions_.insert(at, LCaption);
    } else {
        QZDCAddItem(key.toText(), LCaption);
        keys_.append(key);
        descriptions_.append(LCaption);
    }
    ++count_;
    empty_ = false;
}

void QZDCJET::Clear() {
    QZDCRemoveAll();
    keys_.clear();
    descriptions_.clear();
    count_ = 0;
    empty_ = true;
}

void QZDCJET::RemoveItem(const qzdb::Value& key) {
    const int i = GetOrd(key);
    // GetOrd gives -1 both when the key is absent and while the empty flag is set.
    if (i < 0 || i >= count_) {
        qzui::MsgBox(QStringLiteral("Invalid Combo Key"), qzui::vbOKOnly);
        return;
    }
    QZDCRemoveItem(static_cast<Integer>(i));
    keys_.removeAt(i);
    descriptions_.removeAt(i);
    --count_;
}

qzdb::Value QZDCJET::GetIdx(Long Ordinal) const {
    // Ordinal is 0-based here, unlike iValue; anything outside the entries gives Null.
    if (empty_ || Ordinal < 0 || Ordinal >= count_) return qzdb::Value();
    return keys_.value(Ordinal);
}

QString QZDCJET::Text() const {
    return QZDCGetText();
}
void QZDCJET::Text(const QString& newText) {
    QZDCSetText(newText);
}

qzdb::Value QZDCJET::Value() const {
    // Drop-down kinds have no selection index, so the key is found from the shown text; a text
    // matching no entry yields the number 0, not Null.
    if (kind_ == QZDCTYPE_MOD::KindDropDown || kind_ == QZDCTYPE_MOD::KindValueDropDown)
        return GetValue(shownText());
    // With nothing selected, selectedIndex gives -1 and GetIdx turns that into Null.
    return GetIdx(selectedIndex());
}

void QZDCJET::Value(const qzdb::Value& CombIdx) {
    SetIdx(CombIdx);
}

QString QZDCJET::GetText(const qzdb::Value& CombIdx) const {
    for (int i = 0; i < count_; ++i)
        if (sameKey(keys_[i], CombIdx)) return descriptions_[i];
    return QString();
}

qzdb::Value QZDCJET::GetValue(const QString& CombTxt) const {
    const QString wanted = qz_strf_mod::RTrim(CombTxt);
    for (int i = 0; i < count_; ++i)
        if (qz_strf_mod::RTrim(descriptions_[i]) == wanted) return keys_[i];
    return qzdb::Value(0);
}

QString QZDCJET::iText(Integer aPosV) const {
    if (aPosV < 1 || aPosV > count_) return QString();
    return descriptions_[aPosV - 1];
}

qzdb::Value QZDCJET::iValue(Integer aPosV) const {
    // Outside the entries this returns an empty text value, not the Null that GetIdx returns.
    if (aPosV < 1 || aPosV > count_) return qzdb::Value(QString());
    return keys_[aPosV - 1];
}

Integer QZDCJET::GetOrdText(const QString& CombTxt) const {
    if (empty_) return -1;
    const QString wanted = qz_strf_mod::RTrim(CombTxt);
    for (int i = 0; i < count_; ++i)
        if (qz_strf_mod::RTrim(descriptions_[i]) == wanted) return static_cast<Integer>(i);
    return -1;
}

Integer QZDCJET::GetOrd(const qzdb::Value& CombIdx) const {
    if (empty_) return -1;
    // The wanted key is trimmed like the stored keys, so a text key with trailing blanks still
    // matches.
    const qzdb::Value wanted = trimmedKey(CombIdx);
    for (int i = 0; i < count_; ++i)
        if (sameKey(keys_[i], wanted)) return static_cast<Integer>(i);
    return -1;
}

Integer QZDCJET::SetIdx(const qzdb::Value& CombIdx) {
    // i is -1 when the key is absent, and each kind then shows no selection: combo index -1, a
    // list with no current row and a cleared selection, or an empty value.
    const int i = GetOrd(CombIdx);
    InSet = QzTrue;
    switch (kind_) {
        case QZDCTYPE_MOD::KindCombo:
            if (auto* combo = qobject_cast<QComboBox*>(control_.data())) combo->setCurrentIndex(i);
            break;
        case QZDCTYPE_MOD::KindList:
            if (auto* list = qobject_cast<QListWidget*>(control_.data())) {
                list->setCurrentRow(i);
                if (i < 0) list->clearSelection();
            }
            break;
        case QZDCTYPE_MOD::KindGridColumn:
            if (auto* column = dynamic_cast<QzListControl*>(control_.data()))
                column->setValue(i >= 0 ? qzdb::Value(column->itemText(i)) : qzdb::Value());
            break;
        case QZDCTYPE_MOD::KindDropDown: {
            // KindDropDown writes the description into the secondary control, while
            // KindValueDropDown writes it into the bound control itself.
            const qzdb::Value v = i >= 0 ? qzdb::Value(descriptions_[i]) : qzdb::Value();
            if (auto* target = dynamic_cast<QzListControl*>(secondary_.data()))
                target->setValue(v);
            else if (auto* edit = qobject_cast<QLineEdit*>(secondary_.data()))
                edit->setText(v.toText());
            break;
        }
        case QZDCTYPE_MOD::KindValueDropDown:
            if (auto* target = dynamic_cast<QzListControl*>(control_.data()))
                target->setValue(i >= 0 ? qzdb::Value(descriptions_[i]) : qzdb::Value(QString()));
            break;
        default:
            break;
    }
    InSet = QzFalse;
    return 0;
}

void QZDCJET::SourceControl(QObject* control) {
    control_ = control;
    // The kind is derived once, here; replacing the control later changes how every other method
    // reads and writes it.
    kind_ = QZDCTYPE_MOD::ControlKind(control);
}

void QZDCJET::SecondaryControl(QObject* control) {
    secondary_ = control;
}

void QZDCJET::QZDCRemoveAll() {
    if (auto* combo = qobject_cast<QComboBox*>(control_.data()))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(control_.data()))
        list->clear();
    else if (auto* other = dynamic_cast<QzListControl*>(control_.data()))
        other->removeAll();
}

void QZDCJET::QZDCAddItem(const QString& StrKeyValue, const QString& FldValue, Integer lPos) {
    const bool keyed = kind_ == QZDCTYPE_MOD::KindDropDown || kind_ == QZDCTYPE_MOD::KindValueDropDown;
    // Drop-down kinds store "key;description", so key 7 and "Salta" give "7;Salta"; other kinds
    // store the description alone.
    const QString entry = keyed ? StrKeyValue + u';' + FldValue : FldValue;
    if (auto* combo = qobject_cast<QComboBox*>(control_.data())) {
        // A negative or too-large lPos appends the entry.
        if (lPos < 0 || lPos >= combo->count())
            combo->addItem(entry);
        else
            combo->insertItem(lPos, entry);
    } else if (auto* list = qobject_cast<QListWidget*>(control_.data())) {
        if (lPos < 0 || lPos >= list->count())
            list->addItem(entry);
        else
            list->insertItem(lPos, entry);
    } else if (auto* other = dynamic_cast<QzListControl*>(control_.data())) {
        other->addItem(entry, lPos);
    }
}

void QZDCJET::QZDCRemoveItem(Integer iItem) {
    if (auto* combo = qobject_cast<QComboBox*>(control_.data()))
        combo->removeItem(iItem);
    else if (auto* list = qobject_cast<QListWidget*>(control_.data()))
        delete list->takeItem(iItem);
    else if (auto* other = dynamic_cast<QzListControl*>(control_.data()))
        other->removeItem(iItem);
}

int QZDCJET::selectedIndex() const {
    if (auto* combo = qobject_cast<QComboBox*>(control_.data())) return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(control_.data())) {
        const int row = list->currentRow();
        // A current row that is not selected counts as no selection, so after SetIdx clears a
        // list's selection, Value reads Null.
        return row >= 0 && list->item(row)->isSelected() ? row : -1;
    }
    return -1;
}

QString QZDCJET::shownText() const {
    // KindDropDown shows its text in the secondary control; KindValueDropDown shows it in the
    // bound control.
    const QObject* shown = kind_ == QZDCTYPE_MOD::KindDropDown ? secondary_.data() : control_.data();
    if (auto* target = dynamic_cast<const QzListControl*>(shown)) return target->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(shown)) return edit->text();
    return QString();
}

QString QZDCJET::QZDCGetText() const {
    if (kind_ == QZDCTYPE_MOD::KindDropDown || kind_ == QZDCTYPE_MOD::KindValueDropDown) return shownText();
    const int i = selectedIndex();
    if (i < 0) return QString();
    if (auto* combo = qobject_cast<QComboBox*>(control_.data())) return combo->itemText(i);
    if (auto* list = qobject_cast<QListWidget*>(control_.data())) return list->item(i)->text();
    return QString();
}

void QZDCJET::QZDCSetText(const QString& Text) {
    if (kind_ == QZDCTYPE_MOD::KindDropDown || kind_ == QZDCTYPE_MOD::KindValueDropDown) {
        // The entry whose description matches the text shown now is renamed before that text
        // changes; when none matches, only the control changes.
        const int i = GetOrdText(shownText());
        if (i >= 0) descriptions_[i] = Text;
        QObject* shown = kind_ == QZDCTYPE_MOD::KindDropDown ? secondary_.data() : control_.data();
        if (auto* target = dynamic_cast<QzListControl*>(shown))
            target->setText(Text);
        else if (auto* edit = qobject_cast<QLineEdit*>(shown))
            edit->setText(Text);
        return;
    }
    const int i = selectedIndex();
    // With nothing selected, neither the lists nor the control change.
    if (i < 0 || i >= count_) return;
    descriptions_[i] = Text;
    if (auto* combo = qobject_cast<QComboBox*>(control_.data()))
        combo->setItemText(i, Text);
    else if (auto* list = qobject_cast<QListWidget*>(control_.data()))
        list->item(i)->setText(Text);
}

Integer QZDCJET::FillFromTable(QObject* control, qzdb::Database* db, const QString& table, const QString& key,
                               const QString& field, Integer sorted) {
    SourceControl(control);
    // Clear runs after SourceControl, so the new control is emptied rather than the old one.
    Clear();
    SourceDB(db);
    SourceTbl(table);
    SourceKey(key);
    SourceField(field);
    Sorted(sorted);
    return FillControl();
}
