#include "frame/forms/TransactionForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <utility>

#include "frame/forms/FormHost.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/MsgBox.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldWidth.h"
#include "runtime/Globals.h"
#include "runtime/QZDCJET.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_strf_mod.h"

using qzdb::DbError;
using qzdb::Value;
using namespace qzui;

namespace {

constexpr int NotFoundError = 1051;
const char* const NotFoundText = "No se encontro el registro";

bool isLineEdit(const TransactionForm::Field& f) {
    return qobject_cast<QLineEdit*>(f.control) != nullptr;
}
bool isCombo(const TransactionForm::Field& f) {
    return qobject_cast<QComboBox*>(f.control) != nullptr;
}
bool isCheckBox(const TransactionForm::Field& f) {
    return qobject_cast<QCheckBox*>(f.control) != nullptr;
}
bool isTextBox(const TransactionForm::Field& f) {
    return f.valueSpec.kind == qzfield::ValueKind::Text && isLineEdit(f);
}
// Text boxes take and show their text in capitals unless the field keeps the case typed.
bool inCapitals(const TransactionForm::Field& f) {
    return f.valueSpec.kind == qzfield::ValueKind::Text && !f.keepCase;
}

}  // namespace

TransactionForm::TransactionForm(const QString& name) : QzForm(name) {}

QString TransactionForm::modeText(Mode mode) {
    switch (mode) {
        case Mode::Insert:
            return QStringLiteral("INS");
        case Mode::Update:
            return QStringLiteral("UPD");
        case Mode::Delete:
            return QStringLiteral("DLT");
        case Mode::Display:
            break;
    }
    return QStringLiteral("DSP");
}

TransactionForm::Mode TransactionForm::modeFromText(const QString& text) {
    for (Mode m : {Mode::Insert, Mode::Update, Mode::Delete}) {
        if (text == modeText(m)) return m;
    }
    return Mode::Display;
}

TransactionForm::~TransactionForm() = default;

// ---------------------------------------------------------------- declarations

TransactionForm::Field& TransactionForm::addField(const QString& attribute, const QString& column,
                                                  const qzfield::ValueSpec& valueSpec, QWidget* control,
                                                  bool key) {
    Field f;
    f.attribute = attribute;
    f.column = column;
    f.valueSpec = valueSpec;
    f.control = control;
    f.key = key;
    f.screen = f.read = f.old = qzfield::emptyValue(valueSpec.kind);
    fields_.push_back(std::move(f));
    const int k = fieldCount();
    // A field without a control (a column kept as read and written back) has no events.
    if (!control) return fields_.back();
    if (lastTabStop_) setTabOrder(lastTabStop_, control);
    lastTabStop_ = control;
    control->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        FieldPopups::Hooks hooks;
        hooks.allowed = [this, k] { return popupAllowed(k); };
        hooks.popupOpen = [this](bool open) { popupFlag = open ? QzTrue : QzFalse; };
        hooks.afterWrite = [this, k](QLineEdit*) {
            currentFieldNumber = Integer(k);
            readBox(k);
        };
        FieldPopups::AttachForValue(box, valueSpec, hooks);
        fields_.back().bound = qzforms::BoundBox(box, valueSpec);
        // Typing stops at the field's length, so a digit too many is never taken silently (what
        // is typed within it and still beyond the field's range is clamped, with a beep).
        fields_.back().bound.limitTypingToField();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::activated, this, [this, k](int) { ComboClick(k); });
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        connect(check, &QCheckBox::clicked, this, [this, k] { ComboClick(k); });
    }
    return fields_.back();
}

void TransactionForm::addDeleteCheck(const QString& table, const QString& index, const QStringList& columns,
                                     const QString& message) {
    DeleteCheck c;
    c.table = table;
    c.index = index;
    c.columns = columns;
    c.message = message;
    deleteChecks_.push_back(std::move(c));
}

