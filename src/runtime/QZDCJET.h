// QZDCJET: the data source between a combo box (or list box) that shows descriptions and a
// form variable that holds a key (a locality code, an account type, a CUIT...).
//
// It keeps the keys and descriptions in two parallel lists, indexed from 0 in the order of the
// control's entries, fills them from a table (FillControl) or entry by entry (AddItem),
// mirrors every entry into the bound control, and translates between the control's selection
// and the key. Keys keep their type (number, money or text; a text key is kept right-trimmed);
// a number equals a number of equal value, a text equals an identical text (case counts), and
// a number never equals a text.
//
// Invariants: Count() is the number of entries in both lists; while the empty flag is set
// (after Clear, and after a fill that found no rows) every look-up finds nothing. InSet is -1
// only while SetIdx changes the control's selection, so that a form's click handler can tell
// a selection made by the program from one made by the user.
//
// Table, key and description names are set by program code only (never from what a user typed);
// the engine quotes them and binds every value.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

class QObject;
namespace qzdb {
class Database;
}

class QZDCJET {
public:
    // Most entries a table fill loads: the largest 16-bit count.
    static constexpr int MaxEntries = 32767;
    // Result of FillControl when it failed or no control is bound.
    static constexpr Integer FillFailed = 156;

    Integer InSet = QzFalse;

    // Loads the lists and the control from SourceTbl: key SourceKey, description SourceField,
    // in description order when Sorted is non-zero (Spanish order: accented letters among their
    // base letters, ñ after n, case ignored), else in the table's own order. At most
    // MaxEntries entries. Returns 0, or FillFailed after showing "number description" of a
    // database error (or, without a message, when no control or database is bound).
    Integer FillControl();
    // Inserts an entry before the 1-based place lPos, or appends it when lPos is not above 0.
    void AddItem(const qzdb::Value& LKey, const QString& LCaption, Integer lPos = 0);
    // Empties the control and the lists; Count 0; empty flag set.
    void Clear();
    // Removes the entry with that key; "Invalid Combo Key" when there is none.
    void RemoveItem(const qzdb::Value& key);
    // The key at a 0-based index; Null (no value) outside the entries or while empty.
    qzdb::Value GetIdx(Long Ordinal) const;

    // The description of the selected entry; assigning renames it.
    QString Text() const;
    void Text(const QString& newText);
    // The key of the selected entry (Null when nothing is selected); assigning selects by key.
    qzdb::Value Value() const;
    void Value(const qzdb::Value& CombIdx);
    Integer Count() const { return count_; }

    // The description of the first entry with that key; an empty text when none.
    QString GetText(const qzdb::Value& CombIdx) const;
    // The key of the first entry with that description (both right-trimmed); the number 0 when none.
    qzdb::Value GetValue(const QString& CombTxt) const;
    // Description and key at a 1-based place; an empty text outside the entries.
    QString iText(Integer aPosV) const;
    qzdb::Value iValue(Integer aPosV) const;
    // 0-based index of the first entry with that description / key (texts right-trimmed);
    // -1 when none or while empty.
    Integer GetOrdText(const QString& CombTxt) const;
    Integer GetOrd(const qzdb::Value& CombIdx) const;
    // Selects the entry with that key in the control (nothing when there is none); always 0.
    Integer SetIdx(const qzdb::Value& CombIdx);

    // Source settings.
    void SourceControl(QObject* control);
    void SecondaryControl(QObject* control);
    void SourceField(const QString& field) { field_ = field; }
    void SourceKey(const QString& key) { key_ = key; }
    void SourceDB(qzdb::Database* db) { db_ = db; }
    void SourceTbl(const QString& table) { table_ = table; }
    void Sorted(Integer sorted) { sorted_ = sorted; }
    // All of the above at once for a table source, the control emptied, then FillControl.
    Integer FillFromTable(QObject* control, qzdb::Database* db, const QString& table, const QString& key,
                          const QString& field, Integer sorted);

    // The bound control's kind (QZDCTYPE_MOD).
    Integer Kind() const { return kind_; }
    bool IsEmpty() const { return empty_; }

    // The control's side.
    void QZDCRemoveAll();
    // Adds an entry to the control (key + ";" + description for kinds 4 and 6) at the 0-based
    // place lPos, or at the end when lPos is negative.
    void QZDCAddItem(const QString& StrKeyValue, const QString& FldValue, Integer lPos = -1);
    void QZDCRemoveItem(Integer iItem);
    QString QZDCGetText() const;
    void QZDCSetText(const QString& Text);

private:
    int selectedIndex() const;
    QString shownText() const;  // kinds 4 and 6

    QPointer<QObject> control_;
    QPointer<QObject> secondary_;
    Integer kind_ = 0;
    qzdb::Database* db_ = nullptr;
    QString table_, key_, field_;
    Integer sorted_ = 0;

    QList<qzdb::Value> keys_;
    QStringList descriptions_;
    Integer count_ = 0;
    bool empty_ = false;
};
