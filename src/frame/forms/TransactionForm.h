// TransactionForm: the base of every form that edits exactly one row of one table, in the
// mode its caller passes: "INS" insert, "UPD" update, "DLT" delete (at once, after the
// question), "DSP" display only.
//
// The whole pattern lives here once: the start routine, the field-by-field validation with
// the next-to-validate pointer, the standard key check, the confirm with the delete question
// and the referential delete checks, the lock check and the check for a row changed by
// another user, the write in one transaction, the error handler, the field events (focus,
// keys, combo clicks) and the right-click pop-ups. A form only declares:
//   - its table, key index and table number (tableName/indexName/tableNumber),
//   - its fields in tab order (addField: attribute name, column, value description, control, key or
//     not) and the combo data sources; a check box holds 1 (ticked) or 0 (cleared), any other
//     value shows greyed and is kept by a click,
//   - its own checks (checkField) with their messages, its delete checks (addDeleteCheck),
//   - its events (U11 at start, U12 after a write) and how its key parameters map to the key.
//
// Invariants:
//   - nextToValidate: every field before it passed its check since it was last changed.
//   - A confirm writes only when every field passes and, outside "INS", the row is still as
//     it was when it was first located (old values) and this program holds its write lock.
//   - A write either commits fully or leaves the table untouched, no transaction open and no
//     pending edit; a failure is always shown and never followed by "Done".
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "frame/forms/BoundBox.h"
#include "frame/forms/QzForm.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"
#include "runtime/FieldValue.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QZDCJET;

class TransactionForm : public QzForm {
    Q_OBJECT
public:
    // The modes; stored and shown as "INS", "UPD", "DLT" and "DSP".
    enum class Mode { Insert, Update, Delete, Display };
    static QString modeText(Mode mode);
    // The mode a caller's text names; a text that names none only displays.
    static Mode modeFromText(const QString& text);

    struct Field {
        QString attribute;  // "A74LocCod": the current field name
        QString column;     // the table's field
        qzfield::ValueSpec valueSpec;
        QPointer<QWidget> control;
        bool key = false;
        bool alwaysDisabled = false;  // a key box that is never typed into
        bool keepCase = false;        // a text kept as typed, not turned to capitals
        bool typedOnUpdate = false;   // a key box open in "UPD": another key switches to its row
        bool locked = false;          // a box that only shows its value: read-only, skipped by Tab
        QZDCJET* source = nullptr;    // combos: the code stored, its text shown
        qzdb::Value screen;           // what the user typed, converted to the field's kind
        qzdb::Value read;             // as last read from the row
        qzdb::Value old;              // as first located (non-key fields), for the changed-by-another check
        Integer guard = QzFalse;      // GotFocus re-entrancy guard
        bool badDate = false;         // a date box whose text is no date (kept on the screen as typed)
        QString invalidDateTitle;     // the title of its "Fecha inválida" message
        qzforms::BoundBox bound;      // a line box: what the form last wrote into it, its reading
    };

    explicit TransactionForm(const QString& name);
    ~TransactionForm() override;

    // ---- the public face: what callers and tests see
    Mode mode() const { return Qz_mode; }
    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int k) const { return fields_[size_t(k - 1)]; }

    void Qz_Enter_exec(Integer& ValCurrCell) override;
    void Qz_Enter_exec(Integer ValCurrCell, Mode mode, Integer Isdlgmod);
    void QZMoveMnu(Integer Index) override;
    QString panelOneText() const override;

    // The mode parameter of the display entry, as the caller passes it.
    QString frQz_mode;