void TransactionForm::setButtons(QPushButton* enter, QPushButton* cancel) {
    enter_ = enter;
    cancel_ = cancel;
    if (lastTabStop_) setTabOrder(lastTabStop_, enter);
    setTabOrder(enter, cancel);
    lastTabStop_ = cancel;
    enter->setToolTip(QStringLiteral("Grabar"));
    cancel->setToolTip(QStringLiteral("Cancelar"));
    enter->installEventFilter(this);
    connect(enter, &QPushButton::clicked, this, [this] { enterClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    setCancelButton(cancel);
}

QStringList TransactionForm::editableNames() const {
    QStringList names;
    for (const Field& f : fields_) {
        if (!f.alwaysDisabled && !f.locked && f.control) names << f.control->objectName();
    }
    return names;
}

int TransactionForm::fieldOf(QObject* control) const {
    for (int i = 0; i < fieldCount(); ++i) {
        if (fields_[size_t(i)].control == control) return i + 1;
    }
    return 0;
}

// ---------------------------------------------------------------- values

Value TransactionForm::toColumn(const Field& f) {
    if (f.valueSpec.kind == qzfield::ValueKind::Text) return Value(qz_strf_mod::RTrim(f.screen.toText()));
    return qzfield::fromStored(f.valueSpec.kind, f.screen);
}

// Shows field k's screen value in its box, formatted.
void TransactionForm::display(int k) {
    Field& f = fieldAt(k);
    if (!f.control) return;
    if (isCombo(f)) {
        // A key with no entry (0: none chosen) shows no entry rather than a stale one.
        if (f.source && f.source->GetOrd(f.screen) >= 0)
            f.source->SetIdx(f.screen);
        else if (auto* combo = qobject_cast<QComboBox*>(f.control))
            combo->setCurrentIndex(-1);
        return;
    }
    if (auto* check = qobject_cast<QCheckBox*>(f.control)) {
        const int64_t v = f.screen.toInt64();
        const QSignalBlocker block(check);
        check->setTristate(v != 0 && v != 1);
        check->setCheckState(v == 1 ? Qt::Checked : v == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
        return;
    }
    auto* box = qobject_cast<QLineEdit*>(f.control);
    if (!box) return;
    const QSignalBlocker block(box);
    f.bound.showValue(f.screen, true);
}

// Reads field k's box into its screen value and shows it again.
void TransactionForm::readBox(int k) {
    if (k < 1 || k > fieldCount()) return;
    Field& f = fieldAt(k);
    if (!f.control) return;
    if (auto* combo = qobject_cast<QComboBox*>(f.control)) {
        if (f.source)
            f.screen = qzfield::fromStored(f.valueSpec.kind, f.source->GetIdx(Long(combo->currentIndex())));
    } else if (auto* check = qobject_cast<QCheckBox*>(f.control)) {
        // Greyed keeps the value it stands for.
        if (check->checkState() != Qt::PartiallyChecked)
            f.screen = qzfield::fromStored(f.valueSpec.kind, Value(check->isChecked() ? 1 : 0));
    } else if (f.bound.box()) {
        // The text the form wrote itself stands for the value as it is (an amount kept to four
        // decimals shows two): only a text the user changed is converted.
        if (f.bound.edited() || f.badDate) {
            const qzforms::BoundBox::Reading typed = f.bound.read(f.screen);
            // Text that is no date stays as typed for its message.
            f.badDate = typed.badDate;
            if (f.badDate) {
                if (nextToValidate > k) nextToValidate = Integer(k);
                return;
            }
            f.screen = typed.value;
        }
    }
    display(k);
    if (nextToValidate > k) nextToValidate = Integer(k);
}

// The row loader of the own table: not-found flag, Null giving the empty value.
void TransactionForm::loadRow() {
    notFound = (!own_ || own_->NoMatch() || own_->isEOF() || own_->isBOF()) ? QzTrue : QzFalse;
    for (Field& f : fields_) {
        f.read = notFound ? qzfield::emptyValue(f.valueSpec.kind)
                          : qzfield::fromStored(f.valueSpec.kind, own_->Field(f.column));
    }
}

void TransactionForm::screenFromRead(bool nonKeyOnly) {
    for (Field& f : fields_) {
        if (!(nonKeyOnly && f.key)) f.screen = f.read;
    }
}

QList<Value> TransactionForm::keyValues() const {
    QList<Value> key;
    for (const Field& f : fields_) {
        if (f.key) key << toColumn(f);
    }
    return key;
}

void TransactionForm::seekKey() {
    if (!own_) throw DbError::fromNumber(qzdb::err::ObjectClosed);
    own_->Seek(QStringLiteral("="), keyValues());
    if (Qz_db) Qz_db->Idle();
    loadRow();
}

void TransactionForm::showCaption() {
    qzforms::setPanelText(1, QZ_AXFUN::ModeCaption(2, modeText(Qz_mode)));
}

// On activation panel 1 shows the mode itself; the routines show its caption.
QString TransactionForm::panelOneText() const {
    return modeText(Qz_mode);
}

void TransactionForm::focusFirstEditable() {
    QZ_AXFUN::FocusFirstControl(this, editableNames());
}

// ---------------------------------------------------------------- tables

void TransactionForm::openTables() {
    for (DeleteCheck& c : deleteChecks_) {
        c.rs = Qz_db->OpenRecordset(c.table, qzdb::dbReadOnly);
        c.rs->SetIndex(c.index);
    }
    own_ = Qz_db->OpenRecordset(tableName(), qzdb::dbEditable);
    own_->SetIndex(indexName());
    loadRow();
}

void TransactionForm::closeTables() {
    for (DeleteCheck& c : deleteChecks_) c.rs.reset();
    own_.reset();
}

// ---------------------------------------------------------------- display hooks

void TransactionForm::qz_Init_all() {
    Qz_mode = openingMode = Mode::Display;
    LvlNum = 0;
    changedFlag = errorFlag = editedFlag = lockFailedFlag = deleteAnswer = QzFalse;
    notFound = QzTrue;
    nextToValidate = 1;
    loopGuard_ = enterGuard_ = QzFalse;
    started_ = false;
    closeRequest = QzFalse;
    actionFlag = QzFalse;
    for (Field& f : fields_) {
        f.screen = f.read = f.old = qzfield::emptyValue(f.valueSpec.kind);
        f.guard = QzFalse;
        f.bound.setCapitals(inCapitals(f));
        if (QLineEdit* box = f.bound.box()) {
            box->setReadOnly(f.locked);
            if (f.locked) box->setFocusPolicy(Qt::NoFocus);
            f.bound.clear();
        }
    }
}

void TransactionForm::loadPictures() {
    if (enter_) setPicture(enter_, QStringLiteral(".\\Grabar.jpg"));
    if (cancel_) setPicture(cancel_, QStringLiteral(".\\Cancelar2.bmp"));
}

void TransactionForm::onUnload() {
    closeTables();
    if (Qz_db) Qz_db->Idle();
}

// UP: the start routine.
void TransactionForm::startRoutine() {
    currentFieldName = QStringLiteral(" ");
    LvlNum = 0;
    changedFlag = QzFalse;
    closeRequest = QzFalse;
    Qz_mode = openingMode = modeFromText(frQz_mode);
    try {
        openTables();
    } catch (const DbError& e) {
        // Without its tables the form cannot work: say why and close.
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        closeRequest = QzTrue;
        shownFlag = QzTrue;
        UnloadForm();
        return;
    }
    for (Field& f : fields_) f.old = qzfield::emptyValue(f.valueSpec.kind);
    SL(1);
    nextToValidate = 1;
    U11();
    if (!closeRequest) {
        showCaption();
        SA();
    }

    if (Qz_mode == Mode::Display || Qz_mode == Mode::Delete) {
        bool found = false;
        try {
            seekKey();
            ZM(tableNumber());
            found = !notFound;
        } catch (const DbError& e) {
            Integer status = 0;
            QZ_LOCFU_MOD::ShowDbError(status, e);
            found = false;
            closeRequest = QzTrue;
        }
        if (!found) {
            if (!closeRequest) MsgBox(QString::fromUtf8(NotFoundText), vbExclamation);
            requestUnload();
            return;
        }
        if (Qz_mode == Mode::Display) {
            screenFromRead();
            DS();
            for (Field& f : fields_) {
                if (auto* box = qobject_cast<QLineEdit*>(f.control)) box->setReadOnly(true);
            }
        } else {
            Qz_Enter_exec(QzTrue, Mode::Delete, QzFalse);
            requestUnload();
            return;
        }
    }
    if (closeRequest) {
        requestUnload();
        return;
    }
    // Field events count from here: focus moves while the form is set up (a key box being
    // disabled, the window being shown) are not the user's.
    started_ = true;
    QZ_AXFUN::FocusFirstControl(this, startFocusNames());
    if (!isLoaded()) return;  // its GotFocus closed the form
    // The form's window may not be active yet, and its activation is no field event: the
    // first field gets its GotFocus here.
    const int k = fieldOf(focusWidget());
    if (k > 0 && currentFieldNumber != k) GotFocus(k);
}

void TransactionForm::requestUnload() {
    closeRequest = QzTrue;
    shownFlag = QzTrue;
    UnloadForm();
}

// ---------------------------------------------------------------- routines

Integer TransactionForm::SL(Integer level) {
    LvlNum = level;
    if (level == 1) Qz_mode = openingMode;
    showCaption();
    return QzTrue;
}

// Navigation: 1 first, 2 next, 3 previous, 4 last, 5 first row at or after the key typed,
// 6 after a delete.
Integer TransactionForm::MV(Integer QZOP) {
    if (!own_) return 0;
    try {
        if (own_->RecordCount() == 0) {
            Qz_mode = Mode::Insert;
            showCaption();
            return 101;
        }
        switch (QZOP) {
            case 1:
                own_->MoveFirst();
                break;
            case 2:
                own_->MoveNext();
                if (own_->isEOF()) own_->MoveLast();
                break;
            case 3:
                own_->MovePrevious();
                if (own_->isBOF()) own_->MoveFirst();
                break;
            case 4:
                own_->MoveLast();
                break;
            case 5:
                own_->Seek(QStringLiteral(">="), keyValues());
                if (own_->NoMatch()) own_->MoveLast();
                break;
            case 6:
                own_->MoveNext();
                if (own_->isEOF()) own_->MoveLast();
                break;
            default:
                return 0;
        }
        loadRow();
        ZM(tableNumber());
        screenFromRead();
        afterRowRead();
        DS();
    } catch (const DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) {
            Integer status = 0;
            QZ_LOCFU_MOD::ShowDbError(status, e);
        }
    }
    return 0;
}

// Set the key: key values from the parameters, shown; key boxes only typed into in "INS".
void TransactionForm::SA() {
    const QList<Value> params = keyParameters();
    int i = 0;
    for (int k = 1; k <= fieldCount(); ++k) {
        Field& f = fieldAt(k);
        if (!f.key) continue;
        if (i < params.size()) f.screen = qzfield::fromStored(f.valueSpec.kind, params[i]);
        ++i;
        display(k);
        const bool typed = Qz_mode == Mode::Insert || (f.typedOnUpdate && Qz_mode == Mode::Update);
        if (f.control) f.control->setEnabled(!f.alwaysDisabled && typed);
    }
    nextToValidate = 1;
    try {
        loadReferencedValues();
    } catch (const DbError& e) {
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
    }
}

void TransactionForm::DS() {
    for (int k = 1; k <= fieldCount(); ++k) {
        try {
            display(k);
        } catch (...) {
            // a value that cannot be shown stays blank
        }
    }
}

void TransactionForm::BL() {
    for (Field& f : fields_) f.screen = qzfield::emptyValue(f.valueSpec.kind);
}

void TransactionForm::ZM(Integer table) {
    if (table != tableNumber() && table != 0) return;
    for (Field& f : fields_) {
        if (!f.key) f.old = f.read;
    }
}

void TransactionForm::UK() {
    try {
        if (own_) own_->MoveFirst();
        if (Qz_db) Qz_db->Idle();
    } catch (const DbError&) {}
}

// Prepare a delete.
void TransactionForm::DC() {
    Qz_mode = Mode::Delete;
    openingMode = Qz_mode;
    if (!errorFlag) {
        const QList<Value> params = keyParameters();
        int i = 0;
        for (Field& f : fields_) {
            if (!f.key) continue;
            if (i < params.size()) f.screen = qzfield::fromStored(f.valueSpec.kind, params[i]);
            ++i;
        }
    }
    screenFromRead(true);
    DS();
}

Integer TransactionForm::DE() {
    Qz_mode = Mode::Delete;
    return WR() == QzTrue ? QzTrue : QzFalse;
}

Integer TransactionForm::VF(int i) {
    if (i < 1 || i > fieldCount()) return QzTrue;
    return VA(i);
}

Integer TransactionForm::VL(int m) {
    if (Qz_mode == Mode::Display) return 0;
    readBox(currentFieldNumber);
    currentFieldNumber = 0;
    if (loopGuard_) return 0;
    loopGuard_ = QzTrue;
    for (int i = nextToValidate; i <= m - 1; ++i) {
        if (VF(i) != QzTrue) {
            loopGuard_ = QzFalse;
            return 0;
        }
    }
    loopGuard_ = QzFalse;
    return QzTrue;
}

Integer TransactionForm::VA(int k) {
    Field& f = fieldAt(k);
    // What the box holds now is what is checked, even when its GotFocus never came (the focus
    // came back with the window after a message).
    if (f.bound.edited()) readBox(k);
    if (f.badDate) {
        return failField(k, QString::fromUtf8("Fecha inválida"), vbOKOnly, f.invalidDateTitle);
    }
    if (k == keyCheckField()) return keyCheck(k);
    if (!qzfield::sameValue(f.valueSpec.kind, f.screen, f.read)) changedFlag = QzTrue;
    display(k);
    try {
        ownMessageShown_ = false;
        const QString message = checkField(k);
        if (!message.isEmpty())
            return failField(k, std::exchange(ownMessageShown_, false) ? QString() : message);
    } catch (const DbError& e) {
        return errorInField(k, e.number(), e.description());
    }
    nextToValidate = Integer(k + 1);
    if (errorFlag) return 0;
    Qz_ErrNo = 0;
    return QzTrue;
}

QString TransactionForm::refusedAfterOwnMessage() {
    ownMessageShown_ = true;
    return QStringLiteral(" ");
}

int TransactionForm::keyCheckField() const {
    for (int i = 1; i <= fieldCount(); ++i) {
        if (field(i).key) return i;
    }
    return 0;
}

// The standard key check: the row with the key is looked for; new in "INS", existing
// otherwise.
Integer TransactionForm::keyCheck(int k) {
    for (const Field& f : fields_) {
        if (f.key && !qzfield::sameValue(f.valueSpec.kind, f.screen, f.read)) changedFlag = QzTrue;
    }
    display(k);
    try {
        seekKey();
        ZM(tableNumber());
    } catch (const DbError& e) {
        return errorInField(k, e.number(), e.description());
    }
    if (notFound) {
        if (openingMode != Mode::Insert) {
            bool keep = false;
            try {
                keep = keepsMissingRowAsNew();
            } catch (const DbError& e) {
                return errorInField(k, e.number(), e.description());
            }
            if (!keep) {
                closeRequest = QzTrue;
                return errorInField(k, NotFoundError, QString::fromUtf8(NotFoundText));
            }
            // Kept in "INS" through the level entries until the confirm inserts it.
            Qz_mode = openingMode = Mode::Insert;
        }
        for (Field& f : fields_) {
            if (!f.key) f.screen = qzfield::emptyValue(f.valueSpec.kind);
        }
        DS();
        showCaption();
    } else if (Qz_mode == Mode::Insert) {
        screenFromRead();
        DS();
        return failField(k, QStringLiteral("Ya existe el registro"));
    } else {
        screenFromRead();
        afterRowRead();
        DS();
        showCaption();
    }
    nextToValidate = Integer(k + 1);
    return QzTrue;
}

// A check failed: its message, and the focus back on the field.
Integer TransactionForm::failField(int k, const QString& message, int style, const QString& title) {
    if (!message.isEmpty()) MsgBox(message, style, title);
    focusRefusedField(k);
    return 0;
}

void TransactionForm::focusRefusedField(int k) {
    QWidget* control = fieldAt(k).control;
    if (control && QApplication::focusWidget() == control) GotFocus(k);
    QZ_AXFUN::FocusControl(this, control);
    // A message box took the window: the focus comes back with the window, which is not the
    // user entering the field and selects nothing, so the field is made current here.
    if (!isLoaded() || !control || focusWidget() != control) return;
    currentFieldNumber = Integer(k);
    currentFieldName = fieldAt(k).attribute;
    if (auto* box = qobject_cast<QLineEdit*>(control)) box->selectAll();
}

// The error handler of the validation routines.
Integer TransactionForm::errorInField(int k, int number, const QString& text) {
    Qz_ErrNo = Integer(number);
    Qz_ErrText = text;
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status);
    if (status == -10) return QzTrue;
    if (!closeRequest) focusRefusedField(k);
    return 0;
}

// A failed write: nothing of it stays (its transaction has ended with it, no pending edit),
// its error is shown and the user's values stay on the screen.
void TransactionForm::writeFailed(const DbError& e) {
    try {
        if (own_ && own_->EditMode() != qzdb::dbEditNone) own_->CancelUpdate();
    } catch (const DbError&) {}
    editedFlag = QzFalse;
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status, e);
    focusFirstEditable();
}

