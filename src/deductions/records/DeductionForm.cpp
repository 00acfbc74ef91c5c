/*
 * Implements the shared deduction form. The declaration helpers build the key fields, the agent
 * boxes, the prompt and the window frame, in the order the constructors call them. At start U11
 * opens AGENTES, IBMAE and the form's own tables, and loadReferencedValues reads the taxpayer's
 * start date once the key is set. A write recomputes the return's totals inside its own
 * transaction, and U12 then moves to the next free line number. The agent values (AGCuit,
 * AGNombre, AGFecIni, AGFecFin) are shared state: lookUpAgent overwrites them and showAgent
 * displays them.
 */
#include "deductions/records/DeductionForm.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "deductions/records/DeductionWrites.h"
#include "deductions/records/PCONTROLARETPERBAN_MOD.h"
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"
#include "monthly_return/records/ReturnHeader.h"
#include "frame/forms/PictureNames.h"
#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "reference/WTABLAAGENTE.h"
#include "runtime/QZDCJET.h"
#include "runtime/Globals.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_LOCFU_MOD.h"
#include "runtime/qz_strf_mod.h"

using qzdb::Value;

namespace {

// The line-number field's spec, shared by every form's number box through addKeyFields.
const qzfield::ValueSpec LineSpec = qzfield::count(4);

}  // namespace

DeductionForm::DeductionForm(const QString& name, deduction_records::Kind kind)
    : TransactionForm(name), kind_(kind) {}

DeductionForm::~DeductionForm() = default;

deduction_records::ReturnKey DeductionForm::returnKey() const {
    return {returnCuit, returnYear, returnMonth, returnSequence};
}

// The five key values in field order, with the line number last; the Integer members are passed as
// int values.
QList<Value> DeductionForm::keyParameters() const {
    return {Value(returnCuit), Value(int(returnYear)), Value(int(returnMonth)), Value(int(returnSequence)),
            Value(int(lineNumber))};
}

// ---------------------------------------------------------------- declarations