protected:
    // A table that must not refer to the row being deleted.
    struct DeleteCheck {
        QString table;
        QString index;
        QStringList columns;  // matched in order to the form's key fields
        QString message;
        std::unique_ptr<qzdb::Recordset> rs;
    };

    // ---- state of the pattern
    Mode Qz_mode = Mode::Display;      // the current mode
    Mode openingMode = Mode::Display;  // the mode the form was displayed with
    Integer LvlNum = 0;
    Integer changedFlag = QzFalse;
    Integer nextToValidate = 1;
    Integer errorFlag = QzFalse;
    Integer editedFlag = QzFalse;
    Integer lockFailedFlag = QzFalse;
    Integer deleteAnswer = QzFalse;
    Integer notFound = QzTrue;  // the own table's row loader

    // ---- the pattern's routines (named after their family)
    Integer SL(Integer level);
    Integer MV(Integer QZOP);
    void SA();
    Integer PR(Mode In_mode);
    Integer VA(int k);
    Integer VF(int i);
    Integer VL(int m);
    Integer WR();
    void DS();
    void BL();
    void DC();
    Integer DE();
    void ZM(Integer table);
    void UK();

    // ---- what a form declares
    virtual QString tableName() const = 0;
    virtual QString indexName() const = 0;
    virtual Integer tableNumber() const { return 1; }
    // Key screen values from the key parameters, and back.
    virtual QList<qzdb::Value> keyParameters() const = 0;
    // The form's own check of field k (not the first key field): the message to show when it
    // fails, or an empty text. A database error thrown here goes to the error handler.
    virtual QString checkField(int k) {
        (void)k;
        return QString();
    }
    // The field whose validation runs the standard key check (the row with the key looked
    // up): the first key field; a form whose key is typed in several boxes may name its last.
    virtual int keyCheckField() const;
    virtual Integer keyCheck(int k);
    // Events: U11 at start (default: display), U12 after a successful write.
    virtual void U11() { DS(); }
    virtual void U12() {}
    // The confirm was refused.
    virtual void OR() {}
    // Writes that belong with the row's own (other tables kept in step with it): run inside the
    // write's transaction, after the row is stored or deleted. False, once the user has been
    // told why, undoes the whole write and keeps the form open.
    virtual bool writeWithinTransaction() { return true; }
    // A check that has asked or told the user itself refuses its field with this text: the
    // field keeps the focus and no further message is shown.
    QString refusedAfterOwnMessage();
    // The value of the field being edited taken from its box (its check still to come).
    void takeCurrentField() { readBox(currentFieldNumber); }
    // Set the key: the referenced tables looked up for the key handed in, their values shown.
    virtual void loadReferencedValues() {}
    // The row was just read into the screen values (key validation, navigation): the form's
    // rules on the values read run here, before they are shown.
    virtual void afterRowRead() {}
    // The row to update is gone when its key is validated. False (default): "No se encontro
    // el registro" and the form closes. True: the form goes on as a new row of that key
    // (mode "INS", values empty) and the confirm inserts it.
    virtual bool keepsMissingRowAsNew() { return false; }
    // Asked inside the write's transaction (an insert or an update, under the write lock and
    // after any wait for another copy), before the row is written: false when the row's parent
    // (its taxpayer, its return) is gone. The write is then refused with "No se encontro el
    // registro", stores nothing, and the form stays open with the user's values.
    virtual bool parentStillThere() { return true; }
    // After a confirmed write: true keeps the form open as U12 left it (a form that goes on to
    // a second level); false (default) clears it for the next row in "INS" or closes it.
    virtual bool staysOpenAfterWrite() const { return false; }
    // Whether a right click on field k's box may open its pop-up now, beyond the frame's own
    // rules (display mode, locked boxes, key boxes in "UPD").
    virtual bool popupAllowedFor(int k) const {
        (void)k;
        return true;
    }

    // Declares field k = fields so far + 1, next in tab order. The control is a QLineEdit
    // (numbers, texts, dates) or a QComboBox bound to `source`; none for a column kept as read.
    Field& addField(const QString& attribute, const QString& column, const qzfield::ValueSpec& valueSpec,
                    QWidget* control, bool key = false);
    void addDeleteCheck(const QString& table, const QString& index, const QStringList& columns,
                        const QString& message);
    // The confirm and cancel buttons, after the fields in tab order, with their tool tips
    // "Grabar" and "Cancelar" and their pictures.
    void setButtons(QPushButton* enter, QPushButton* cancel);
    Field& fieldAt(int k) { return fields_[size_t(k - 1)]; }
    // Names of the editable boxes in tab order (where the focus goes after a failed write).
    QStringList editableNames() const;
    // Where the focus goes when the form starts: the first of these that can take it.
    virtual QStringList startFocusNames() const { return editableNames(); }
    // The focus back on refused field k, the field current with its whole text selected, so
    // that what the user types next replaces it.
    void focusRefusedField(int k);

    // The base's display hooks.
    void qz_Init_all() override;
    void loadPictures() override;  // the confirm and cancel buttons' pictures
    void startRoutine() override;  // UP
    void onUnload() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int fieldOf(QObject* control) const;
    static qzdb::Value toColumn(const Field& f);
    void display(int k);
    void readBox(int k);
    void loadRow();
    void screenFromRead(bool nonKeyOnly = false);
    QList<qzdb::Value> keyValues() const;
    void seekKey();
    void showCaption();
    void focusFirstEditable();
    Integer failField(int k, const QString& message, int style = 48, const QString& title = QString());
    Integer errorInField(int k, int number, const QString& text);
    void writeFailed(const qzdb::DbError& e);
    void refuseAsParentGone();
    bool referencedElsewhere();
    bool rowChangedByAnother();
    void openTables();
    void closeTables();

    // events
    void GotFocus(int k);
    void LostFocus(int k);
    void ComboClick(int k);
    void enterGotFocus();
    void enterClick();
    void cancelClick();
    bool popupAllowed(int k) const;
    void requestUnload();

    std::vector<Field> fields_;
    std::vector<DeleteCheck> deleteChecks_;
    std::unique_ptr<qzdb::Recordset> own_;
    QPointer<QPushButton> enter_;
    QPointer<QPushButton> cancel_;
    QPointer<QWidget> lastTabStop_;  // the control declared last, for the tab order
    Integer loopGuard_ = QzFalse;
    Integer enterGuard_ = QzFalse;
    bool started_ = false;
    bool enterRefused_ = false;     // field events count from the start routine on
    bool ownMessageShown_ = false;  // the check that just failed told the user itself
};