// The row's parent is gone (its write undone by the caller): say so; the user's values stay.
void TransactionForm::refuseAsParentGone() {
    editedFlag = QzFalse;
    Qz_ErrNo = NotFoundError;
    Qz_ErrText = QString::fromUtf8(NotFoundText);
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status);
    focusFirstEditable();
}

Integer TransactionForm::WR() {
    try {
        if (!own_ || !Qz_db) throw DbError::fromNumber(qzdb::err::ObjectClosed);
        // The steps that go with the row: a refusal undoes the row's write with them.
        const auto withinTransaction = [this](qzdb::Transaction& tx) {
            if (writeWithinTransaction()) return true;
            tx.rollback();
            editedFlag = QzFalse;
            focusFirstEditable();
            return false;
        };
        // A row whose parent has gone is refused before anything of it is written.
        const auto parentGone = [this](qzdb::Transaction& tx) {
            if (parentStillThere()) return false;
            own_->CancelUpdate();
            tx.rollback();
            refuseAsParentGone();
            return true;
        };
        if (Qz_mode == Mode::Insert) {
            own_->AddNew();
            qzdb::Transaction tx(*Qz_db);
            if (parentGone(tx)) return 0;
            for (const Field& f : fields_) own_->SetField(f.column, toColumn(f));
            own_->Update();
            if (!withinTransaction(tx)) return 0;
            tx.commit();
            try {
                own_->SetBookmark(own_->LastModified());
            } catch (const DbError&) {
                // the row is written; only the current row stays where it was
            }
        } else if (Qz_mode == Mode::Update) {
            if (editedFlag && own_->EditMode() == qzdb::dbEditInProgress) {
                qzdb::Transaction tx(*Qz_db);
                if (parentGone(tx)) return 0;
                for (const Field& f : fields_) {
                    if (!f.key) own_->SetField(f.column, toColumn(f));
                }
                own_->Update();
                if (!withinTransaction(tx)) return 0;
                tx.commit();
            }
            editedFlag = QzFalse;
        } else if (Qz_mode == Mode::Delete) {
            qzdb::Transaction tx(*Qz_db);
            own_->Delete();
            if (!withinTransaction(tx)) return 0;
            tx.commit();
            editedFlag = QzFalse;
        }
    } catch (const DbError& e) {
        writeFailed(e);
        return 0;
    }
    Qz_ErrNo = 0;
    return QzTrue;
}