void DeductionForm::addKeyFields(const QString& numberAttribute, const QString& numberColumn,
                                 QLineEdit* numberBox) {
    // The order of these calls gives the field numbers the enum names, so CuitField is 1 and
    // NumberField is 5. Fields 1 to 4 get no box (nullptr) and take their values only from the
    // parameters.
    addField(QStringLiteral("IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    addField(QStringLiteral("DJMAno"), QStringLiteral("DJMAno"), qzfield::integer(4), nullptr, true);
    addField(QStringLiteral("DJMMes"), QStringLiteral("DJMMes"), qzfield::integer(2), nullptr, true);
    addField(QStringLiteral("DJMSec"), QStringLiteral("DJMSec"), qzfield::integer(4), nullptr, true);
    // The number box is disabled for good, so the line number changes only through the parameter
    // or U12.
    addField(numberAttribute, numberColumn, LineSpec, numberBox, true).alwaysDisabled = true;
}

void DeductionForm::setAgentBoxes(QLineEdit* cuitBox, QLineEdit* nameBox) {
    agentCuitBox_ = cuitBox;
    agentNameBox_ = nameBox;
}

void DeductionForm::setPrompt(QPushButton* button, const QString& commandId, QLineEdit* box) {
    promptButton_ = button;
    promptBox_ = box;
    button->setToolTip(QStringLiteral("Busqueda de Agente"));
    button->setFocusPolicy(Qt::NoFocus);  // F4 in its box is the keyboard's way
    // The button and the menu command share this lambda, and in Display mode it does nothing.
    const auto run = [this] {
        if (mode() == Mode::Display) return;
        prompt();
    };
    addButton(button, run);
    addMenuCommand(QStringLiteral("..."), commandId, run);
}

void DeductionForm::setAgentGroup(Integer group, const QString& notOfGroupText) {
    agentGroup_ = group;
    notOfGroupText_ = notOfGroupText;
}

// Every box gets the same mapped font; only number boxes are right-aligned.
QLineEdit* DeductionForm::valueBox(QWidget* parent, const QString& name, const QRect& twips, bool number) {
    auto* box = qzui::place<QLineEdit>(parent, name, twips);
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    if (number) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QLineEdit* DeductionForm::shownBox(QWidget* parent, const QString& name, const QRect& twips, bool number) {
    QLineEdit* box = valueBox(parent, name, twips, number);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* DeductionForm::caption(QWidget* parent, const QString& text, const QRect& twips) {
    return qzui::placeLabel(parent, text, twips);
}

// All coordinates are twips. The strip covers the rightmost 840 twips, and the two 645-twip
// buttons sit at x = width - 750: for example, a width of 8000 puts them at 7250, one at y 225 and
// one at y 915.
void DeductionForm::placeFrame(int width, int height, const QString& heading, int headingWidth) {
    background_ = qzui::place<QLabel>(this, QStringLiteral("bmp"), QRect(0, 0, width, height));
    QLabel* title = caption(this, heading, QRect(120, 120, headingWidth, 315));
    title->setFrameShape(QFrame::Box);
    title->setAlignment(Qt::AlignCenter);
    auto* strip = qzui::place<QFrame>(this, QString(), QRect(width - 840, 0, 840, height));
    strip->setAutoFillBackground(true);
    strip->setPalette(QPalette(QColor(192, 192, 192)));
    Btn_enter =
        qzui::placeButton(this, QStringLiteral("Btn_enter"), QString(), QRect(width - 750, 225, 645, 645));
    Btn_cancel =
        qzui::placeButton(this, QStringLiteral("Btn_cancel"), QString(), QRect(width - 750, 915, 645, 645));
    // Lowered so the background picture stays beneath the heading, the strip and the buttons.
    background_->lower();
}

// The blocker keeps showValue from emitting the box's change signals. A field with no box but with
// a source control shows its value as the control's index.
void DeductionForm::showField(int k) {
    Field& f = fieldAt(k);
    if (QLineEdit* box = f.bound.box()) {
        const QSignalBlocker block(box);
        f.bound.showValue(f.screen, true);
    } else if (f.source) {
        f.source->SetIdx(f.screen);
    }
}

// A locked box leaves the tab chain as well as becoming read-only; f.locked keeps the state on the
// field.
void DeductionForm::lockBox(int k, bool locked) {
    Field& f = fieldAt(k);
    f.locked = locked;
    if (auto* box = qobject_cast<QLineEdit*>(f.control.data())) {
        box->setReadOnly(locked);
        box->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

// ---------------------------------------------------------------- display hooks

Qt::WindowFlags DeductionForm::subWindowFlags() const {
    return fixedBorderFlags();
}

// Clears the parameters and the agent data after the base has reset, and blanks the agent boxes
// through showAgent.
void DeductionForm::qz_Init_all() {
    TransactionForm::qz_Init_all();
    returnCuit = Currency();
    returnYear = returnMonth = returnSequence = lineNumber = 0;
    IbFecInicio = Date();
    AGCuit = Currency();
    AGNombre.clear();
    AGFecIni = AGFecFin = Date();
    showAgent();
}

void DeductionForm::loadPictures() {
    TransactionForm::loadPictures();
    if (promptButton_) setPicture(promptButton_, QStringLiteral(".\\Buscar4.jpg"));
    if (background_) setPicture(background_, qzpictures::pictureName(qzpictures::kBackground));
    setIconPicture(qzpictures::pictureName(qzpictures::kWindowIcon));
}

// A MoveFirst on an empty table raises NoCurrentRecord, which is ignored here; any other DbError
// goes on to the caller.
std::unique_ptr<qzdb::Recordset> DeductionForm::openLookup(const QString& table, const QString& index) {
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    rs->SetIndex(index);
    try {
        rs->MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;
    }
    return rs;
}

// If any table fails to open, the error is shown and closeRequest set, and DS is skipped. A table
// already opened stays open until onUnload resets it.
void DeductionForm::U11() {
    try {
        agents_ = openLookup(QStringLiteral("AGENTES"), QStringLiteral("IAGENTES"));
        taxpayers_ = openLookup(QStringLiteral("IBMAE"), QStringLiteral("IIBMAE"));
        openLookups();
    } catch (const qzdb::DbError& e) {
        // Without its tables the form cannot check anything: say why and close.
        Integer status = 0;
        QZ_LOCFU_MOD::ShowDbError(status, e);
        closeRequest = QzTrue;
        return;
    }
    DS();
}

// The form's own tables are closed before the shared ones are released and the base unloads.
void DeductionForm::onUnload() {
    closeLookups();
    agents_.reset();
    taxpayers_.reset();
    TransactionForm::onUnload();
}

// The key is set: the taxpayer's start of activities with it.
void DeductionForm::loadReferencedValues() {
    // Cleared first, so a taxpayer who is not found leaves the empty date rather than an earlier
    // one.
    IbFecInicio = Date();
    if (!taxpayers_) return;
    taxpayers_->Seek(QStringLiteral("="), {Value(returnCuit)});
    if (!taxpayers_->NoMatch() && !taxpayers_->isEOF())
        IbFecInicio = taxpayers_->Field(QStringLiteral("IbFecInicio")).toDate();
}

bool DeductionForm::recomputeTotals() {
    // Execute receives local copies, never the parameters themselves.
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence;
    return PTOTALRETPERBAN_MOD::Execute(cuit, year, month, sequence);
}

bool DeductionForm::parentStillThere() {
    return monthly_return::taxpayerExists(returnCuit);
}

void DeductionForm::U12() {
    // A one-row form closes here with lineNumber as handed in. Otherwise lineNumber changes only
    // when nextLineNumber reports success.
    if (oneRowPerOpening()) {
        closeRequest = QzTrue;
        return;
    }
    Integer next = lineNumber;
    if (deduction_records::nextLineNumber(kind_, returnKey(), next)) lineNumber = next;
    takeFocusBack();
}

void DeductionForm::afterMenuKey(Integer& KeyCode, Integer Shift) {
    (void)Shift;
    // F4 counts only in the prompt box, outside Display mode, while that box has the focus.
    if (KeyCode != qzui::vbKeyF4 || !promptBox_ || mode() == Mode::Display || focusWidget() != promptBox_)
        return;
    // Zeroing KeyCode consumes the key. eventGuard is set while the prompt runs and is put back
    // when this method returns.
    KeyCode = 0;
    qzforms::Restore<Integer> busy(eventGuard, QzTrue);
    promptFromKey();
}

// ---------------------------------------------------------------- agent

bool DeductionForm::lookUpAgent(const QString& code) {
    // Without an agents table the lookup counts as not found.
    bool found = false;
    if (agents_) {
        agents_->Seek(QStringLiteral("="), {Value(code)});
        found = !agents_->NoMatch() && !agents_->isEOF();
    }
    // A missing code clears all four values, so nothing of the agent found before remains.
    AGCuit = found ? agents_->Field(QStringLiteral("AGCuit")).toCurrency() : Currency();
    AGNombre = found ? agents_->Field(QStringLiteral("AGNombre")).toText() : QString();
    AGFecIni = found ? agents_->Field(QStringLiteral("AGFecIni")).toDate() : Date();
    AGFecFin = found ? agents_->Field(QStringLiteral("AGFecFin")).toDate() : Date();
    return found;
}

void DeductionForm::showAgent() {
    if (agentCuitBox_)
        agentCuitBox_->setText(AGCuit.isZero() ? QString() : qzfield::toText(qzfield::cuit(), Value(AGCuit)));
    if (agentNameBox_) agentNameBox_->setText(qz_strf_mod::RTrim(AGNombre).toUpper());
}

// Returns the empty string when the code passes, otherwise the refusal. The code is trimmed on the
// right and uppercased, so " ab " becomes " AB".
QString DeductionForm::agentStep(int k) {
    QString code = qz_strf_mod::RTrim(field(k).screen.toText()).toUpper();
    // A missing code blanks the agent boxes and asks the question; on Yes the field takes the
    // focus and the query opens. Either way the step is refused through refusedAfterOwnMessage.
    if (!lookUpAgent(code)) {
        showAgent();
        if (qzui::MsgBox(QStringLiteral("No existe Agentes") + QStringLiteral(". DESEA VISUALIZAR?"),
                         qzui::vbYesNo + qzui::vbQuestion) == qzui::vbYes) {
            QZ_AXFUN::FocusControl(this, field(k).control);
            chooseAgent(k);
        }
        return refusedAfterOwnMessage();
    }
    showAgent();
    agentFound(code);
    // A blank code that is found skips the group check.
    if (code.isEmpty()) return QString();
    Integer group = agentGroup_, flag = 0;
    // A nonzero flag from the check means the code belongs to another group, and the step returns
    // notOfGroupText_.
    PCONTROLARETPERBAN_MOD::Execute(group, flag, code);
    takeFocusBack();
    return flag != 0 ? notOfGroupText_ : QString();
}

void DeductionForm::chooseAgent(int k) {
    Field& f = fieldAt(k);
    // A code typed but not yet taken counts.
    takeCurrentField();
    QString code = qz_strf_mod::RTrim(f.screen.toText());
    Integer choose = 1, group = agentGroup_;
    {
        // actionFlag is set during the query and put back when the block ends.
        qzforms::Restore<Integer> childCall(actionFlag, QzTrue);
        WTABLAAGENTE::QZObjDsp(code, choose, group);
    }
    // If the form was unloaded while the query ran, nothing more is touched.
    if (!isLoaded()) return;
    // The code handed back is trimmed, uppercased and cut to the field's size: with size 10,
    // "abcdefghijkl" becomes "ABCDEFGHIJ".
    f.screen = Value(qz_strf_mod::RTrim(code).toUpper().left(f.valueSpec.size));
    showField(k);
    // The code handed back is checked when the validation next passes its field.
    if (nextToValidate > k) nextToValidate = Integer(k);
    takeFocusBack();
    // Status panel 1 shows the mode caption again.
    qzforms::setPanelText(1, QZ_AXFUN::ModeCaption(2, modeText(mode())));
}