// Whether a table the form names still refers to the row about to be deleted (the message
// has been shown then).
bool TransactionForm::referencedElsewhere() {
    const QList<Value> key = keyValues();
    for (DeleteCheck& c : deleteChecks_) {
        if (!c.rs) continue;
        QList<Value> probe = key.mid(0, c.columns.size());
        c.rs->Seek(QStringLiteral("="), probe);
        if (c.rs->NoMatch() || c.rs->isEOF()) continue;
        bool matches = true;
        for (int i = 0; i < c.columns.size() && i < probe.size(); ++i) {
            const Value stored = c.rs->Field(c.columns[i]);
            if (stored.kind() == Value::Kind::Text || probe[i].kind() == Value::Kind::Text) {
                matches =
                    matches && qz_strf_mod::RTrim(stored.toText()) == qz_strf_mod::RTrim(probe[i].toText());
            } else {
                matches = matches && stored.toInt64() == probe[i].toInt64();
            }
        }
        if (matches) {
            MsgBox(c.message, vbExclamation);
            return true;
        }
    }
    return false;
}

// Locates the row again, takes its write lock and compares it with the old values. False
// with the row in edit mode; true (nothing held) when it was changed or removed meanwhile,
// or is locked, after the message.
bool TransactionForm::rowChangedByAnother() {
    seekKey();
    if (!notFound) {
        try {
            own_->Edit();
            editedFlag = QzTrue;
            loadRow();  // as stored now, read under the lock
        } catch (const DbError& e) {
            if (qzdb::DbError::isLockConflict(e.number())) {
                lockFailedFlag = QzTrue;
                MsgBox(QStringLiteral("Registro reservado por otro"), vbExclamation);
                return true;
            }
            if (e.number() == qzdb::err::RecordDeleted) {
                notFound = QzTrue;
            } else {
                Integer status = 0;
                QZ_LOCFU_MOD::ShowDbError(status, e);
                return true;
            }
        }
    }
    bool differs = notFound != QzFalse;
    for (const Field& f : fields_) {
        if (!f.key && !qzfield::sameValue(f.valueSpec.kind, f.old, f.read)) differs = true;
    }
    if (!differs) return false;
    if (own_->EditMode() != qzdb::dbEditNone) own_->CancelUpdate();
    editedFlag = QzFalse;
    nextToValidate = 1;
    MsgBox(tableName().toUpper() + QStringLiteral(" fue modificada."), vbInformation);
    // The key's validation runs now: it puts the stored row on the screen for the user to redo
    // the change, or finds it gone and closes. Left to the next field event, it could come
    // with the next confirm instead, which would then write the stored row back silently and
    // close as if the user's change had been saved.
    VL(keyCheckField() + 1);
    if (!closeRequest) focusFirstEditable();
    OR();
    return true;
}

// Process the confirm.
Integer TransactionForm::PR(Mode In_mode) {
    Qz_mode = In_mode;
    showCaption();
    deleteAnswer = QzTrue;
    try {
        if (Qz_mode == Mode::Delete) {
            DC();
            const bool refused = referencedElsewhere();
            ZM(0);
            deleteAnswer = QzFalse;
            if (!refused && MsgBox(QStringLiteral("¿Realmente desea eliminar estos datos? "),
                                   vbYesNo + vbQuestion) == vbYes) {
                deleteAnswer = QzTrue;
            }
        }
        if (!deleteAnswer) {
            if (Qz_mode == Mode::Delete) closeRequest = QzTrue;
            return 0;
        }
        if (Qz_mode != Mode::Insert) {
            lockFailedFlag = QzFalse;
            if (rowChangedByAnother()) return 0;
        }
    } catch (const DbError& e) {
        writeFailed(e);
        return 0;
    }

    const Integer written = Qz_mode == Mode::Delete ? DE() : WR();
    if (written != QzTrue) return 0;

    Qz_mode = openingMode;
    U12();
    if (!closeRequest && !staysOpenAfterWrite()) {
        if (Qz_mode == Mode::Insert) {
            BL();
            DS();
            SA();
            DS();
            focusFirstEditable();
        } else {
            closeRequest = QzTrue;
        }
    }
    qzforms::setPanelText(2, QStringLiteral("Done"));
    changedFlag = QzFalse;
    return QzTrue;
}

void TransactionForm::Qz_Enter_exec(Integer& ValCurrCell) {
    Qz_Enter_exec(ValCurrCell, Qz_mode, QzFalse);
}

void TransactionForm::Qz_Enter_exec(Integer ValCurrCell, Mode mode, Integer Isdlgmod) {
    (void)ValCurrCell;
    (void)Isdlgmod;
    if (LvlNum == 1 && VL(fieldCount() + 1) == QzTrue) PR(mode);
    // During the start routine the form is not shown yet: the start closes it itself.
    if (closeRequest && shownFlag) UnloadForm();
}

// The navigation codes: 0 previous, 1 next, 2 first, 3 last (at level 1, the box being typed
// in taken first), 5 the row at or after the key, 6 delete, 7 confirm.
void TransactionForm::QZMoveMnu(Integer Index) {
    switch (Index) {
        case 0:
        case 1:
        case 2:
        case 3: {
            if (LvlNum != 1) return;
            readBox(currentFieldNumber);
            static constexpr Integer moves[] = {3, 2, 1, 4};
            MV(moves[Index]);
            break;
        }
        case 5:
            MV(5);
            break;
        case 6:
            Qz_Enter_exec(QzTrue, Mode::Delete, QzFalse);
            break;
        case 7:
            Qz_Enter_exec(QzTrue, Qz_mode, QzFalse);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- events

bool TransactionForm::popupAllowed(int k) const {
    if (Qz_mode == Mode::Display || field(k).locked) return false;
    // A locked box takes no value from a pop-up either.
    if (auto* box = qobject_cast<QLineEdit*>(field(k).control); box && box->isReadOnly()) return false;
    if (field(k).key && !field(k).typedOnUpdate && Qz_mode == Mode::Update) return false;
    return popupAllowedFor(k);
}

void TransactionForm::GotFocus(int k) {
    if (popupFlag || !isLoaded()) return;
    Field& f = fieldAt(k);
    if (!f.guard) {
        f.guard = QzTrue;
        SL(1);
        if (closeRequest) {
            f.guard = QzFalse;
            requestUnload();
            return;
        }
        VL(k);
        f.guard = QzFalse;
    }
    if (!isLoaded()) return;
    // The run may have moved the focus to another field: back to a refused one, or on from
    // this one when a check locked it. The field that has the focus now is the one entered.
    if (const int now = fieldOf(focusWidget()); now != 0 && now != k) {
        GotFocus(now);
        return;
    }
    currentFieldNumber = Integer(k);
    if (auto* box = qobject_cast<QLineEdit*>(f.control)) box->selectAll();
    currentFieldName = f.attribute;
    if (closeRequest) requestUnload();
}

void TransactionForm::LostFocus(int k) {
    if (LvlNum == 1 && nextToValidate > k) nextToValidate = Integer(k);
    const Field& f = field(k);
    if (f.key) {
        if (Qz_mode == Mode::Display) {
            readBox(k);
            MV(5);
        }
        qzforms::setPanelText(2, QString());
    }
}

void TransactionForm::ComboClick(int k) {
    const Field& f = field(k);
    if (closeRequest || (f.source && f.source->InSet)) return;
    currentFieldNumber = Integer(k);
    readBox(k);
}

void TransactionForm::enterGotFocus() {
    if (popupFlag) return;
    if (changedFlag && !enterGuard_) {
        enterGuard_ = QzTrue;
        if (LvlNum == 1 && VL(fieldCount() + 1) != QzTrue) {
            // The press that focused the button met a failed check: its message stands in
            // for the click that follows, as a message box swallows that click.
            enterRefused_ = true;
            QTimer::singleShot(0, this, [this] { enterRefused_ = false; });
        }
        enterGuard_ = QzFalse;
    }
    if (closeRequest) requestUnload();
}

void TransactionForm::enterClick() {
    if (enterRefused_) {
        enterRefused_ = false;
        return;
    }
    if (eventGuard) return;
    eventGuard = QzTrue;
    Qz_Enter_exec(QzTrue, Qz_mode, QzFalse);
    eventGuard = QzFalse;
    if (closeRequest) UnloadForm();
}

void TransactionForm::cancelClick() {
    if (eventGuard) return;
    eventGuard = QzTrue;
    UnloadForm();
    eventGuard = QzFalse;
}

bool TransactionForm::eventFilter(QObject* watched, QEvent* event) {
    if (!isLoaded() || !started_) return QzForm::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // A message box or pop-up window taking the focus for a while is not the user moving
        // between fields.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (watched == enter_) {
            if (type == QEvent::FocusIn) enterGotFocus();
            return false;
        }
        const int k = fieldOf(watched);
        if (k == 0) return false;
        if (type == QEvent::FocusIn)
            GotFocus(k);
        else
            LostFocus(k);
        return false;
    }
    const int k = fieldOf(watched);
    if (k == 0) return false;
    const Field& f = field(k);
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((isCombo(f) || isCheckBox(f)) && Qz_mode == Mode::Display) {
            const int key = ke->key();
            return !(key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                     key == Qt::Key_Enter || key == Qt::Key_Escape);
        }
        // Text boxes take every typed letter in upper case.
        if (isTextBox(f) && inCapitals(f)) {
            const QString text = ke->text();
            if (!text.isEmpty() && text.at(0) >= QChar(32) && text != text.toUpper() &&
                !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                auto* box = static_cast<QLineEdit*>(f.control.data());
                if (!box->isReadOnly()) box->insert(text.toUpper());
                return true;
            }
        }
        return false;
    }
    // A display-only combo or check box keeps its value.
    if ((isCombo(f) || isCheckBox(f)) && Qz_mode == Mode::Display &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel)) {
        return true;
    }
    return false;
}
